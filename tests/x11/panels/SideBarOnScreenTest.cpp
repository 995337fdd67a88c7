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
#include "x11/OnScreen.h"

#include <QApplication>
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
        const QStringList paths = {"History", "History", "Science/Physics", ""};
        for (int i = 0; i < paths.size(); ++i)
        {
            CNote note;
            note.m_nId = i + 1;
            note.m_strRtf = QStringLiteral("{\\rtf1\\ansi\\pard Note %1.\\par}").arg(i + 1);
            note.m_strPlainText = QStringLiteral("Note %1.").arg(i + 1);
            note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, 1 + i, 9, 0, 0);
            note.m_Categories.Reset(true);
            const QStringList levels = paths[i].split('/', Qt::SkipEmptyParts);
            for (int level = 0; level < levels.size(); ++level)
                note.m_Categories.SetLevel(
                    CCategoryLevel(level, levels[level], level > 0 ? levels[level - 1] : QString()));
            CNoteList file;
            file.AddNote(note);
            ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
        }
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

    TestSupport::ScopedDataRoot root;
    CNotesApp app;
    bool started = false;
};

TEST_F(SideBarOnScreenTest, ClickingCategoriesShowsTheCardsOfTheirNotes)
{
    CMainFrame& frame = *app.MainFrame();
    frame.setGeometry(40, 40, 1000, 720);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    QTest::qWait(200);
    CCategoryTreeCtrlSel* tree = frame.m_wndCtrlBarSheet->CategoriesPage()->Tree();
    ASSERT_TRUE(tree->isVisible());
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
} // namespace
