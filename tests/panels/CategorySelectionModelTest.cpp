/*
 * Loads small category forests into CCategorySelectionModel, drives it with clicks, menu commands
 * and view requests, and compares marks, labels, menus and picked notes. Forest and Ids build the
 * input for Fill, which has to run before anything else is asked of the model. The model addresses
 * its items by number, so ItemOf turns a category path into one, while Dump and Ints turn the
 * results into text and plain lists. Most cases share kForest and use a fresh model, so that no
 * marks or expanded items carry over.
 */
#include "panels/CategorySelectionModel.h"

#include <gtest/gtest.h>

#include <QStringList>

using Model = CCategorySelectionModel;

namespace
{
struct Filing
{
    const char* path; // "A/B": category B below A
    QList<int> notes; // filed exactly there
};

// A forest from category paths and the notes filed at them, as the start-up
// builds it: every node holds the notes of its whole subtree.
CCategoryTreeList Forest(const QList<Filing>& filings)
{
    CCategoryTreeList forest;
    // Starts well above 1, so that the model's own numbering, which begins at 1, can be told apart
    // from the ids given here.
    int nextId = 100;
    for (const Filing& f : filings)
    {
        // Each path is walked from the top again. A parent need not be listed on its own: "G/H"
        // creates G without notes and H below it, and "G/I" then finds G and adds only I.
        CCategoryTreeList* level = &forest;
        CCategoryNode* parent = nullptr;
        CCategoryNode* node = nullptr;
        for (const QString& name : QString::fromUtf8(f.path).split('/'))
        {
            // Without the reset, a name missing at this level would seem found, as node would
            // still point to the category one level up.
            node = nullptr;
            for (CCategoryNode& n : *level)
                if (n.m_strName == name)
                    node = &n;
            // Pointers are taken afresh at every level, so none is used after an insertion into
            // the list that holds its node.
            if (!node)
                node = parent ? &parent->AddChild(CCategoryNode(nextId++, name))
                              : &forest.AddTail(CCategoryNode(nextId++, name));
            parent = node;
            level = &node->m_Children;
        }
        CIdList ids;
        for (int id : f.notes)
            ids.AddTail(CIdList::Id(id));
        // Note 5 filed at A/B/D ends up in D, B and A. A's node thus holds notes 1 to 6, and the
        // model has to work out by itself that only 1 and 2 belong to A's own level.
        node->AddNoteIdsUpward(ids);
    }
    return forest;
}

CIdList Ids(const QList<int>& ids)
{
    CIdList list;
    for (int id : ids)
        list.AddTail(CIdList::Id(id));
    return list;
}

// Keeps the order of the ids, so the comparisons made with it check the order as well as the
// contents.
QList<int> Ints(const CIdList& ids)
{
    QList<int> out;
    for (CIdList::Id id : ids.Ids())
        out.append(int(id));
    return out;
}

// Every item in tree order, one a line: indented by depth, its label, " *"
// when marked, " +" when expanded.
QString Dump(const Model& m)
{
    QStringList lines;
    // A std::function, because the lambda calls itself and an auto variable could not be named in
    // its own initializer.
    std::function<void(int)> walk = [&](int item)
    {
        // The counts and ">>" are part of the model's label, and only the two suffixes are added
        // here. "G >> *" is thus the label "G >>" of a marked, collapsed item.
        lines.append(QString(m.Depth(item) * 2, ' ') + m.Label(item) + (m.IsMarked(item) ? " *" : "") +
                     (m.IsExpanded(item) ? " +" : ""));
        for (int child : m.Children(item))
            walk(child);
    };
    for (int top : m.TopLevelItems())
        walk(top);
    return lines.join('\n');
}

// The item of a category path; fails the test when there is none.
int ItemOf(const Model& m, const QString& path)
{
    // Points into the model's own lists, so the model must not be refilled or changed during the
    // walk.
    const QList<int>* level = &m.TopLevelItems();
    int found = -1;
    for (const QString& name : path.split('/'))
    {
        // Reset for each name. Otherwise a path with a wrong last part would quietly yield its
        // parent's item.
        found = -1;
        for (int item : *level)
            if (m.Name(item) == name)
                found = item;
        if (found < 0)
        {
            // The failure is recorded but does not stop the test. The caller goes on with item 0,
            // not with -1, which stands for the empty space in RunStep.
            ADD_FAILURE() << "no item " << path.toStdString();
            return 0;
        }
        level = &m.Children(found);
    }
    return found;
}

// The forest of most cases:
//   A: notes 1, 2 at its level
//     B: 3, 4
//       D: 5
//     C: 6
//   G (groups only)
//     H: 7
//     I: 8, 9
const QList<Filing> kForest = {{"A", {1, 2}}, {"A/B", {3, 4}}, {"A/B/D", {5}},
                               {"A/C", {6}},  {"G/H", {7}},    {"G/I", {8, 9}}};

struct Step
{
    enum Kind
    {
        Icon,
        Label,
        Double,
        Command
    } kind;
    const char* path; // null: the empty space
    // Used by Command steps only; the click steps leave it at 0.
    int id = 0;
};

struct Case
{
    const char* what;
    QList<int> current;
    QList<Step> steps;
    const char* tree;
    QList<int> selection;
};

// The path is looked up when the step runs, not when the case is set up. Commands used in steps
// change the tree or the selection and must report NoteAction::None; those that hand notes to the
// caller have a test of their own.
void RunStep(Model& m, const Step& step)
{
    const int item = step.path ? ItemOf(m, QString::fromUtf8(step.path)) : -1;
    switch (step.kind)
    {
    case Step::Icon:
        m.ClickIcon(item);
        break;
    case Step::Label:
        m.ClickLabel(item);
        break;
    case Step::Double:
        m.DoubleClickLabel(item);
        break;
    case Step::Command:
        EXPECT_EQ(m.RunCommand(item, step.id), Model::NoteAction::None);
        break;
    }
}
} // namespace

