/*
 * Resets, compares and stores one level of a category path. Write and Read use the same field
 * order: level, name, parent name. The path is not stored, so it is empty after Read.
 */
#include "notesdb/CategoryLevel.h"

#include "notesdb/DatFieldFormat.h"

#include <QSet>

void CCategoryLevel::Reset()
{
    m_nLevel = -1;
    m_strName = UNASSIGNED_NAME;
    m_strParentName = UNASSIGNED_NAME;
    m_Path.RemoveAll();
}

bool CCategoryLevel::operator==(const CCategoryLevel& o) const
{
    return m_nLevel == o.m_nLevel && m_strName == o.m_strName && m_strParentName == o.m_strParentName;
}

void CCategoryLevel::Write(DatStream* stream) const
{
    WriteIntField(m_nLevel, stream);
    WriteStringField(m_strName, stream);
    WriteStringField(m_strParentName, stream);
}

namespace
{
// Thousands of notes share a few category names: each name read is held once.
QString Shared(const QString& name)
{
    if (name == UNASSIGNED_NAME)
        return UNASSIGNED_NAME;
    // One set per thread, so no lock is needed; equal names then share one string buffer.
    thread_local QSet<QString> names;
    const auto known = names.constFind(name);
    if (known != names.constEnd())
        return *known;
    // The cap bounds the memory held: once 4096 names are known, a new one is returned without
    // being shared.
    if (names.size() < 4096)
        names.insert(name);
    return name;
}
} // namespace

void CCategoryLevel::Read(DatStream* stream)
{
    Reset();
    ReadIntField(&m_nLevel, stream);
    ReadStringField(&m_strName, stream);
    ReadStringField(&m_strParentName, stream);
    m_strName = Shared(m_strName);
    m_strParentName = Shared(m_strParentName);
}
