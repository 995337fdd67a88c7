/*
 * Checks the note list: its sort orders, its edits by id, loading through the file index, and what
 * it takes over from the category forest and the sources file. Notes are built in memory by
 * MakeNote, gathered by ListOf and mostly judged by the sequence of ids that Ids returns. The fast
 * sort is held against SelectionSortNotes, which serves as the rule, on random but repeatable
 * notes. Tests that read or write files do so below a ScopedDataRoot.
 */
#include "notesdb/NoteList.h"
#include "common/TestSupport.h"
#include "notesdb/AuthorList.h"
#include "notesdb/CategoryTreeList.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteSort.h"
#include "notesdb/SourceList.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Both dates are the same, so a test that needs them to differ has to set m_dtModified itself.
CNote MakeNote(int id, OleDate created = OleDate(2006, 3, 1, 0, 0, 0))
{
    CNote n;
    n.m_nId = id;
    n.m_dtCreated = created;
    n.m_dtModified = created;
    return n;
}

QList<int> Ids(const CNoteList& list)
{
    QList<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.append(list.GetAt(i)->m_nId);
    return ids;
}

CNoteList ListOf(std::initializer_list<CNote> notes)
{
    CNoteList l;
    for (const CNote& n : notes)
        l.AddNote(n);
    return l;
}

// Each level names the one before it as its parent, and the top one has an empty parent:
// {"Science", "Cells"} gives Science at level 0 and Cells under Science at level 1.
void SetCategories(CNote& n, QStringList names)
{
    n.m_Categories.Reset(true);
    for (int i = 0; i < names.size(); ++i)
    {
        CCategoryLevel l(i, names[i], i ? names[i - 1] : QString());
        n.m_Categories.SetLevel(l);
    }
}
} // namespace

TEST(NoteListSort, DatesAndTies)
{
    const OleDate d1(2006, 3, 1, 0, 0, 0), d2(2006, 3, 2, 0, 0, 0), d3(2006, 3, 3, 0, 0, 0);
    const struct
    {
        // 701 puts the oldest note first and 801 the newest. The notes go in as 1, 3, 2, so
        // neither order is there from the start.
        int sortId;
        QList<int> expected;
    } cases[] = {{701, {1, 2, 3}}, {801, {3, 2, 1}}};
    for (const auto& c : cases)
    {
        CNoteList l = ListOf({MakeNote(1, d1), MakeNote(3, d3), MakeNote(2, d2)});
        l.Sort(c.sortId, c.sortId, CAuthorList());
        EXPECT_EQ(Ids(l), c.expected) << c.sortId;
    }
    // Complete ties come out later-first in both directions.
    for (int sortId : {701, 801})
    {
        CNoteList l = ListOf({MakeNote(10, d1), MakeNote(11, d1)});
        l.Sort(sortId, sortId, CAuthorList());
        // A stable sort would leave 10 before 11. The expected order is the reverse, so replacing
        // the sort by a plain stable one would break this.
        EXPECT_EQ(Ids(l), QList<int>({11, 10})) << sortId;
    }
    // Before 1900 and in the future.
    CNoteList l = ListOf({MakeNote(1, d2), MakeNote(2, OleDate(1850, 1, 1, 0, 0, 0)),
                          MakeNote(3, OleDate(2999, 1, 1, 0, 0, 0))});
    l.Sort(701, 701, CAuthorList());
    EXPECT_EQ(Ids(l), QList<int>({2, 1, 3}));
    l.Sort(801, 801, CAuthorList());
    EXPECT_EQ(Ids(l), QList<int>({3, 1, 2}));
    // No sort: order unchanged.
    for (int sortId : {705, 805, 999})
    {
        CNoteList u = ListOf({MakeNote(3, d3), MakeNote(1, d1)});
        u.Sort(sortId, sortId, CAuthorList());
        EXPECT_EQ(Ids(u), QList<int>({3, 1}));
    }
}

