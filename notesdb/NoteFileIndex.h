#pragma once

#include "notesdb/IdList.h"

#include <QHash>
#include <QList>
#include <QString>

// One note file and the ids of the notes it holds.
class CNoteFileEntry
{
public:
    CNoteFileEntry() = default;
    CNoteFileEntry(const QString& path, const CIdList& ids) : m_strPath(path), m_Ids(ids) {}

    void Clear()
    {
        m_strPath.clear();
        m_Ids.RemoveAll();
    }
    // Entries are the same file when their paths are equal (exact compare).
    bool operator==(const CNoteFileEntry& o) const { return m_strPath == o.m_strPath; }

    QString m_strPath;
    CIdList m_Ids;
};

// Which note file holds which note ids; rebuilt at every start, never stored.
// Entries are found by path, and a note's first entry by its id, through
// hashes kept beside the list.
class CNoteFileIndex
{
public:
    void RemoveAll();
    void Add(const CNoteFileEntry& entry);
    void RemoveNoteId(CIdList::Id id);
    bool FindFileOfNote(CNoteFileEntry& out, CIdList::Id id) const;
    int GetCount() const { return int(m_Entries.size()); }
    const QList<CNoteFileEntry>& Entries() const { return m_Entries; }

private:
    QList<CNoteFileEntry> m_Entries;
    QHash<QString, qsizetype> m_EntryOfPath;
    // The position of the first entry whose ids hold the note.
    QHash<CIdList::Id, qsizetype> m_FirstEntryOfNote;
};
