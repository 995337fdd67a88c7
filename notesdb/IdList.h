#pragma once

#include <QList>
#include <QString>

class DatStream;

// An ordered list of note, source or author ids; duplicates allowed except
// through the ...Unique operations. Cheap to copy (implicitly shared).
class CIdList
{
public:
    using Id = quint32;

    void RemoveAll() { m_ids.clear(); }
    void AddTail(Id id) { m_ids.append(id); }
    bool AddUnique(Id id);
    void Merge(const CIdList& other);
    bool Remove(Id id);
    bool Contains(Id id) const { return m_ids.contains(id); }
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
    QList<Id> m_ids;
};
