/*
 * Works the category editor with real pointer and key events, once to make and rename a category
 * and once to refile categories by dragging. The dialogs are modal, so each step is set up as a
 * waiting callback before the command, click or key that opens the next window. Helpers turn
 * category names into tree items and screen points, and xdotool-style commands act on those
 * points. Both tests then compare the app's lists with the note files, since a change has to reach
 * both.
 */
#include "common/TestSupport.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "panels/CategoryTreeCtrl.h"
#include "panels/EditCategoriesCtrl.h"
#include "panels/EditCategoriesDlg.h"
#include "platform/Profile.h"
#include "widgets/GetTextDlg.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/QtPrompts.h"
#include "x11/NoteFixtures.h"
#include "x11/OnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using OnScreen::ClickOnScreen;
using OnScreen::KeepScreenshot;
using OnScreen::When;
using OnScreen::Xdo;

// A window that is modal but not yet active does not count: keys sent through the X server go to
// whichever window has the focus, and would miss it.
template <class T> T* ActiveModal()
{
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    return window && window->isActiveWindow() ? window : nullptr;
}

bool MenuOpen()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

void ClickAt(QWidget* widget, const QPoint& point, int button)
{
    // The pointer is moved in screen coordinates, so the widget's point is converted first. Button
    // 1 is the left one and 3 the right one, which opens the menus.
    const QPoint global = widget->mapToGlobal(point);
    Xdo({"mousemove", QString::number(global.x()), QString::number(global.y()), "click",
         QString::number(button)});
}

QTreeWidgetItem* ItemNamed(CEditCategoriesCtrl* tree, const QString& name)
{
    // The whole label must match, at any depth of the tree. That suits a category without notes;
    // one whose label carries a count is found by CategoryItem instead.
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Presses the left button on from, moves onto to in steps and, with release,
// lets go there: real pointer events through the X server. Points are in the
// tree's viewport.
void DragOnScreen(CEditCategoriesCtrl* tree, const QPoint& from, const QPoint& to, bool release = true)
{
    const QPoint a = tree->viewport()->mapToGlobal(from);
    const QPoint b = tree->viewport()->mapToGlobal(to);
    Xdo({"mousemove", QString::number(a.x()), QString::number(a.y()), "mousedown", "1"});
    constexpr int kSteps = 6;
    // The moves are spread evenly, so the tree sees a drag and not one jump. Over 60 pixels each
    // step is 10, and the sixth lands exactly on the end point.
    for (int step = 1; step <= kSteps; ++step)
    {
        const QPoint at = a + (b - a) * step / kSteps;
        Xdo({"mousemove", QString::number(at.x()), QString::number(at.y())});
    }
    // Without release the button stays down on the X server, and the caller has to let it go.
    if (release)
        Xdo({"mouseup", "1"});
}

// The item of the category of this name (labels carry counts and " >>").
QTreeWidgetItem* CategoryItem(CEditCategoriesCtrl* tree, const QString& name)
{
    // The search runs over the forest's own names and only then asks the tree for the item. Ids
    // may have gaps, so an id without a node is skipped; of two equal names the lower id wins.
    const CCategoryTreeList forest = tree->GetForest();
    for (int id = 1; id <= forest.GetMaxId(); ++id)
        if (const CCategoryNode* node = forest.FindById(id); node && node->m_strName == name)
            return tree->FindItemById(id);
    return nullptr;
}

// Where its label is; its parents are opened first.
QPoint LabelOf(CEditCategoriesCtrl* tree, const QString& name)
{
    QTreeWidgetItem* item = CategoryItem(tree, name);
    EXPECT_NE(item, nullptr) << name.toStdString();
    // EXPECT records the failure but goes on, so a missing item has to be turned away before it is
    // used.
    if (!item)
        return {};
    // An item inside a closed parent has no place on screen. Parents are opened and the item is
    // scrolled into view before its rectangle is measured.
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree->scrollToItem(item);
    return tree->LabelRect(item).center();
}

bool IsUnder(CEditCategoriesCtrl* tree, const QString& name, const QString& parent)
{
    QTreeWidgetItem* item = CategoryItem(tree, name);
    // An empty parent name asks for level 1, where an item has no parent. A category that is not
    // in the tree gives false.
    return item && item->parent() == (parent.isEmpty() ? nullptr : CategoryItem(tree, parent));
}

// Picks a menu entry by the keyboard (Down, Return), types the answer into the
// text prompt it opens, and runs after once done() holds.
void MenuEntryThenText(int downs, const QString& text, std::function<bool()> done,
                       std::function<void()> after)
{
    // The waits are nested so that each is in place before the key that fulfils it. The callbacks
    // are captured by value because they run after this function has returned.
    When(MenuOpen,
         [downs, text, done, after]
         {
             When([] { return ActiveModal<CGetTextDlg>() != nullptr; },
                  [text, done, after]
                  {
                      // Selects the text already in the prompt, so that a rename replaces the old
                      // name.
                      Xdo({"key", "ctrl+a"});
                      Xdo({"type", "--delay", "15", text});
                      // Set up before Return, which closes the prompt and lets the tree change.
                      When(done, after);
                      Xdo({"key", "Return"});
                  });
             // One Down reaches the first entry, so downs counts from 1.
             for (int i = 0; i < downs; ++i)
                 Xdo({"key", "Down"});
             Xdo({"key", "Return"});
         });
}
} // namespace