TEST(NoteListSort, CategoriesCompareLowerCasedThenExactBlocks)
{
    CNote a = MakeNote(1), b = MakeNote(2), c = MakeNote(3), none = MakeNote(4);
    SetCategories(a, {"biology"});
    SetCategories(b, {"Zoology"});
    SetCategories(c, {"Art"});
    CNoteList l = ListOf({a, b, none, c});
    // Compared by exact characters, Zoology would come before biology, as capitals sort first;
    // lower-cased, the order is art, biology, zoology.
    l.Sort(704, 704, CAuthorList());
    // "<unassigned>" begins with '<' and comes first.
    EXPECT_EQ(Ids(l), QList<int>({4, 3, 1, 2}));
    l.Sort(804, 804, CAuthorList());
    EXPECT_EQ(Ids(l), QList<int>({2, 1, 3, 4}));
}

// The fast sort must give exactly the order of the selection rule, ties,
// invalid and null dates, citations that agree lower-cased and category
// blocks that agree only lower-cased (or differ in parent names, record order
// or repeated records) included.
TEST(NoteListSort, FastSortAgreesWithSelectionRule)
{
    // The fixed seed gives the same notes on every run, so the round and sort named in a failure
    // can be reproduced.
    QRandomGenerator rng(2112);
    static const QStringList citations = {"", "apple", "Apple", "banana", "Banana split"};
    static const QStringList names = {"a", "A", "b", "B"};
    auto date = [&rng](bool odd)
    {
        // Three years and two months give just six dates, so with up to 39 notes ties are
        // frequent.
        OleDate d(2000 + rng.bounded(3), 1 + rng.bounded(2), 1, 0, 0, 0);
        // In the rounds that allow it, about one date in five is made invalid or null.
        if (odd && rng.bounded(5) == 0)
            d.SetStatus(rng.bounded(2) ? OleDate::Invalid : OleDate::Null);
        return d;
    };
    for (int round = 0; round < 400; ++round)
    {
        // The upper bound is exclusive: 1 to 39 notes.
        const int count = rng.bounded(1, 40);
        const bool oddDates = round % 3 == 0;
        // Some rounds put many block classes under one set of names.
        const int parents = round % 4 == 1 ? 12 : 2;
        std::vector<CNote> made;
        for (int i = 0; i < count; ++i)
        {
            CNote n = MakeNote(i + 1, date(oddDates));
            n.m_dtModified = date(oddDates);
            n.m_Source.m_strCitation = citations[rng.bounded(int(citations.size()))];
            const QString top = names[rng.bounded(4)];
            n.m_Categories.Reset(true);
            n.m_Categories.SetLevel(CCategoryLevel(0, top, QString()));
            // The parent name is the real top name about half the time and a number otherwise, so
            // blocks can agree in their names and still differ in their parents.
            n.m_Categories.SetLevel(CCategoryLevel(
                1, names[rng.bounded(2)], rng.bounded(2) ? top : QString::number(rng.bounded(parents))));
            // Repeated records and a second record of one level: a block's
            // name for a level is its first record of that level.
            QList<CCategoryLevel>& levels = n.m_Categories.m_Levels;
            if (rng.bounded(8) == 0)
                levels.append(levels[1]);
            if (rng.bounded(8) == 0)
                levels.append(CCategoryLevel(1, names[rng.bounded(4)], top));
            if (rng.bounded(4) == 0)
                std::swap(levels[1], levels[levels.size() - 1]);
            made.push_back(n);
        }
        // The pairs 801/701 and 704/804 let the sort id and the setting disagree, which both sorts
        // must resolve alike. 705 and 999 stand for no sort, where both must leave the order
        // alone.
        const std::pair<int, int> sorts[] = {{701, 701}, {702, 702}, {703, 703}, {704, 704},
                                             {801, 801}, {802, 802}, {803, 803}, {804, 804},
                                             {801, 701}, {704, 804}, {705, 705}, {999, 999}};
        for (const auto& [sortId, setting] : sorts)
        {
            // Both sorts work in place, so each gets its own copies in the same starting order.
            std::vector<std::unique_ptr<CNote>> a, b;
            for (const CNote& n : made)
            {
                a.push_back(std::make_unique<CNote>(n));
                b.push_back(std::make_unique<CNote>(n));
            }
            SortNotes(a, sortId, setting);
            SelectionSortNotes(b, sortId, setting);
            // The ids are unique within a round, so equal ids at each position mean the same
            // order, ties included.
            for (size_t i = 0; i < a.size(); ++i)
                ASSERT_EQ(a[i]->m_nId, b[i]->m_nId)
                    << "round " << round << " sort " << sortId << "/" << setting;
        }
    }
}

