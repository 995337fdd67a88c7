/*
 * Checks how a forest of categories is built from the category blocks of notes, and how the levels
 * of a note are read back out of it. AddNote walks the names of a block from level 1 down, creates
 * the nodes it lacks and enters the note at each of them. StoreNoteLevels goes the other way and
 * writes the path that holds a note into a block. Most tests compare a one-line dump; others check
 * ids, paths, copies and the removal of nodes.
 */
#include "CategoryTestSupport.h"
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace
{
const QString U = UNASSIGNED_NAME;

// Trees and children come out in the order in which the list first names them, which the tests
// rely on when they pick nodes by index. The nodes have no ids yet; tests that need some call
// RenumberIds.
CCategoryTreeList Forest(const QList<QPair<int, QStringList>>& notes)
{
    CCategoryTreeList forest;
    for (const auto& [id, names] : notes)
        forest.AddNote(Block(names), id);
    return forest;
}

// Writes each record as level:name/parent, with levels counted from 0, so "1:Biology/Science" is a
// level 2 record. The order of the records is kept.
QStringList Records(const CNoteCategories& block)
{
    QStringList out;
    for (const CCategoryLevel& l : block.m_Levels)
        out << QString::number(l.m_nLevel) + ":" + l.m_strName + "/" + l.m_strParentName;
    return out;
}

// What the note list does with each note when it applies a forest.
struct Applied
{
    // Stays false if no tree holds the note, since nothing is compared then.
    bool matched = false;
    QStringList records;
};

Applied Apply(const CCategoryTreeList& forest, const CNoteCategories& stored, int noteId)
{
    Applied result;
    CNoteCategories block = stored;
    const CCategoryNode* tree = forest.FindTreeOfNote(noteId);
    // Compares with the block as it was stored, so the later clearing of the working copy does not
    // affect the result.
    if (tree)
        tree->MatchesNote(stored, 0, noteId, result.matched);
    // Clearing comes before storing because storing covers only the levels on the note's path.
    // Without it, a note whose path got shorter would keep its old name on the deeper levels.
    block.Reset(true);
    if (tree)
        tree->StoreNoteLevels(block, 0, noteId);
    result.records = Records(block);
    return result;
}
} // namespace

TEST(CategoryForest, NotesOfOneLevel1CategoryShareOneTree)
{
    ScriptedPrompts prompts; // filing never asks
    CCategoryTreeList forest;
    EXPECT_TRUE(forest.AddNote(Block({"Science", "Biology"}), 1));
    EXPECT_TRUE(forest.AddNote(Block({"Science", "Physics"}), 2));
    EXPECT_TRUE(forest.AddNote(Block({"Science", "Biology", "Cells"}), 3));
    EXPECT_TRUE(forest.AddNote(Block({"Arts", "Biology"}), 4));
    // Capitals count when filing, so this makes a third tree instead of joining Science.
    EXPECT_TRUE(forest.AddNote(Block({"science"}), 5));
    EXPECT_TRUE(forest.AddNote(Block({"Science", "Biology"}), 1)); // filed again: held once
    EXPECT_EQ(Dump(forest),
              "Science{1,2,3}(Biology{1,3}(Cells{3}),Physics{2}) Arts{4}(Biology{4}) science{5}");
    ExpectLinked(forest);
}

TEST(CategoryForest, APathStopsAtTheFirstUnassignedLevel)
{
    CCategoryTreeList forest;
    // Optics lies below an unassigned level and is dropped, yet the call succeeds because level 1
    // was filed. The three refusals that follow have no usable level 1: it is unassigned, not
    // named, or has no record at all.
    EXPECT_TRUE(forest.AddNote(Block({"Science", U, "Optics"}), 1));
    EXPECT_FALSE(forest.AddNote(Block({U, "Biology"}), 2)) << "no level 1: nothing to file under";
    EXPECT_FALSE(forest.AddNote(Block({}), 3));
    CNoteCategories empty;
    EXPECT_FALSE(forest.AddNote(empty, 4));
    EXPECT_EQ(Dump(forest), "Science{1}");
}

