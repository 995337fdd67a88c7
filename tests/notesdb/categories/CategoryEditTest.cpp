/*
 * Checks the edits a user can make to a forest of categories: moving, merging, renaming, adding,
 * deleting, and shifting notes to and from the unassigned node. The tests mostly build the same
 * forest, queue the answers to the questions an edit will ask, run the edit and compare the whole
 * forest as text. Answers must be queued before the edit, since the questions come up inside the
 * call. The recorded calls then show what was asked, and ExpectLinked checks the links between the
 * nodes after changes of structure.
 */
#include "CategoryTestSupport.h"
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace
{
const QString U = UNASSIGNED_NAME;

// Ids after renumbering:
//   Science 1 (Natural 2 (Physics 3 (Quantum 4), Chemistry 5), Biology 6)
//   Arts 7 (Music 8 (Baroque 9 (Bach 10)), Biology 11, Science 12 (Genetics 13, Natural 14 (Optics 15)))
//   <UNASSIGNED> with notes 20 and 21
CCategoryTreeList EditorForest(bool withUnassigned = true)
{
    CCategoryTreeList forest;
    // Children stand in the order in which the notes first name them, so the order of this list
    // decides the ids. Note 7 comes late, yet Quantum gets id 4, because numbering goes depth
    // first and Physics is already in place.
    const QList<QPair<int, QStringList>> notes = {
        {1, {"Science", "Natural", "Physics"}},
        {2, {"Science", "Natural", "Chemistry"}},
        {3, {"Science", "Biology"}},
        {4, {"Science"}},
        {5, {"Arts", "Music", "Baroque", "Bach"}},
        {6, {"Arts", "Biology"}},
        {7, {"Science", "Natural", "Physics", "Quantum"}},
        {8, {"Arts", "Science", "Genetics"}},
        {9, {"Arts", "Science", "Natural", "Optics"}},
    };
    for (const auto& [id, names] : notes)
        forest.AddNote(Block(names), id);
    // Nodes built from notes have no usable ids until this call, and the tests address categories
    // by id.
    forest.RenumberIds();
    if (withUnassigned)
    {
        CCategoryNode unassigned(UNASSIGNED_ID, U);
        unassigned.m_NoteIds.AddTail(20);
        unassigned.m_NoteIds.AddTail(21);
        forest.AddTree(unassigned);
    }
    return forest;
}

// In the dump a node's braces hold the notes filed at it or anywhere below it, and its parentheses
// hold its children. Science lists 1, 2, 3, 4 and 7, but only note 4 ends there; the others belong
// to paths that go deeper.
const QString SCIENCE =
    "Science{1,2,3,4,7}(Natural{1,2,7}(Physics{1,7}(Quantum{7}),Chemistry{2}),Biology{3})";
const QString ARTS =
    "Arts{5,6,8,9}(Music{5}(Baroque{5}(Bach{5})),Biology{6},Science{8,9}(Genetics{8},Natural{9}(Optics{9})))";
const QString UNASSIGNED = "<UNASSIGNED>{20,21}";
const QString INITIAL = SCIENCE + " " + ARTS + " " + UNASSIGNED;

// Compares everything about a message box except its buttons, which callers check themselves where
// they matter.
void ExpectBox(const ScriptedPrompts::Call& call, const QString& caption, const QString& text,
               PromptIcon icon)
{
    EXPECT_FALSE(call.isText);
    EXPECT_EQ(call.caption, caption);
    EXPECT_EQ(call.text, text);
    EXPECT_EQ(call.icon, icon);
}

const QString TOO_MANY = "The dragging category has too many subcategories to be dropped there.";
const QString NO_LEVEL4 = "A Level 4 category cannot have any subcategories.";
} // namespace

// The other tests write ids and dump texts out by hand. If the building or numbering of the forest
// changes, this test fails first and tells that apart from a broken edit.
TEST(CategoryEdit, TheFixtureIsWhatTheTestsAssume)
{
    const CCategoryTreeList forest = EditorForest();
    EXPECT_EQ(Dump(forest), INITIAL);
    const QStringList names = {"Science", "Natural", "Physics",  "Quantum", "Chemistry",
                               "Biology", "Arts",    "Music",    "Baroque", "Bach",
                               "Biology", "Science", "Genetics", "Natural", "Optics"};
    // Ids start at 1 and the list at 0, hence the shift by one.
    for (int id = 1; id <= names.size(); ++id)
        EXPECT_EQ(forest.FindById(id)->m_strName, names[id - 1]) << id;
    EXPECT_EQ(forest.GetMaxId(), 15);
}

