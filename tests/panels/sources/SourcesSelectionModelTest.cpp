/*
 * Drives a tree of sources through fills, clicks and menu commands with no view attached, and
 * checks which note ids end up selected. The tests start from the same small set of sources,
 * grouped by publication, author or title. Items are plain int indexes that a test looks up by
 * label or as children of a group, then passes back to the model. The outcome is read in two ways:
 * as a text picture of the tree with its marks and counts, and as the selected id list. The two
 * must agree, since marks and counts follow from which notes are selected.
 */
#include "panels/SourcesSelectionModel.h"

#include "notesdb/CategoryTreeList.h"
#include "notesdb/sources/SourceFixtures.h"

#include <gtest/gtest.h>

namespace
{
using Model = CSourcesSelectionModel;

// Builds a source from UTF-8 text. An omitted date is stored as empty text, which suits titles
// that need no year to tell them apart.
CSource Make(int id, const char* title, const char* publication, CIdList authorIds, CIdList noteIds,
             const char* date = "")
{
    CSource s;
    s.m_nId = id;
    s.m_nType = 0;
    s.m_Fields.SetAt(FieldTitle, QString::fromUtf8(title));
    s.m_Fields.SetAt(FieldPublication, QString::fromUtf8(publication));
    s.m_Fields.SetAt(FieldDate, QString::fromUtf8(date));
    s.m_AuthorIds = authorIds;
    s.m_NoteIds = noteIds;
    return s;
}

// Smith wrote Ethics twice (1999, 2001) and Rhetoric (no notes); Jones wrote
// Logic (1/2) and another Ethics. Sea Books holds only a source without notes.
CSourceList Sources()
{
    // Note ids 1 to 5 each belong to exactly one source, so a selected id points to a single item.
    // 1001 is the one source with two notes, which makes a partly taken state (1/2) possible. 1005
    // has none and must not show up in any expected tree, nor may its publication.
    CSourceList list;
    list.AddSource(Make(1001, "Ethics", "Lake Press", Ids({1}), Ids({1, 2}), "1999"));
    list.AddSource(Make(1002, "Ethics", "Lake Press", Ids({1}), Ids({3}), "2001"));
    list.AddSource(Make(1003, "Logic (1/2)", "Lake Press", Ids({2}), Ids({4})));
    list.AddSource(Make(1004, "Ethics", "Hill", Ids({2}), Ids({5})));
    list.AddSource(Make(1005, "Rhetoric", "Sea Books", Ids({1}), CIdList()));
    return list;
}

// Grouping 10 is by publication, 20 by author and 30 by title, as the expected trees show. By
// default nothing is selected and notes 7 and 8 have no source, which gives the row "<NO_SOURCE>
// (0/2)". The list from Sources() is gone once Fill returns, so the model has to hold what it
// needs by itself.
Model Filled(int grouping, const CIdList& selection = CIdList(), const CIdList& noSource = Ids({7, 8}))
{
    Model m;
    m.Fill(Sources(), SampleAuthors(), selection, noSource, grouping);
    return m;
}

// Children indented; "*" marked, "+" expanded.
QStringList Tree(const Model& m)
{
    // Two levels are drawn, in the order the model gives them, so comparing with an expected list
    // checks the sorting as well. A group with a ticked child that is open reads "Smith JQ*+".
    QStringList lines;
    const auto line = [&](int item, const QString& indent) {
        lines.append(indent + m.Label(item) + (m.IsMarked(item) ? "*" : "") +
                     (m.IsExpanded(item) ? "+" : ""));
    };
    for (int top : m.TopLevelItems())
    {
        line(top, QString());
        for (int child : m.Children(top))
            line(child, QStringLiteral("  "));
    }
    return lines;
}

// Matches by prefix because labels end in a count that changes with the selection. The lowest
// index wins, so pass a label that is unique in the tree: "Ethics" is ambiguous when grouped by
// author. A miss records a failure but does not stop the test, which goes on with -1.
int FindItem(const Model& m, const QString& label)
{
    for (int i = 0; i < m.ItemCount(); ++i)
        if (m.Label(i).startsWith(label))
            return i;
    ADD_FAILURE() << "no item " << label.toStdString();
    return -1;
}

// Entries with id 0 are kept, so comparing the ids also pins where those stand in the menu.
QList<int> MenuIds(const QList<Model::MenuEntry>& menu)
{
    QList<int> ids;
    for (const auto& e : menu)
        ids.append(e.id);
    return ids;
}
} // namespace

