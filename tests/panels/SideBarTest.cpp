// The side bar in the started main program: its pages and tabs, the category
// tree's clicks and menus handing their selection to the frame, the note
// actions, and the refreshes the frame and the card view ask for.
#include "common/ScriptedPrompts.h"
#include "mainwnd/cards/CardTestSupport.h"
#include "mainwnd/commands/CommandFixture.h"
#include "notesdb/NoteList.h"
#include "panels/CategoryTreeCtrlSel.h"
#include "panels/ControlBarSheet.h"
#include "panels/CtrlCategoriesPg.h"
#include "panels/CtrlSourcesPg.h"
#include "panels/ShowCtrlBarButton.h"
#include "panels/SideBarNoteActions.h"
#include "resources/TwResources.h"
#include "widgets/Orv3StageButton.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>

#include <algorithm>

namespace
{
// A note filed under a category path ("A/B"; empty for none), created on a
// day of its own so that every note has a file of its own.
CNote FiledNote(int id, const QString& path)
{
    CNote note = TextNote(id, QStringLiteral("note %1").arg(id));
    // The id doubles as the day of March 2006, so it has to stay between 1 and 31. The same id
    // gives the same file path whatever the category, which later tests use to find a note's file
    // again.
    note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, id, 10, 0, 0);
    // An empty path has to be skipped: splitting an empty string still yields one part, an empty
    // category name.
    if (!path.isEmpty())
        AssignCategories(note, path.split('/'));
    return note;
}

// Sorts a copy, so tests compare which notes are listed and not in what order.
QList<int> Sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Picks an entry of the next context menu by its text, after noting every
// entry it shows ("-" for a separator); an empty text closes the menu.
void ChooseFromNextMenu(const QString& text, QStringList* shown = nullptr)
{
    // Call this before the right click: the open menu runs its own event loop and the click does
    // not return until it closes, so the answer has to come from a timer firing inside that loop.
    // The list behind "shown" has to live until then.
    QTimer::singleShot(50,
                       [text, shown]
                       {
                           auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           if (!popup)
                               return;
                           QAction* chosen = nullptr;
                           for (QAction* a : popup->actions())
                           {
                               if (shown)
                                   shown->append(a->isSeparator() ? QStringLiteral("-") : a->text());
                               if (!a->isSeparator() && a->text() == text)
                                   chosen = a;
                           }
                           // Picked through the keyboard as a user would, so the menu returns the
                           // action. Without a match the menu is closed, otherwise the test would
                           // wait in it for good.
                           if (chosen)
                           {
                               popup->setActiveAction(chosen);
                               QTest::keyClick(popup, Qt::Key_Return);
                           }
                           else
                               popup->close();
                       });
}

// A started program over a database of seven notes:
//   History: 1, 2          History/Rome: 3, 4
//   Science/Physics: 5     without category: 6, 7
class SideBarTest : public CommandFixture
{
protected:
    // The note files are written before Start, so that the program finds all seven when it comes
    // up.
    void SetUp() override
    {
        CommandFixture::SetUp();
        const QList<CNote> notes = {FiledNote(1, "History"),
                                    FiledNote(2, "History"),
                                    FiledNote(3, "History/Rome"),
                                    FiledNote(4, "History/Rome"),
                                    FiledNote(5, "Science/Physics"),
                                    FiledNote(6, ""),
                                    FiledNote(7, "")};
        for (const CNote& note : notes)
        {
            CNoteList file;
            file.AddNote(note);
            ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
        }
        Start();
        ASSERT_TRUE(Sheet()->isVisible());
        // Page 0 holds the category tree that the helpers below reach into.
        ASSERT_EQ(Sheet()->GetActiveIndex(), 0);
    }

    CControlBarSheet* Sheet() const { return m_app.MainFrame()->m_wndCtrlBarSheet; }
    CCategoryTreeCtrlSel* Tree() const { return Sheet()->CategoriesPage()->Tree(); }