TEST(CategoryEdit, MovesThatWouldBreakTheForestAreRefused)
{
    struct Case
    {
        const char* what;
        int moved, target;
        QString caption, text; // empty: refused without a message
    };
    // A path has at most four levels. Music (8) brings two levels below itself, so under Physics
    // it would reach 3 + 1 + 2 = 6 and under Natural 2 + 1 + 2 = 5. A target on level 4 gets its
    // own message, even for a subtree that would be too deep anyway. Targets inside the moved
    // subtree are refused silently although they too would break the depth limit, so that check
    // has to come before the ones with a message.
    const Case cases[] = {
        {"two levels below onto level 3", 8, 3, "Too Many Subcategories", TOO_MANY},
        {"two levels below onto level 2", 8, 2, "Too Many Subcategories", TOO_MANY},
        {"a leaf onto level 4", 6, 4, "No Level 4 Subcategories", NO_LEVEL4},
        {"a subtree onto level 4", 8, 4, "No Level 4 Subcategories", NO_LEVEL4},
        {"into its own subtree", 8, 9, "", ""},
        {"onto a level-4 node of its own subtree", 8, 10, "", ""},
        {"onto itself", 8, 8, "", ""},
        {"the unassigned node", UNASSIGNED_ID, 1, "", ""},
        {"onto the unassigned node", 6, UNASSIGNED_ID, "", ""},
        {"an unknown category", 99, 1, "", ""},
        {"onto an unknown category", 6, 99, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        if (!c.caption.isEmpty())
            prompts.AnswerBox(IDOK);
        // MoveCategory takes the target by reference and can change it, so it works on a copy. A
        // refused move must leave it as it was.
        int target = c.target;
        EXPECT_FALSE(forest.MoveCategory(c.moved, target));
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(Dump(forest), INITIAL);
        if (!c.caption.isEmpty())
        {
            ASSERT_EQ(prompts.calls.size(), 1);
            ExpectBox(prompts.calls[0], c.caption, c.text, PromptIcon::Warning);
            EXPECT_EQ(prompts.calls[0].buttons, PromptButtons::Ok);
        }
    }
}

// Natural goes from one level 1 parent to another, so Physics stays on level 3 and Quantum on
// level 4, the deepest allowed. Notes 1, 2 and 7 leave Science and are added to Arts. The other
// Natural in Arts is no clash, since it sits one level further down, under Science.
TEST(CategoryEdit, ASubtreeMovesAsDeepAsLevel4AndTakesItsNotes)
{
    CCategoryTreeList forest = EditorForest();
    ScriptedPrompts prompts; // Arts has no notes of its own: nothing to ask
    int target = 7;
    ASSERT_TRUE(forest.MoveCategory(2, target)); // Natural, two levels below, onto level 1
    EXPECT_EQ(
        Dump(forest),
        "Science{3,4}(Biology{3}) "
        "Arts{1,2,5,6,7,8,9}(Music{5}(Baroque{5}(Bach{5})),Biology{6},Science{8,9}(Genetics{8},Natural{9}("
        "Optics{9})),Natural{1,2,7}(Physics{1,7}(Quantum{7}),Chemistry{2})) " +
            UNASSIGNED);
    // Depth counts from 0, so 3 is level 4.
    EXPECT_EQ(forest.FindById(4)->GetDepth(), 3);
    ExpectLinked(forest);

    // Writes the levels of note 7 out of its new tree, to show that what gets stored for a note
    // follows the move, including the parent name in the last record.
    CNoteCategories stored;
    stored.Reset(true);
    forest.FindTreeOfNote(7)->StoreNoteLevels(stored, 0, 7);
    EXPECT_EQ(stored.LevelName(0) + "/" + stored.LevelName(1) + "/" + stored.LevelName(2) + "/" +
                  stored.LevelName(3),
              "Arts/Natural/Physics/Quantum");
    EXPECT_EQ(stored.FindLevel(3)->m_strParentName, "Physics");
}

TEST(CategoryEdit, ASameNameSubcategoryIsMergedOrRenamedAsAnswered)
{
    const QString question = "This category tree already contains a Level 2 category named "
                             "\"Biology\".\n\nDo you wish to merge the "
                             "notes attached to the \"Biology\" category that is being moved with this "
                             "category,\nor do you wish to "
                             "rename the category that is being moved to create a new subcategory of "
                             "\"Science\"?\n\nClick \"YES\" to "
                             "merge.\nClick \"NO\" to rename.\n";
    // Note 6 ends up somewhere below Science whatever the answer, so Science lists it in each
    // expected text. The outcomes differ only between head and tail: Biology{3,6} after a merge,
    // or Biology{3} followed by a new sibling holding note 6.
    const QString head = "Science{1,2,3,4,6,7}(Natural{1,2,7}(Physics{1,7}(Quantum{7}),Chemistry{2}),";
    const QString tail =
        ") Arts{5,8,9}(Music{5}(Baroque{5}(Bach{5})),Science{8,9}(Genetics{8},Natural{9}(Optics{9}))) " +
        UNASSIGNED;
    const QString merged = head + "Biology{3,6}" + tail;
    // The field prompt tells whether the box is followed by a request for a name, and ok whether
    // that request is confirmed or cancelled.
    struct Case
    {
        const char* what;
        int answer;
        bool prompt, ok;
        QString newName, expected;
    };
    // Only a confirmed name that differs from the old one makes a new subcategory. Cancelling or
    // keeping "Biology" falls back to the merge, so the move succeeds in each case and Science
    // never gets two children of the same name.
    const Case cases[] = {
        {"yes merges", IDYES, false, false, "", merged},
        {"no renames, trimmed", IDNO, true, true, "  Botany  ", head + "Biology{3},Botany{6}" + tail},
        {"the reserved name is replaced", IDNO, true, true, U, head + "Biology{3},INVALID NAME{6}" + tail},
        {"a cancelled name merges", IDNO, true, false, "", merged},
        {"an unchanged name merges", IDNO, true, true, "Biology", merged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        // The question about merging comes first, and a name is asked for only after NO. Queuing
        // follows that order.
        prompts.AnswerBox(c.answer);
        if (c.prompt && c.ok)
            prompts.AnswerText(c.newName);
        else if (c.prompt)
            prompts.CancelText();
        int target = 1;
        ASSERT_TRUE(forest.MoveCategory(11, target)); // Arts / Biology onto Science
        EXPECT_EQ(target, 1);
        EXPECT_EQ(Dump(forest), c.expected);
        ExpectLinked(forest);
        // ASSERT, because the next lines index the list of calls.
        ASSERT_GE(prompts.calls.size(), 1);
        ExpectBox(prompts.calls[0], "Merge Same Name Level 2 Categories?", question, PromptIcon::Question);
        EXPECT_EQ(prompts.calls[0].buttons, PromptButtons::YesNo);
        if (c.prompt)
        {
            // The old name is offered as the starting text, which is how an unchanged answer can
            // come about.
            ASSERT_EQ(prompts.calls.size(), 2);
            EXPECT_TRUE(prompts.calls[1].isText);
            EXPECT_EQ(prompts.calls[1].caption, "Rename Category");
            EXPECT_EQ(prompts.calls[1].text, "Biology");
        }
    }
}

// Science below Arts meets the root Science, and the Natural below each of them meets too, so the
// merge goes down level by level and asks at each clash. Genetics and Optics have no namesake
// where they arrive and are added without a question. Notes 8 and 9 leave Arts and appear along
// their new paths.
TEST(CategoryEdit, MovingToLevel1MergesIntoASameNameRootWithItsSubtrees)
{
    CCategoryTreeList forest = EditorForest();
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDYES); // merge into the root Science
    prompts.AnswerBox(IDYES); // and Natural into its Natural
    // A target of -1, or 0 as in the next test, asks for level 1. On return it holds the id of the
    // root that took the category in: here 1, the id of the existing Science.
    int target = -1;
    ASSERT_TRUE(forest.MoveCategory(12, target));
    EXPECT_EQ(target, 1);
    EXPECT_EQ(Dump(forest),
              "Science{1,2,3,4,7,8,9}(Natural{1,2,7,9}(Physics{1,7}(Quantum{7}),Chemistry{2},Optics{9}),"
              "Biology{3},Genetics{8}) Arts{5,6}(Music{5}(Baroque{5}(Bach{5})),Biology{6}) " +
                  UNASSIGNED);
    ExpectLinked(forest);
    ASSERT_EQ(prompts.calls.size(), 2);
    ExpectBox(
        prompts.calls[0], "Merge Same Name Level 1 Categories?",
        "There is already a Level 1 category named \"Science\".\n\nDo you wish to merge the notes attached "
        "to "
        "the \"Science\" category that is being moved with this category,\nor do you wish to rename the "
        "category that is being moved to create a new Level 1 category?\n\nClick \"YES\" to merge.\nClick "
        "\"NO\" to rename.\n",
        PromptIcon::Question);
    EXPECT_EQ(prompts.calls[1].caption, "Merge Same Name Level 2 Categories?");
}

// Without a merge the moved node becomes a root of its own, placed after the unassigned node. It
// keeps its id, so the target comes back as 12 and not as the id of some other root.
TEST(CategoryEdit, MovingToLevel1UnderANewNameMakesANewTree)
{
    struct Case
    {
        QString answer, name;
    };
    for (const Case& c : {Case{"Life Science", "Life Science"}, Case{U, "INVALID NAME"}})
    {
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDNO);
        prompts.AnswerText(c.answer);
        int target = 0;
        ASSERT_TRUE(forest.MoveCategory(12, target));
        EXPECT_EQ(target, 12);
        EXPECT_EQ(Dump(forest), SCIENCE + " Arts{5,6}(Music{5}(Baroque{5}(Bach{5})),Biology{6}) " +
                                    UNASSIGNED + " " + c.name + "{8,9}(Genetics{8},Natural{9}(Optics{9}))");
        ExpectLinked(forest);
    }

    CCategoryTreeList forest = EditorForest();
    ScriptedPrompts prompts; // no name clash: nothing asked
    int target = -1;
    // Chemistry takes note 2 along, so 2 disappears from both Natural and Science, while the note
    // still ends at Chemistry.
    ASSERT_TRUE(forest.MoveCategory(5, target));
    EXPECT_EQ(target, 5);
    EXPECT_EQ(Dump(forest), "Science{1,3,4,7}(Natural{1,7}(Physics{1,7}(Quantum{7})),Biology{3}) " + ARTS +
                                " " + UNASSIGNED + " Chemistry{2}");
}