TEST(SourcesSelectionModel, GroupsByTheChosenValue)
{
    struct Case
    {
        int grouping;
        CIdList noSource;
        QStringList tree;
    };
    // A year is added just where one group holds the same title twice: Smith's two Ethics get 1999
    // and 2001, Jones's single one gets none. In "Logic (1/2) (0/1)" the first pair belongs to the
    // title and the second is the count, none of one note taken.
    const QStringList byAuthors = {"<NO_SOURCE> (0/2)",   "Jones M",  "  Ethics (0/1)",
                                   "  Logic (1/2) (0/1)", "Smith JQ", "  Ethics: 1999 (0/2)",
                                   "  Ethics: 2001 (0/1)"};
    // The last case passes no notes without a source, and the <NO_SOURCE> row is then absent
    // instead of reading 0/0.
    const Case cases[] = {
        {20, Ids({7, 8}), byAuthors},
        // A setting the tree does not know groups by authors.
        {40, Ids({7, 8}), byAuthors},
        {10,
         Ids({7, 8}),
         {"<NO_SOURCE> (0/2)", "Hill", "  Ethics (0/1)", "Lake Press", "  Ethics: 1999 (0/2)",
          "  Ethics: 2001 (0/1)", "  Logic (1/2) (0/1)"}},
        // A title of one source stands alone; a shared one is a group told
        // apart by authors, and by date where the authors are the same.
        {30,
         CIdList(),
         {"Ethics", "  Jones M (0/1)", "  Smith JQ: 1999 (0/2)", "  Smith JQ: 2001 (0/1)",
          "Logic (1/2) (0/1)"}},
    };
    for (const Case& c : cases)
    {
        const Model m = Filled(c.grouping, CIdList(), c.noSource);
        EXPECT_EQ(Tree(m), c.tree) << c.grouping;
        EXPECT_EQ(m.GroupingInUse(), Model::Grouping(c.grouping));
    }
}

TEST(SourcesSelectionModel, FillTicksTheCurrentListAndDropsAStalePseudoSource)
{
    CSourceList sources = Sources();
    // A pseudo source left in the list never shows: the notes without source decide.
    sources.AddSource(Make(UNASSIGNED_ID, "<NO_SOURCE>", "", CIdList(), Ids({9})));
    Model m;
    // Note 3 is the one note of the 2001 Ethics, so that source reads 1/1 and its group is ticked
    // and opened. Note 7 has no source and ticks <NO_SOURCE>. Note 9 of the stale entry must not
    // raise that count to two.
    m.Fill(sources, SampleAuthors(), Ids({3, 7, 42}), Ids({7}), 30);
    EXPECT_EQ(Tree(m),
              (QStringList{"<NO_SOURCE> (1/1)*", "Ethics*+", "  Jones M (0/1)", "  Smith JQ: 1999 (0/2)",
                           "  Smith JQ: 2001 (1/1)*", "Logic (1/2) (0/1)"}));
    // Note 42 is in no source and in no row, yet it stays selected: filling the tree must not drop
    // notes the tree cannot show.
    EXPECT_EQ(m.Selection(), Ids({3, 7, 42}));
    const int group = FindItem(m, "Ethics");
    // Image 3 is a group with a ticked child, 0 an unticked source and 2 a ticked one. <NO_SOURCE>
    // has no children and gets the image of a source although it stands at the top level.
    EXPECT_EQ(m.Image(group), 3);
    EXPECT_EQ(m.Image(m.Children(group)[0]), 0);
    EXPECT_EQ(m.Image(m.Children(group)[2]), 2);
    EXPECT_EQ(m.Image(FindItem(m, "<NO_SOURCE>")), 2);
}

