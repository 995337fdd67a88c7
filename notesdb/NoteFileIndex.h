#pragma once

#include "notesdb/IdList.h"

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
class CNoteFileIndex
{
public:
    void RemoveAll() { m_Entries.clear(); }
    void Add(const CNoteFileEntry& entry);
    void RemoveNoteId(CIdList::Id id);
    bool FindFileOfNote(CNoteFileEntry& out, CIdList::Id id) const;
    int GetCount() const { return int(m_Entries.size()); }
    const QList<CNoteFileEntry>& Entries() const { return m_Entries; }

private:
    QList<CNoteFileEntry> m_Entries;
};
