/*
 * Checks the source list: lookups by id and by position, links to notes, sorting, counting,
 * filtering, short labels that tell similar sources apart, selection, and the Sources.dat and
 * Bib.dat files. Lists are put together from local records through ListOf, and since a list holds
 * copies, changing a local record has no effect until the list is built again. The author table
 * passed to load and save matters, because author ids are pruned against it when it is known to be
 * whole.
 */
#include "notesdb/SourceList.h"
#include "common/FieldBytes.h"
#include "common/TestSupport.h"
#include "notesdb/NoteList.h"
#include "notesdb/sources/SourceFixtures.h"

#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>

namespace
{
const QString kSourcesFile = QStringLiteral("Data Files\\Sources.dat");

// Type 0 has no formatter: the citation stays as set whatever the tables hold.
CSource Make(int id, const char* citation = "", const char* title = "")
{
    CSource s;
    s.m_nId = id;
    s.m_nType = 0;
    s.m_strGuidKey = QStringLiteral("{G%1}").arg(id);
    s.m_strCitation = QString::fromUtf8(citation);
    s.m_Fields.SetAt(FieldTitle, QString::fromUtf8(title));
    // A new CSource takes the current time as its date, so a fixed one is set to keep the stored
    // bytes the same on every run.
    s.m_bDateValid = true;
    s.m_Date = OleDate(2004, 5, 12, 8, 30, 0);
    return s;
}

CSourceList ListOf(std::initializer_list<CSource> sources)
{
    CSourceList list;
    for (const CSource& s : sources)
        list.AddSource(s);
    return list;
}

// Collects ids by position: with true as the second argument GetSource takes an index, without it
// an id.
QList<int> SourceIds(const CSourceList& list)
{
    QList<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.append(list.GetSource(i, true)->m_nId);
    return ids;
}

// The Sources.dat record of Make(id) with the given title.
void AppendRecord(FieldBytes& f, int id, const char* title)
{
    // The order is key, id, author text, style 1, type 0, indent 3, et-al limit 6, no author ids,
    // then 15 fields with the title first.
    f.S(QStringLiteral("{G%1}").arg(id).toLatin1()).I(id).S("").I(1).I(0).I(3).I(6).I(0).I(15).S(title);
    for (int i = 1; i < 15; ++i)
        f.S("");
    f.I(0).I(2112).S("2004-05-12-08-30-00");
}

void SetFields(CSource& s, const char* authorText, const char* date, const char* vol)
{
    s.m_strAuthorList = QString::fromUtf8(authorText);
    s.m_Fields.SetAt(FieldDate, QString::fromUtf8(date));
    s.m_Fields.SetAt(FieldSlot3, QString::fromUtf8(vol));
}
} // namespace

TEST(SourceList, LookupsAndChanges)
{
    CSourceList list;
    EXPECT_EQ(list.GetMaxId(), 1000);
    list = ListOf({Make(5), Make(999)});
    // Ids below 1000 do not move the maximum: 5 and 999 still give 1000, as an empty list does.
    EXPECT_EQ(list.GetMaxId(), 1000);
    list = ListOf({Make(1005), Make(1017), Make(1005)});
    EXPECT_EQ(list.GetMaxId(), 1017);

    EXPECT_EQ(list.GetSource(1017)->m_strGuidKey, QString("{G1017}"));
    EXPECT_EQ(list.GetSource(1, true)->m_nId, 1017);
    EXPECT_EQ(list.GetSource(3, true), nullptr);
    EXPECT_EQ(list.GetSource(-1, true), nullptr);
    EXPECT_EQ(list.GetSource(42), nullptr);
    EXPECT_EQ(list.FindByGuidKey(QStringLiteral("{G1017}"))->m_nId, 1017);
    EXPECT_EQ(list.FindByGuidKey(QStringLiteral("{g1017}")), nullptr);

    // Two sources share 1005: links are added to the first, removed from both.
    list.AddNoteLink(1005, 7);
    list.AddNoteLink(1005, 7);
    EXPECT_EQ(IdsOf(list.GetSource(0, true)->m_NoteIds), QList<int>({7}));
    // Links are set directly on the third source, since AddNoteLink would reach the first 1005.
    list.GetSource(2, true)->m_NoteIds = Ids({7, 8});
    list.RemoveNoteLink(1005, 7);
    EXPECT_TRUE(list.GetSource(0, true)->m_NoteIds.IsEmpty());
    EXPECT_EQ(IdsOf(list.GetSource(2, true)->m_NoteIds), QList<int>({8}));
    list.AddNoteLink(0, 9);
    list.AddNoteLink(42, 9);

    list.GetSource(1017)->m_NoteIds = Ids({3});
    // The edited record carries no note links. With true the stored links {3} survive the update;
    // with false the empty set replaces them.
    CSource edited = Make(1017, "", "New title");
    list.UpdateSource(edited, true);
    EXPECT_EQ(list.GetSource(1017)->m_Fields.GetAt(0), QString("New title"));
    EXPECT_EQ(IdsOf(list.GetSource(1017)->m_NoteIds), QList<int>({3}));
    list.UpdateSource(edited, false);
    EXPECT_TRUE(list.GetSource(1017)->m_NoteIds.IsEmpty());
    list.UpdateSource(Make(4242, "", "x"), true);
    EXPECT_EQ(list.GetCount(), 3);

    const CSourceList copy = list;
    list.RemoveById(0);
    // Just the first 1005 goes; the second stays behind 1017. Id 0 above matches nothing.
    list.RemoveById(1005);
    EXPECT_EQ(SourceIds(list), QList<int>({1017, 1005}));
    EXPECT_EQ(SourceIds(copy), QList<int>({1005, 1017, 1005}));
}