TEST(CategoryEdit, ANewSubcategoryMayTakeTheNotesOfItsParent)
{
    const QString question = "Would like to assign the notes at the level 3 category \"Physics\" to the new "
                             "level 4 category \"Optics\"?";
    for (int answer : {IDYES, IDNO})
    {
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        prompts.AnswerBox(answer);
        // Only notes whose path ends at Physics are on offer. Physics holds 1 and 7, but 7 goes on
        // to Quantum, so YES gives Optics just note 1. Physics still lists it, because a parent
        // also holds the notes of its children.
        EXPECT_TRUE(forest.FindById(3)->InsertSubtree(CCategoryNode(50, "Optics")));
        EXPECT_EQ(Dump(*forest.FindById(3)), answer == IDYES ? "Physics{1,7}(Quantum{7},Optics{1})"
                                                             : "Physics{1,7}(Quantum{7},Optics{})");
        ASSERT_EQ(prompts.calls.size(), 1);
        ExpectBox(prompts.calls[0], "Assign Notes To New Subcategory?", question, PromptIcon::Question);
        ExpectLinked(forest);
    }

    CCategoryTreeList forest = EditorForest();
    ScriptedPrompts prompts; // Natural has no notes of its own
    // Notes 1, 2 and 7 all go on to Physics or Chemistry, so Optics is added empty and no answer
    // needs to be queued. The reserved name is refused on the next line.
    EXPECT_TRUE(forest.FindById(2)->InsertSubtree(CCategoryNode(51, "Optics")));
    EXPECT_FALSE(forest.FindById(2)->InsertSubtree(CCategoryNode(52, U)));
    EXPECT_EQ(Dump(*forest.FindById(2)), "Natural{1,2,7}(Physics{1,7}(Quantum{7}),Chemistry{2},Optics{})");
}