TEST(CategoryEditorOnScreen, ACategoryMadeAndRenamedInTheEditorIsAssignedAndKept)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    // Both options are written before the app is made, so the whole session runs with them off.
    Profile::WriteProfileInt("Options", "szSaveWarning", 0);
    Profile::WriteProfileInt("Options", "EnableSpellCheck", 0);
    QtPrompts prompts;
    SetPrompts(&prompts);
    // Declared outside the block because the check after the restart needs it. The block itself
    // ends the first app, so the second one can know the note only from the files.
    int noteId = -1;
    {
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        app.MainFrame()->setGeometry(0, 0, 1100, 800);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));

        // The editor: a new level-1 category by the empty space's menu, then renamed by its own menu.
        When([] { return ActiveModal<CEditCategoriesDlg>() != nullptr; },
             []
             {
                 auto* dialog = ActiveModal<CEditCategoriesDlg>();
                 CEditCategoriesCtrl* tree = dialog->Tree();
                 // The waiting steps come first and the right click that opens the menu follows
                 // below, near the bottom of the tree where no item lies.
                 MenuEntryThenText(
                     1, "Speech", [tree] { return ItemNamed(tree, "Speech") != nullptr; },
                     [dialog, tree]
                     {
                         QTreeWidgetItem* speech = ItemNamed(tree, "Speech");
                         ASSERT_NE(speech, nullptr);
                         MenuEntryThenText(
                             1, "Rhetoric", [tree] { return ItemNamed(tree, "Rhetoric") != nullptr; },
                             [dialog, tree]
                             {
                                 EXPECT_NE(ItemNamed(tree, "Rhetoric"), nullptr);
                                 KeepScreenshot("category-editor.png");
                                 ClickOnScreen(dialog->SaveButton());
                             });
                         // A right click on the label, not on empty space, opens the menu of the
                         // category itself.
                         ClickAt(tree->viewport(), tree->LabelRect(speech).center(), 3);
                     });
                 ClickAt(tree->viewport(), QPoint(20, tree->viewport()->height() - 10), 3);
             });
        app.MainFrame()->OnCommand(ID_CATEGORIES_EDIT_TREES);
        // One tree, not two: the rename changed the new category instead of adding another.
        ASSERT_EQ(app.m_CategoryForest.GetCount(), 1);
        EXPECT_EQ(app.m_CategoryForest.GetAt(0)->m_strName, QString("Rhetoric"));

        // A new note filed under it in the note editor: level 1 chosen from the combo.
        CEditNoteDlg& editor = app.m_dlgEditNote;
        When([&editor] { return editor.isVisible() && editor.isActiveWindow(); },
             [&editor]
             {
                 CCategoryTreeCtrl* tree = editor.CategoryTree();
                 // Clicking the first item of the chain brings up the combo for level 1.
                 ClickAt(tree->viewport(), tree->LabelRect(tree->ChainItem(0)).center(), 1);
                 EXPECT_TRUE(tree->LevelCombo()->isVisible());
                 // Down takes the only category there is, and the item's label follows the choice
                 // at once.
                 Xdo({"key", "Down"});
                 EXPECT_EQ(tree->ChainItem(0)->text(0), QString("- Rhetoric"));
                 // The click moves the focus out of the combo, so the typed words go into the
                 // note.
                 ClickOnScreen(editor.NoteText());
                 Xdo({"type", "--delay", "15", "Speeches of Cicero"});
                 KeepScreenshot("category-in-note-editor.png");
                 ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_SAVE));
             });
        app.MainFrame()->OnCommand(ID_NOTES_ADD);
        ASSERT_EQ(app.m_CurrentNotes.GetCount(), 1);
        noteId = app.m_CurrentNotes.GetAt(0)->m_nId;
        app.ExitInstance();
    }

    // After a restart the note file and the rebuilt forest hold the name.
    CNotesApp again;
    ASSERT_TRUE(again.InitInstance({}));
    const CCategoryNode* tree = again.m_CategoryForest.FindTreeOfNote(noteId);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->m_strName, QString("Rhetoric"));
    // Loaded straight from the note files, independently of what the app holds in memory.
    CNoteList all;
    all.LoadAllNotes();
    ASSERT_NE(all.FindNote(noteId), nullptr);
    EXPECT_EQ(all.FindNote(noteId)->m_Categories.LevelName(0), QString("Rhetoric"));
    again.ExitInstance();
    // The prompts object is local, so the global pointer is dropped before it goes out of scope.
    SetPrompts(nullptr);
    Profile::Open()->clear();
}