TEST(CategoryForest, BlocksOfAnyShapeFileWithoutCrashing)
{
    CCategoryTreeList forest;
    // Cuts the block to 0 to 4 records. Note 10 has none and is filed nowhere, 11 stops at A, 12
    // at B, 13 at C and 14 reaches D.
    for (int records = 0; records <= 4; ++records)
    {
        CNoteCategories block = Block({"A", "B", "C", "D"});
        block.m_Levels = block.m_Levels.mid(0, records);
        forest.AddNote(block, 10 + records);
    }
    CNoteCategories odd = Block({"A", "B"});
    // The first record found for a level wins, so note 20 goes to First and not to B. The records
    // for levels 7 and -1 lie outside the four levels and are passed over.
    odd.m_Levels.prepend(CCategoryLevel(1, "First", "A")); // a doubled level 2
    odd.m_Levels.append(CCategoryLevel(7, "Stray", ""));
    odd.m_Levels.append(CCategoryLevel(-1, "Lost", ""));
    forest.AddNote(odd, 20);
    CNoteCategories missingLevel2 = Block({"A", "B", "C"});
    // With the record for B gone, note 21 stops at A. C is not moved up to fill the gap.
    missingLevel2.m_Levels.removeAt(1);
    forest.AddNote(missingLevel2, 21);
    EXPECT_EQ(Dump(forest), "A{11,12,13,14,20,21}(B{12,13,14}(C{13,14}(D{14})),First{20})");
}

TEST(CategoryForest, RemovingANoteFollowsItsStoredPath)
{
    CCategoryTreeList forest = Forest({{1, {"Science", "Biology"}},
                                       {2, {"Science", "Physics"}},
                                       {3, {"Science", "Biology", "Cells"}},
                                       {4, {"Arts", "Biology"}}});
    // Removal follows the path in the block and does not search the forest, so a wrong path leaves
    // note 3 where it is.
    forest.RemoveNote(Block({"Arts", "Biology"}), 3); // not where note 3 is filed
    forest.RemoveNote(Block({"Science", "Biology"}), 1);
    EXPECT_EQ(Dump(forest), "Science{2,3}(Biology{3}(Cells{3}),Physics{2}) Arts{4}(Biology{4})");

    CNoteCategories cells = Block({"Science", "Biology", "Cells"});
    // Biology held only note 3, hence 0. Science still has note 2, hence the 1 below. Emptied
    // nodes are not taken out: Biology{} and Cells{} stay in the dump.
    EXPECT_EQ(forest.GetAt(0)->GetChildAt(0)->RemoveNote(cells, 3), 0) << "the node no longer holds any note";
    CCategoryNode* science = forest.GetAt(0);
    EXPECT_EQ(science->RemoveNote(cells, 3), 1);
    EXPECT_EQ(Dump(forest), "Science{2}(Biology{}(Cells{}),Physics{2}) Arts{4}(Biology{4})");
}

TEST(CategoryForest, StoredLevelsFollowTheTreeThatHoldsTheNote)
{
    CCategoryTreeList forest = Forest({{1, {"Science", "Biology"}}, {2, {"Science", "Physics"}}});
    // The records for levels 3 and 4, numbered 2 and 3, which no path in this test reaches.
    const QStringList unassigned34 = {"2:" + U + "/" + U, "3:" + U + "/" + U};

    Applied same = Apply(forest, Block({"Science", "Biology"}), 1);
    EXPECT_TRUE(same.matched);
    EXPECT_EQ(same.records, QStringList({"0:Science/", "1:Biology/Science"}) + unassigned34);

    // The note's file still says Biology, the tree now Life.
    CCategoryTreeList renamed = forest;
    ASSERT_TRUE(renamed.FindTreeOfNote(1));
    // Changes the name in the tree alone, on a copy, so that the stored block is out of date. The
    // match fails, and storing writes the new name.
    renamed.GetAt(0)->GetChildAt(0)->m_strName = "Life";
    Applied afterRename = Apply(renamed, Block({"Science", "Biology"}), 1);
    EXPECT_FALSE(afterRename.matched);
    EXPECT_EQ(afterRename.records, QStringList({"0:Science/", "1:Life/Science"}) + unassigned34);

    // Its subcategory deleted, the note stays at level 1.
    CCategoryTreeList deleted = forest;
    // DeleteCategory looks for an id, and nodes built from notes have none. Numbering makes
    // Science 1, Biology 2 and Physics 3.
    deleted.RenumberIds();
    ASSERT_TRUE(deleted.DeleteCategory(2));
    Applied afterDelete = Apply(deleted, Block({"Science", "Biology"}), 1);
    EXPECT_FALSE(afterDelete.matched) << "the block goes deeper than the path";
    EXPECT_EQ(afterDelete.records, QStringList({"0:Science/", "1:" + U + "/" + U}) + unassigned34);

    // No tree holds note 9, so nothing is written after the clearing and all four levels end up
    // unassigned.
    Applied gone = Apply(forest, Block({"Arts"}), 9);
    EXPECT_EQ(gone.records, QStringList({"0:" + U + "/" + U, "1:" + U + "/" + U}) + unassigned34);
}