TEST(NoteList, MoveRemoveAndSelect)
{
    const struct
    {
        int moved, target;
        // The moved note takes the target's position. Moving 1 to 3 puts it behind 3, as the notes
        // between close up, while moving 4 to 2 puts it before 2. A target that is not in the list
        // changes nothing.
        QList<int> expected;
    } cases[] = {{1, 3, {2, 3, 1, 4}}, {4, 2, {1, 4, 2, 3}}, {1, 1, {1, 2, 3, 4}}, {1, 99, {1, 2, 3, 4}}};
    for (const auto& c : cases)
    {
        CNoteList l = ListOf({MakeNote(1), MakeNote(2), MakeNote(3), MakeNote(4)});
        l.MoveNote(c.moved, c.target);
        EXPECT_EQ(Ids(l), c.expected);
    }
    CNoteList l = ListOf({MakeNote(1), MakeNote(2)});
    // No note has the id 0 or -1, so both calls must leave the list as it is.
    l.RemoveNote(0);
    l.RemoveNote(-1);
    EXPECT_EQ(l.GetCount(), 2);
    // GetAt counts from 0, so this is the note with id 2, while SelectNote below looks it up by
    // id. Selecting the note clears the mark.
    l.GetAt(1)->m_bNew = true;
    EXPECT_EQ(l.SelectNote(2), 2);
    EXPECT_FALSE(l.GetAt(1)->m_bNew);
    EXPECT_EQ(l.SelectNote(7), -1);

    // Removing several ids at once takes what RemoveNote of each would.
    const struct
    {
        QList<int> notes;
        // Each mention of an id takes out one note, the first that has it. From {1, 2, 3, 2} one 2
        // leaves {1, 3, 2}; three 2s take both and the last finds nothing.
        QList<CIdList::Id> removed;
        QList<int> expected;
    } removals[] = {
        {{1, 2, 3, 2}, {2}, {1, 3, 2}},
        {{1, 2, 3, 2}, {2, 2, 2}, {1, 3}},
        {{1, 2, 3}, {3, 1, 9}, {2}},
        {{1, 2}, {0, CIdList::Id(-1)}, {1, 2}},
    };
    for (const auto& r : removals)
    {
        CNoteList many;
        for (int id : r.notes)
            many.AddNote(MakeNote(id));
        CIdList ids;
        for (CIdList::Id id : r.removed)
            ids.AddTail(id);
        many.RemoveNotes(ids);
        EXPECT_EQ(Ids(many), r.expected);
    }

    CNoteList other = ListOf({MakeNote(2), MakeNote(5)});
    // Note 2 is already in the list and is skipped, so just 5 is added.
    l.AppendList(other);
    EXPECT_EQ(Ids(l), QList<int>({1, 2, 5}));
}