    // Finds a model index by name, taking the first match. A miss marks the test as failed but
    // lets it run on with -1, so this is not the way to check that an item is gone.
    int Item(const QString& name) const
    {
        const CCategorySelectionModel& m = Tree()->Model();
        for (int i = 0; i < m.ItemCount(); ++i)
            if (m.Name(i) == name)
                return i;
        ADD_FAILURE() << "no item " << name.toStdString();
        return -1;
    }

    // A label reads name, then notes in the current list over notes filed exactly there: "History
    // (0/2) >>" has two notes, none listed, and is closed.
    QString Label(const QString& name) const { return Tree()->Model().Label(Item(name)); }

    // Clicks in the viewport's coordinates, as the mouse gives them.
    QPoint OnIcon(const QString& name) const
    {
        // Scrolling comes first because the rectangle depends on the scroll position. Icon and
        // label need separate points: a click on the icon picks notes, one on the label of a
        // category with subcategories only opens it.
        Tree()->scrollToItem(Tree()->TreeItem(Item(name)));
        return Tree()->IconRect(Item(name)).center();
    }
    QPoint OnLabel(const QString& name) const
    {
        Tree()->scrollToItem(Tree()->TreeItem(Item(name)));
        return Tree()->LabelRect(Item(name)).center();
    }
    QPoint BelowTheItems() const { return QPoint(10, Tree()->viewport()->height() - 3); }

    // Calls the handler directly and stays in it while the menu is open, so ChooseFromNextMenu has
    // to be called before.
    void RightClick(const QPoint& point)
    {
        Tree()->OnRButtonDown(point, Tree()->viewport()->mapToGlobal(point));
    }
};
} // namespace

TEST_F(SideBarTest, ClickingACategoryMakesItsNotesTheCurrentList)
{
    EXPECT_TRUE(CurrentIds().isEmpty());
    EXPECT_EQ(Label("History"), QString("History (0/2) >>"));

    ASSERT_EQ(Tree()->HitTest(OnIcon("History")), CCategoryTreeCtrlSel::Hit::Icon);
    Tree()->OnLButtonDown(OnIcon("History"));
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({1, 2}));
    // Only notes 1 and 2 are filed at History itself; Rome's two are not picked by this click.
    EXPECT_EQ(Label("History"), QString("History (2/2) >>"));

    // A label click on a category with subcategories only opens it.
    ASSERT_EQ(Tree()->HitTest(OnLabel("History")), CCategoryTreeCtrlSel::Hit::Label);
    Tree()->OnLButtonDown(OnLabel("History"));
    EXPECT_TRUE(Tree()->TreeItem(Item("History"))->isExpanded());
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({1, 2}));

    Tree()->OnLButtonDown(OnIcon("Rome"));
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(Label("Rome"), QString("Rome (2/2)"));

    // The tree's items show their marked images.
    EXPECT_EQ(Tree()->TreeItem(Item("Rome"))->data(0, Qt::UserRole + 1).toInt(), 5);

    // Dropping History drops its whole subtree.
    Tree()->OnLButtonDown(OnIcon("History"));
    // Rome's notes 3 and 4 went too, though the click was on History.
    EXPECT_TRUE(CurrentIds().isEmpty());
}

TEST_F(SideBarTest, AfterClearingTheListEveryNoteCanBeGatheredAgain)
{
    Tree()->OnLButtonDown(OnIcon("History"));
    ASSERT_FALSE(CurrentIds().isEmpty());
    // The command goes through the frame and not the tree, so this also checks that the tree is
    // refreshed from outside.
    m_app.MainFrame()->OnCommand(ID_NOTES_CLEAR_CURRENT);
    EXPECT_TRUE(CurrentIds().isEmpty());
    // The tree was rebuilt from the empty list.
    EXPECT_EQ(Label("History"), QString("History (0/2) >>"));
    EXPECT_EQ(Label("<UNASSIGNED>"), QString("<UNASSIGNED> (0/2)"));

    // The notes without category are one click away.
    Tree()->OnLButtonDown(OnIcon("<UNASSIGNED>"));
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({6, 7}));

    // "Select All" on the empty space takes every note.
    QStringList shown;
    ChooseFromNextMenu("Select All", &shown);
    RightClick(BelowTheItems());
    EXPECT_EQ(shown, QStringList({"Select All", "Clear All"}));
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({1, 2, 3, 4, 5, 6, 7}));

    ChooseFromNextMenu("Clear All");
    RightClick(BelowTheItems());
    EXPECT_TRUE(CurrentIds().isEmpty());
}

