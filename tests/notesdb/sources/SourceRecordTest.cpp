/*
 * Checks a single source record: its defaults, copying, field labels, citation comparisons, and
 * the three layouts it is stored in, which are the Sources.dat record, the export record and the
 * bibliography record. The three share a common front part, built by AppendSampleRecord, and
 * differ in what follows. SampleSource is written to a stream and compared byte for byte, and
 * hand-made bytes are read back under different version numbers, since the version decides whether
 * a key, style, type and stored date are expected.
 */
#include "common/FieldBytes.h"
#include "common/TestSupport.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/NoteList.h"
#include "notesdb/sources/SourceFixtures.h"

#include <gtest/gtest.h>

namespace
{
// The mixed letter case must come back unchanged. With braces and hyphens the key is 38 characters
// long, the size the tests expect of a generated key.
const char* const kGuid = "{1234ABCD-EF01-ab2c-0102-0A0B0C0D0E0F}";

// Fifteen field strings with the given leading ones.
FieldBytes& AppendFields(FieldBytes& f, std::initializer_list<const char*> leading, int count = 15)
{
    // The count goes first and the texts are padded up to it. The leading list must not be longer
    // than count, as surplus texts would still be written and the announced number would be wrong.
    f.I(count);
    int written = 0;
    for (const char* text : leading)
    {
        f.S(text);
        ++written;
    }
    for (; written < count; ++written)
        f.S("");
    return f;
}

// A source whose citation formatting leaves its citation as set: type 0 has
// no formatter, so these bytes do not depend on the formatter tables.
CSource SampleSource()
{
    CSource s;
    s.m_strGuidKey = QString::fromLatin1(kGuid);
    s.m_nId = 1001;
    s.m_strAuthorList = QStringLiteral("Smith, J.");
    // Style, indent, et-al limit and year-only differ from a new record's defaults, so a value
    // that was not read shows up in the comparison.
    s.m_nStyle = 8;
    s.m_nType = 0;
    s.m_nIndent = 4;
    s.m_nEtAlLimit = 3;
    s.m_AuthorIds = Ids({1, 2});
    s.m_Fields.SetAt(0, QStringLiteral("Maps"));
    s.m_Fields.SetAt(1, QStringLiteral("Harbor\nPress"));
    s.m_nYearOnly = 1;
    s.m_bDateValid = true;
    s.m_Date = OleDate(1999, 3, 7, 10, 11, 12);
    s.m_strCitation = QStringLiteral("Citation");
    return s;
}

// The Sources.dat record of SampleSource with the given author ids.
FieldBytes& AppendSampleRecord(FieldBytes& f, std::initializer_list<int> authorIds)
{
    // Stops after the fields, because Sources.dat goes on with year-only, 2112 and the date, while
    // the bibliography record goes straight to the citation.
    f.S(kGuid).I(1001).S("Smith, J.").I(8).I(0).I(4).I(3).I(int(authorIds.size()));
    for (int id : authorIds)
        f.I(id);
    AppendFields(f, {"Maps", "Harbor\nPress"});
    return f;
}

CSource ReadRecord(const QByteArray& bytes, double version)
{
    DatStream s;
    s.OpenBytes(bytes);
    CSource source;
    source.Read(&s, version);
    // A record must be consumed to the last byte; leftover bytes mean the layout for this version
    // was misread.
    EXPECT_TRUE(s.AtEnd());
    return source;
}

// An author table that is not known to be whole: its file was missing.
CAuthorList IncompleteAuthors()
{
    // The data root lasts until the function returns, but the table lives on in memory. Adding
    // author 1 afterwards does not make it count as whole, which the export test depends on.
    TestSupport::ScopedDataRoot root;
    CAuthorList table;
    table.LoadFile(QStringLiteral("Data Files\\Authors.dat"));
    table.AddAuthor(MakeAuthor(1, "John", "Q", "Smith"));
    return table;
}
} // namespace

