#include "notesdb/NoteFileIndex.h"

void CNoteFileIndex::Add(const CNoteFileEntry& entry)
{
    bool found = false;
    for (CNoteFileEntry& e : m_Entries)
    {
        if (e.m_strPath == entry.m_strPath)
        {
            e.m_Ids.Merge(entry.m_Ids);
            found = true;
        }
    }
    if (!found)
        m_Entries.append(entry);
}

void CNoteFileIndex::RemoveNoteId(CIdList::Id id)
{
    for (CNoteFileEntry& e : m_Entries)
        e.m_Ids.Remove(id);
}

bool CNoteFileIndex::FindFileOfNote(CNoteFileEntry& out, CIdList::Id id) const
{
    out.Clear();
    for (const CNoteFileEntry& e : m_Entries)
    {
        if (e.m_Ids.Contains(id))
        {
            out = e;
            return true;
        }
    }
    return false;
}