TEST(NoteList, LoadNotesThroughTheIndex)
{
    TestSupport::ScopedDataRoot root;
    const QString fileA = root.Path("Data Files/Notes/DAY01012001.dat");
    const QString fileB = root.Path("Data Files/Notes/SRC0000000007.dat");
    ASSERT_TRUE(ListOf({MakeNote(3), MakeNote(4)}).WriteNoteFile(fileA));
    ASSERT_TRUE(ListOf({MakeNote(5)}).WriteNoteFile(fileB));
    CNoteFileIndex index;
    CIdList a, b;
    a.AddTail(3);
    a.AddTail(4);
    b.AddTail(5);
    index.Add(CNoteFileEntry(fileA, a));
    index.Add(CNoteFileEntry(fileB, b));
    CIdList wanted;
    for (CIdList::Id id : {5u, 99u, 3u})
        wanted.AddTail(id);
    CNoteList l;
    // The result follows the order of the wanted ids, not that of the files. 99 is in no entry and
    // is passed over, and 4 is left out although it shares a file with 3.
    l.LoadNotes(wanted, index);
    EXPECT_EQ(Ids(l), QList<int>({5, 3}));

    // Upper-case DAT is not a note file; the listing is sorted by name.
    TestSupport::WriteAll(root.Path("Data Files/Notes/X.DAT"), "junk");
    const QStringList files = CNoteList::ListNoteFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0], fileA);
    EXPECT_EQ(files[1], fileB);
    CNoteList all;
    // Notes come in the order of the file listing and, within a file, in stored order: 3 and 4
    // from the DAY file, then 5 from the SRC file.
    all.LoadAllNotes();
    EXPECT_EQ(Ids(all), QList<int>({3, 4, 5}));
}

TEST(NoteFileIndex, MergesByExactPath)
{
    CNoteFileIndex index;
    CIdList x23, x12, x4;
    x23.AddTail(2);
    x23.AddTail(3);
    x12.AddTail(1);
    x12.AddTail(2);
    x4.AddTail(4);
    index.Add(CNoteFileEntry("X", x23));
    index.Add(CNoteFileEntry("X", x12));
    index.Add(CNoteFileEntry("x", x4));
    // X and x are different paths and keep separate entries. The second Add for X joins the first:
    // {2, 3} and {1, 2} give {2, 3, 1}.
    ASSERT_EQ(index.GetCount(), 2);
    EXPECT_EQ(index.Entries()[0].m_Ids.Ids(), QList<CIdList::Id>({2, 3, 1}));
    index.RemoveNoteId(2);
    CNoteFileEntry found;
    EXPECT_FALSE(index.FindFileOfNote(found, 2));
    EXPECT_TRUE(found.m_strPath.isEmpty());
    EXPECT_EQ(index.GetCount(), 2);
    EXPECT_TRUE(index.FindFileOfNote(found, 4));
    EXPECT_EQ(found.m_strPath, QString("x"));

    // A note in two entries is found in the first, also when that entry
    // took it last; removed, it is in neither.
    index.Add(CNoteFileEntry("X", x4));
    EXPECT_TRUE(index.FindFileOfNote(found, 4));
    EXPECT_EQ(found.m_strPath, QString("X"));
    index.RemoveNoteId(4);
    EXPECT_FALSE(index.FindFileOfNote(found, 4));
    // Note 4 was last found under X. Now that it is added to x alone, the lookup must lead there
    // and not to the earlier place.
    index.Add(CNoteFileEntry("x", x4));
    EXPECT_TRUE(index.FindFileOfNote(found, 4));
    EXPECT_EQ(found.m_strPath, QString("x"));
}

