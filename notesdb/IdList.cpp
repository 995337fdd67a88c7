#include "notesdb/IdList.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"

bool CIdList::AddUnique(Id id)
{
    if (m_ids.contains(id))
        return false;
    m_ids.append(id);
    return true;
}

void CIdList::Merge(const CIdList& other)
{
    for (Id id : other.m_ids)
        AddUnique(id);
}

bool CIdList::Remove(Id id)
{
    return m_ids.removeAll(id) > 0;
}

CIdList::Id CIdList::GetAt(int index) const
{
    return (index >= 0 && index < m_ids.size()) ? m_ids[index] : 0;
}

void CIdList::SetAt(int index, Id id)
{
    if (index >= 0 && index < m_ids.size())
        m_ids[index] = id;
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
    m_ids.clear();
    int count = 0;
    ReadCountField(&count, stream);
    // A count beyond the records ends at the end of the file, which marks the stream.
    for (int i = 0; i < count && !stream->IsDamaged(); ++i)
    {
        int id = 0;
        ReadIntField(&id, stream);
        if (!stream->IsDamaged())
            m_ids.append(Id(id));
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
    m_ids.clear();
    DatStream stream;
    if (stream.OpenRead(path))
        Read(&stream);
}
