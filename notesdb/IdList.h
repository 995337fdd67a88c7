#pragma once

#include <QList>
#include <QSet>
#include <QString>

class DatStream;

// An ordered list of note, source or author ids; duplicates allowed except
// through the ...Unique operations. Cheap to copy (implicitly shared).
// A long list answers membership from a set of its ids, built at the first
// question and kept up to date after, so that filling an index note by note
// stays linear. Like every data class here, for one thread at a time.
class CIdList
{
public:
    using Id = quint32;

    void RemoveAll();
    void AddTail(Id id);
    bool AddUnique(Id id);
    void Merge(const CIdList& other);
    bool Remove(Id id);
    bool Contains(Id id) const;
    int CountOf(Id id) const { return int(m_ids.count(id)); }
    Id GetAt(int index) const;
    void SetAt(int index, Id id);
    int GetCount() const { return int(m_ids.size()); }
    bool IsEmpty() const { return m_ids.isEmpty(); }

    void Write(DatStream* stream) const;
    void Read(DatStream* stream);
    // Atomic rewrite; false when the file could not be written, with the reason in error.
    bool SaveToFile(const QString& path, QString* error = nullptr) const;
    void LoadFromFile(const QString& path);

    const QList<Id>& Ids() const { return m_ids; }
    bool operator==(const CIdList& o) const { return m_ids == o.m_ids; }

private:
    // Below this length a scan is quicker than a set.
    static constexpr qsizetype kSetFrom = 16;
    bool HasSet() const;

    QList<Id> m_ids;
    mutable QSet<Id> m_set;
    mutable bool m_bSet = false;
};