TEST(SourcesSelectionModel, ClicksOnGroups)
{
    Model m = Filled(20);
    // The result of ClickLabel tells whether the click opened or closed the group: true for the
    // first two clicks, false once its children are ticked.
    const int smith = FindItem(m, "Smith JQ");
    // The label of a group without ticked children only opens or closes it.
    EXPECT_TRUE(m.ClickLabel(smith));
    EXPECT_TRUE(m.IsExpanded(smith));
    EXPECT_TRUE(m.ClickLabel(smith));
    EXPECT_FALSE(m.IsExpanded(smith));
    EXPECT_TRUE(m.Selection().IsEmpty());

    // Its icon takes every source's notes and opens it.
    m.ClickIcon(smith);
    EXPECT_EQ(m.Selection(), Ids({1, 2, 3}));
    // The first four lines are <NO_SOURCE>, Jones M and her two sources, so mid(4) leaves Smith's
    // group.
    EXPECT_EQ(Tree(m).mid(4), (QStringList{"Smith JQ*+", "  Ethics: 1999 (2/2)*", "  Ethics: 2001 (1/1)*"}));
    // Now its label changes nothing.
    EXPECT_FALSE(m.ClickLabel(smith));
    EXPECT_TRUE(m.IsExpanded(smith));
    // A second click on the icon gives all the notes back and closes the group too, as the missing
    // "+" shows.
    m.ClickIcon(smith);
    EXPECT_TRUE(m.Selection().IsEmpty());
    EXPECT_EQ(Tree(m).mid(4), (QStringList{"Smith JQ", "  Ethics: 1999 (0/2)", "  Ethics: 2001 (0/1)"}));
}

TEST(SourcesSelectionModel, ClicksOnSources)
{
    // Note 9 belongs to nothing in the tree and has to survive each click below.
    Model m = Filled(20, Ids({9}));
    const int smith = FindItem(m, "Smith JQ");
    const int first = m.Children(smith)[0], second = m.Children(smith)[1];
    // On a source the label and the icon do the same. Each of the two is ticked one way and
    // unticked the other, so both directions are tried for both.
    m.ClickLabel(first);
    m.ClickIcon(second);
    EXPECT_EQ(m.Selection(), Ids({9, 1, 2, 3}));
    EXPECT_TRUE(m.IsMarked(smith));
    // The group stays ticked while another of its sources is.
    m.ClickIcon(first);
    EXPECT_EQ(m.Selection(), Ids({9, 3}));
    EXPECT_TRUE(m.IsMarked(smith));
    m.ClickLabel(second);
    EXPECT_FALSE(m.IsMarked(smith));
    EXPECT_EQ(m.Selection(), Ids({9}));

    const int none = FindItem(m, "<NO_SOURCE>");
    // Without children there is nothing to open, so a label click here takes the notes as it does
    // on a source.
    m.ClickLabel(none);
    EXPECT_EQ(m.Label(none), QString("<NO_SOURCE> (2/2)"));
    EXPECT_EQ(m.Selection(), Ids({9, 7, 8}));
}