TEST(SourceList, SortsByLowerCasedCitation)
{
    CSourceList list = ListOf({Make(1, "b"), Make(2, "A"), Make(3, "a"), Make(4, "c")});
    list.SortByCitation(CAuthorList());
    // A and a are equal after lower-casing; the later of the two comes first.
    EXPECT_EQ(SourceIds(list), QList<int>({3, 2, 1, 4}));

    // Lower-cased, zed comes before the forty z's because e precedes z, and the accented letter
    // sorts after z. The empty citation goes first.
    const QByteArray zs(40, 'z');
    list = ListOf(
        {Make(1, "\xc3\x89mile"), Make(2, zs.constData()), Make(3, "abc"), Make(4, "Zed"), Make(5, "")});
    list.SortByCitation(CAuthorList());
    EXPECT_EQ(SourceIds(list), QList<int>({5, 3, 4, 2, 1}));
    EXPECT_EQ(list.GetSource(1)->m_strCitation, QString::fromUtf8("\xc3\x89mile"));
}

TEST(SourceList, CountsAndFilters)
{
    CAuthorList authors = SampleAuthors();
    // The titles differ in letter case and in outer spaces, so the checks below can show which
    // methods compare exactly and which trim or fold.
    CSource a = Make(1001, "", "Ethics");
    a.m_Fields.SetAt(FieldPublication, QStringLiteral("Lake Press"));
    a.m_strAuthorList = QStringLiteral("Smith JQ.");
    a.m_AuthorIds = Ids({1, 2});
    a.m_NoteIds = Ids({1, 2});
    CSource b = Make(1002, "", "ethics");
    b.m_Fields.SetAt(FieldPublication, QStringLiteral("Lake Press"));
    b.m_NoteIds = Ids({3});
    CSource c = Make(1003, "", "Ethics ");
    c.m_strAuthorList = QStringLiteral("Smith JQ.");
    c.m_AuthorIds = Ids({1, 2});
    CSource d = Make(1004, "", "  Logic ");
    const CSourceList list = ListOf({a, b, c, d});

    EXPECT_EQ(list.CountSourcesWithField(QStringLiteral("Lake Press"), FilterPublication), 2);
    EXPECT_EQ(list.CountNotesWithField(QStringLiteral("Lake Press"), FilterPublication), 3);
    EXPECT_EQ(list.CountSourcesWithField(QStringLiteral("Smith JQ."), FilterAuthors), 2);
    EXPECT_EQ(list.CountNotesWithField(QStringLiteral("Smith JQ."), FilterAuthors), 2);
    // Just a counts: ethics and the title with a trailing space are different texts here.
    EXPECT_EQ(list.CountSourcesWithField(QStringLiteral("Ethics"), FilterTitle), 1);
    EXPECT_EQ(list.CountSourcesWithField(QString(), 40), 0);
    EXPECT_EQ(list.CountNotesWithField(QString(), 40), 0);
    EXPECT_EQ(list.CountWithAuthorTextAndTitle(QStringLiteral("Smith JQ."), QStringLiteral("Ethics")), 1);
    EXPECT_EQ(list.CountWithPublicationAndTitle(QStringLiteral("Lake Press"), QStringLiteral("ethics")), 1);

    // The combo search ignores letter case; values are trimmed and empty ones skipped.
    QComboBox titles;
    // Logic is trimmed and then matches LOGIC, so it is not added. The three Ethics titles
    // collapse into one entry, giving 2 items.
    titles.addItem(QStringLiteral("LOGIC"));
    list.FillComboWithField(&titles, FilterTitle, authors);
    ASSERT_EQ(titles.count(), 2);
    EXPECT_EQ(titles.itemText(1), QString("Ethics"));
    QComboBox people;
    list.FillComboWithField(&people, FilterAuthors, authors);
    ASSERT_EQ(people.count(), 1);
    // The entry is built from the author ids and the table, not from the stored text Smith JQ., so
    // a and c, with the same ids, share one entry.
    EXPECT_EQ(people.itemText(0), QString("Smith JQ, & Jones M"));
    list.FillComboWithField(static_cast<QComboBox*>(nullptr), FilterTitle, authors);

    // Each Keep call deletes the sources that do not match, so every filter starts from a fresh
    // copy of list.
    CSourceList kept = list;
    // The argument is trimmed but the stored title is not: 1001 stays, while 1003 with its
    // trailing space goes.
    kept.KeepByTitle(QStringLiteral("Ethics "));
    EXPECT_EQ(SourceIds(kept), QList<int>({1001}));
    kept = list;
    kept.KeepByPublication(QStringLiteral(" Lake Press"));
    EXPECT_EQ(SourceIds(kept), QList<int>({1001, 1002}));
    kept = list;
    kept.KeepByAuthors(QStringLiteral("Smith JQ, & Jones M "), authors);
    EXPECT_EQ(SourceIds(kept), QList<int>({1001, 1003}));
}