TEST(SourceRecord, Defaults)
{
    const OleDate before = OleDate::CurrentTime();
    CSource s;
    EXPECT_EQ(s.m_nId, -1);
    EXPECT_EQ(s.m_nStyle, 1);
    EXPECT_EQ(s.m_nType, 1);
    EXPECT_EQ(s.m_nIndent, 3);
    EXPECT_EQ(s.m_nEtAlLimit, 6);
    EXPECT_EQ(s.m_nYearOnly, 0);
    EXPECT_FALSE(s.m_bSelected);
    EXPECT_FALSE(s.m_bDateValid);
    EXPECT_EQ(s.m_Fields.GetCount(), 15);
    EXPECT_EQ(s.m_Fields.Texts().join(QString()), QString());
    EXPECT_TRUE(s.m_AuthorIds.IsEmpty() && s.m_NoteIds.IsEmpty() && s.m_RunKinds.IsEmpty());
    EXPECT_TRUE(s.m_strGuidKey.isEmpty() && s.m_strCitation.isEmpty() && s.m_strAuthorList.isEmpty());
    EXPECT_EQ(s.m_Authors.GetCount(), 0);
    EXPECT_TRUE(s.m_Date >= before && s.m_Date <= OleDate::CurrentTime());

    s.m_nId = 5;
    s.m_Fields.SetAt(3, QStringLiteral("x"));
    s.Clear();
    EXPECT_EQ(s.m_nId, -1);
    EXPECT_EQ(s.m_Fields.GetAt(3), QString());
}

TEST(SourceRecord, CopyKeepsRuntimeMembers)
{
    CSource s = SampleSource();
    s.m_rcItem = CRect(1, 2, 3, 4);
    s.m_bSelected = true;
    s.m_RunKinds = Ids({1});
    s.m_RunStarts = Ids({0});
    s.m_RunEnds = Ids({3});
    s.m_NoteIds = Ids({9});
    s.m_Authors.AddAuthor(MakeAuthor(1, "John", "Q", "Smith"));
    // Declared first and assigned afterwards, so the assignment operator is tested and not the
    // copy constructor.
    CSource copy;
    copy = s;
    EXPECT_EQ(copy.m_rcItem, CRect(1, 2, 3, 4));
    EXPECT_TRUE(copy.m_bSelected);
    EXPECT_EQ(IdsOf(copy.m_RunEnds), QList<int>({3}));
    EXPECT_EQ(IdsOf(copy.m_NoteIds), QList<int>({9}));
    EXPECT_EQ(copy.m_Authors.GetCount(), 1);
    EXPECT_EQ(copy.m_strCitation, QString("Citation"));
}

