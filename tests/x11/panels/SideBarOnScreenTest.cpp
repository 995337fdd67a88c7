// The side bar on a real X server: clicks on the category tree's icons, sent
// through the X server, make the notes of the categories the cards of the
// main window. With TW_SCREENSHOT_DIR set, each step is saved as a picture.
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteList.h"
#include "panels/CategoryTreeCtrlSel.h"
#include "panels/ControlBarSheet.h"
#include "panels/CtrlCategoriesPg.h"
#include "panels/ShowCtrlBarButton.h"
#include "platform/Profile.h"
#include "widgets/Orv3StageButton.h"
#include "x11/NoteFixtures.h"
#include "x11/OnScreen.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
QList<int> SortedIds(const CNoteList& list)
{
    QList<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.append(list.GetAt(i)->m_nId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

class SideBarOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        // History: 1, 2; Science/Physics: 3; without category: 4.
        OnScreen::StoreNotesFiledAt({"History", "History", "Science/Physics", ""});
        ASSERT_TRUE(app.InitInstance({}));
        started = true;
    }

    void TearDown() override
    {
        QTest::qWait(100);
        if (started)
            app.ExitInstance();
        Profile::Open()->clear();
    }

    // Clicks the icon of the tree's item with this name through the X server.
    void ClickIcon(CCategoryTreeCtrlSel* tree, const QString& name)
    {
        const CCategorySelectionModel& model = tree->Model();
        for (int i = 0; i < model.ItemCount(); ++i)
            if (model.Name(i) == name)
            {
                const QPoint at = tree->viewport()->mapToGlobal(tree->IconRect(i).center());
                OnScreen::Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
                QApplication::processEvents();
                return;
            }
        FAIL() << "no item " << name.toStdString();
    }

    // The main window on the screen, active; its category tree.
    CCategoryTreeCtrlSel* ShowFrame()
    {
        CMainFrame& frame = *app.MainFrame();
        frame.setGeometry(40, 40, 1000, 720);
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame))
            return nullptr;
        frame.activateWindow();
        QTest::qWait(200);
        return frame.m_wndCtrlBarSheet->CategoriesPage()->Tree();
    }

    // Where the label of the tree's item with this name is, in the viewport.
    QPoint LabelOf(CCategoryTreeCtrlSel* tree, const QString& name)
    {
        const CCategorySelectionModel& model = tree->Model();
        for (int i = 0; i < model.ItemCount(); ++i)
            if (model.Name(i) == name)
                return tree->LabelRect(i).center();
        ADD_FAILURE() << "no item " << name.toStdString();
        return {};
    }

    // Every note file with what it holds.
    QMap<QString, QByteArray> NoteFiles() const
    {
        QMap<QString, QByteArray> files;
        const QDir folder(root.Path("Data Files/Notes"));
        for (const QString& name : folder.entryList(QDir::Files))
            files.insert(name, TestSupport::ReadAll(folder.filePath(name)));
        return files;
    }

    TestSupport::ScopedDataRoot root;
    CNotesApp app;
    bool started = false;
};

TEST_F(SideBarOnScreenTest, ClickingCategoriesShowsTheCardsOfTheirNotes)
{
    CMainFrame& frame = *app.MainFrame();
    CCategoryTreeCtrlSel* tree = ShowFrame();
    ASSERT_TRUE(tree && tree->isVisible());
    CNotesView* view = frame.GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(app.m_CurrentNotes.GetCount(), 0);
    OnScreen::KeepScreenshot("sidebar-1-start.png");

    ClickIcon(tree, "History");
    EXPECT_EQ(SortedIds(app.m_CurrentNotes), QList<int>({1, 2}));
    OnScreen::KeepScreenshot("sidebar-2-history.png");

    // The notes without category are reached through their own item.
    ClickIcon(tree, "<UNASSIGNED>");
    EXPECT_EQ(SortedIds(app.m_CurrentNotes), QList<int>({1, 2, 4}));

    // Every note in the list has its card in the view.
    QApplication::processEvents();
    for (int i = 0; i < app.m_CurrentNotes.GetCount(); ++i)
    {
        const CRect& card = app.m_CurrentNotes.GetAt(i)->m_rcCard;
        EXPECT_GT(card.Width(), 0) << app.m_CurrentNotes.GetAt(i)->m_nId;
        EXPECT_TRUE(view->rect().intersects(card.ToQRect())) << app.m_CurrentNotes.GetAt(i)->m_nId;
    }
    OnScreen::KeepScreenshot("sidebar-3-unassigned.png");

    // A second click on History drops its notes again.
    ClickIcon(tree, "History");
    EXPECT_EQ(SortedIds(app.m_CurrentNotes), QList<int>({4}));

    // The sources tab, then back to the categories, whose tree still shows the list.
    CControlBarSheet* sheet = frame.m_wndCtrlBarSheet;
    for (const int tab : {1, 0})
    {
        const QPoint at = sheet->mapToGlobal(sheet->TabItemRect(tab).center());
        OnScreen::Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        EXPECT_EQ(sheet->GetActiveIndex(), tab);
        EXPECT_EQ(app.m_nActIndCtrlBar, tab);
        if (tab == 1)
            OnScreen::KeepScreenshot("sidebar-4-sources.png");
    }
    EXPECT_EQ(tree->Model().Label(tree->Model().FindNode(UNASSIGNED_ID)), QString("<UNASSIGNED> (1/1)"));

    // The hide button gives the place to the strip, and the strip brings the bar back.
    OnScreen::ClickOnScreen(frame.m_wndCtrlBarSheet->HideButton());
    ASSERT_FALSE(frame.m_wndCtrlBarSheet->isVisible());
    ASSERT_TRUE(frame.m_btnShowCtrlBar->isVisible());
    OnScreen::KeepScreenshot("sidebar-5-strip.png");
    OnScreen::ClickOnScreen(frame.m_btnShowCtrlBar);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(SortedIds(app.m_CurrentNotes), QList<int>({4}));
}

