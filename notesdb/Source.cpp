/*
 * Stores and reloads a source record as a plain sequence of stream fields, so the order of the
 * calls is the file format and reader and writer must change together. Reading starts from the
 * defaults, takes the head, and lets the file's version choose between the oldest five-text layout
 * and the full body. Where the body has no stored date, the text of field 2 is parsed into one.
 * The export and hand-off writers format the citation before they write. The comparisons use the
 * citation as it was last stored and format nothing.
 */
#include "notesdb/Source.h"

#include "citation/CitationText.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/Guid.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace
{
// Versions at which fields joined the record; a file holds a field when its
// version is strictly greater.
constexpr double kGuidKeyVersion = 0.9500006;
// Files at or below this version hold the five-text layout that Read handles itself.
constexpr double kOldestLayoutVersion = 0.9520007;
constexpr double kStoredDateVersion = 1.20005;

// Returns 1 to 12, or 0 when nothing matches. The word must be a prefix of the name, so "Mar" and
// "Sept" match. Three letters are the least that tell the names apart: "Ju" would fit both June
// and July.
int MonthFromName(const QString& word)
{
    if (word.size() < 3)
        return 0;
    for (int m = 1; m <= 12; ++m)
    {
        const QString name = OleDate::MonthName(m);
        if (name.startsWith(word, Qt::CaseInsensitive))
            return m;
    }
    return 0;
}

// Texts of one or two digits pivot at 30: "29" gives 2029 and "30" gives 1930. Longer texts are
// taken as they stand, so "099" gives 99, which ParseOldDate then refuses.
int FullYear(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// The date texts that records before the stored date carry: US month/day/year
// (with "/", "-" or "."), ISO year-month-day, or an English month name with a
// day and a year ("March 7, 1999", "7 Mar 1999") or with a year alone.
bool ParseOldDate(const QString& text, OleDate* date)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,/.\\-]+"));
    // Other characters fail the whole text, so "March 7 (1999)" is no date.
    static const QRegularExpression allowed(QStringLiteral("^[\\sA-Za-z0-9,/.\\-]*$"));
    if (!allowed.match(text).hasMatch())
        return false;
    QStringList numbers;
    QString month;
    bool nameFirst = false;
    for (const QString& token : text.split(separators, Qt::SkipEmptyParts))
    {
        bool number = false;
        token.toInt(&number);
        // A run such as "19990307" is a number but too long, so it falls through to the rejection
        // below. A second word does too, which turns away "March 7th".
        if (number && token.size() <= 4)
        {
            numbers.append(token);
        }
        else if (month.isEmpty() && !number)
        {
            month = token;
            nameFirst = numbers.isEmpty();
        }
        else
        {
            return false;
        }
    }
    int y = 0, m = 0, d = 0;
    if (month.isEmpty())
    {
        if (numbers.size() != 3)
            return false;
        // Four digits in front decide for ISO: "1999-03-07" gives 1999, 3, 7, while "3/7/99" is
        // read as month, day, year and gives the same date.
        const bool iso = numbers[0].size() == 4;
        y = FullYear(iso ? numbers[0] : numbers[2]);
        m = (iso ? numbers[1] : numbers[0]).toInt();
        d = (iso ? numbers[2] : numbers[1]).toInt();
    }
    else
    {
        m = MonthFromName(month);
        if (m == 0)
            return false;
        // "March 1999" becomes March 1, 1999; "March 7" has no year and is refused.
        if (numbers.size() == 1 && numbers[0].size() == 4)
        {
            y = numbers[0].toInt();
            d = 1;
        }
        else if (numbers.size() == 2)
        {
            // "March 7, 1999" and "7 March 1999" give the day first; "1999 March 7" the year.
            const bool yearFirst = !nameFirst && numbers[0].size() == 4;
            y = FullYear(yearFirst ? numbers[0] : numbers[1]);
            d = (yearFirst ? numbers[1] : numbers[0]).toInt();
        }
        else
        {
            return false;
        }
    }
    // Parsed into a local first, so that a refused text leaves the caller's date as it was.
    OleDate parsed;
    if (y < 100 || !parsed.SetDate(y, m, d))
        return false;
    *date = parsed;
    return true;
}

struct FieldLabel
{
    int field;
    const char* labels[7]; // Book ... Lecture/Speech; null: not used
};

