#pragma once

#include "notesdb/IdList.h"

#include <QString>

// One key word and the notes that carry it.
class CKeyWord
{
public:
    void Reset() { *this = CKeyWord(); }
    // Words are compared exactly, case included.
    bool operator==(const CKeyWord& o) const { return m_strWord == o.m_strWord; }

    int m_nId = -1; // not used
    QString m_strWord;
    CIdList m_NoteIds;
};