TEST(SourcesSelectionModel, MenusOfSourcesAndSpace)
{
    Model m = Filled(20, Ids({1}));
    const int smith = FindItem(m, "Smith JQ");
    const int partly = m.Children(smith)[0]; // 1 of 2 taken
    const int none = m.Children(smith)[1];   // 0 of 1
    // This part is the same whatever the selection. Just the entries before it depend on how many
    // of the source's notes are taken.
    const QList<int> tail = {0, Model::ID_SRCTREE_PRINT, Model::ID_SRCTREE_EXPORT, 0,
                             Model::ID_SRCTREE_DELETE};
    EXPECT_TRUE(m.ItemMenu(smith).isEmpty());
    // With 1 of 2 notes taken there is something to get and something to remove. With 0 of 1 only
    // getting is offered, and after GET has made it 2 of 2 only removing.
    EXPECT_EQ(MenuIds(m.ItemMenu(partly)),
              QList<int>({Model::ID_SRCTREE_GET, Model::ID_SRCTREE_REMOVE}) + tail);
    EXPECT_EQ(MenuIds(m.ItemMenu(none)), QList<int>({Model::ID_SRCTREE_GET}) + tail);
    EXPECT_EQ(m.ItemMenu(none)[0].text, QString("Get All Notes From This Source"));

    // Getting and removing are done by the model itself, so no action is left for the caller.
    EXPECT_EQ(m.RunCommand(partly, Model::ID_SRCTREE_GET), Model::Action::None);
    EXPECT_EQ(MenuIds(m.ItemMenu(partly)), QList<int>({Model::ID_SRCTREE_REMOVE}) + tail);
    m.RunCommand(partly, Model::ID_SRCTREE_REMOVE);
    EXPECT_TRUE(m.Selection().IsEmpty());
    EXPECT_FALSE(m.IsMarked(smith));
    // Exporting is handed back to the caller as an action, and the selection stays as it was.
    // NotesOf gives the notes of a source whether or not they are selected.
    EXPECT_EQ(m.RunCommand(none, Model::ID_SRCTREE_EXPORT), Model::Action::Export);
    EXPECT_EQ(m.NotesOf(partly), Ids({1, 2}));
    EXPECT_TRUE(m.Selection().IsEmpty());

    // These two commands act on the whole tree, so -1 is passed in place of an item.
    m.RunCommand(-1, Model::ID_SELTREE_SELECT_ALL);
    EXPECT_EQ(Tree(m),
              (QStringList{"<NO_SOURCE> (2/2)*", "Jones M*+", "  Ethics (1/1)*", "  Logic (1/2) (1/1)*",
                           "Smith JQ*+", "  Ethics: 1999 (2/2)*", "  Ethics: 2001 (1/1)*"}));
    // Notes 1 to 5 from the sources plus 7 and 8 without one make seven.
    EXPECT_EQ(m.Selection().GetCount(), 7);
    m.RunCommand(-1, Model::ID_SELTREE_CLEAR_ALL);
    // Equal to a freshly filled tree, so clearing also closes the groups that selecting all had
    // opened.
    EXPECT_EQ(Tree(m), Tree(Filled(20)));
    EXPECT_TRUE(m.Selection().IsEmpty());
}

TEST(SourcesSelectionModel, ShowNoteBringsItsSourceIntoView)
{
    // These stand in for the view's answer to whether an item is already visible.
    const auto never = [](int) { return false; };
    const auto always = [](int) { return true; };
    // Note 5 is Jones's Ethics, so her group has a ticked child and Smith's has none. The cases
    // below rest on that difference.
    Model m = Filled(20, Ids({5}));
    const int jones = FindItem(m, "Jones M"), smith = FindItem(m, "Smith JQ");
    const int ethics = m.Children(jones)[0], logic = m.Children(jones)[1];
    const int second = m.Children(smith)[1];
    struct Case
    {
        int noteId;
        Model::ViewTarget target;
    };
    const Case cases[] = {
        // A sibling is ticked: the item itself is scrolled to.
        {4, {logic, logic, true}},
        // Nothing ticked in the group: the group is closed and shown.
        {3, {smith, second, true}},
        // No source holds it, or no note: the first ticked top-level item.
        {77, {jones, -1, true}},
        {0, {jones, -1, true}},
    };
    // Opened beforehand so that the closing done by the case for note 3 can be seen after the
    // loop.
    m.SetExpanded(smith, true);
    for (const Case& c : cases)
        EXPECT_EQ(m.ShowNote(c.noteId, never), c.target) << c.noteId;
    EXPECT_FALSE(m.IsExpanded(smith));
    // With everything visible and no note to look for there is nothing to move to, and the default
    // target comes back.
    EXPECT_EQ(m.ShowNote(0, always), Model::ViewTarget());
    EXPECT_EQ(m.ShowNote(5, never).caret, ethics);

    // Nothing picked: the first item.
    Model empty = Filled(20);
    // The first item is named even though it is visible; the last value is false because no
    // scrolling is needed.
    EXPECT_EQ(empty.EnsureSelectionVisible(always), (Model::ViewTarget{empty.TopLevelItems()[0], -1, false}));
}