TEST(SourceRecord, FieldLabels)
{
    // A label depends on type and field together: field 7 is School: for type 5, Series: for 6 and
    // URL: for 2. Types 0 and 8, field 9 and pairs without a label give an empty text.
    const struct
    {
        int type, field;
        const char* label;
    } cases[] = {
        {1, 0, "Title:"},
        {7, 1, "Organization:"},
        {3, 3, "Section:"},
        {4, 4, "Date Accessed:"},
        {2, 5, "Date Accessed:"},
        {6, 4, "Medium:"},
        {7, 6, "City/State:"},
        {5, 7, "School:"},
        {6, 7, "Series:"},
        {1, 8, "Editors:"},
        {5, 8, "Degree:"},
        {7, 8, "Place:"},
        {2, 7, "URL:"},
        {1, 5, "Edition/Series:"},
        {3, 6, ""},
        {1, 2, ""},
        {1, 9, ""},
        {0, 0, ""},
        {8, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSource::GetFieldLabel(c.type, c.field), QString(c.label)) << c.type << " " << c.field;
}

TEST(SourceRecord, WritesSourcesDatRecordByteExact)
{
    DatStream s;
    s.OpenWrite(QString());
    SampleSource().Write(&s);
    FieldBytes f;
    AppendSampleRecord(f, {1, 2}).I(1).I(2112).S("1999-03-07-10-11-12");
    EXPECT_EQ(s.StoredBytes(), f.b);

    CSource back = ReadRecord(f.b, 1.34);
    const CSource written = SampleSource();
    EXPECT_EQ(back.m_strGuidKey, written.m_strGuidKey);
    EXPECT_EQ(back.m_nId, 1001);
    EXPECT_EQ(back.m_strAuthorList, written.m_strAuthorList);
    EXPECT_EQ(back.m_nStyle, 8);
    EXPECT_EQ(back.m_nType, 0);
    EXPECT_EQ(back.m_nIndent, 4);
    EXPECT_EQ(back.m_nEtAlLimit, 3);
    EXPECT_EQ(back.m_AuthorIds, written.m_AuthorIds);
    EXPECT_EQ(back.m_Fields, written.m_Fields);
    EXPECT_EQ(back.m_nYearOnly, 1);
    EXPECT_TRUE(back.m_bDateValid);
    EXPECT_EQ(back.m_Date, written.m_Date);
    // Runtime members are not stored.
    EXPECT_TRUE(back.m_strCitation.isEmpty());
    EXPECT_TRUE(back.m_NoteIds.IsEmpty() && back.m_RunStarts.IsEmpty());
    EXPECT_EQ(back.m_Authors.GetCount(), 0);
}

TEST(SourceRecord, ReadsOlderLayouts)
{
    // Version 0.95: no GUID key, the oldest layout of five texts.
    FieldBytes oldest;
    // After the id and author text come five texts without a count. A, the first, lands in field
    // 2, while B and C move to fields 0 and 1; D and E stay in place, giving B, C, A, D, E.
    oldest.I(7).S("Smith").S("A").S("B").S("C").S("D").S("E");
    CSource s = ReadRecord(oldest.b, 0.95);
    EXPECT_EQ(s.m_strGuidKey.size(), 38);
    EXPECT_EQ(s.m_nId, 7);
    EXPECT_EQ(s.m_strAuthorList, QString("Smith"));
    EXPECT_EQ(s.m_Fields.Texts().mid(0, 5), QStringList({"B", "C", "A", "D", "E"}));
    EXPECT_EQ(s.m_Fields.GetCount(), 15);
    // This layout has no style or type, so both stay at their default of 1.
    EXPECT_EQ(s.m_nStyle, 1);
    EXPECT_EQ(s.m_nType, 1);
    EXPECT_FALSE(s.m_bDateValid);

    // Version 0.952 has a key but still the oldest layout.
    FieldBytes layout952;
    layout952.S(kGuid).I(7).S("").S("A").S("B").S("C").S("D").S("E");
    s = ReadRecord(layout952.b, 0.952);
    EXPECT_EQ(s.m_strGuidKey, QString(kGuid));
    EXPECT_EQ(s.m_Fields.Texts().mid(0, 5), QStringList({"B", "C", "A", "D", "E"}));
    EXPECT_EQ(s.m_nStyle, 1);
    EXPECT_EQ(s.m_nType, 1);

    // Version 0.96 with an empty key gets a new one; a short field list reads as 15 fields.
    FieldBytes v096;
    v096.S("").I(8).S("").I(9).I(2).I(3).I(6).I(0);
    AppendFields(v096, {"Title", "Pub", "not a date"}, 3);
    s = ReadRecord(v096.b, 0.96);
    EXPECT_EQ(s.m_strGuidKey.size(), 38);
    EXPECT_EQ(s.m_nStyle, 9);
    EXPECT_EQ(s.m_nType, 2);
    EXPECT_EQ(s.m_Fields.GetCount(), 15);
    EXPECT_EQ(s.m_Fields.GetAt(2), QString("not a date"));
    EXPECT_FALSE(s.m_bDateValid);
}

TEST(SourceRecord, OldRecordsTakeTheirDateFromFieldTwo)
{
    const OleDate none;
    // The bare year 1998 is rewritten as 1/1/1998 and marked year-only; 999 and 3000 are not taken
    // as years. In slashed dates the month comes first, so 12/05/1998 is December 5, and 98 means
    // 1998. 2/30/1999 names no real day, so its text stays and the date is invalid. Version
    // 1.20005 is still read like 1.2.
    const struct
    {
        double version;
        const char* field2;
        const char* after;
        bool valid;
        OleDate date;
        int yearOnly;
    } cases[] = {
        {1.2, "1998", "1/1/1998", true, OleDate(1998, 1, 1, 0, 0, 0), 1},
        {1.20005, "1998", "1/1/1998", true, OleDate(1998, 1, 1, 0, 0, 0), 1},
        {1.2, "12/05/1998", "12/05/1998", true, OleDate(1998, 12, 5, 0, 0, 0), 0},
        {1.2, "999", "999", false, none, 0},
        {1.2, "3000", "3000", false, none, 0},
        {1.2, "March 7, 1999", "March 7, 1999", true, OleDate(1999, 3, 7, 0, 0, 0), 0},
        {1.2, "7 Mar 1999", "7 Mar 1999", true, OleDate(1999, 3, 7, 0, 0, 0), 0},
        {1.2, "1999-03-07", "1999-03-07", true, OleDate(1999, 3, 7, 0, 0, 0), 0},
        {1.2, "3/7/98", "3/7/98", true, OleDate(1998, 3, 7, 0, 0, 0), 0},
        {1.2, "2/30/1999", "2/30/1999", false, none, 0},
        {1.2, "", "", false, none, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field2);
        FieldBytes f;
        f.S(kGuid).I(1001).S("").I(8).I(1).I(3).I(6).I(0);
        AppendFields(f, {"Title", "Pub", c.field2});
        const CSource s = ReadRecord(f.b, c.version);
        EXPECT_EQ(s.m_Fields.GetAt(2), QString(c.after));
        EXPECT_EQ(s.m_bDateValid, c.valid);
        EXPECT_EQ(s.m_nYearOnly, c.yearOnly);
        if (c.valid)
        {
            EXPECT_EQ(s.m_Date, c.date);
        }
    }

    // Above the threshold the stored date is read instead.
    FieldBytes f;
    f.S(kGuid).I(1001).S("").I(8).I(1).I(3).I(6).I(0);
    // Year-only, 2112 and the date now follow the fields. Field 2 keeps 1998 as written, and
    // year-only stays 0 because it is no longer derived from that text.
    AppendFields(f, {"Title", "Pub", "1998"}).I(0).I(2112).S("2004-05-12-00-00-00");
    const CSource s = ReadRecord(f.b, 1.21);
    EXPECT_EQ(s.m_Fields.GetAt(2), QString("1998"));
    EXPECT_EQ(s.m_Date, OleDate(2004, 5, 12, 0, 0, 0));
    EXPECT_EQ(s.m_nYearOnly, 0);
}

TEST(SourceRecord, NoStreamReadsNothing)
{
    CSource s = SampleSource();
    // Without a stream ReadExportRecord leaves the record as it is, whereas Read still resets it
    // to its defaults.
    s.ReadExportRecord(nullptr, 1.34);
    EXPECT_EQ(s.m_nId, 1001);
    s.Read(nullptr, 1.34);
    EXPECT_EQ(s.m_nId, -1);
    EXPECT_TRUE(s.m_strGuidKey.isEmpty());
    s = SampleSource();
    s.Write(nullptr);
    s.WriteExportRecord(nullptr, SampleAuthors());
    s.WriteBibRecord(nullptr, SampleAuthors());
    EXPECT_EQ(s.m_strCitation, QString("Citation"));
}

TEST(SourceRecord, ExportRecordByteExact)
{
    // A whole table: the unknown author 2 is dropped from the record itself.
    CAuthorList table;
    table.AddAuthor(MakeAuthor(1, "John", "Q", "Smith"));
    CSource s = SampleSource();
    DatStream out;
    out.OpenWrite(QString());
    s.WriteExportRecord(&out, table);
    FieldBytes f;
    // The author list shrinks from {1, 2} to {1}, so its count in the front part is 1. After the
    // date come the citation and the author block.
    AppendSampleRecord(f, {1}).I(1).I(2112).S("1999-03-07-10-11-12").S("Citation");
    // The block is a count, then for each author the id, three name parts and two reserved texts.
    f.I(1).I(1).S("John").S("Q").S("Smith").S("").S("");
    EXPECT_EQ(out.StoredBytes(), f.b);

    CSource back;
    DatStream in;
    in.OpenBytes(f.b);
    back.ReadExportRecord(&in, 1.34);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.m_strGuidKey, QString(kGuid));
    EXPECT_EQ(back.m_strCitation, QString("Citation"));
    EXPECT_EQ(IdsOf(back.m_AuthorIds), QList<int>({1}));
    ASSERT_EQ(back.m_Authors.GetCount(), 1);
    EXPECT_EQ(back.m_Authors.GetAt(0)->m_strLast, QString("Smith"));
    EXPECT_EQ(back.m_Date, OleDate(1999, 3, 7, 10, 11, 12));

    // A table not known to be whole: the id list keeps author 2, the author block leaves it out.
    s = SampleSource();
    DatStream out2;
    out2.OpenWrite(QString());
    // Author 2 is missing from this table, but that does not prove the author is gone, so the id
    // is kept. The block can hold just the authors found, here 1.
    s.WriteExportRecord(&out2, IncompleteAuthors());
    FieldBytes g;
    AppendSampleRecord(g, {1, 2}).I(1).I(2112).S("1999-03-07-10-11-12").S("Citation");
    g.I(1).I(1).S("John").S("Q").S("Smith").S("").S("");
    EXPECT_EQ(out2.StoredBytes(), g.b);
}

