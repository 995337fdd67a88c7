#pragma once

#include "notesdb/CategoryLevel.h"
#include "platform/Rect.h"

#include <QList>

class DatStream;

// A note's category path: normally four level records, levels 0 to 3.
class CNoteCategories
{
public:
    CNoteCategories() = default;

    void Reset(bool addDefaults);
    void Write(DatStream* stream) const;
    void Read(DatStream* stream);

    int GetLevelCount() const { return int(m_Levels.size()); }
    CCategoryLevel* GetLevelAt(int index);
    const CCategoryLevel* GetLevelAt(int index) const;
    CCategoryLevel* FindLevel(int level);
    const CCategoryLevel* FindLevel(int level) const;
    void SetLevel(const CCategoryLevel& record);
    int GetAssignedLevelCount() const;

    CRect m_rcPanel;
    CRect m_rcLabels[4];
    QList<CCategoryLevel> m_Levels;
};
