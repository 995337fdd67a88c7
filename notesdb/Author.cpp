/*
 * Saves and loads one author record and builds the name strings for citations. Write and Read pass
 * the same six fields in the same order, so a change to one needs the same change in the other.
 * Both forms that start with the first name go through FirstLast and differ by one flag.
 */
#include "notesdb/Author.h"

#include "citation/CitationText.h"
#include "notesdb/DatFieldFormat.h"

using CitationText::TrimRight;

void CAuthor::Write(DatStream* stream) const
{
    WriteIntField(m_nId, stream);
    WriteStringField(m_strFirst, stream);
    WriteStringField(m_strMiddleInitial, stream);
    WriteStringField(m_strLast, stream);
    WriteStringField(m_strReserved1, stream);
    WriteStringField(m_strReserved2, stream);
}

void CAuthor::Read(DatStream* stream)
{
    // Cleared ahead of the null check, so a null stream leaves a blank author with id -1 instead
    // of the old values.
    Clear();
    if (!stream)
        return;
    ReadIntField(&m_nId, stream);
    ReadStringField(&m_strFirst, stream);
    ReadStringField(&m_strMiddleInitial, stream);
    ReadStringField(&m_strLast, stream);
    ReadStringField(&m_strReserved1, stream);
    ReadStringField(&m_strReserved2, stream);
}

QString CAuthor::FirstNamePart(bool firstAsInitial) const
{
    if (m_strFirst.isEmpty())
        return QString();
    QString part = (firstAsInitial && !m_strLast.isEmpty()) ? m_strFirst.left(1) : m_strFirst;
    if (part.size() == 1)
        part += u'.';
    return part;
}

QString CAuthor::FormatLastFirst(bool firstAsInitial, bool spaceAfterFirst, bool withMiddleInitial) const
{
    QString text;
    if (!m_strLast.isEmpty())
        text = m_strLast + QStringLiteral(", ");
    if (!m_strFirst.isEmpty())
    {
        text += FirstNamePart(firstAsInitial);
        if (spaceAfterFirst)
            text += u' ';
    }
    if (withMiddleInitial && !m_strMiddleInitial.isEmpty())
        text += m_strMiddleInitial + u'.';
    // With a last name alone, "Smith, " loses its blank but keeps the comma: "Smith,".
    return TrimRight(text);
}

QString CAuthor::FirstLast(bool firstAsInitial, bool spaceAfterFirst, bool withMiddleInitial,
                           bool alwaysSpace) const
{
    QString text = FirstNamePart(firstAsInitial);
    const bool middle = withMiddleInitial && !m_strMiddleInitial.isEmpty();
    // With a middle initial both variants give "J. R. Smith"; without one, this blank adds to the
    // one before the last name, so two stand there.
    if (alwaysSpace && spaceAfterFirst && !m_strFirst.isEmpty())
        text += u' ';
    if (middle)
    {
        // Without spaceAfterFirst the initials close up, as in "J.R. Smith".
        if (spaceAfterFirst && !alwaysSpace)
            text += u' ';
        text += m_strMiddleInitial + u'.';
    }
    if (!m_strLast.isEmpty())
        text += u' ' + m_strLast;
    return TrimRight(text);
}

QString CAuthor::FormatFirstLast(bool firstAsInitial, bool spaceAfterFirst, bool withMiddleInitial) const
{
    return FirstLast(firstAsInitial, spaceAfterFirst, withMiddleInitial, false);
}

QString CAuthor::FormatFirstLastSpaced(bool firstAsInitial, bool spaceAfterFirst,
                                       bool withMiddleInitial) const
{
    return FirstLast(firstAsInitial, spaceAfterFirst, withMiddleInitial, true);
}