TEST_F(SideBarTest, ItemMenuTakesAndDropsNotesByLevel)
{
    QStringList shown;
    ChooseFromNextMenu("Get Notes In All Subcategories", &shown);
    RightClick(OnLabel("History"));
    // Both first entries read Get because none of History's notes are listed yet. Rome's menu
    // further down reads Remove, as its notes are in the list by then.
    EXPECT_EQ(shown,
              QStringList({"Get Notes Only At This Level", "Get Notes In All Subcategories", "-",
                           "Print Notes Only At This Level", "Print All Notes With This Category", "-",
                           "Export Notes Only At This Level", "Export All Notes With This Category", "-",
                           "Delete Notes Only At This Level", "Delete All Notes With This Category"}));
    // "All Subcategories" leaves out History's own notes 1 and 2.
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({3, 4}));
    EXPECT_EQ(Tree()->HotItem(), -1);

    ChooseFromNextMenu("Get Notes Only At This Level");
    RightClick(OnLabel("History"));
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({1, 2, 3, 4}));

    ChooseFromNextMenu("Remove Notes Only At This Level");
    RightClick(OnLabel("Rome"));
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({1, 2}));

    // A menu closed without a choice changes nothing.
    ChooseFromNextMenu(QString());
    RightClick(OnLabel("History"));
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({1, 2}));
}

TEST_F(SideBarTest, PrintHandsTheCategorysNotesOnWithoutChangingTheList)
{
    // The chosen notes are written to this file under the test's own data root.
    const QString handOff = m_root.Path("Data Files/PrintPreview.rkf");
    ChooseFromNextMenu("Print All Notes With This Category");
    RightClick(OnLabel("History"));
    ASSERT_TRUE(QFile::exists(handOff));
    EXPECT_TRUE(CurrentIds().isEmpty());
    EXPECT_GT(QFile(handOff).size(), 0);

    // Notes that are all gone from the database write nothing.
    QFile::remove(handOff);
    CSideBarNoteActions::PrintNotes(CIdList());
    CIdList gone;
    // No note has id 999, so it stands for a note deleted since it was listed.
    gone.AddTail(999);
    CSideBarNoteActions::PrintNotes(gone);
    EXPECT_FALSE(QFile::exists(handOff));
}