TEST(NoteList, ApplyCategoryTreeTakesThePathThatHoldsTheNote)
{
    CCategoryTreeList forest;
    // Three outcomes: filed agrees with the forest, moved is stored under another path than the
    // forest has, and lost is not in the forest at all.
    CNote filed = MakeNote(1), moved = MakeNote(2), lost = MakeNote(3);
    SetCategories(filed, {"Science", "Cells"});
    SetCategories(moved, {"Science"});
    forest.AddNote(filed.m_Categories, 1);
    forest.AddNote(moved.m_Categories, 2);
    // Note 2's stored levels now disagree with the forest: it is re-dated.
    SetCategories(moved, {"Art"});
    SetCategories(lost, {"Gone"});
    CNoteList l = ListOf({filed, moved, lost});
    const OleDate old = l.GetAt(1)->m_dtModified;
    l.ApplyCategoryTree(forest);
    EXPECT_EQ(l.GetAt(0)->m_Categories.LevelName(1), QString("Cells"));
    // A note whose path already agrees keeps its date, so applying the forest does not mark it as
    // modified.
    EXPECT_EQ(l.GetAt(0)->m_dtModified, filed.m_dtModified);
    EXPECT_EQ(l.GetAt(1)->m_Categories.LevelName(0), QString("Science"));
    EXPECT_NE(l.GetAt(1)->m_dtModified, old);
    // A note that the forest does not hold becomes unassigned: its names are cleared, but the four
    // levels themselves remain.
    EXPECT_EQ(l.GetAt(2)->m_Categories.GetAssignedLevelCount(), 0);
    EXPECT_EQ(l.GetAt(2)->m_Categories.GetLevelCount(), 4);
}

TEST(NoteListSort, SourceCitationsCompareLowerCased)
{
    CNote apple = MakeNote(1), banana = MakeNote(2), none = MakeNote(3);
    apple.m_Source.m_strCitation = "apple pie";
    banana.m_Source.m_strCitation = "Banana split";
    std::vector<std::unique_ptr<CNote>> notes;
    notes.push_back(std::make_unique<CNote>(banana));
    notes.push_back(std::make_unique<CNote>(apple));
    notes.push_back(std::make_unique<CNote>(none));
    // By exact characters Banana would come before apple. Lower-cased, apple comes first, and the
    // note without a citation leads both.
    SortNotes(notes, 703, 703);
    EXPECT_EQ(notes[0]->m_nId, 3);
    EXPECT_EQ(notes[1]->m_nId, 1);
    EXPECT_EQ(notes[2]->m_nId, 2);
}

TEST(NoteList, RefreshSourcesResetsOnlyAgainstAWholeSourcesFile)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/Sources.dat");
    CSource other;
    // The whole file holds just source 1002, while the note below refers to 1001.
    other.m_nId = 1002;
    CSourceList whole;
    whole.AddSource(other);

    // The cases run in this order on one path, and each prepare first clears away what the one
    // before it left there.
    const struct
    {
        const char* name;
        std::function<void()> prepare;
        bool reset;
    } cases[] = {
        {"missing", [&] { QFile::remove(path); }, false},
        {"unreadable",
         [&]
         {
             QFile::remove(path);
             // A folder in the file's place: the path exists but cannot be read as a file.
             QDir().mkpath(path);
         },
         false},
        {"damaged",
         [&]
         {
             // QFile::remove does not delete a folder, so the one left by the case before needs
             // this call.
             QDir(path).removeRecursively();
             TestSupport::WriteAll(path, "0000000001.340000000");
         },
         false},
        {"whole, without the source",
         [&]
         {
             QFile::remove(path);
             whole.SaveFile("Data Files/Sources.dat", CAuthorList());
         },
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.prepare();
        CNote note = MakeNote(5);
        note.m_Source.m_nId = 1001;
        note.m_Source.m_Fields.SetAt(FieldTitle, "Kept");
        CNoteList list = ListOf({note});
        list.RefreshSources(CAuthorList());
        // Just a sources file that reads whole proves that 1001 is gone; then the id becomes -1
        // and the title is emptied. In the other cases the note's own copy of the source may be
        // the last one and is kept.
        EXPECT_EQ(list.GetAt(0)->GetSourceId(), c.reset ? -1 : 1001);
        EXPECT_EQ(list.GetAt(0)->m_Source.m_Fields.GetAt(FieldTitle), c.reset ? QString() : QString("Kept"));
    }
}