TEST(CategoryEdit, RenamingRefusesNamesTakenAtTheLevel)
{
    struct Case
    {
        int id;
        QString name;
        bool renamed, message;
    };
    // Names are compared with capitals taken into account, and only among siblings, the category
    // itself included. So 12 may become Natural although it has a child of that name, while its
    // exact own name is refused for 6. The unassigned node and an unknown id are turned down
    // without a message.
    const Case cases[] = {
        {6, "Natural", false, true},  // a sibling's name
        {6, "Biology", false, true},  // its own name
        {6, "biology", true, false},  // other capitals
        {6, U, false, true},          // reserved
        {1, "Arts", false, true},     // another root
        {1, "arts", true, false},     //
        {12, "Music", false, true},   // a sibling in the other tree
        {12, "Natural", true, false}, // the name of a cousin
        {UNASSIGNED_ID, "Other", false, false},
        {99, "Anything", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name.toStdString() + " for " + std::to_string(c.id));
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        if (c.message)
            prompts.AnswerBox(IDOK);
        EXPECT_EQ(forest.RenameCategory(c.id, c.name), c.renamed);
        if (c.renamed)
            EXPECT_EQ(forest.FindById(c.id)->m_strName, c.name);
        else
            EXPECT_EQ(Dump(forest), INITIAL);
        // value(0) gives a default call when nothing was asked, so a missing box fails the
        // comparison instead of reading past the end of the list.
        if (c.message)
            ExpectBox(prompts.calls.value(0), "Invalid Category Name",
                      "There is already a category at this level with the same name.", PromptIcon::Warning);
    }
    const CCategoryTreeList forest = EditorForest();
    EXPECT_TRUE(forest.NameExistsAtLevel(-1, "Arts")) << "an unknown id looks at the roots";
    EXPECT_FALSE(forest.NameExistsAtLevel(-1, "Music"));
}