TEST(SourceList, DetailLabelsAmongSameAuthorAndTitle)
{
    CSource a = Make(1, "", "Ethics"), b = Make(2, "", "Ethics"), c = Make(3, "", "Ethics");
    SetFields(a, "Smith, J.", "1999", "1");
    SetFields(b, "Smith, J.", "2001", "2");
    SetFields(c, "Smith, J.", "2003.", "3");
    CSource other = Make(4, "", "Ethics");
    SetFields(other, "Jones, M.", "1999", "1");
    CSourceList list = ListOf({a, b, c, other});
    // The three dates differ, so the date alone is the label; the period of 2003. is taken off for
    // c.
    EXPECT_EQ(list.DescribeAmongSameAuthorAndTitle(a), QString("1999"));
    EXPECT_EQ(list.DescribeAmongSameAuthorAndTitle(c), QString("2003"));
    // Alone in its group: the first filled field.
    EXPECT_EQ(list.DescribeAmongSameAuthorAndTitle(other), QString("1999"));

    // Two share a date: the volumes tell them apart.
    b.m_Fields.SetAt(FieldDate, QStringLiteral("1999"));
    c.m_Fields.SetAt(FieldSlot3, QStringLiteral("3.."));
    c.m_nType = SourcePeriodical;
    // Now a and b share 1999, so volumes are used, even for c whose date is unique. A periodical
    // shows the same field as Sec., and both periods of 3.. are dropped.
    list = ListOf({a, b, c});
    EXPECT_EQ(list.DescribeAmongSameAuthorAndTitle(a), QString("Vol. 1"));
    EXPECT_EQ(list.DescribeAmongSameAuthorAndTitle(b), QString("Vol. 2"));
    EXPECT_EQ(list.DescribeAmongSameAuthorAndTitle(c), QString("Sec. 3"));

    // Then pages, chapter in quotes, edition and editors.
    a.m_Fields.SetAt(FieldSlot3, QString());
    b.m_Fields.SetAt(FieldSlot3, QString());
    a.m_Fields.SetAt(FieldSlot7, QStringLiteral("Rivers"));
    b.m_Fields.SetAt(FieldSlot7, QStringLiteral("Lakes"));
    // Dates are equal and volumes empty, so the label falls through to FieldSlot7, shown in
    // quotes.
    list = ListOf({a, b});
    EXPECT_EQ(list.DescribeAmongSameAuthorAndTitle(a), QString("\"Rivers\""));
    b.m_Fields.SetAt(FieldSlot7, QStringLiteral("Rivers"));
    list = ListOf({a, b});
    // With the compared fields alike there is nothing to tell the two apart, and the label is
    // empty.
    EXPECT_EQ(list.DescribeAmongSameAuthorAndTitle(a), QString());
    EXPECT_EQ(CSourceList().DescribeAmongSameAuthorAndTitle(a), QString());
}

