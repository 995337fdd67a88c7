// The citation members of CSource: the formatter skeleton and its building
// blocks. The formatters themselves are tables (CitationTables.h).

#include "citation/CitationFormatter.h"
#include "citation/CitationTables.h"
#include "citation/CitationText.h"
#include "notesdb/Source.h"

#include <optional>

namespace
{
// How a style writes its author block (the arguments of the author-list
// formatters, and what happens to the text afterwards).
struct AuthorForm
{
    enum List
    {
        Compact,
        Inverted,
        FirstInverted
    };
    enum After
    {
        Nothing,
        UpperCase,
        RemovePeriods
    };

    List list;
    bool firstAsInitial;
    bool spaceAfterFirst;
    bool withMiddleInitial;
    int conjunction; // 1 "and ", 2 "& ", -1 none
    int separator;   // 1 ", ", 2 "; "
    After after = Nothing;
};

std::optional<AuthorForm> AuthorFormOf(int style, int type)
{
    switch (style)
    {
    case StyleGenericByTitle:
    case StyleGenericByAuthor:
        return AuthorForm{AuthorForm::Compact, true, false, true, 2, 1};
    case StyleAcm:
        return AuthorForm{AuthorForm::Inverted, true, false, true, 1, 1, AuthorForm::UpperCase};
    case StyleAcs:
        return AuthorForm{AuthorForm::Inverted, true, false, true, -1, 2};
    case StyleApsa:
    case StyleAsa:
    case StyleMla:
    case StyleChicagoHumanities:
    case StyleChicagoAuthorDate:
        return AuthorForm{AuthorForm::FirstInverted, false, true, true, 1, 1};
    case StyleAma:
        return AuthorForm{
            AuthorForm::Compact, true, false, type == SourceBook || type == SourceOnline, -1, 1};
    case StyleHarvard:
        return AuthorForm{AuthorForm::Inverted, true, false, true, 2, 1, AuthorForm::RemovePeriods};
    case StyleApa:
        return AuthorForm{AuthorForm::Inverted, true, true, true, 2, 1};
    case StyleCse:
        return AuthorForm{AuthorForm::Compact, true, false, true, -1, 1};
    case StyleOxford:
        return AuthorForm{AuthorForm::FirstInverted, true, false, true, 2, 1};
    default:
        return std::nullopt;
    }
}

// The ids of the list that the author table knows, in order.
CIdList KnownAuthorIds(const CIdList& ids, const CAuthorList& authors)
{
    CIdList known;
    for (CIdList::Id id : ids.Ids())
        if (authors.FindById(int(id)))
            known.AddTail(id);
    return known;
}

// What the row conditions test: bit n for a non-empty slot n, plus the date.
std::uint32_t ConditionState(const CSource& source)
{
    std::uint32_t state = 0;
    for (int slot = 0; slot < SOURCE_FIELD_COUNT; ++slot)
        if (source.HasField(slot))
            state |= 1u << slot;
    if (source.HasDate())
        state |= 1u << CitationCondition::kDateBit;
    return state;
}

QList<CSource::ComboItem> ComboItemsOf(QString (*name)(int), std::initializer_list<int> values)
{
    QList<CSource::ComboItem> items;
    for (int value : values)
        items.append({name(value), value});
    return items;
}

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

QString FormatOrdinal(const QString& number)
{
    if (number.isEmpty())
        return number;
    const int last = CitationText::Atol(number.right(1));
    const int lastTwo = number.size() >= 2 ? CitationText::Atol(number.right(2)) : -1;
    const char* suffix = "th";
    if (last == 1 && lastTwo != 11)
        suffix = "st";
    else if (last == 2 && lastTwo != 12)
        suffix = "nd";
    else if (last == 3 && lastTwo != 13)
        suffix = "rd";
    return number + QLatin1String(suffix);
}

bool IsOrdinalCandidate(const QString& value)
{
    static const QString marks = QStringLiteral(",.;[]=-!@#$%^&*()_+{}|:<>?");
    for (QChar c : value)
    {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || marks.contains(c))
            return false;
    }
    return true;
}

QString CSource::GetTypeName(int type)
{
    switch (type)
    {
    case SourceBook:
        return QStringLiteral("Book");
    case SourceJournalArticle:
        return QStringLiteral("Journal Article");
    case SourcePeriodical:
        return QStringLiteral("Periodical");
    case SourceOnline:
        return QStringLiteral("Online");
    case SourceThesis:
        return QStringLiteral("Dissertation/Thesis");
    case SourceMultimedia:
        return QStringLiteral("Multimedia");
    case SourceLectureSpeech:
        return QStringLiteral("Lecture/Speech");
    default:
        return QString();
    }
}