TEST(CategoryEdit, UnassignedNotesCanBeAssignedToACategory)
{
    {
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        int target = 3;
        // Notes 20 and 21 are added to Physics and to each category above it, but not to Quantum
        // below. The unassigned node is emptied and stays in the forest, ready to take notes
        // again.
        EXPECT_TRUE(forest.AssignUnassignedNotes(target));
        EXPECT_EQ(target, 3);
        EXPECT_EQ(Dump(forest),
                  "Science{1,2,3,4,7,20,21}(Natural{1,2,7,20,21}(Physics{1,7,20,21}(Quantum{7}),"
                  "Chemistry{2}),Biology{3}) " +
                      ARTS + " <UNASSIGNED>{}");
        ExpectBox(prompts.calls.value(0), "Moving All Unassigned Categories?",
                  "Do you wish to assign all of the unassigned notes to the category tree:\n\n"
                  "L1: Science\nL2: Natural\nL3: Physics\n",
                  PromptIcon::Question);
    }
    {
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDNO);
        int target = 7;
        EXPECT_FALSE(forest.AssignUnassignedNotes(target));
        EXPECT_EQ(Dump(forest), INITIAL);
        // The path of a root has no line break at its end, unlike the three-level path above.
        EXPECT_EQ(prompts.calls.value(0).text,
                  "Do you wish to assign all of the unassigned notes to the category tree:\n\nL1: Arts");
    }
    {
        CCategoryTreeList forest = EditorForest(false);
        ScriptedPrompts prompts; // nothing to take from: nothing asked
        int target = 3;
        EXPECT_FALSE(forest.AssignUnassignedNotes(target));
        EXPECT_EQ(Dump(forest), SCIENCE + " " + ARTS);
    }
}