TEST(SourceList, DetailLabelsAmongSamePublicationAndTitle)
{
    CSource a = Make(1, "", "Ethics"), b = Make(2, "", "Ethics");
    for (CSource* s : {&a, &b})
        s->m_Fields.SetAt(FieldPublication, QStringLiteral("Lake Press"));
    SetFields(a, "Smith, J.", "1999", "");
    SetFields(b, "Jones, M.", "1999", "");
    CSourceList list = ListOf({a, b});
    // The dates agree, but the author texts differ and are tried first; the closing period is
    // removed.
    EXPECT_EQ(list.DescribeAmongSamePublicationAndTitle(a), QString("Smith, J"));
    // Same authors: the dates, then nothing but the author text again.
    b.m_strAuthorList = a.m_strAuthorList;
    b.m_Fields.SetAt(FieldDate, QStringLiteral("2001"));
    list = ListOf({a, b});
    EXPECT_EQ(list.DescribeAmongSamePublicationAndTitle(b), QString("2001"));
    b.m_Fields.SetAt(FieldDate, QStringLiteral("1999"));
    // A chapter given to b alone does not become the label: with equal authors and dates the
    // author text is the fallback.
    b.m_Fields.SetAt(FieldSlot7, QStringLiteral("Chapter"));
    list = ListOf({a, b});
    EXPECT_EQ(list.DescribeAmongSamePublicationAndTitle(b), QString("Smith, J"));
}

TEST(SourceList, Selection)
{
    CSource a = Make(1), b = Make(2);
    // The rectangles share the edge y = 70. The top edge belongs to an item, the bottom and right
    // edges do not, so the point (10, 70) hits b.
    a.m_rcItem = CRect(0, 0, 100, 70);
    b.m_rcItem = CRect(0, 70, 100, 140);
    CSourceList list = ListOf({a, b});
    EXPECT_EQ(list.SelectAt(10, 70), 2);
    EXPECT_FALSE(list.GetSource(1)->m_bSelected);
    EXPECT_TRUE(list.GetSource(2)->m_bSelected);
    // x = 100 lies on the right edge and hits nothing; a miss returns -1 and also clears the old
    // selection.
    EXPECT_EQ(list.SelectAt(100, 10), -1);
    EXPECT_FALSE(list.GetSource(2)->m_bSelected);
    EXPECT_EQ(list.SelectById(1), 1);
    EXPECT_TRUE(list.GetSource(1)->m_bSelected);
    EXPECT_EQ(list.SelectById(7), -1);
    list.SelectById(2);
    list.ClearSelection();
    EXPECT_FALSE(list.GetSource(2)->m_bSelected);
}

TEST(SourceList, LoadsAndSavesSourcesDat)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/Sources.dat");
    FieldBytes stored;
    stored.D(1.34).I(2);
    // A record with id 0 is dropped on loading without the file being reported as damaged, and the
    // save then writes a count of 1.
    AppendRecord(stored, 0, "Dropped");
    AppendRecord(stored, 1001, "Kept");
    ASSERT_TRUE(TestSupport::WriteAll(path, stored.b));

    CSourceList list;
    EXPECT_EQ(list.LoadFile(kSourcesFile, CAuthorList()), NoteFileStatus::Ok);
    ASSERT_EQ(SourceIds(list), QList<int>({1001}));
    ASSERT_TRUE(list.SaveFile(kSourcesFile, CAuthorList()));
    FieldBytes expected;
    expected.D(1.34).I(1);
    AppendRecord(expected, 1001, "Kept");
    EXPECT_EQ(TestSupport::ReadAll(path), expected.b);

    // A count beyond the records stops at the end of the file: not read whole.
    FieldBytes truncated;
    truncated.D(1.34).I(5);
    AppendRecord(truncated, 1002, "Only");
    ASSERT_TRUE(TestSupport::WriteAll(path, truncated.b));
    EXPECT_EQ(list.LoadFile(kSourcesFile, CAuthorList()), NoteFileStatus::Damaged);
    EXPECT_EQ(SourceIds(list), QList<int>({1002}));
}