TEST_F(SideBarTest, ExportReportsItsCountOrItsFailure)
{
    QTemporaryDir out;
    ScriptedPrompts prompts;
    // The name comes without an ending; the export adds .wqe.
    prompts.AnswerSaveFile(out.filePath("history"));
    prompts.AnswerBox(IDOK);
    ChooseFromNextMenu("Export All Notes With This Category");
    RightClick(OnLabel("History"));
    EXPECT_TRUE(QFile::exists(out.filePath("history.wqe")));
    ASSERT_EQ(prompts.calls.size(), 2);
    EXPECT_EQ(prompts.calls[0].suffix, QString("wqe"));
    // Four notes: 1 and 2 at History, 3 and 4 at Rome.
    EXPECT_EQ(prompts.calls[1].text, QString("Your  *4*  notes have been successfully exported!"));
    EXPECT_EQ(prompts.calls[1].caption, QString("Finished!"));
    EXPECT_EQ(prompts.calls[1].icon, PromptIcon::Information);

    // Cancelled: nothing written, nothing said.
    prompts.calls.clear();
    prompts.AnswerSaveFile(QString());
    ChooseFromNextMenu("Export Notes Only At This Level");
    RightClick(OnLabel("History"));
    EXPECT_EQ(prompts.calls.size(), 1);

    // A folder that cannot be written fails and says so.
    prompts.calls.clear();
    // QTemporaryDir makes only its own folder, so the path below it does not exist and the archive
    // cannot be created there.
    prompts.AnswerSaveFile(out.filePath("missing/folder/rome.wqe"));
    prompts.AnswerBox(IDOK); // the archive's own error
    prompts.AnswerBox(IDOK);
    ChooseFromNextMenu("Export All Notes With This Category");
    RightClick(OnLabel("<UNASSIGNED>"));
    // Three calls: the save dialog, the archive's error, then the export's own report.
    ASSERT_EQ(prompts.calls.size(), 3);
    EXPECT_EQ(prompts.calls[2].caption, QString("Export Failed"));
    EXPECT_EQ(prompts.calls[2].text,
              QString("The export has failed, please contact support if problem persists."));
}

TEST_F(SideBarTest, ExportNamesTheNotesItCouldNotRead)
{
    // Note 3's file is damaged after start-up; note 5's is gone.
    for (const CNote& gone : {FiledNote(3, "History/Rome"), FiledNote(5, "Science/Physics")})
    {
        // Both files are overwritten with the same short text, so neither note can be read back,
        // while the running program still lists them.
        QFile file(gone.GetFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_GT(file.write("1.34\n2\n"), 0);
    }
    QTemporaryDir out;
    ScriptedPrompts prompts;
    prompts.AnswerSaveFile(out.filePath("history"));
    prompts.AnswerBox(IDOK);
    ChooseFromNextMenu("Export All Notes With This Category");
    RightClick(OnLabel("History"));
    ASSERT_EQ(prompts.calls.size(), 2);
    EXPECT_EQ(prompts.calls[1].caption, QString("Export Incomplete"));
    // History covers four notes; note 3 cannot be read, so 4 - 1 = 3 are exported.
    EXPECT_TRUE(prompts.calls[1].text.startsWith("3 of your notes have been exported"));
    EXPECT_TRUE(prompts.calls[1].text.contains("1 note(s) whose files could not be read"));

    // Nothing left to export: the failure is said and no file is asked for.
    prompts.calls.clear();
    prompts.AnswerBox(IDOK);
    ChooseFromNextMenu("Export All Notes With This Category");
    // Science covers note 5 alone, so nothing readable is left.
    RightClick(OnLabel("Science"));
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Export Failed"));
    EXPECT_TRUE(prompts.calls[0].text.endsWith("1 note(s) whose files could not be read"));
}

TEST_F(SideBarTest, DeleteAsksThenRemovesTheNotesAndRebuildsTheTree)
{
    const QString physicsFile = FiledNote(5, "").GetFilePath();
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDNO);
    ChooseFromNextMenu("Delete All Notes With This Category");
    RightClick(OnLabel("Science"));
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Delete Notes?"));
    // The wording is for a single note, since Science covers only note 5.
    EXPECT_EQ(prompts.calls[0].text, QString("Are you sure you wish to delete the note?\n"
                                             "This will permanently remove it from your Tallowin database!"));
    EXPECT_EQ(m_app.m_nTotalNotes, 7);

    // Confirmed: gone from its file and every index, and from the tree.
    Tree()->OnLButtonDown(OnIcon("<UNASSIGNED>"));
    // Notes 6 and 7 are listed first, so the end of the test can show that deleting others leaves
    // the list alone.
    prompts.AnswerBox(IDYES);
    ChooseFromNextMenu("Delete All Notes With This Category");
    RightClick(OnLabel("Science"));
    EXPECT_EQ(m_app.m_nTotalNotes, 6);
    CNoteList file;
    // Read back from disk, so the check does not rest on what the program holds in memory.
    file.ReadNoteFile(physicsFile);
    EXPECT_EQ(file.FindNote(5), nullptr);
    EXPECT_EQ(Tree()->Model().FindNode(UNASSIGNED_ID) >= 0, true);
    // Walks the model by hand because Item would report a failure for a missing name. Science goes
    // with Physics, since note 5 was the only note under it.
    for (int i = 0; i < Tree()->Model().ItemCount(); ++i)
        EXPECT_NE(Tree()->Model().Name(i), QString("Science"));
    // The current list was kept.
    EXPECT_EQ(Sorted(CurrentIds()), QList<int>({6, 7}));
}

