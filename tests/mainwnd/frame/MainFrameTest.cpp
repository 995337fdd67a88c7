/*
 * Runs the main frame against a real application object and a scoped data root, and checks its
 * menus, shortcuts, status panes, placement, timers and note list. The frame and the application
 * share state: the frame reads its saved place from the application when it is built and writes
 * later changes back, and its panes show the application's counts. Timers and window changes
 * complete in the event loop, so tests wait for them or call the handlers directly. Tests of the
 * note list first write note files and index them, then pass wanted ids to the frame.
 */
#include "mainwnd/MainFrame.h"
#include "common/TestSupport.h"
#include "mainwnd/FrameStatusBar.h"
#include "common/StatusPanes.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "panels/ControlBarSheet.h"
#include "panels/ShowCtrlBarButton.h"

#include "platform/Prompts.h"
#include <QAction>
#include <QDropEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{
// Keeps the list's order, so a comparison with the result checks the order of the notes as well as
// which ones are there.
QList<int> Ids(const CNoteList& list)
{
    QList<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.append(list.GetAt(i)->m_nId);
    return ids;
}

// Keeps the given order and any repeated id; the case of an id wanted twice depends on that.
CIdList IdListOf(const QList<int>& ids)
{
    CIdList list;
    for (int id : ids)
        list.AddTail(CIdList::Id(id));
    return list;
}

// Runs the event loop until the condition holds, for at most five seconds. A timeout gives false
// and does not fail the test by itself, so the caller has to check the result.
template <typename F> bool WaitFor(F condition)
{
    return QTest::qWaitFor(condition, 5000);
}

