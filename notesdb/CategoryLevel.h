#pragma once

#include "notesdb/TextList.h"

#include <QString>

class DatStream;

// The one marker of a level without a category, in records, files, trees and combos.
inline const QString UNASSIGNED_NAME = QStringLiteral("<UNASSIGNED>");

// One level of a note's category path: its name and its parent's name.
class CCategoryLevel
{
public:
    CCategoryLevel() = default;
    CCategoryLevel(int level, const QString& name, const QString& parentName)
        : m_nLevel(level), m_strName(name), m_strParentName(parentName)
    {
    }

    void Reset();
    bool IsAssigned() const { return m_strName != UNASSIGNED_NAME; }
    // Level, name and parent name; the path is not compared.
    bool operator==(const CCategoryLevel& o) const;
    bool operator!=(const CCategoryLevel& o) const { return !(*this == o); }

    void Write(DatStream* stream) const;
    void Read(DatStream* stream);

    int m_nLevel = -1; // 0..3 for levels 1..4; -1 when not set
    QString m_strName = UNASSIGNED_NAME;
    QString m_strParentName = UNASSIGNED_NAME;
    CTextList m_Path; // names of the levels above, level 1 first; never stored
};