// Picked notes mark their category and all its ancestors, and an item opens when a child of it is
// marked. With 3, 1 and 4 picked, A opens because of B, but B stays closed since D is unmarked.
// Counts are picked notes over notes at the item's own level, so G, which has none, shows no
// count. The ">>" appears on collapsed top-level items with children; B has D below it and never
// carries it.
TEST(CategorySelectionModel, FillLabelsMarksAndExpands)
{
    const struct
    {
        const char* what;
        QList<Filing> forest;
        QList<int> current;
        // Ids of notes without a category. If there are any, they form the "<UNASSIGNED>" item
        // ahead of the categories; an empty list gives no such item.
        QList<int> unassigned;
        const char* tree;
    } cases[] = {
        {"nothing picked: collapsed trees carry >>",
         kForest,
         {},
         {},
         "A (0/2) >>\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)"},
        {"two notes at B and one at A: both ticked, A expanded",
         kForest,
         {3, 1, 4},
         {},
         "A (1/2) * +\n  B (2/2) *\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)"},
        {"a deep note ticks and opens its whole path",
         kForest,
         {5},
         {},
         "A (0/2) * +\n  B (0/2) * +\n    D (1/1) *\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)"},
        {"one note without category", {{"A", {1}}}, {}, {9}, "<UNASSIGNED> (0/1)\nA (0/1)"},
        {"the note without category in the list", {{"A", {1}}}, {9}, {9}, "<UNASSIGNED> (1/1) *\nA (0/1)"},
        {"a category without notes is not shown, nor below it",
         {{"A", {1}}, {"E", {}}, {"E/F", {}}, {"A/Empty", {}}},
         {},
         {},
         "A (0/1)"},
        {"siblings in alphabetical order, ignoring case",
         {{"b", {1}}, {"C", {2}}, {"a", {3}}, {"a/Zed", {4}}, {"a/apple", {5}}},
         {},
         {},
         "a (0/1) >>\n  apple (0/1)\n  Zed (0/1)\nb (0/1)\nC (0/1)"},
        {"picked notes that are not in the forest mark nothing",
         kForest,
         {77},
         {},
         "A (0/2) >>\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Model m;
        m.Fill(Forest(c.forest), Ids(c.current), Ids(c.unassigned));
        EXPECT_EQ(Dump(m), QString::fromUtf8(c.tree));
        // Fill keeps the picked list as given. {3, 1, 4} comes back in that order, and 77 stays
        // picked although no category holds it.
        EXPECT_EQ(Ints(m.Selection()), c.current);
    }
}

TEST(CategorySelectionModel, ClicksAndCommandsKeepMarksLabelsAndSelectionInStep)
{
    using S = Step;
    // Two ways of dropping D differ in how far they reach. A second icon click leaves an
    // ancestor's own picked notes alone, as the case of A/C with note 1 shows. ID_CATTREE_CLEAR on
    // A/B/D also takes note 1 from A, unless it meets another marked child on the way up: with 5
    // and 6 picked it stops at A because of C.
    const Case cases[] = {
        {"clicking a leaf's icon picks its notes and ticks its ancestors",
         {},
         {{S::Icon, "A/B/D"}},
         "A (0/2) >> *\n  B (0/2) *\n    D (1/1) *\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {5}},
        {"clicking a grouping category takes every subcategory",
         {},
         {{S::Icon, "G"}},
         "A (0/2) >>\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG * +\n  H (1/1) *\n  I (2/2) *",
         {7, 8, 9}},
        {"clicking a category with notes of its own takes only those",
         {},
         {{S::Icon, "A"}},
         "A (2/2) >> *\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {1, 2}},
        {"a second click drops the leaf and its grouping parent",
         {},
         {{S::Icon, "G/H"}, {S::Icon, "G/H"}},
         "A (0/2) >>\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {}},
        {"a parent with another marked child stays marked",
         {},
         {{S::Icon, "G/H"}, {S::Icon, "G/I"}, {S::Icon, "G/H"}},
         "A (0/2) >>\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG >> *\n  H (0/1)\n  I (2/2) *",
         {8, 9}},
        {"a parent whose own notes are picked stays marked",
         {1},
         {{S::Icon, "A/C"}, {S::Icon, "A/C"}},
         "A (1/2) >> *\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {1}},
        {"dropping a marked category drops its whole subtree",
         {3, 5, 6},
         {{S::Icon, "A"}},
         "A (0/2) +\n  B (0/2) +\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {}},
        {"a label click on a category with subcategories only expands it",
         {3},
         {{S::Label, "G"}},
         "A (0/2) * +\n  B (1/2) *\n    D (0/1)\n  C (0/1)\nG +\n  H (0/1)\n  I (0/2)",
         {3}},
        {"a second label click collapses it again",
         {},
         {{S::Label, "G"}, {S::Label, "G"}},
         "A (0/2) >>\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {}},
        {"a label click on a leaf picks it",
         {},
         {{S::Label, "A/C"}},
         "A (0/2) >> *\n  B (0/2)\n    D (0/1)\n  C (1/1) *\nG >>\n  H (0/1)\n  I (0/2)",
         {6}},
        {"a double click opens everything below the item",
         {},
         {{S::Label, "A"}, {S::Double, "A"}},
         "A (0/2) +\n  B (0/2) +\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {}},
        {"get notes only at this level",
         {},
         {{S::Command, "A/B", Model::ID_CATTREE_GET_LEVEL}},
         "A (0/2) >> *\n  B (2/2) *\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {3, 4}},
        {"get notes in all subcategories leaves the item's own level",
         {},
         {{S::Command, "A", Model::ID_CATTREE_GET_SUBTREE}},
         "A (0/2) * +\n  B (2/2) * +\n    D (1/1) *\n  C (1/1) *\nG >>\n  H (0/1)\n  I (0/2)",
         {3, 4, 5, 6}},
        {"remove notes only at this level keeps a marked child",
         {3, 5},
         {{S::Command, "A/B", Model::ID_CATTREE_REMOVE_LEVEL}},
         "A (0/2) * +\n  B (0/2) * +\n    D (1/1) *\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {5}},
        {"remove notes only at this level unmarks a leaf and its ancestors",
         {3},
         {{S::Command, "A/B", Model::ID_CATTREE_REMOVE_LEVEL}},
         "A (0/2) +\n  B (0/2)\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {}},
        {"clear current tree clears up to an ancestor with another marked child",
         {5, 6},
         {{S::Command, "A/B/D", Model::ID_CATTREE_CLEAR}},
         "A (0/2) * +\n  B (0/2) +\n    D (0/1)\n  C (1/1) *\nG >>\n  H (0/1)\n  I (0/2)",
         {6}},
        {"clear current tree from a leaf clears the whole path",
         {1, 5},
         {{S::Command, "A/B/D", Model::ID_CATTREE_CLEAR}},
         "A (0/2) +\n  B (0/2) +\n    D (0/1)\n  C (0/1)\nG >>\n  H (0/1)\n  I (0/2)",
         {}},
        {"select all",
         {},
         {{S::Command, nullptr, Model::ID_SELTREE_SELECT_ALL}},
         "A (2/2) * +\n  B (2/2) * +\n    D (1/1) *\n  C (1/1) *\nG * +\n  H (1/1) *\n  I (2/2) *",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"clear all",
         {1, 5, 8},
         {{S::Command, nullptr, Model::ID_SELTREE_CLEAR_ALL}},
         "A (0/2) +\n  B (0/2) +\n    D (0/1)\n  C (0/1)\nG +\n  H (0/1)\n  I (0/2)",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Model m;
        m.Fill(Forest(kForest), Ids(c.current), {});
        // The steps act on one model in turn, which is what makes a repeated click a toggle. The
        // double click case starts with a label click, as a real double click does: the first
        // opens A, the second adds B and keeps A open.
        for (const Step& step : c.steps)
            RunStep(m, step);
        EXPECT_EQ(Dump(m), QString::fromUtf8(c.tree));
        EXPECT_EQ(Ints(m.Selection()), c.selection);
    }
}

// In these items the image number is the depth, plus 4 when marked: D at depth 2 is marked and
// gives 6, C at depth 1 is not and gives 1.
TEST(CategorySelectionModel, ImagesFollowDepthAndMark)
{
    Model m;
    m.Fill(Forest(kForest), Ids({5}), {});
    EXPECT_EQ(m.Image(ItemOf(m, "A")), 4);
    EXPECT_EQ(m.Image(ItemOf(m, "A/B")), 5);
    EXPECT_EQ(m.Image(ItemOf(m, "A/B/D")), 6);
    EXPECT_EQ(m.Image(ItemOf(m, "A/C")), 1);
    EXPECT_EQ(m.Image(ItemOf(m, "G")), 0);
}

// 2301 goes once the item's own level is fully picked, so A loses it with 1 and 2 but keeps it
// with 1 alone. 2303 needs subcategories. 2305 needs a mark of any origin, 2307 picked notes at
// the level itself, which is why B marked through D gets only 2305. 2313, 2317 and 2321 appear
// where an item has both own notes and subcategories; elsewhere the level and the subtree would
// not differ in a useful way.
TEST(CategorySelectionModel, ItemMenusOfferWhatApplies)
{
    const struct
    {
        const char* what;
        QList<int> current;
        const char* path;
        QList<int> ids; // 0: separator
    } cases[] = {
        {"nothing taken, with subcategories",
         {},
         "A",
         {2301, 2303, 0, 2313, 2315, 0, 2317, 2319, 0, 2321, 2323}},
        {"part of the level taken",
         {1},
         "A",
         {2301, 2303, 0, 2307, 2305, 0, 2313, 2315, 0, 2317, 2319, 0, 2321, 2323}},
        {"the whole level taken",
         {1, 2},
         "A",
         {2303, 0, 2307, 2305, 0, 2313, 2315, 0, 2317, 2319, 0, 2321, 2323}},
        {"a grouping category", {}, "G", {2303, 0, 2315, 0, 2319, 0, 2323}},
        {"a leaf, nothing taken", {}, "A/C", {2301, 0, 2315, 0, 2319, 0, 2323}},
        {"a leaf, all taken", {6}, "A/C", {2307, 2305, 0, 2315, 0, 2319, 0, 2323}},
        {"marked through a child only",
         {5},
         "A/B",
         {2301, 2303, 0, 2305, 0, 2313, 2315, 0, 2317, 2319, 0, 2321, 2323}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Model m;
        m.Fill(Forest(kForest), Ids(c.current), {});
        // Only the ids are compared here, with separators counting as entries, so a doubled,
        // leading or trailing separator would fail as well.
        QList<int> ids;
        for (const Model::MenuEntry& e : m.ItemMenu(ItemOf(m, c.path)))
            ids.append(e.id);
        EXPECT_EQ(ids, c.ids);
    }

    // The texts are checked once, on A with nothing picked. Its eleven entries include three
    // separators, whose text is empty.
    Model m;
    m.Fill(Forest(kForest), {}, {});
    const QList<Model::MenuEntry> menu = m.ItemMenu(ItemOf(m, "A"));
    QStringList texts;
    for (const Model::MenuEntry& e : menu)
        texts.append(e.text);
    EXPECT_EQ(texts,
              QStringList({"Get Notes Only At This Level", "Get Notes In All Subcategories", "",
                           "Print Notes Only At This Level", "Print All Notes With This Category", "",
                           "Export Notes Only At This Level", "Export All Notes With This Category", "",
                           "Delete Notes Only At This Level", "Delete All Notes With This Category"}));
    EXPECT_EQ(Model::SpaceMenu(), QList<Model::MenuEntry>({{2309, "Select All"}, {2311, "Clear All"}}));
}

// RunCommand collects nothing itself: it returns the kind of action and tells through its last
// argument whether the subtree is meant. The caller passes that on to CollectNoteIds. For A this
// gives {1, 2} at the level and 1 to 6 for the subtree, in tree order. G has no notes of its own,
// so its level gives an empty list.
TEST(CategorySelectionModel, NoteActionsCollectTheLevelOrTheSubtree)
{
    Model m;
    m.Fill(Forest(kForest), Ids({3}), Ids({20, 21}));
    const struct
    {
        const char* path;
        int command;
        Model::NoteAction action;
        QList<int> notes;
    } cases[] = {
        {"A", Model::ID_CATTREE_PRINT_LEVEL, Model::NoteAction::Print, {1, 2}},
        {"A", Model::ID_CATTREE_PRINT_ALL, Model::NoteAction::Print, {1, 2, 3, 4, 5, 6}},
        {"A/B", Model::ID_CATTREE_EXPORT_LEVEL, Model::NoteAction::Export, {3, 4}},
        {"A/B", Model::ID_CATTREE_EXPORT_ALL, Model::NoteAction::Export, {3, 4, 5}},
        {"G", Model::ID_CATTREE_DELETE_LEVEL, Model::NoteAction::Delete, {}},
        {"G", Model::ID_CATTREE_DELETE_ALL, Model::NoteAction::Delete, {7, 8, 9}},
        {"<UNASSIGNED>", Model::ID_CATTREE_PRINT_ALL, Model::NoteAction::Print, {20, 21}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.command));
        const int item = ItemOf(m, c.path);
        // Initialised for each case, so that a flag set by an earlier command cannot turn a level
        // command into a subtree one.
        bool subtree = false;
        EXPECT_EQ(m.RunCommand(item, c.command, &subtree), c.action);
        CIdList out;
        m.CollectNoteIds(out, item, subtree);
        EXPECT_EQ(Ints(out), c.notes);
    }
    // The actions change nothing in the tree.
    EXPECT_EQ(Ints(m.Selection()), QList<int>({3}));

    // Notes already gathered are not added twice; no item gives nothing.
    CIdList out = Ids({5, 1});
    // The list already holds 5 and 1. The walk over A, B, D and C meets 1 to 6, skips those two
    // and appends the rest after them.
    m.CollectNoteIds(out, ItemOf(m, "A"), true);
    EXPECT_EQ(Ints(out), QList<int>({5, 1, 2, 3, 4, 6}));
    CIdList none;
    m.CollectNoteIds(none, -1, true);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(CategorySelectionModel, WorksOnARenumberedCopyWithoutPseudoNodes)
{
    CCategoryTreeList forest = Forest({{"A", {1}}, {"A/B", {2}}, {"C", {3}}});
    // A pseudo node left in the application's forest is replaced by the model's own.
    CCategoryNode stale(UNASSIGNED_ID, "<UNASSIGNED>");
    // Note 40 differs from the 9 given to Fill, and the node sits last in the forest. The model
    // has to show a single pseudo node, at the top.
    stale.m_NoteIds = Ids({40});
    forest.AddTail(stale);
    Model m;
    m.Fill(forest, {}, Ids({9}));
    EXPECT_EQ(Dump(m), "<UNASSIGNED> (0/1)\nA (0/1) >>\n  B (0/1)\nC (0/1)");
    // The copy is numbered depth first from 1: A, then B below it, then C. The pseudo node keeps
    // UNASSIGNED_ID and takes no number from the row.
    EXPECT_EQ(m.NodeId(ItemOf(m, "A")), 1);
    EXPECT_EQ(m.NodeId(ItemOf(m, "A/B")), 2);
    EXPECT_EQ(m.NodeId(ItemOf(m, "C")), 3);
    EXPECT_EQ(m.NodeId(ItemOf(m, "<UNASSIGNED>")), UNASSIGNED_ID);
    // The given forest is left as it was.
    EXPECT_EQ(forest.GetAt(0)->m_nId, 100);
    // A, C and the stale node. Fill must neither remove the last from the caller's forest nor add
    // its own there.
    EXPECT_EQ(forest.GetCount(), 3);
}

TEST(CategorySelectionModel, BringsTheSelectionAndNotesIntoView)
{
    // The model knows nothing of the widget and asks about an item's place through a predicate.
    // These two give one fixed answer for every item, so the branch taken does not depend on a
    // layout.
    const auto none = [](int) { return false; };
    const auto all = [](int) { return true; };
    using Target = Model::ViewTarget;

    Model m;
    m.Fill(Forest(kForest), {}, {});
    // Item numbers are kept across the later calls of Fill. That works because each of them loads
    // the same kForest.
    const int a = ItemOf(m, "A"), g = ItemOf(m, "G");
    // Nothing picked: the first item.
    EXPECT_EQ(m.EnsureSelectionVisible(none), (Target{a, -1, false}));

    m.Fill(Forest(kForest), Ids({3}), {});
    const int b = ItemOf(m, "A/B"), c = ItemOf(m, "A/C"), d = ItemOf(m, "A/B/D");
    // Along the marked first children A, B, then the sibling after B.
    EXPECT_EQ(m.EnsureSelectionVisible(none), (Target{c, -1, true}));
    // A marked item above the view is only scrolled to.
    EXPECT_EQ(m.EnsureSelectionVisible(all), (Target{a, -1, false}));

    m.Fill(Forest(kForest), Ids({7}), {});
    const int i = ItemOf(m, "G/I");
    // Note 7 marks G and H. The walk ends at H, which has no children, and the target is its next
    // sibling, I.
    EXPECT_EQ(m.EnsureSelectionVisible(none), (Target{i, -1, true}));

    // A note's deepest item becomes the tree's selected item; its ancestors open.
    m.Fill(Forest(kForest), {}, {});
    // Note 5 is in the lists of A, B and D, and the deepest of them wins. Unlike the other
    // requests in this test, this one also selects an item, the second value of the target; -1
    // there means none.
    EXPECT_EQ(m.ShowNote(5, none), (Target{d, d, true}));
    EXPECT_TRUE(m.IsExpanded(a));
    EXPECT_TRUE(m.IsExpanded(b));
    // Note 8 lies in I, yet the answer is its ancestor G, with nothing selected: the predicate is
    // already true for G.
    EXPECT_EQ(m.ShowNote(8, all), (Target{g, -1, false}));
    // Unknown notes and ids below 1 bring the selection into view.
    EXPECT_EQ(m.ShowNote(99, none), (Target{a, -1, false}));
    EXPECT_EQ(m.ShowNote(0, none), (Target{a, -1, false}));
}