TEST(CategoryForest, StoringIntoABlockWithoutRecordsAddsThem)
{
    CCategoryTreeList forest = Forest({{1, {"Science", "Biology"}}});
    CNoteCategories empty;
    // Only the two levels on the path are added. The four records seen in the test above come from
    // a block that had them before.
    forest.GetAt(0)->StoreNoteLevels(empty, 0, 1);
    EXPECT_EQ(Records(empty), QStringList({"0:Science/", "1:Biology/Science"}));
}

TEST(CategoryForest, NotesAtThisLevelAreThoseWhosePathEndsThere)
{
    CCategoryTreeList forest = Forest(
        {{1, {"Science", "Biology"}}, {2, {"Science"}}, {3, {"Science", "Physics"}}, {4, {"Science"}}});
    // Science holds all four notes, but 1 and 3 go on to a subcategory, which leaves 2 and 4.
    EXPECT_EQ(forest.GetAt(0)->GetNotesAtThisLevel().Ids(), QList<CIdList::Id>({2, 4}));
    EXPECT_TRUE(forest.GetAt(0)->GetChildAt(1)->GetNotesAtThisLevel().Ids() == QList<CIdList::Id>({3}));
}

TEST(CategoryForest, LevelComboListsEachNameOnceIgnoringCase)
{
    CCategoryTreeList forest = Forest({{1, {"Science", "Biology"}},
                                       {2, {"Science", " Physics "}},
                                       {3, {"Arts", "biology"}},
                                       {4, {"Arts", "Music", "Baroque"}},
                                       {5, {"Arts", "Biology", "Cells"}}});
    EXPECT_EQ(forest.FillLevelCombo(0, ""), QStringList({U, "Science", "Arts"}));
    // Names are trimmed, and the first spelling met is kept: Biology from Science hides both
    // spellings in Arts. Limited to the parent Arts on the next line, the lower-case one comes
    // first and wins.
    EXPECT_EQ(forest.FillLevelCombo(1, ""), QStringList({U, "Biology", "Physics", "Music"}));
    EXPECT_EQ(forest.FillLevelCombo(1, "Arts"), QStringList({U, "biology", "Music"}));
    EXPECT_EQ(forest.FillLevelCombo(2, "Music"), QStringList({U, "Baroque"}));
    EXPECT_EQ(forest.FillLevelCombo(3, ""), QStringList({U}));
    // Collecting on a tree, by contrast, tells capitals apart and keeps both spellings; the combo
    // drops the doubles.
    EXPECT_EQ(forest.GetAt(1)->CollectNamesAtLevel(1, "").Texts(),
              QStringList({"biology", "Music", "Biology"}));
}

TEST(CategoryForest, RenumberingIsDepthFirstAndSkipsTheUnassignedNode)
{
    // Numbers follow each branch to its end before the next one starts: Cells gets 3 ahead of
    // Physics with 4. The unassigned node keeps its fixed id and does not count towards the
    // highest one.
    CCategoryTreeList forest =
        Forest({{1, {"Science", "Biology", "Cells"}}, {2, {"Science", "Physics"}}, {3, {"Arts", "Music"}}});
    EXPECT_EQ(forest.GetMaxId(), 0) << "nodes built from notes carry no ids yet";
    forest.AddTree(CCategoryNode(UNASSIGNED_ID, U));
    forest.RenumberIds();
    QStringList order;
    for (int id = 1; id <= 6; ++id)
        order << forest.FindById(id)->m_strName;
    EXPECT_EQ(order, QStringList({"Science", "Biology", "Cells", "Physics", "Arts", "Music"}));
    EXPECT_EQ(forest.FindById(UNASSIGNED_ID)->m_strName, U);
    EXPECT_EQ(forest.GetMaxId(), 6);
    EXPECT_EQ(forest.FindById(7), nullptr);

    CCategoryTreeList onlyUnassigned;
    onlyUnassigned.AddTree(CCategoryNode(UNASSIGNED_ID, U));
    EXPECT_EQ(onlyUnassigned.GetMaxId(), 0);
    EXPECT_EQ(CCategoryTreeList().GetMaxId(), 0);
}

