#pragma once

#include "notesdb/CategoryLevel.h"
#include "platform/Rect.h"

#include <QList>

class DatStream;
class QPainter;

// A note's category path: normally four level records, levels 0 to 3, plus
// the layout of the category panel on the note's card.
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
    // Records deeper than the level lose their names but keep their level numbers.
    void ResetLevelsAbove(int level);
    int GetAssignedLevelCount() const;
    void BuildPaths();

    // Same record count and every record matched in the other block, both ways.
    bool operator==(const CNoteCategories& o) const;
    bool operator!=(const CNoteCategories& o) const { return !(*this == o); }
    bool NamesDiffer(const CNoteCategories& o) const;
    // Names of levels 1 to 4, lower-cased, compared byte by byte.
    bool SortsBefore(const CNoteCategories& o) const;
    // The name of a level, "<UNASSIGNED>" when the block has no record for it.
    QString LevelName(int level) const;

    // The category panel on a card, with the zoom and measurer of CCategoryPanelStyle.
    void CalcLayout(int top, int left, int right);
    void SetLayoutTop(int top);
    void Draw(QPainter& painter) const;

    CRect m_rcPanel;
    CRect m_rcLabels[4];
    QList<CCategoryLevel> m_Levels;

private:
    bool IsLevelAssigned(int level) const;
    void FitLabels(int count);
};