QString CSource::GetStyleName(int style)
{
    static const char* const names[CITATION_STYLE_COUNT] = {"Generic by Title",
                                                            "Generic by Author",
                                                            "ACM Style",
                                                            "ACS Style",
                                                            "APSA Style",
                                                            "AMA Style",
                                                            "ASA Style",
                                                            "Harvard Style",
                                                            "MLA Style",
                                                            "APA Style",
                                                            "CSE/CBE Style",
                                                            "Chicago Style (Humanities)",
                                                            "Chicago Style (Author-Date)",
                                                            "Oxford Style"};
    return (style >= 0 && style < CITATION_STYLE_COUNT) ? QString::fromLatin1(names[style]) : QString();
}

// The combo boxes list the display names in an order of their own.
const QList<CSource::ComboItem>& CSource::TypeComboItems()
{
    static const QList<ComboItem> items =
        ComboItemsOf(&GetTypeName, {SourceBook, SourceThesis, SourceJournalArticle, SourceLectureSpeech,
                                    SourceMultimedia, SourceOnline, SourcePeriodical});
    return items;
}

const QList<CSource::ComboItem>& CSource::StyleComboItems()
{
    static const QList<ComboItem> items =
        ComboItemsOf(&GetStyleName, {StyleGenericByAuthor, StyleGenericByTitle, StyleAcm, StyleAcs, StyleAma,
                                     StyleApa, StyleApsa, StyleAsa, StyleCse, StyleChicagoAuthorDate,
                                     StyleChicagoHumanities, StyleHarvard, StyleMla, StyleOxford});
    return items;
}

QString CSource::FieldPiece(int field, const QString& prefix, const QString& suffix, const QString& separator,
                            bool ordinal) const
{
    QString value = m_Fields.GetAt(field);
    if (value.isEmpty())
        return QString();
    if (ordinal && IsOrdinalCandidate(value))
        value = FormatOrdinal(value);
    return prefix + value + suffix + separator;
}

void CSource::AddFormattingRun(int field, int kind, const QString& citation)
{
    const QString value = m_Fields.GetAt(field).trimmed();
    if (citation.isEmpty() || value.isEmpty())
        return;
    const qsizetype start = citation.indexOf(value);
    if (start < 0)
        return;
    const qsizetype end = start + value.size() - 1;
    if (end <= start)
        return;
    m_RunKinds.AddTail(CIdList::Id(kind));
    m_RunStarts.AddTail(CIdList::Id(start));
    m_RunEnds.AddTail(CIdList::Id(end));
}

bool CSource::HasFormattingRuns() const
{
    return !m_RunStarts.IsEmpty() && !m_RunEnds.IsEmpty() && m_RunStarts.GetCount() == m_RunEnds.GetCount();
}

int CSource::GetRunKindAt(int index) const
{
    const int count = std::min(m_RunStarts.GetCount(), m_RunEnds.GetCount());
    for (int k = 0; k < count; ++k)
    {
        if (index >= int(m_RunStarts.GetAt(k)) && index <= int(m_RunEnds.GetAt(k)))
            return k < m_RunKinds.GetCount() ? int(m_RunKinds.GetAt(k)) : RunItalic;
    }
    return -1;
}

void CSource::ShiftRunsForWrap(const QString& wrapped)
{
    if (!HasFormattingRuns())
        return;
    if (m_nIndent < 0)
        m_nIndent = 0;
    const int indent = GetUsedIndent();
    for (qsizetype p = 0; p < wrapped.size(); ++p)
    {
        if (wrapped[p] != u'\n')
            continue;
        for (int k = 0; k < m_RunStarts.GetCount(); ++k)
        {
            const int start = int(m_RunStarts.GetAt(k));
            const int end = int(m_RunEnds.GetAt(k));
            if (p < start)
            {
                m_RunStarts.SetAt(k, CIdList::Id(start + indent));
                m_RunEnds.SetAt(k, CIdList::Id(end + indent));
            }
            else if (p <= end)
            {
                m_RunEnds.SetAt(k, CIdList::Id(end + indent));
            }
        }
    }
}

void CSource::FormatCitation(const CAuthorList& authors)
{
    m_RunKinds.RemoveAll();
    m_RunStarts.RemoveAll();
    m_RunEnds.RemoveAll();
    // Links to authors the table lacks are dropped for good only when the
    // table is known to be whole; the author block skips them either way.
    if (authors.IsComplete())
        m_AuthorIds = KnownAuthorIds(m_AuthorIds, authors);
    switch (m_nType)
    {
    case SourceBook:
        m_strCitation = FormatBook(authors);
        break;
    case SourceJournalArticle:
        m_strCitation = FormatJournalArticle(authors);
        break;
    case SourcePeriodical:
        m_strCitation = FormatPeriodical(authors);
        break;
    case SourceOnline:
        m_strCitation = FormatOnline(authors);
        break;
    case SourceThesis:
        m_strCitation = FormatThesis(authors);
        break;
    case SourceMultimedia:
        m_strCitation = FormatMultimedia(authors);
        break;
    case SourceLectureSpeech:
        m_strCitation = FormatLectureSpeech(authors);
        break;
    default:
        break;
    }
}