TEST(SourceRecord, ExportRecordOfAnOldArchiveParsesTheDateText)
{
    FieldBytes f;
    f.S("").I(1002).S("").I(8).I(1).I(3).I(6).I(0);
    // Version 1.2 has no stored date, so the citation follows the fields directly, and the closing
    // 0 is an empty author block.
    AppendFields(f, {"Title", "", "1998"}).S("Cited").I(0);
    CSource s;
    DatStream in;
    in.OpenBytes(f.b);
    s.ReadExportRecord(&in, 1.2);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(s.m_strGuidKey.size(), 38);
    EXPECT_EQ(s.m_Fields.GetAt(2), QString("1/1/1998"));
    EXPECT_TRUE(s.m_bDateValid);
    EXPECT_EQ(s.m_nYearOnly, 1);
    EXPECT_EQ(s.m_strCitation, QString("Cited"));
}

TEST(SourceRecord, HandOffRecordByteExact)
{
    CSource s = SampleSource();
    DatStream out;
    out.OpenWrite(QString());
    s.WriteBibRecord(&out, IncompleteAuthors());
    // The author id the table lacks is still listed; no year-only, flag or date.
    FieldBytes f;
    AppendSampleRecord(f, {1, 2}).S("Citation").I(0).I(0).I(0);
    EXPECT_EQ(out.StoredBytes(), f.b);
}

TEST(SourceRecord, CitationComparisonsIgnoreCase)
{
    CSource a, b;
    a.m_strCitation = QStringLiteral("Ethics of Maps");
    b.m_strCitation = QStringLiteral("ETHICS of maps");
    EXPECT_TRUE(a.IsCitationEqual(b));
    // Texts that differ in case alone are neither less nor greater, so IsCitationLess is false
    // while IsCitationLessOrEqual is true.
    EXPECT_FALSE(a.IsCitationLess(b));
    EXPECT_TRUE(a.IsCitationLessOrEqual(b));
    b.m_strCitation = QStringLiteral("fables");
    EXPECT_FALSE(a.IsCitationEqual(b));
    // The letter e precedes f, so a sorts before b and the reversed less-or-equal fails.
    EXPECT_TRUE(a.IsCitationLess(b));
    EXPECT_FALSE(b.IsCitationLessOrEqual(a));
}