// One row for each labelled field, its columns indexed by type - 1. A field without a row gets an
// empty label, as does a null entry.
constexpr FieldLabel kFieldLabels[] = {
    {0, {"Title:", "Title:", "Title:", "Title:", "Title:", "Title:", "Title:"}},
    {1,
     {"Publication/Publisher:", "Publication/Publisher:", "Publication/Publisher:", "Publication/Publisher:",
      "Publication/Publisher:", "Publication/Publisher:", "Organization:"}},
    {3, {"Vol./No.:", "Vol./No.:", "Section:", "Vol./No.:", nullptr, nullptr, nullptr}},
    {4, {"Page #s:", "Page #s:", "Page #s:", "Date Accessed:", "Page #s:", "Medium:", nullptr}},
    {5, {"Edition/Series:", "Date Accessed:", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {6, {"City Published:", nullptr, nullptr, nullptr, "City Published:", "City Published:", "City/State:"}},
    {7, {"Chapter:", "URL:", nullptr, "URL:", "School:", "Series:", "Event:"}},
    {8, {"Editors:", nullptr, nullptr, nullptr, "Degree:", nullptr, "Place:"}},
};
} // namespace

// The current time is just a starting value: m_bDateValid stays false, so HasDate denies it until
// a date is read or set.
CSource::CSource() : m_Date(OleDate::CurrentTime())
{
    EnsureFieldCount();
}

void CSource::Reset()
{
    *this = CSource();
}

void CSource::EnsureFieldCount()
{
    // Every note holds a source: a new one shares one list of empty fields
    // instead of building its own.
    static const CTextList kEmptyFields = []
    {
        CTextList fields;
        for (int i = 0; i < SOURCE_FIELD_COUNT; ++i)
            fields.AddTail(QString());
        return fields;
    }();
    if (m_Fields.IsEmpty())
        m_Fields = kEmptyFields;
    // Pads a shorter list from a file so that the field indexes exist; a longer list keeps its
    // extra entries.
    while (m_Fields.GetCount() < SOURCE_FIELD_COUNT)
        m_Fields.AddTail(QString());
}

bool CSource::HasDate() const
{
    return m_bDateValid && m_Date.IsValid();
}

int CSource::GetUsedIndent() const
{
    // The stored indent is left alone: 25 is used as 10 and -2 as 0.
    return std::clamp(m_nIndent, 0, 10);
}

QString CSource::GetFieldLabel(int type, int field)
{
    // Keeps type - 1 inside the seven columns of the label table.
    if (type < SourceBook || type > SourceLectureSpeech)
        return QString();
    for (const FieldLabel& f : kFieldLabels)
        if (f.field == field)
            return f.labels[type - 1] ? QString::fromLatin1(f.labels[type - 1]) : QString();
    return QString();
}

// ReadRecordHead takes back the first three of these values and ReadRecordBody the rest up to the
// fields; a new value here needs a matching read in the same place.
void CSource::WriteRecordHead(DatStream* stream) const
{
    WriteStringField(m_strGuidKey, stream);
    WriteIntField(m_nId, stream);
    WriteStringField(m_strAuthorList, stream);
    WriteIntField(m_nStyle, stream);
    WriteIntField(m_nType, stream);
    WriteIntField(m_nIndent, stream);
    WriteIntField(m_nEtAlLimit, stream);
    m_AuthorIds.Write(stream);
    m_Fields.Write(stream);
}

void CSource::Write(DatStream* stream) const
{
    if (!stream)
        return;
    WriteRecordHead(stream);
    // These three come back through the stored-date branch of ReadDateFields.
    WriteIntField(m_nYearOnly, stream);
    WriteBoolField(m_bDateValid, stream);
    WriteTimeField(m_Date, stream);
}

void CSource::ReadRecordBody(DatStream* stream, double version)
{
    ReadIntField(&m_nStyle, stream);
    ReadIntField(&m_nType, stream);
    ReadIntField(&m_nIndent, stream);
    ReadIntField(&m_nEtAlLimit, stream);
    m_AuthorIds.Read(stream);
    m_Fields.Read(stream);
    // Has to come before the dates, since older records read and rewrite field 2 there.
    EnsureFieldCount();
    ReadDateFields(stream, version);
}

void CSource::ReadDateFields(DatStream* stream, double version)
{
    if (version > kStoredDateVersion)
    {
        ReadIntField(&m_nYearOnly, stream);
        ReadBoolField(&m_bDateValid, stream);
        ReadTimeField(&m_Date, stream);
        return;
    }
    // Older records carry the date only as the text of field 2.
    QString text = m_Fields.GetAt(FieldDate);
    const int number = CitationText::Atol(text);
    // Only a bare year: "1999-03-07" also starts with one.
    static const QRegularExpression bareNumber(QStringLiteral("^\\s*[0-9]+\\s*$"));
    if (number > 1000 && number < 3000 && bareNumber.match(text).hasMatch())
    {
        // "1999" becomes "1/1/1999" in field 2 as well, and parses as January 1; m_nYearOnly then
        // keeps the invented day and month out of the citation.
        text = QStringLiteral("1/1/") + text;
        m_Fields.SetAt(FieldDate, text);
        m_nYearOnly = 1;
    }
    m_bDateValid = ParseOldDate(text, &m_Date);
}

void CSource::ReadRecordHead(DatStream* stream, bool withGuidKey)
{
    if (withGuidKey)
        ReadStringField(&m_strGuidKey, stream);
    // Covers both a layout without the key and a stored key that is empty.
    if (m_strGuidKey.isEmpty())
        m_strGuidKey = CGuid().CreateNew();
    ReadIntField(&m_nId, stream);
    ReadStringField(&m_strAuthorList, stream);
}

void CSource::Read(DatStream* stream, double version)
{
    // Done before the null check, so a null stream still leaves a default record.
    Reset();
    if (!stream)
        return;
    ReadRecordHead(stream, version > kGuidKeyVersion);
    if (version > kOldestLayoutVersion)
    {
        ReadRecordBody(stream, version);
        return;
    }
    // The oldest layout: five texts and nothing more.
    m_AuthorIds.RemoveAll();
    // The date text comes first in the file, ahead of the title, so this order must stay. The date
    // is kept as text here and m_bDateValid remains false.
    for (int field : {FieldDate, FieldTitle, FieldPublication, FieldSlot3, FieldSlot4})
    {
        QString text;
        ReadStringField(&text, stream);
        m_Fields.SetAt(field, text);
    }
}

void CSource::WriteExportRecord(DatStream* stream, const CAuthorList& authors)
{
    if (!stream)
        return;
    // Formatting can change the author ids, field 2 and the author-list text, so it must precede
    // Write for the stored record to agree with its citation.
    FormatCitation(authors);
    Write(stream);
    WriteStringField(m_strCitation, stream);
    // Ids that the table does not know add no author.
    for (CIdList::Id id : m_AuthorIds.Ids())
        if (const CAuthor* author = authors.FindById(int(id)))
            m_Authors.AddAuthor(*author);
    m_Authors.Write(stream);
}

void CSource::ReadExportRecord(DatStream* stream, double version)
{
    if (!stream)
        return;
    // Export records carry the GUID key whatever their version, which here decides just the form
    // of the date.
    ReadRecordHead(stream, true);
    ReadRecordBody(stream, version);
    ReadStringField(&m_strCitation, stream);
    m_Authors.Read(stream);
}

void CSource::WriteBibRecord(DatStream* stream, const CAuthorList& authors)
{
    if (!stream)
        return;
    FormatCitation(authors);
    // No date follows the head in this form. The three run lists are parallel, and their positions
    // refer to the citation written before them.
    WriteRecordHead(stream);
    WriteStringField(m_strCitation, stream);
    m_RunKinds.Write(stream);
    m_RunStarts.Write(stream);
    m_RunEnds.Write(stream);
}

bool CSource::IsCitationEqual(const CSource& other) const
{
    return m_strCitation.toLower() == other.m_strCitation.toLower();
}

// QString compares code units, not by locale: "é" sorts after "z", and an empty citation comes
// first.
bool CSource::IsCitationLess(const CSource& other) const
{
    return m_strCitation.toLower() < other.m_strCitation.toLower();
}

bool CSource::IsCitationLessOrEqual(const CSource& other) const
{
    return m_strCitation.toLower() <= other.m_strCitation.toLower();
}