TEST(CategoryEditorOnScreen, CategoriesDraggedWithTheMouseAreRefiledOnSave)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    Profile::WriteProfileInt("Options", "szSaveWarning", 0);
    Profile::WriteProfileInt("Options", "EnableSpellCheck", 0);
    // Travel: 1; History: 2; History/Rome: 3; Science/Physics: 4; without category: 5.
    const CIdList all =
        OnScreen::StoreNotesFiledAt({"Travel", "History", "History/Rome", "Science/Physics", ""});
    QtPrompts prompts;
    SetPrompts(&prompts);
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.MainFrame()->setGeometry(0, 0, 1100, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    app.MainFrame()->ApplyViewList(all);
    ASSERT_EQ(app.m_CurrentNotes.GetCount(), 5);

    // Set after the last drag, so it stays false if the editor never opened.
    bool dragged = false;
    When([] { return ActiveModal<CEditCategoriesDlg>() != nullptr; },
         [&dragged]
         {
             auto* dialog = ActiveModal<CEditCategoriesDlg>();
             CEditCategoriesCtrl* tree = dialog->Tree();

             // Travel onto History: the drag follows the pointer and drops on release.
             DragOnScreen(tree, LabelOf(tree, "Travel"), LabelOf(tree, "History"));
             // The drop arrives through the X server some time after the command, so the result is
             // waited for.
             EXPECT_TRUE(QTest::qWaitFor([tree] { return IsUnder(tree, "Travel", "History"); }));
             EXPECT_FALSE(tree->IsDragging());
             // A grab left behind would keep the mouse from the dialog's other controls.
             EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
             KeepScreenshot("category-editor-drag.png");

             // Esc ends a drag where it began, and only the drag.
             DragOnScreen(tree, LabelOf(tree, "Science"), LabelOf(tree, "History"), false);
             // Waiting for the drop target makes sure that the drag is under way when Esc is sent.
             EXPECT_TRUE(
                 QTest::qWaitFor([tree] { return tree->DropTarget() == CategoryItem(tree, "History"); }));
             Xdo({"key", "Escape"});
             EXPECT_TRUE(QTest::qWaitFor([tree] { return !tree->IsDragging(); }));
             // The button is still down on the server after Esc; it is released so that the next
             // drag can begin with a fresh press.
             Xdo({"mouseup", "1"});
             EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
             // Esc normally closes a Qt dialog, so the drag has to use up the key.
             EXPECT_TRUE(dialog->isVisible());
             EXPECT_TRUE(IsUnder(tree, "Science", QString()));

             // Rome onto empty space: the question takes a click of the mouse.
             OnScreen::WhenModal<QMessageBox>(
                 [](QMessageBox* box)
                 {
                     // This handler is in place before the drop below, which brings up the
                     // question.
                     EXPECT_EQ(box->windowTitle(), QString("Create New Level 1 Category?"));
                     ClickOnScreen(box->button(QMessageBox::Yes));
                 });
             DragOnScreen(tree, LabelOf(tree, "Rome"), QPoint(20, tree->viewport()->height() - 10));
             EXPECT_TRUE(QTest::qWaitFor([tree] { return IsUnder(tree, "Rome", QString()); }));
             dragged = true;
             // The dialog's own buttons still answer the mouse.
             ClickOnScreen(dialog->SaveButton());
         });
    app.MainFrame()->OnCommand(ID_CATEGORIES_EDIT_TREES);
    EXPECT_TRUE(dragged);

    // The current list and the note files hold the new places.
    const QList<QPair<int, QStringList>> expected = {
        {1, {"History", "Travel"}}, {2, {"History"}}, {3, {"Rome"}}, {4, {"Science", "Physics"}}, {5, {}}};
    CNoteList stored;
    stored.LoadAllNotes();
    // Note 1 moved with Travel under History and note 3 with Rome to level 1, while note 4 stays
    // where it was because its drag was cancelled. Each is looked up in memory and on disk.
    for (const auto& [id, path] : expected)
        for (const CNoteList* list : {&app.m_CurrentNotes, &stored})
        {
            const CNote* note = list->FindNote(id);
            ASSERT_NE(note, nullptr) << id;
            QStringList levels;
            // Only assigned levels are read, so note 5 gives an empty path.
            for (int level = 0; level < note->m_Categories.GetAssignedLevelCount(); ++level)
                levels << note->m_Categories.LevelName(level);
            EXPECT_EQ(levels, path) << id;
        }
    app.ExitInstance();
    SetPrompts(nullptr);
    Profile::Open()->clear();
}
