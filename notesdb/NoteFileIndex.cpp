/*
 * Answers which file holds a note, using a list of entries and two hashes of positions in it. The
 * positions stay valid because entries are only appended or all cleared; an entry that loses its
 * last id stays in place.
 */
#include "notesdb/NoteFileIndex.h"

void CNoteFileIndex::RemoveAll()
{
    m_Entries.clear();
    m_EntryOfPath.clear();
    m_FirstEntryOfNote.clear();
}

void CNoteFileIndex::Add(const CNoteFileEntry& entry)
{
    qsizetype at = m_EntryOfPath.value(entry.m_strPath, -1);
    if (at >= 0)
    {
        m_Entries[at].m_Ids.Merge(entry.m_Ids);
    }
    else
    {
        at = m_Entries.size();
        m_Entries.append(entry);
        m_EntryOfPath.insert(entry.m_strPath, at);
    }
    for (CIdList::Id id : entry.m_Ids.Ids())
    {
        // Merging ids into an older entry can place a note before its recorded first entry, so the
        // lower position wins.
        auto first = m_FirstEntryOfNote.find(id);
        if (first == m_FirstEntryOfNote.end())
            m_FirstEntryOfNote.insert(id, at);
        else if (*first > at)
            *first = at;
    }
}

void CNoteFileIndex::RemoveNoteId(CIdList::Id id)
{
    // A note may sit in more than one entry: every one loses it.
    if (!m_FirstEntryOfNote.remove(id))
        return;
    for (CNoteFileEntry& e : m_Entries)
        e.m_Ids.Remove(id);
}

bool CNoteFileIndex::FindFileOfNote(CNoteFileEntry& out, CIdList::Id id) const
{
    out.Clear();
    const qsizetype at = m_FirstEntryOfNote.value(id, -1);
    if (at < 0)
        return false;
    out = m_Entries[at];
    return true;
}