TEST(SourceList, NeverRewritesAFileItCouldNotRead)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/Sources.dat");
    CSourceList list;
    EXPECT_EQ(list.LoadFile(kSourcesFile, CAuthorList()), NoteFileStatus::Missing);
    EXPECT_EQ(list.GetCount(), 0);
    list.AddSource(Make(1001, "", "First"));
    // A missing file may be created, unlike one that is newer or could not be opened.
    EXPECT_TRUE(list.SaveFile(kSourcesFile, CAuthorList()));

    FieldBytes newer;
    newer.D(1.4).I(1);
    AppendRecord(newer, 1001, "Future");
    ASSERT_TRUE(TestSupport::WriteAll(path, newer.b));
    EXPECT_EQ(list.LoadFile(kSourcesFile, CAuthorList()), NoteFileStatus::NewerVersion);
    // A copy must refuse as well, or saving it would overwrite the newer file.
    CSourceList copy = list;
    EXPECT_FALSE(list.SaveFile(kSourcesFile, CAuthorList()));
    EXPECT_FALSE(copy.SaveFile(kSourcesFile, CAuthorList()));
    EXPECT_EQ(TestSupport::ReadAll(path), newer.b);

    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(list.LoadFile(kSourcesFile, CAuthorList()), NoteFileStatus::Unreadable);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.SaveFile(kSourcesFile, CAuthorList()));
}

TEST(SourceList, LoadingFormatsAndPrunesWithAWholeTable)
{
    TestSupport::ScopedDataRoot root;
    CSource s = Make(1001, "kept citation");
    s.m_AuthorIds = Ids({1, 5, 6, 2});
    CSourceList list = ListOf({s});
    ASSERT_TRUE(list.SaveFile(kSourcesFile, CAuthorList()));
    // Saving with an empty table built in memory already dropped every link.
    EXPECT_TRUE(list.GetSource(1001)->m_AuthorIds.IsEmpty());

    // The list is rebuilt because the save above removed the links from its own record.
    list = ListOf({s});
    CAuthorList incomplete;
    incomplete.LoadFile(QStringLiteral("Data Files\\Authors.dat")); // missing
    // A table whose file was missing is not known to be whole, so an id it lacks is no proof that
    // the author is gone, and all four are kept.
    ASSERT_TRUE(list.SaveFile(kSourcesFile, incomplete));
    EXPECT_EQ(IdsOf(list.GetSource(1001)->m_AuthorIds), QList<int>({1, 5, 6, 2}));

    CSourceList loaded;
    // This table counts as whole, so {1, 5, 6, 2} becomes {1, 2} with the order unchanged.
    loaded.LoadFile(kSourcesFile, SampleAuthors());
    EXPECT_EQ(IdsOf(loaded.GetSource(1001)->m_AuthorIds), QList<int>({1, 2}));
}

TEST(SourceList, WritesBibDatByteExact)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/Bib.dat");
    CSource a = Make(1001, "First", "Maps");
    CSource b = Make(1002, "Second", "Tides");
    b.m_AuthorIds = Ids({2});
    b.m_strAuthorList = QStringLiteral("Jones, M.");
    CSourceList list = ListOf({a, b});
    ASSERT_TRUE(list.WriteBibliographyFile(path, SampleAuthors()));

    FieldBytes f;
    // Here the version is a text, while Sources.dat has it as a double.
    f.S("1.34").I(2);
    f.S("{G1001}").I(1001).S("").I(1).I(0).I(3).I(6).I(0).I(15).S("Maps");
    for (int i = 1; i < 15; ++i)
        f.S("");
    // The citation and three zeros close the record; the date of the source is not written.
    f.S("First").I(0).I(0).I(0);
    f.S("{G1002}").I(1002).S("Jones, M.").I(1).I(0).I(3).I(6).I(1).I(2).I(15).S("Tides");
    for (int i = 1; i < 15; ++i)
        f.S("");
    f.S("Second").I(0).I(0).I(0);
    EXPECT_EQ(TestSupport::ReadAll(path), f.b);

    // An empty list leaves an empty file.
    ASSERT_TRUE(CSourceList().WriteBibliographyFile(path, SampleAuthors()));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(TestSupport::ReadAll(path).isEmpty());

    EXPECT_FALSE(list.WriteBibliographyFile(root.DataRoot(), SampleAuthors()));
}