// Lets the event loop block once, which is when the frame's idle update runs.
void RunIdle()
{
    QEventLoop loop;
    // A quit that was due at once could end the loop before it ever blocked. The 20 ms leave time
    // to work off the pending events and go idle.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

class MainFrameTest : public ::testing::Test
{
protected:
    // Starts without a sort, so a list keeps the order it is given until a test picks a sort id.
    void SetUp() override { app.m_nNoteSortID = -1; }

    // Notes 3 and 5 in one file, 7 in another; 3 was created before 5, 5 before 7.
    void WriteNotes()
    {
        const QString first = root.Path("Data Files/Notes/SRC0000000001.dat");
        const QString second = root.Path("Data Files/Notes/SRC0000000002.dat");
        CNoteList a;
        // Note 5 goes in before 3 although it was created later, so the order in the file differs
        // from the order of creation and a sort becomes visible.
        a.AddNote(MakeNote(5, OleDate(2006, 3, 2, 0, 0, 0)));
        a.AddNote(MakeNote(3, OleDate(2006, 3, 1, 0, 0, 0)));
        // A failed ASSERT leaves only this helper, which must return void for it. The calling test
        // runs on, then with nothing in the index.
        ASSERT_TRUE(a.WriteNoteFile(first));
        CNoteList b;
        b.AddNote(MakeNote(7, OleDate(2006, 3, 3, 0, 0, 0)));
        ASSERT_TRUE(b.WriteNoteFile(second));
        // The index is filled by hand with the ids each file holds. Id 99 is in neither entry,
        // which the case of an id no file holds relies on.
        app.m_NoteFileIndex.Add(CNoteFileEntry(first, IdListOf({5, 3})));
        app.m_NoteFileIndex.Add(CNoteFileEntry(second, IdListOf({7})));
    }

    static CNote MakeNote(int id, const OleDate& created)
    {
        CNote n;
        n.m_nId = id;
        n.m_dtCreated = n.m_dtModified = created;
        n.m_strPlainText = QStringLiteral("note %1").arg(id);
        return n;
    }

    // Shows the frame in a known place and lets its first layout happen.
    void ShowAt(CMainFrame& frame, const QRect& geometry)
    {
        frame.setGeometry(geometry);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    // Declared before app, so it is built first and destroyed last: the application object lives
    // entirely within the data root's lifetime.
    TestSupport::ScopedDataRoot root;
    CNotesApp app;
};
} // namespace

TEST_F(MainFrameTest, CarriesTheProgramsWindowName)
{
    CMainFrame frame;
    EXPECT_EQ(frame.objectName(), QString("OrvTallowin"));
    EXPECT_TRUE(frame.acceptDrops());
}

TEST_F(MainFrameTest, MenusHoldTheirItemsInOrder)
{
    CMainFrame frame;
    // The blanks around the titles are part of the expected text.
    const QStringList titles = {" &File ", " &Options", " Notes ", " Sources ", " Categories ", " &Help "};
    // "-" is a separator; the number is the command id.
    const QList<QList<QPair<QString, int>>> items = {
        {{"Save/Print Current Notes...", 32782},
         {"-", 0},
         {"Create Bibliography...", 32826},
         {"-", 0},
         {"Export Current Notes...", 32787},
         {"Backup All Notes...", 32828},
         {"-", 0},
         {"Import Notes...", 32830},
         {"-", 0},
         {"E&xit", 57665}},
        {{"Edit Options...", 32776}},
        {{"Add Note...", 32774},
         {"Delete Note", 32780},
         {"-", 0},
         {"Clear Current Notes", 32823},
         {"-", 0},
         {"Delete Current Notes", 32839}},
        {{"View Sources...", 32778}},
        {{"Edit Category Trees...", 32789}},
        {{"&About Tallowin...", 57664},
         {"Check for program updates....", 32840},
         {"-", 0},
         {"User's Manual (.pdf)...", 32855},
         {"View Online Tutorial Videos...", 32857}},
    };
    const QList<QAction*> bar = frame.menuBar()->actions();
    // The loop uses the bar's positions as indexes into titles and items, so a longer menu bar has
    // to stop the test here before it reads past their ends.
    ASSERT_EQ(bar.size(), titles.size());
    for (int m = 0; m < bar.size(); ++m)
    {
        EXPECT_EQ(bar[m]->text(), titles[m]);
        QList<QPair<QString, int>> got;
        // Text and command id are compared as pairs and in order, so an item that was moved,
        // renamed or renumbered fails. Separators are given id 0 to match the table.
        for (QAction* a : bar[m]->menu()->actions())
            got.append(a->isSeparator() ? qMakePair(QString("-"), 0)
                                        : qMakePair(a->text(), a->data().toInt()));
        EXPECT_EQ(got, items[m]) << titles[m].toStdString();
    }
}

TEST_F(MainFrameTest, MenuPromptsAndGreyedItems)
{
    CMainFrame frame;
    const struct
    {
        int id;
        const char* prompt;
    } prompts[] = {
        {32782, "Save/Print Current List"},
        {32826, "Save\\Print Current Sources"},
        {32787, "Export current notes list"},
        {32828, ""},
        {32776, "Set Program options"},
        {32780, "Permanently Delete Selected Note"},
        {32823, "Clear the current list of notes"},
        {32839, "Permanently delete current notes"},
        {32789, "View the tree of all note categories"},
        {32840, "Check for newer versions of Tallowin"},
    };
    for (const auto& p : prompts)
    {
        ASSERT_NE(frame.CommandAction(p.id), nullptr) << p.id;
        EXPECT_EQ(frame.CommandAction(p.id)->statusTip(), QString(p.prompt)) << p.id;
    }

    // A command is offered only when it does something; Delete Note starts greyed.
    for (QAction* menu : frame.menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
        {
            // The check goes one way only: an enabled item must have a handler, but a greyed item
            // may have one too.
            if (!a->isSeparator() && a->isEnabled())
            {
                EXPECT_TRUE(CMainFrame::HasHandler(a->data().toInt())) << a->text().toStdString();
            }
        }
    QAction* deleteNote = frame.CommandAction(32780);
    EXPECT_FALSE(deleteNote->isEnabled());
    EXPECT_TRUE(frame.CommandAction(32823)->isEnabled());
    EXPECT_TRUE(frame.CommandAction(57665)->isEnabled());
    frame.EnableDeleteNoteItem(true);
    EXPECT_TRUE(deleteNote->isEnabled());
    frame.EnableDeleteNoteItem(false);
    EXPECT_FALSE(deleteNote->isEnabled());
}

TEST_F(MainFrameTest, AcceleratorsCarryTheirCommands)
{
    CMainFrame frame;
    const struct
    {
        QKeySequence key;
        int id;
    } cases[] = {
        {QKeySequence("Ctrl+N"), 57600}, {QKeySequence("Ctrl+O"), 57601},
        {QKeySequence("Ctrl+S"), 57603}, {QKeySequence("Ctrl+P"), 57607},
        {QKeySequence("Ctrl+Z"), 57643}, {QKeySequence("Alt+Backspace"), 57643},
        {QKeySequence("Ctrl+X"), 57635}, {QKeySequence("Shift+Del"), 57635},
        {QKeySequence("Ctrl+C"), 57634}, {QKeySequence("Ctrl+Ins"), 57634},
        {QKeySequence("Ctrl+V"), 57637}, {QKeySequence("Shift+Ins"), 57637},
        {QKeySequence("F6"), 57680},     {QKeySequence("Shift+F6"), 57681},
    };
    for (const auto& c : cases)
    {
        // Collects the command of each action that carries the key. Comparing the whole list
        // demands exactly one: with two enabled actions on one shortcut, Qt reports it as
        // ambiguous and triggers neither.
        QList<int> ids;
        for (QAction* a : frame.actions())
            if (a->shortcuts().contains(c.key))
                ids.append(a->data().toInt());
        EXPECT_EQ(ids, QList<int>{c.id}) << c.key.toString().toStdString();
    }
}

TEST_F(MainFrameTest, StatusPanesShowTheCounts)
{
    CMainFrame frame;
    frame.show();
    // The notes go straight into the application's list, past the frame, so only the idle update
    // can bring the count into the panes.
    for (int id : {3, 5, 7})
        app.m_CurrentNotes.AddNote(MakeNote(id, OleDate(2006, 3, 1, 0, 0, 0)));
    app.m_nTotalNotes = 17;
    RunIdle();
    // The trailing blanks belong to the pane's text and are compared exactly, 30 here and 43 for
    // the total.
    const QString inList = "Notes In List:    3" + QString(30, ' ');
    const QString total = "Total Notes Saved:    17" + QString(43, ' ');
    EXPECT_EQ(frame.m_strNotesInListPane, inList);
    EXPECT_EQ(frame.m_wndStatusBar->PaneText(1), inList);
    EXPECT_EQ(frame.m_strTotalNotesPane, total);
    EXPECT_EQ(frame.m_wndStatusBar->PaneText(2), total);
    EXPECT_EQ(frame.m_wndStatusBar->IdleText(), QString("Ready"));

    // The panes follow the counts without being asked.
    app.m_CurrentNotes.RemoveNote(5);
    app.m_nTotalNotes = 16;
    RunIdle();
    EXPECT_EQ(frame.m_wndStatusBar->PaneText(1), "Notes In List:    2" + QString(30, ' '));
    EXPECT_EQ(frame.m_wndStatusBar->PaneText(2), "Total Notes Saved:    16" + QString(43, ' '));
}

TEST_F(MainFrameTest, StatusBarEndsWithTheLockPanes)
{
    CMainFrame frame;
    frame.show();
    app.m_nTotalNotes = 4;
    RunIdle();
    // No note was added to the current list, so its pane reads 0 while the total reads 4; the two
    // counts are independent.
    ExpectLockPanesLast(*frame.m_wndStatusBar, frame.m_wndStatusBar->LockIndicators(),
                        {"Ready", "Notes In List:    0" + QString(30, ' '),
                         "Total Notes Saved:    4" + QString(43, ' ')});
}

TEST_F(MainFrameTest, OpensInTheSavedPlaceWhenItLiesOnTheDisplay)
{
    const QSize display = QGuiApplication::primaryScreen()->geometry().size();
    // CRect holds edges and QRect a size, so this is 680 - 40 = 640 wide and 510 - 30 = 480 high.
    // The display must be larger than 680 by 510 for the rectangle to be used.
    app.m_rcFrame = CRect(40, 30, 680, 510);
    {
        // The place is taken while the frame is being built, so m_rcFrame has to be set beforehand
        // and the second case needs a new frame.
        CMainFrame frame;
        EXPECT_EQ(frame.geometry(), QRect(40, 30, 640, 480));
    }
    // The bottom-right corner must lie strictly inside.
    app.m_rcFrame = CRect(40, 30, display.width(), 510);
    {
        CMainFrame frame;
        EXPECT_NE(CRect::FromQRect(frame.geometry()), app.m_rcFrame);
    }
}

TEST_F(MainFrameTest, SavesItsPlaceAndRestoresItAfterARestart)
{
    CRect saved;
    {
        CMainFrame frame;
        ShowAt(frame, QRect(60, 50, 500, 400));
        frame.move(90, 75);
        // The window system may put the window somewhere other than 90, 75. The test therefore
        // waits only until it has left its old place, and takes the geometry it really got as the
        // expected value.
        EXPECT_TRUE(WaitFor([&] { return frame.geometry().topLeft() != QPoint(60, 50); }));
        saved = CRect::FromQRect(frame.geometry());
        EXPECT_EQ(app.m_rcFrame, saved);
        EXPECT_EQ(saved.Width(), 500);
        EXPECT_EQ(app.m_nMaximized, 0);

        frame.showMaximized();
        EXPECT_TRUE(WaitFor([&] { return app.m_nMaximized == 1; }));
        EXPECT_EQ(app.m_rcFrame, saved); // still the restored rectangle
        frame.showNormal();
        EXPECT_TRUE(WaitFor([&] { return app.m_nMaximized == 0; }));
        EXPECT_EQ(app.m_rcFrame, saved);
        app.SaveSettings();
    }
    // Both values are set to something other than what was saved, so the checks below pass only if
    // LoadSettings really brings them back.
    app.m_rcFrame = CRect();
    app.m_nMaximized = 1;
    app.LoadSettings();
    EXPECT_EQ(app.m_rcFrame, saved);
    EXPECT_EQ(app.m_nMaximized, 0);
    CMainFrame frame;
    EXPECT_EQ(CRect::FromQRect(frame.geometry()), saved);
}

TEST_F(MainFrameTest, MaximisingRebuildsTheCardsOncePerMaximise)
{
    CMainFrame frame;
    // A rectangle that the frame would not have by itself, so any write to it during the steps
    // shows up.
    app.m_rcFrame = CRect(1, 2, 3, 4);
    const struct
    {
        // The types are 0 for restored, 1 for minimised and 2 for maximised. The frame has to
        // remember more than the last type: the fourth step comes from minimised, yet must not
        // rebuild, because the window was maximised before that.
        int type;
        bool rebuilds;
        int maximized;
    } steps[] = {
        {2, true, 1},  // maximised
        {2, false, 1}, // resized while maximised
        {1, false, 0}, // minimised from maximised
        {2, false, 1}, // back to maximised: it was maximised before the minimise
        {0, false, 0}, // restored
        {2, true, 1},  // maximised again
    };
    for (const auto& s : steps)
    {
        // Running the tick by hand clears a timer left by the previous step, so a pending timer
        // after OnSize can only come from this step.
        frame.OnTimer(CMainFrame::TIMER_RECALC_CARDS);
        ASSERT_FALSE(frame.IsTimerPending(CMainFrame::TIMER_RECALC_CARDS));
        // The handler is called directly and the window itself never changes state, which keeps
        // the steps independent of the window system.
        frame.OnSize(s.type);
        EXPECT_EQ(frame.IsTimerPending(CMainFrame::TIMER_RECALC_CARDS), s.rebuilds) << s.type;
        EXPECT_EQ(app.m_nMaximized, s.maximized) << s.type;
        if (s.type == 1)
        {
            EXPECT_EQ(app.m_rcFrame, CRect(1, 2, 3, 4)); // minimising keeps the rectangle
        }
    }
    EXPECT_EQ(app.m_rcFrame, CRect::FromQRect(frame.geometry())); // set by the restore
}

TEST_F(MainFrameTest, StripAndSideBarTakeTurnsAtTheLeft)
{
    CMainFrame frame;
    ShowAt(frame, QRect(0, 0, 1000, 700));
    CNotesView* view = frame.GetActiveView();
    ASSERT_NE(view, nullptr);
    // The sizes come from the view's parent, because the menu bar and the status bar take their
    // share of the 1000 by 700 frame.
    const int areaWidth = view->parentWidget()->width();
    const int areaHeight = view->parentWidget()->height();

    // The side bar starts hidden: the strip stands in its place.
    EXPECT_TRUE(frame.m_btnShowCtrlBar->isVisible());
    EXPECT_FALSE(frame.m_wndCtrlBarSheet->isVisible());
    EXPECT_EQ(frame.m_btnShowCtrlBar->geometry(), QRect(0, 0, 20, areaHeight));
    EXPECT_EQ(view->geometry(), QRect(20, 0, areaWidth - 20, areaHeight));

    // Clicking the strip shows the side bar.
    QTest::mouseClick(frame.m_btnShowCtrlBar, Qt::LeftButton);
    // One click has to change the frame's own flag, the application's setting and the visibility
    // of both panes together.
    EXPECT_TRUE(frame.m_bCtrlBarShown);
    EXPECT_EQ(app.m_nShowCtrlBar, 1);
    EXPECT_TRUE(frame.m_wndCtrlBarSheet->isVisible());
    EXPECT_FALSE(frame.m_btnShowCtrlBar->isVisible());
    EXPECT_EQ(frame.m_wndCtrlBarSheet->geometry(), QRect(0, 0, 290, areaHeight));
    EXPECT_EQ(view->geometry(), QRect(290, 0, areaWidth - 290, areaHeight));

    frame.OnToggleControlBar();
    EXPECT_EQ(app.m_nShowCtrlBar, 0);
    EXPECT_EQ(view->geometry(), QRect(20, 0, areaWidth - 20, areaHeight));

    // A resize with the side bar shown keeps it 290 wide.
    frame.OnToggleControlBar();
    frame.resize(900, 700);
    // The frame goes from 1000 to 900 wide, so the area must lose 100. The new layout arrives
    // through the event loop, hence the wait before the view is measured.
    EXPECT_TRUE(WaitFor([&] { return view->parentWidget()->width() == areaWidth - 100; }));
    EXPECT_EQ(view->width(), areaWidth - 100 - 290);
    EXPECT_EQ(view->x(), 290);
}

TEST_F(MainFrameTest, TimersAreOneShot)
{
    CMainFrame frame;
    // The timer's tick runs Add Note, which opens the editor: close it unsaved.
    QTimer closer;
    // The moment at which the editor opens is not known, so this looks for it every 10 ms. A timer
    // still fires if the editor runs an event loop of its own, where code after the wait would not
    // be reached.
    QObject::connect(&closer, &QTimer::timeout,
                     [&]
                     {
                         if (app.m_dlgEditNote.isVisible())
                             app.m_dlgEditNote.done(IDCANCEL);
                     });
    closer.start(10);
    frame.StartAddNoteTimer();
    EXPECT_TRUE(frame.IsTimerPending(CMainFrame::TIMER_ADD_NOTE));
    // Nobody stops the timer here; it must cease to be pending through its own tick.
    EXPECT_TRUE(WaitFor([&] { return !frame.IsTimerPending(CMainFrame::TIMER_ADD_NOTE); }));
    closer.stop();

    frame.RefreshView(CMainFrame::SCROLL_NOTES_TOP, 0);
    EXPECT_TRUE(frame.IsTimerPending(CMainFrame::TIMER_RECALC_CARDS));
    EXPECT_TRUE(WaitFor([&] { return !frame.IsTimerPending(CMainFrame::TIMER_RECALC_CARDS); }));
}

TEST_F(MainFrameTest, RefreshViewRemembersTheGivenNote)
{
    CMainFrame frame;
    CNotesView* view = frame.GetActiveView();
    view->m_nSelectedId = 12;
    // No note 42 was added; the id is remembered all the same and replaces 12.
    frame.RefreshView(CMainFrame::REFRESH_SELECTED_INTO_VIEW, 42);
    EXPECT_EQ(view->m_nSelectedId, 42);
    // Neither 0 nor -1 names a note, so the remembered 42 has to survive both calls.
    frame.RefreshView(CMainFrame::SCROLL_NOTES_TOP, 0);
    frame.RefreshView(CMainFrame::SCROLL_NOTES_BOTTOM, -1);
    EXPECT_EQ(view->m_nSelectedId, 42);
}

TEST_F(MainFrameTest, ApplyViewListBuildsTheCurrentList)
{
    WriteNotes();
    const struct
    {
        const char* what;
        QList<int> before;
        int sortId;
        // For example, with 7 held, sort 805 and 5, 7, 3 wanted, 7 keeps its place, the arrivals 5
        // and 3 are sorted by creation into 3, 5, and they follow it: 7, 3, 5. With 705 the same
        // arrivals go in front: 3, 5, 7.
        QList<int> wanted, expected;
    } cases[] = {
        {"add to bottom sorts the new notes by creation", {}, 805, {5, 3}, {3, 5}},
        {"no sort keeps the wanted order", {}, -1, {5, 3}, {5, 3}},
        {"add to top puts the new notes first", {7}, 705, {7, 5, 3}, {3, 5, 7}},
        {"add to bottom puts them last", {7}, 805, {5, 7, 3}, {7, 3, 5}},
        {"a sort orders the whole list", {7}, 801, {3, 7}, {7, 3}},
        {"ids not wanted leave", {3, 5, 7}, -1, {7}, {7}},
        {"an id no file holds is left out", {}, -1, {5, 99, 3}, {5, 3}},
        {"an id wanted twice comes once", {}, -1, {5, 5, 3}, {5, 3}},
        {"nothing wanted empties the list", {3, 5}, 805, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMainFrame frame;
        // The application outlives the frame of each case, so the list and the sort have to be
        // reset here. With no sort, the starting list keeps the order given in before.
        app.m_CurrentNotes.Clear();
        app.m_nNoteSortID = -1;
        frame.ApplyViewList(IdListOf(c.before));
        // The starting notes have just arrived and would still count as new. Clearing their flags,
        // and then using up the pending timer, leaves only the effects of the second call to be
        // checked.
        app.m_CurrentNotes.ClearNewFlags();
        frame.OnTimer(CMainFrame::TIMER_RECALC_CARDS);

        app.m_nNoteSortID = c.sortId;
        frame.ApplyViewList(IdListOf(c.wanted));
        EXPECT_EQ(Ids(app.m_CurrentNotes), c.expected);
        EXPECT_TRUE(frame.IsTimerPending(CMainFrame::TIMER_RECALC_CARDS));
        // Only the notes that arrived are flagged new.
        for (int i = 0; i < app.m_CurrentNotes.GetCount(); ++i)
        {
            const CNote* note = app.m_CurrentNotes.GetAt(i);
            EXPECT_EQ(note->m_bNew, !c.before.contains(note->m_nId)) << note->m_nId;
        }
        // No idle update has run since the call, so ApplyViewList must have refreshed the pane
        // text itself.
        EXPECT_EQ(frame.m_strNotesInListPane,
                  QString("Notes In List:    %1").arg(c.expected.size()) + QString(30, ' '));
    }
}

TEST_F(MainFrameTest, ApplyingTheHeldIdsChangesNothing)
{
    WriteNotes();
    CMainFrame frame;
    frame.ApplyViewList(IdListOf({3, 5}));
    // The selection, the enabled menu item and the cleared timer are marks that a rebuild of the
    // list would disturb.
    app.m_CurrentNotes.FindNote(5)->m_bSelected = true;
    frame.EnableDeleteNoteItem(true);
    frame.OnTimer(CMainFrame::TIMER_RECALC_CARDS);

    // The same ids in another order count as the same list, so the notes stay as 3, 5 and are not
    // rearranged to 5, 3.
    frame.ApplyViewList(IdListOf({5, 3}));
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({3, 5}));
    EXPECT_TRUE(app.m_CurrentNotes.FindNote(5)->m_bSelected);
    // Still set from the first call, since nothing in between cleared it.
    EXPECT_TRUE(app.m_CurrentNotes.FindNote(5)->m_bNew);
    EXPECT_TRUE(frame.CommandAction(32780)->isEnabled());
    EXPECT_FALSE(frame.IsTimerPending(CMainFrame::TIMER_RECALC_CARDS)); // not even a redraw
}

TEST_F(MainFrameTest, ChangingTheListClearsSelectionAndGreysDeleteNote)
{
    WriteNotes();
    CMainFrame frame;
    frame.ApplyViewList(IdListOf({3, 5, 7}));
    app.m_CurrentNotes.FindNote(3)->m_bSelected = true;
    app.m_CurrentNotes.FindNote(7)->m_strHighlightRtf = "{\\rtf1 hit}";
    frame.EnableDeleteNoteItem(true);

    // Leaving out 5 is enough to count as a change. Notes 3 and 7 stay in the list, but lose their
    // selection, new flag and highlighted text.
    frame.ApplyViewList(IdListOf({3, 7}));
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({3, 7}));
    EXPECT_FALSE(app.m_CurrentNotes.FindNote(3)->m_bSelected);
    EXPECT_FALSE(app.m_CurrentNotes.FindNote(3)->m_bNew);
    EXPECT_TRUE(app.m_CurrentNotes.FindNote(7)->m_strHighlightRtf.isEmpty());
    EXPECT_FALSE(frame.CommandAction(32780)->isEnabled());
}

TEST_F(MainFrameTest, ClearCurrentNotesEmptiesTheListAndForgetsTheTemplate)
{
    WriteNotes();
    CMainFrame frame;
    frame.ApplyViewList(IdListOf({3, 5}));
    // A copy, so emptying the list would not clear it; the command has to reset it separately.
    frame.m_noteLastAdded = *app.m_CurrentNotes.FindNote(5);
    frame.EnableDeleteNoteItem(true);

    frame.CommandAction(32823)->trigger();
    EXPECT_EQ(app.m_CurrentNotes.GetCount(), 0);
    // The id -1 shows that the remembered note was replaced by one without an id of its own.
    EXPECT_EQ(frame.m_noteLastAdded.m_nId, -1);
    EXPECT_FALSE(frame.CommandAction(32780)->isEnabled());
    EXPECT_EQ(frame.m_strNotesInListPane, "Notes In List:    0" + QString(30, ' '));
}

TEST_F(MainFrameTest, CloseRequestFromAnotherProgramClosesTheWindow)
{
    CMainFrame frame;
    frame.show();
    // The match is case-sensitive, and a different request is refused as well. The false result
    // goes with a window that stays open.
    EXPECT_FALSE(frame.OnCopyData("orvclosetallowin"));
    EXPECT_FALSE(frame.OnCopyData("ORVAGENTCLOSE"));
    EXPECT_TRUE(frame.isVisible());
    // The word is found anywhere in the text, and the window is already hidden when the call
    // returns.
    EXPECT_TRUE(frame.OnCopyData("please ORVCLOSETALLOWIN now"));
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameTest, DroppedFilesGoToTheApplicationAfterTheDrop)
{
    CMainFrame frame;
    frame.show();
    QSignalSpy spy(&frame, &CMainFrame::fileDropped);
    QMimeData data;
    // The web address in the middle is not a local file and must be skipped without stopping the
    // file after it.
    data.setUrls({QUrl::fromLocalFile("/tmp/Backup 1.wqe"), QUrl("https://example.org/x.wqe"),
                  QUrl::fromLocalFile("/tmp/second.wqe")});
    // A drop is normally preceded by an accepted enter event, so the test sends both in that
    // order.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the frame has handled the event, so a signal count of 0 right
    // after it proves that the files are announced later.
    QCoreApplication::sendEvent(&frame, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(spy.count(), 0); // not inside the drop
    EXPECT_TRUE(WaitFor([&] { return spy.count() == 2; }));
    // The wait above only records a failure and lets the test run on; this check stops it before
    // spy[1] is read from a shorter list.
    ASSERT_EQ(spy.count(), 2);
    // The files are announced one by one, in the order in which they were dropped.
    EXPECT_EQ(spy[0][0].toString(), QString("/tmp/Backup 1.wqe"));
    EXPECT_EQ(spy[1][0].toString(), QString("/tmp/second.wqe"));
}
