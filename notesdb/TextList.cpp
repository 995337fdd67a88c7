/*
 * Keeps an ordered list of texts, answers an index out of range with an empty text, and stores the
 * list as a count followed by that many texts.
 */
#include "notesdb/TextList.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"

QString CTextList::GetAt(int index) const
{
    return (index >= 0 && index < m_texts.size()) ? m_texts[index] : QString();
}

void CTextList::SetAt(int index, const QString& text)
{
    if (index >= 0 && index < m_texts.size())
        m_texts[index] = text;
}

// Checks against the growing list, so a repeat within other is added once.
void CTextList::MergeUnique(const CTextList& other)
{
    for (const QString& t : other.m_texts)
        if (!m_texts.contains(t))
            m_texts.append(t);
}

void CTextList::Write(DatStream* stream) const
{
    if (!stream)
        return;
    WriteIntField(int(m_texts.size()), stream);
    for (const QString& t : m_texts)
        WriteStringField(t, stream);
}

void CTextList::Read(DatStream* stream)
{
    if (!stream)
        return;
    m_texts.clear();
    int count = 0;
    ReadCountField(&count, stream);
    // Stops at damage, so a wrong count does not keep adding texts.
    for (int i = 0; i < count && !stream->IsDamaged(); ++i)
    {
        QString t;
        ReadStringField(&t, stream);
        m_texts.append(t);
    }
}
