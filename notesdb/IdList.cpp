/*
 * Keeps ids in order in m_ids, duplicates included, and answers membership questions on long lists
 * from m_set. The set is built by HasSet when first needed; from then on a change to m_ids must
 * either be repeated in m_set or drop it, or Contains and AddUnique give wrong answers.
 */
#include "notesdb/IdList.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"

bool CIdList::HasSet() const
{
    // Once built, the set stays in use even when removals take the list below kSetFrom.
    if (!m_bSet && m_ids.size() >= kSetFrom)
    {
        m_set = QSet<Id>(m_ids.begin(), m_ids.end());
        m_bSet = true;
    }
    return m_bSet;
}

void CIdList::RemoveAll()
{
    m_ids.clear();
    m_set.clear();
    m_bSet = false;
}

void CIdList::AddTail(Id id)
{
    m_ids.append(id);
    // Without a set there is nothing to update, as HasSet later builds it from the whole list.
    if (m_bSet)
        m_set.insert(id);
}

bool CIdList::Contains(Id id) const
{
    return HasSet() ? m_set.contains(id) : m_ids.contains(id);
}

bool CIdList::AddUnique(Id id)
{
    if (!HasSet())
    {
        if (m_ids.contains(id))
            return false;
        AddTail(id);
        return true;
    }
    // One probe of the set: an index fills note by note through here.
    const qsizetype before = m_set.size();
    m_set.insert(id);
    // An unchanged size means the id was already there: the list stays as it is.
    if (m_set.size() == before)
        return false;
    m_ids.append(id);
    return true;
}

void CIdList::Merge(const CIdList& other)
{
    if (&other == this)
        return;
    for (Id id : other.m_ids)
        AddUnique(id);
}

bool CIdList::Remove(Id id)
{
    // The set rules out an absent id without a scan; a present one leaves the set here and, with
    // its duplicates, the list below.
    if (HasSet() && !m_set.remove(id))
        return false;
    return m_ids.removeAll(id) > 0;
}

CIdList::Id CIdList::GetAt(int index) const
{
    return (index >= 0 && index < m_ids.size()) ? m_ids[index] : 0;
}

void CIdList::SetAt(int index, Id id)
{
    if (index < 0 || index >= m_ids.size())
        return;
    m_ids[index] = id;
    // The replaced id may occur elsewhere: the set is built again when needed.
    m_set.clear();
    m_bSet = false;
}

void CIdList::Write(DatStream* stream) const
{
    if (!stream)
        return;
    WriteIntField(int(m_ids.size()), stream);
    for (Id id : m_ids)
        WriteIntField(int(id), stream);
}

void CIdList::Read(DatStream* stream)
{
    if (!stream)
        return;
    RemoveAll();
    int count = 0;
    ReadCountField(&count, stream);
    // A count beyond the records ends at the end of the file, which marks the stream.
    for (int i = 0; i < count && !stream->IsDamaged(); ++i)
    {
        int id = 0;
        ReadIntField(&id, stream);
        // The value of a read that damaged the stream is not an id from the file, so only the ids
        // before it are kept.
        if (!stream->IsDamaged())
            AddTail(Id(id));
    }
}

bool CIdList::SaveToFile(const QString& path, QString* error) const
{
    DatStream stream;
    stream.OpenWrite(path);
    Write(&stream);
    return stream.Commit(error);
}

void CIdList::LoadFromFile(const QString& path)
{
    RemoveAll();
    DatStream stream;
    if (stream.OpenRead(path))
        Read(&stream);
}
