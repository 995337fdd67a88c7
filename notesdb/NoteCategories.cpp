#include "notesdb/NoteCategories.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"

void CNoteCategories::Reset(bool addDefaults)
{
    m_rcPanel.SetRectEmpty();
    for (CRect& r : m_rcLabels)
        r.SetRectEmpty();
    m_Levels.clear();
    if (addDefaults)
        for (int level = 0; level < 4; ++level)
            m_Levels.append(CCategoryLevel(level, UNASSIGNED_NAME, UNASSIGNED_NAME));
}

void CNoteCategories::Write(DatStream* stream) const
{
    if (!stream)
        return;
    WriteIntField(int(m_Levels.size()), stream);
    for (const CCategoryLevel& l : m_Levels)
        l.Write(stream);
}

void CNoteCategories::Read(DatStream* stream)
{
    Reset(false);
    if (!stream)
        return;
    int count = 0;
    ReadIntField(&count, stream);
    for (int i = 0; i < count && !stream->AtEnd(); ++i)
    {
        CCategoryLevel level;
        level.Read(stream);
        m_Levels.append(level);
    }
}

CCategoryLevel* CNoteCategories::GetLevelAt(int index)
{
    return (index >= 0 && index < m_Levels.size()) ? &m_Levels[index] : nullptr;
}

const CCategoryLevel* CNoteCategories::GetLevelAt(int index) const
{
    return (index >= 0 && index < m_Levels.size()) ? &m_Levels[index] : nullptr;
}

CCategoryLevel* CNoteCategories::FindLevel(int level)
{
    for (CCategoryLevel& l : m_Levels)
        if (l.m_nLevel == level)
            return &l;
    return nullptr;
}

const CCategoryLevel* CNoteCategories::FindLevel(int level) const
{
    return const_cast<CNoteCategories*>(this)->FindLevel(level);
}

void CNoteCategories::SetLevel(const CCategoryLevel& record)
{
    if (CCategoryLevel* l = FindLevel(record.m_nLevel))
        *l = record;
}

int CNoteCategories::GetAssignedLevelCount() const
{
    int count = 0;
    for (const CCategoryLevel& l : m_Levels)
        if (l.IsAssigned())
            ++count;
    return count;
}