// Counts the presses of Return that reach an open menu, before anything
// else sees them.
class MenuReturnCounter : public QObject
{
public:
    MenuReturnCounter() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return &&
            qobject_cast<QMenu*>(watched))
            ++count;
        return false;
    }
};

// A key held down in the X server, as a tool leaves it when the window it
// sent the press to is gone before the release: the server repeats it.
class HeldKey
{
public:
    explicit HeldKey(const QString& key) : m_key(key) { OnScreen::Xdo({"keydown", key}); }
    ~HeldKey() { QProcess::execute("xdotool", {"keyup", m_key}); }

private:
    QString m_key;
};

bool MenuOpen()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}
} // namespace

TEST_F(SideBarOnScreenTest, AHeldKeyChoosesNoEntryOfAContextMenu)
{
    CCategoryTreeCtrlSel* tree = ShowFrame();
    ASSERT_TRUE(tree && tree->isVisible());
    ASSERT_EQ(app.m_CurrentNotes.GetCount(), 0);
    const QMap<QString, QByteArray> files = NoteFiles();
    MenuReturnCounter returns;

    // The first menus of the session, on an item ("Get Notes Only At This Level"
    // first) and on empty space ("Select All" first), each opened with Return
    // held down (another key stops the server repeating it).
    const struct
    {
        const char* where;
        QPoint at;
    } cases[] = {{"item", LabelOf(tree, "History")},
                 {"empty space", QPoint(30, tree->viewport()->height() - 20)}};
    for (const auto& menuCase : cases)
    {
        SCOPED_TRACE(menuCase.where);
        const HeldKey held("Return");
        returns.count = 0;
        bool waited = false;
        // The held key streams into the open menu; the menu still waits.
        OnScreen::When(
            [&returns] { return MenuOpen() && returns.count >= 3; },
            [&]
            {
                waited = true;
                EXPECT_EQ(app.m_CurrentNotes.GetCount(), 0);
                OnScreen::KeepScreenshot(
                    QStringLiteral("sidebar-held-key-%1.png").arg(QString(menuCase.where).replace(' ', '-')));
                OnScreen::Xdo({"key", "Escape"});
            });
        const QPoint at = tree->viewport()->mapToGlobal(menuCase.at);
        OnScreen::Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"});
        EXPECT_TRUE(QTest::qWaitFor([] { return !MenuOpen(); }));
        EXPECT_TRUE(waited);
        // Closed without a choice: nothing ran.
        EXPECT_EQ(app.m_CurrentNotes.GetCount(), 0);
        EXPECT_EQ(tree->Model().Label(tree->Model().FindNode(UNASSIGNED_ID)), QString("<UNASSIGNED> (0/1)"));
    }
    EXPECT_EQ(NoteFiles(), files);

    // A key pressed while the menu is open still chooses.
    OnScreen::When(MenuOpen,
                   []
                   {
                       OnScreen::Xdo({"key", "Down"});
                       OnScreen::Xdo({"key", "Return"});
                   });
    const QPoint at = tree->viewport()->mapToGlobal(LabelOf(tree, "History"));
    OnScreen::Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"});
    EXPECT_TRUE(QTest::qWaitFor([this] { return SortedIds(app.m_CurrentNotes) == QList<int>({1, 2}); }));
}