TEST_F(SideBarTest, AddedAndRemovedNotesRefreshTheActivePage)
{
    AddNote("a new note without category");
    ASSERT_EQ(CurrentIds().size(), 1);
    const int added = CurrentIds().first();
    // One listed out of three: notes 6, 7 and the new one.
    EXPECT_EQ(Label("<UNASSIGNED>"), QString("<UNASSIGNED> (1/3)"));

    // Removed from the list only: still in the tree, no longer picked.
    m_app.MainFrame()->GetActiveView()->RemoveNoteFromList(added);
    EXPECT_EQ(Label("<UNASSIGNED>"), QString("<UNASSIGNED> (0/3)"));
}

TEST_F(SideBarTest, HideButtonShowsTheStripInstead)
{
    CMainFrame* frame = m_app.MainFrame();
    QTest::mouseClick(Sheet()->HideButton(), Qt::LeftButton);
    EXPECT_FALSE(Sheet()->isVisible());
    EXPECT_TRUE(frame->m_btnShowCtrlBar->isVisible());
    EXPECT_EQ(m_app.m_nShowCtrlBar, 0);

    // Shown again, it is rebuilt from the list it missed.
    frame->ApplyViewList(
        []
        {
            CIdList ids;
            ids.AddTail(5);
            return ids;
        }());
    QTest::mouseClick(frame->m_btnShowCtrlBar, Qt::LeftButton);
    EXPECT_TRUE(Sheet()->isVisible());
    // No count, because no note is filed at Science itself, and no " >>", because it is open.
    EXPECT_EQ(Label("Science"), QString("Science"));
    EXPECT_TRUE(Tree()->Model().IsMarked(Item("Science")));
    EXPECT_EQ(Label("Physics"), QString("Physics (1/1)"));
}

TEST_F(SideBarTest, TheTreeTakesTheFocusOnMouseOverOnlyWhileTheProgramIsInFront)
{
    CMainFrame* frame = m_app.MainFrame();
    QWidget other;
    other.show();
    other.activateWindow();
    // The program counts as in the background only once the other window is active, so the test
    // waits for it; activation is not immediate.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Tree()->OnMouseMove(OnLabel("History"));
    EXPECT_FALSE(Tree()->hasFocus());
    EXPECT_EQ(Tree()->HotItem(), Item("History"));

    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    Tree()->OnMouseMove(OnLabel("History"));
    EXPECT_TRUE(Tree()->hasFocus());
    Tree()->OnMouseMove(BelowTheItems());
    EXPECT_EQ(Tree()->HotItem(), -1);
}

// ---- The sheet on its own ----

namespace
{
// The application object is built after the data root, so it comes up on the test's own folder. No
// main window is started; the sheets get a null frame.
class SheetTest : public ::testing::Test
{
protected:
    TestSupport::ScopedDataRoot root;
    CNotesApp app;
};
} // namespace