TEST(CategoryForest, FormatPathWritesOneLinePerLevel)
{
    CCategoryTreeList forest = Forest({{1, {"Science", "Natural", "Physics"}}});
    const CCategoryNode* physics = forest.GetAt(0)->GetChildAt(0)->GetChildAt(0);
    // With several levels each line ends in a break; a root alone has none. GetPath below lists
    // only the ancestors, without the node itself.
    EXPECT_EQ(physics->FormatPath(), "L1: Science\nL2: Natural\nL3: Physics\n");
    EXPECT_EQ(forest.GetAt(0)->FormatPath(), "L1: Science");
    EXPECT_EQ(physics->GetDepth(), 2);
    EXPECT_EQ(physics->GetRoot(), forest.GetAt(0));
    EXPECT_EQ(physics->GetPath().Texts(), QStringList({"Science", "Natural"}));
    EXPECT_EQ(forest.GetAt(0)->GetMaxDepth(0), 2);
    // The result is a depth within the whole tree, not a count of levels below the node: Physics
    // has no children and still gives 2.
    EXPECT_EQ(physics->GetMaxDepth(0), 2);
}

TEST(CategoryForest, CopiesAreDeepAndRelinked)
{
    CCategoryTreeList forest = Forest({{1, {"Science", "Biology", "Cells"}}, {2, {"Science", "Physics"}}});
    CCategoryTreeList copy = forest;
    ExpectLinked(copy);
    copy.GetAt(0)->GetChildAt(0)->m_strName = "Life";
    EXPECT_EQ(Dump(forest), "Science{1,2}(Biology{1}(Cells{1}),Physics{2})");

    CCategoryTreeList assigned;
    assigned = copy;
    const CCategoryTreeList& same = assigned;
    assigned = same; // self-assignment keeps it
    ExpectLinked(assigned);
    EXPECT_EQ(Dump(assigned), "Science{1,2}(Life{1}(Cells{1}),Physics{2})");

    // A node assigned from inside its own subtree.
    CCategoryNode* science = assigned.GetAt(0);
    *science = *science->GetChildAt(0);
    EXPECT_EQ(Dump(assigned), "Life{1}(Cells{1})");
    ExpectLinked(assigned);

    // A copy stands alone, although its source has a parent, and its children must point to the
    // copy and not to the source.
    CCategoryNode lone(*forest.GetAt(0)->GetChildAt(0));
    EXPECT_EQ(lone.m_pParent, nullptr);
    EXPECT_EQ(lone.GetChildAt(0)->m_pParent, &lone);
}

TEST(CategoryForest, ChildrenCanBeTakenOut)
{
    CCategoryTreeList forest = Forest({{1, {"Science", "Biology", "Cells"}}, {2, {"Science", "Physics"}}});
    forest.RenumberIds(); // Science 1, Biology 2, Cells 3, Physics 4
    CCategoryNode* science = forest.GetAt(0);

    // Looks below the node at any depth. The notes stay with the ancestors, as the dump further
    // down shows: Science and Biology still list note 1. A node with id -1 means that nothing was
    // found.
    CCategoryNode cells = science->ExtractById(3);
    EXPECT_EQ(Dump(cells), "Cells{1}");
    EXPECT_EQ(cells.m_pParent, nullptr);
    EXPECT_EQ(science->ExtractById(1).m_nId, -1) << "a node cannot take itself out";

    CCategoryNode physics = science->DetachChild(4);
    EXPECT_EQ(Dump(physics), "Physics{2}");
    EXPECT_EQ(science->DetachChild(99).m_nId, -1);
    EXPECT_EQ(Dump(forest), "Science{1,2}(Biology{1})");

    CCategoryNode reset = *science;
    // Works on a copy, so the emptied node does not affect the forest.
    reset.Reset();
    EXPECT_EQ(reset.m_nId, -1);
    EXPECT_EQ(reset.GetChildCount(), 0);
    EXPECT_TRUE(reset.m_NoteIds.IsEmpty());
}