QString CSource::FormatFromSet(const std::array<const CitationFormatter*, CITATION_STYLE_COUNT>& set,
                               const CAuthorList& authors)
{
    if (m_nStyle < 0 || m_nStyle >= CITATION_STYLE_COUNT || !set[m_nStyle])
        return QString();
    return FormatWith(*set[m_nStyle], authors);
}

QString CSource::FormatBook(const CAuthorList& authors)
{
    return FormatFromSet(BookCitations(), authors);
}

QString CSource::FormatJournalArticle(const CAuthorList& authors)
{
    return FormatFromSet(JournalArticleCitations(), authors);
}

QString CSource::FormatPeriodical(const CAuthorList& authors)
{
    return FormatFromSet(PeriodicalCitations(), authors);
}

QString CSource::FormatOnline(const CAuthorList& authors)
{
    return FormatFromSet(OnlineCitations(), authors);
}

QString CSource::FormatThesis(const CAuthorList& authors)
{
    return FormatFromSet(ThesisCitations(), authors);
}

QString CSource::FormatMultimedia(const CAuthorList& authors)
{
    return FormatFromSet(MultimediaCitations(), authors);
}

QString CSource::FormatLectureSpeech(const CAuthorList& authors)
{
    return FormatFromSet(LectureSpeechCitations(), authors);
}

QString CSource::AuthorBlock(const CAuthorList& authors) const
{
    const std::optional<AuthorForm> form = AuthorFormOf(m_nStyle, m_nType);
    if (!form)
        return QString();
    const CIdList ids = KnownAuthorIds(m_AuthorIds, authors);
    QString text;
    switch (form->list)
    {
    case AuthorForm::Compact:
        text = authors.FormatAuthorsCompact(ids, form->firstAsInitial, form->spaceAfterFirst,
                                            form->withMiddleInitial, form->conjunction, form->separator,
                                            m_nEtAlLimit);
        break;
    case AuthorForm::Inverted:
        text = authors.FormatAuthorsInverted(ids, form->firstAsInitial, form->spaceAfterFirst,
                                             form->withMiddleInitial, form->conjunction, form->separator,
                                             m_nEtAlLimit);
        break;
    case AuthorForm::FirstInverted:
        text = authors.FormatAuthorsFirstInverted(ids, form->firstAsInitial, form->spaceAfterFirst,
                                                  form->withMiddleInitial, form->conjunction, form->separator,
                                                  m_nEtAlLimit);
        break;
    }
    if (form->after == AuthorForm::UpperCase)
        text = text.toUpper();
    else if (form->after == AuthorForm::RemovePeriods)
        text.remove(u'.');
    return text;
}

QString CSource::FormatWith(const CitationFormatter& formatter, const CAuthorList& authors)
{
    EnsureFieldCount();
    QString citation;

    const char* pattern = formatter.date.pattern;
    if (formatter.date.yearOnlyPattern && m_nYearOnly == 1)
        pattern = formatter.date.yearOnlyPattern;
    m_Fields.SetAt(FieldDate, HasDate() ? m_Date.Format(Utf8(pattern)) : QString());

    const std::uint32_t state = ConditionState(*this);
    for (const CitationRow& row : formatter.rows)
    {
        if (!row.when.Holds(state))
            continue;
        switch (row.kind)
        {
        case CitationRow::Authors:
            m_strAuthorList = AuthorBlock(authors);
            if (!m_strAuthorList.isEmpty())
            {
                m_strAuthorList += u'.';
                citation += m_strAuthorList + u' ';
            }
            break;
        case CitationRow::Field:
            citation +=
                FieldPiece(row.slot, Utf8(row.prefix), Utf8(row.suffix), Utf8(row.separator), row.ordinal);
            break;
        case CitationRow::Text:
            citation += Utf8(row.prefix);
            break;
        case CitationRow::Trim:
            citation = CitationText::TrimRight(citation);
            if (citation.endsWith(u',') || citation.endsWith(u':'))
                citation.chop(1);
            break;
        case CitationRow::Date:
            if (HasDate())
                citation += m_Date.Format(Utf8(row.prefix));
            break;
        }
    }

    for (const CitationRunRule& run : formatter.runs)
        if (run.when.Holds(state))
            AddFormattingRun(run.slot, run.kind, citation);
    return citation;
}