TEST_F(SheetTest, OpensOnTheSavedPageWithItsTabImages)
{
    const struct
    {
        // Saved index, page that opens, tab images. The open page's image is its index plus 3:
        // page 2 gives {0, 1, 5}. An index outside the pages, such as 7 or -1, opens page 0.
        int saved;
        int page;
        QList<int> images;
    } cases[] = {
        {0, 0, {3, 1, 2}},
        {2, 2, {0, 1, 5}},
        {7, 0, {3, 1, 2}},
        {-1, 0, {3, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        app.m_nActIndCtrlBar = c.saved;
        CControlBarSheet sheet;
        sheet.AttachToFrame(nullptr);
        sheet.resize(290, 600);
        sheet.show();
        EXPECT_EQ(sheet.GetActiveIndex(), c.page);
        // The setting is corrected too: a saved 7 becomes 0.
        EXPECT_EQ(app.m_nActIndCtrlBar, c.page);
        EXPECT_EQ(QList<int>({sheet.TabImage(0), sheet.TabImage(1), sheet.TabImage(2)}), c.images);
        for (int i = 0; i < CControlBarSheet::PAGE_COUNT; ++i)
            EXPECT_EQ(sheet.GetPage(i)->isVisible(), i == c.page);
    }
}

TEST_F(SheetTest, SwitchingTabsMovesTheImagesAndTheSetting)
{
    CControlBarSheet sheet;
    sheet.AttachToFrame(nullptr);
    sheet.resize(290, 600);
    sheet.show();
    auto* tabs = sheet.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // TabItemRect is in the sheet's coordinates and the click in the tab bar's, so the bar's
    // position is subtracted.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, sheet.TabItemRect(1).center() - tabs->pos());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(app.m_nActIndCtrlBar, 1);
    // Tab 1 takes its open image, 1 + 3 = 4, and tab 0 goes back to its plain 0.
    EXPECT_EQ(QList<int>({sheet.TabImage(0), sheet.TabImage(1), sheet.TabImage(2)}), QList<int>({0, 4, 2}));
    EXPECT_TRUE(sheet.SourcesPage()->isVisible());
    EXPECT_FALSE(sheet.CategoriesPage()->isVisible());
}

TEST_F(SheetTest, LaysOutTheHideButtonTabsAndPage)
{
    CControlBarSheet sheet;
    sheet.AttachToFrame(nullptr);
    sheet.resize(290, 600);
    sheet.show();
    const QRect r = sheet.contentsRect();
    // 15 pixels stay free on the left and 14 on the right, so contents 290 wide leave a button of
    // 261.
    EXPECT_EQ(sheet.HideButton()->geometry(), QRect(r.left() + 15, r.top() + 7, r.width() - 29, 22));
    const QRect t = sheet.TabControlRect();
    EXPECT_EQ(t, QRect(QPoint(r.left() + 6, r.top() + 35), QPoint(r.right() - 6, r.bottom() - 5)));
    const QRect tab = sheet.TabItemRect(0);
    EXPECT_EQ(tab.size(), QPixmap(BitmapResourcePath(167)).size() + QSize(4, 4));
    EXPECT_EQ(sheet.CategoriesPage()->geometry(),
              QRect(QPoint(t.left() + 5, t.top() + tab.height() + 5), QPoint(t.right() - 5, t.bottom() - 5)));
    // The tree fills the page below its top two pixels.
    EXPECT_EQ(sheet.CategoriesPage()->Tree()->geometry(),
              QRect(0, 2, sheet.CategoriesPage()->width(), sheet.CategoriesPage()->height() - 2));
}

TEST_F(SheetTest, GroupingComboFollowsAndStoresTheSetting)
{
    const struct
    {
        int saved;
        // 99 matches no grouping and falls back to Authors.
        const char* shown;
    } cases[] = {{10, "Publications"}, {20, "Authors"}, {30, "Titles"}, {99, "Authors"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        app.m_nCtrlBarSortSrc = c.saved;
        CControlBarSheet sheet;
        EXPECT_EQ(sheet.SourcesPage()->GroupingCombo()->currentText(), QString(c.shown));
    }
    CControlBarSheet sheet;
    QComboBox* combo = sheet.SourcesPage()->GroupingCombo();
    EXPECT_EQ(combo->count(), 3);
    // The stored number is not the combo's position: index 1 is Publications, stored as 10. The
    // handler is called by hand after the index is set.
    combo->setCurrentIndex(1);
    sheet.SourcesPage()->OnCbnSelchangeShowSourcesBy();
    EXPECT_EQ(app.m_nCtrlBarSortSrc, 10);
}

// ---- The strip that stands in for the hidden bar ----

TEST(ShowCtrlBarButton, PlacesItsPiecesWithoutTurningAnyUpsideDown)
{
    using B = CShowCtrlBarButton;
    // Rectangles are x, y, width, height. The centre piece is 200 high and starts at (height -
    // 200) / 2, the bottom piece at height - 50. For 400 that gives 100 and 350, which leaves 50
    // above and below the centre for fillers; for 300 the gaps are 0. For 60 the centre starts at
    // -70 and overlaps both ends.
    const struct
    {
        int height;
        QList<B::Placed> pieces;
    } cases[] = {
        {400,
         {{B::PIECE_TOP, {0, 0, 20, 50}},
          {B::PIECE_FILLER, {0, 50, 20, 50}},
          {B::PIECE_CENTRE, {0, 100, 20, 200}},
          {B::PIECE_FILLER, {0, 300, 20, 50}},
          {B::PIECE_BOTTOM, {0, 350, 20, 50}}}},
        {300,
         {{B::PIECE_TOP, {0, 0, 20, 50}},
          {B::PIECE_CENTRE, {0, 50, 20, 200}},
          {B::PIECE_BOTTOM, {0, 250, 20, 50}}}},
        {250,
         {{B::PIECE_TOP, {0, 0, 20, 50}},
          {B::PIECE_CENTRE, {0, 25, 20, 200}},
          {B::PIECE_BOTTOM, {0, 200, 20, 50}}}},
        // (150 - 200) / 2 truncates toward zero.
        {150,
         {{B::PIECE_TOP, {0, 0, 20, 50}},
          {B::PIECE_CENTRE, {0, -25, 20, 200}},
          {B::PIECE_BOTTOM, {0, 100, 20, 50}}}},
        {60,
         {{B::PIECE_TOP, {0, 0, 20, 50}},
          {B::PIECE_CENTRE, {0, -70, 20, 200}},
          {B::PIECE_BOTTOM, {0, 10, 20, 50}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(B::PlacePieces(QRect(0, 0, 20, c.height)), c.pieces);
    }
}

TEST(ShowCtrlBarButton, LooksHotUnderThePointerAndPressedWhileDown)
{
    TestSupport::ScopedDataRoot root;
    QWidget window;
    window.resize(100, 400);
    CShowCtrlBarButton button(&window);
    button.setGeometry(0, 0, 20, 400);
    button.LoadBitmaps(true);
    window.show();
    EXPECT_EQ(button.CurrentLook(), CShowCtrlBarButton::LOOK_NORMAL);
    // The enter event is sent by hand, so the look does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.CurrentLook(), CShowCtrlBarButton::LOOK_HOT);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button.CurrentLook(), CShowCtrlBarButton::LOOK_PRESSED);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // No leave event was sent: the release itself ends the hot look, though the pointer is still
    // over the strip.
    EXPECT_EQ(button.CurrentLook(), CShowCtrlBarButton::LOOK_NORMAL);
    EXPECT_FALSE(button.IsHot());

    // The pieces are drawn over the whole strip: no pixel is left to the frame.
    const QImage drawn = button.grab().toImage();
    // The bitmap of the normal look. The top piece is drawn at the origin, so the same coordinates
    // name the same pixel in both pictures; (10, 25) is the middle of that 20 by 50 piece.
    QImage normal(BitmapResourcePath(182));
    ASSERT_FALSE(normal.isNull());
    EXPECT_EQ(drawn.pixelColor(10, 25), normal.pixelColor(10, 25));
}