TEST(CategoryEdit, ACategorysNotesCanBeUnassigned)
{
    {
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDNO);
        // The second argument decides whether the user is asked first. NO counts as a failed call
        // and leaves the forest untouched.
        EXPECT_FALSE(forest.UnassignCategoryNotes(2, true));
        EXPECT_EQ(Dump(forest), INITIAL);
        ExpectBox(prompts.calls.value(0), "Set Notes To Unassigned?",
                  "Do you wish to unassign all the notes that have their Level 2 category assigned to: "
                  "\"Natural\"?",
                  PromptIcon::Question);
    }
    {
        CCategoryTreeList forest = EditorForest();
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        // Natural disappears with its subtree, and its notes 1, 2 and 7 leave Science for the
        // unassigned node. Science keeps 3 and 4. Doing the same to the root Arts removes that
        // whole tree and adds 5, 6, 8 and 9.
        EXPECT_TRUE(forest.UnassignCategoryNotes(2, true));
        EXPECT_TRUE(forest.UnassignCategoryNotes(7, false)); // a whole tree, not asked
        EXPECT_EQ(Dump(forest), "Science{3,4}(Biology{3}) <UNASSIGNED>{1,2,5,6,7,8,9,20,21}");
        ExpectLinked(forest);
    }
    {
        CCategoryTreeList forest = EditorForest(false);
        ScriptedPrompts prompts;
        // Asking is switched on here, but no answer is queued: without a node to take the notes,
        // the call gives up before the question.
        EXPECT_FALSE(forest.UnassignCategoryNotes(2, true)) << "no unassigned node to take the notes";
        EXPECT_FALSE(forest.UnassignCategoryNotes(UNASSIGNED_ID, false));
        EXPECT_EQ(Dump(forest), SCIENCE + " " + ARTS);
    }
}

TEST(CategoryEdit, DeletingAndDetaching)
{
    CCategoryTreeList forest = EditorForest();
    // Deleting drops Natural and everything below it but leaves its notes with Science. Their
    // paths now end there, so 1, 2 and 7 join note 4 as notes of that level.
    ASSERT_TRUE(forest.DeleteCategory(2));
    EXPECT_EQ(Dump(*forest.GetAt(0)), "Science{1,2,3,4,7}(Biology{3})") << "the notes stay with the parent";
    EXPECT_EQ(forest.GetAt(0)->GetNotesAtThisLevel().Ids(), QList<CIdList::Id>({1, 2, 4, 7}));
    // A root has no parent to keep its notes: 5, 6, 8 and 9 go with it and are not moved to the
    // unassigned node.
    ASSERT_TRUE(forest.DeleteCategory(7));
    EXPECT_FALSE(forest.DeleteCategory(99));
    EXPECT_EQ(Dump(forest), "Science{1,2,3,4,7}(Biology{3}) " + UNASSIGNED);

    forest = EditorForest();
    CCategoryNode out;
    // Detaching, unlike deleting, takes the notes along: 1 and 7 vanish from Natural and Science
    // as well. The node handed out must not point back to its old parent.
    ASSERT_TRUE(forest.DetachCategory(out, 3));
    EXPECT_EQ(Dump(out), "Physics{1,7}(Quantum{7})");
    EXPECT_EQ(out.m_pParent, nullptr);
    ExpectLinkedBelow(out);
    EXPECT_EQ(Dump(*forest.GetAt(0)), "Science{2,3,4}(Natural{2}(Chemistry{2}),Biology{3})");
    // The same variable is used again, so its earlier contents must be replaced in full, here by a
    // whole tree.
    ASSERT_TRUE(forest.DetachCategory(out, 7));
    EXPECT_EQ(Dump(out), ARTS);
    EXPECT_FALSE(forest.DetachCategory(out, 99));
    EXPECT_EQ(forest.GetCount(), 2);
    ExpectLinked(forest);
}

TEST(CategoryEdit, ANewTreeWithoutAnIdGetsTheNextOne)
{
    CCategoryTreeList forest = EditorForest();
    ScriptedPrompts prompts;
    // An id of -1 or 0 counts as none, and the tree gets the highest id plus one: 15 + 1 = 16,
    // then 17.
    EXPECT_EQ(forest.AddTree(CCategoryNode(-1, "History")), 16);
    EXPECT_EQ(forest.AddTree(CCategoryNode(0, "Law")), 17);
    EXPECT_EQ(forest.FindById(17)->m_strName, "Law");
    ExpectLinked(forest);
}
