/*
 * Drives the category editor's tree with made-up mouse and key events and checks the forest,
 * labels, images and selection that result. The fixture shows a tree filled from one small forest.
 * Menus are answered by an override and prompts by a script, so an answer has to be queued before
 * the gesture that needs it. Helpers turn a category name into an item and then into a click
 * point. Where nothing may change, tests compare dumps of the forest; the last test runs the
 * dialog itself to see what reaches the application.
 */
#include "panels/EditCategoriesCtrl.h"
#include "panels/EditCategoriesDlg.h"

#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/categories/CategoryTestSupport.h"
#include "platform/Profile.h"
#include "widgets/Orv3StageButton.h"

#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Answers the tree's popup menus from a script and records what they offered.
class ScriptedTree : public CEditCategoriesCtrl
{
public:
    QList<int> menuAnswers;
    QStringList menusShown;

protected:
    // Runs in place of the real popup, so no menu blocks the test. Each menu becomes one string
    // with its entries joined by '|', and the return value is the chosen command id. With no
    // answer left it returns 0, as for a menu closed without a choice.
    int TrackPopupMenu(QMenu& menu, const QPoint&) override
    {
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menusShown << texts.join(u'|');
        return menuAnswers.isEmpty() ? 0 : menuAnswers.takeFirst();
    }
};

// The editor's starting forest: notes 1-5 under History (2 at History itself),
// note 6 at Science / Biology / Cells / Membranes, notes 7 and 8 without category.
CCategoryTreeList EditorForest()
{
    CCategoryTreeList forest;
    const QList<QPair<int, QStringList>> notes = {
        {1, {"History"}},           {2, {"History"}},
        {3, {"History", "Rome"}},   {4, {"History", "Rome"}},
        {5, {"History", "Greece"}}, {6, {"Science", "Biology", "Cells", "Membranes"}},
    };
    for (const auto& [id, path] : notes)
        forest.AddNote(Block(path), id);
    // Ids are given out before the unassigned node joins the forest, so that node keeps
    // UNASSIGNED_ID, the id the tests look it up by.
    forest.RenumberIds();
    CCategoryNode unassigned(UNASSIGNED_ID, UNASSIGNED_NAME);
    unassigned.m_NoteIds.AddTail(7);
    unassigned.m_NoteIds.AddTail(8);
    forest.AddTree(unassigned);
    return forest;
}

class EditCategories : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        m_tree.resize(320, 420);
        m_tree.Init(nullptr);
        m_tree.Fill(EditorForest(), RGB(25, 36, 147));
        m_tree.show();
        // Click points come from LabelRect and the viewport's height, so the window has to be on
        // screen and laid out before a test computes one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_tree));
    }
    void TearDown() override { Profile::Open()->clear(); }

    // Walks the ids of a fresh copy of the forest, so the answer follows the latest change. The
    // first match wins, so names need to be unique across levels. The unassigned name falls back
    // to UNASSIGNED_ID; another unknown name gives -1.
    int IdOf(const QString& name) const
    {
        const CCategoryTreeList forest = m_tree.GetForest();
        for (int id = 1; id <= forest.GetMaxId(); ++id)
            if (const CCategoryNode* node = forest.FindById(id); node && node->m_strName == name)
                return id;
        return name == UNASSIGNED_NAME ? UNASSIGNED_ID : -1;
    }
    // Goes by the forest's names and not by item texts, which also carry counts and the " >>"
    // mark. A deleted category gives null.
    QTreeWidgetItem* Item(const QString& name) const { return m_tree.FindItemById(IdOf(name)); }
    QString Label(const QString& name) const
    {
        QTreeWidgetItem* item = Item(name);
        return item ? item->text(0) : QString("(none)");
    }
    // Opens the item's ancestors and scrolls to it first, because an item under a closed parent
    // has no place on screen to click. The point is valid only until rows open, close or scroll
    // again.
    QPoint At(const QString& name)
    {
        QTreeWidgetItem* item = Item(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        for (QTreeWidgetItem* i = item ? item->parent() : nullptr; i; i = i->parent())
            i->setExpanded(true);
        m_tree.scrollToItem(item);
        return m_tree.LabelRect(item).center();
    }
    // Five pixels above the viewport's lower edge; the rows must leave that strip free for the
    // point to miss every item.
    QPoint EmptySpace() const { return QPoint(10, m_tree.viewport()->height() - 5); }
    // The menu and the prompts it leads to are answered inside this call, so results can be
    // checked on the next line.
    void RightClick(const QPoint& at)
    {
        QTest::mouseClick(m_tree.viewport(), Qt::RightButton, Qt::NoModifier, at);
    }
    void Select(const QString& name) { m_tree.setCurrentItem(Item(name)); }
    // Presses on one item, moves over the other place and lets go.
    void Drag(const QString& from, const QPoint& to)
    {
        // The caller computed "to" before this line runs, so the source's ancestors should already
        // be open if they lie above the target; otherwise its rows would shift away from that
        // point.
        const QPoint start = At(from);
        QTest::mousePress(m_tree.viewport(), Qt::LeftButton, Qt::NoModifier, start);
        // Built by hand so that the left button counts as held during the move. The point is (12,
        // 6) off the press, 18 pixels in Manhattan length, enough to turn the press into a drag.
        QMouseEvent step(QEvent::MouseMove, QPointF(start + QPoint(12, 6)),
                         m_tree.viewport()->mapToGlobal(QPointF(start)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m_tree.viewport(), &step);
        ASSERT_TRUE(m_tree.IsDragging());
        // The tree's mouse events arrive at its viewport: the drag holds the mouse there.
        EXPECT_EQ(QWidget::mouseGrabber(), m_tree.viewport());
        QMouseEvent over(QEvent::MouseMove, QPointF(to), m_tree.viewport()->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_tree.viewport(), &over);
        QTest::mouseRelease(m_tree.viewport(), Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_FALSE(m_tree.IsDragging());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    // The :: is needed: inside the class the plain name would find this member and not the free
    // function.
    QString Dump() const { return ::Dump(m_tree.GetForest()); }

    // Members are built in this order and destroyed in reverse, so the data root and the prompts
    // are in place for the tree's whole life.
    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    ScriptedTree m_tree;
};
} // namespace

TEST_F(EditCategories, ItemsShowTheForestWithCounts)
{
    ASSERT_EQ(m_tree.topLevelItemCount(), 3);
    EXPECT_EQ(m_tree.topLevelItem(0)->text(0), UNASSIGNED_NAME + " (2)");
    // " >>" marks a closed category with subcategories. Science shows no number because its only
    // note is filed three levels further down.
    EXPECT_EQ(m_tree.topLevelItem(1)->text(0), QString("History (2) >>"));
    EXPECT_EQ(m_tree.topLevelItem(2)->text(0), QString("Science >>"));
    // Children in alphabetical order; counts are the notes filed exactly there.
    QTreeWidgetItem* history = m_tree.topLevelItem(1);
    EXPECT_EQ(history->child(0)->text(0), QString("Greece (1)"));
    EXPECT_EQ(history->child(1)->text(0), QString("Rome (2)"));
    // The image follows the depth, one less than the level: Membranes at level 4 gives 3, Cells at
    // level 3 gives 2. Cells has no notes of its own, but that does not give it the empty image.
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(Item("Membranes")), 3);
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(Item("Cells")), 2);

    // A click opens a category and drops its " >>".
    QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, Qt::NoModifier, m_tree.LabelRect(history).center());
    EXPECT_TRUE(history->isExpanded());
    EXPECT_EQ(history->text(0), QString("History (2)"));

    // An empty unassigned item has no count and the empty image.
    CCategoryTreeList forest;
    forest.AddTree(CCategoryNode(UNASSIGNED_ID, UNASSIGNED_NAME));
    m_tree.Fill(forest, RGB(25, 36, 147));
    EXPECT_EQ(m_tree.topLevelItem(0)->text(0), UNASSIGNED_NAME);
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(m_tree.topLevelItem(0)), 4);
}

TEST_F(EditCategories, MenusDependOnWhatIsClicked)
{
    // Membranes lies at level 4, the deepest level, so its menu offers no subcategory.
    const struct
    {
        QString item; // empty: empty space
        QString menu;
    } cases[] = {
        {"History", "Rename Category|-|Create New Subcategory|Delete Category"},
        {"Membranes", "Rename Category|-|Delete Category"},
        {"", "Create New Level 1 Category"},
    };
    for (const auto& c : cases)
    {
        m_tree.menusShown.clear();
        // No menu answer is queued, so each menu returns 0 and the forest stays the same for the
        // next case.
        RightClick(c.item.isEmpty() ? EmptySpace() : At(c.item));
        EXPECT_EQ(m_tree.menusShown, QStringList{c.menu}) << c.item.toStdString();
    }
    m_tree.menusShown.clear();
    RightClick(At(UNASSIGNED_NAME));
    EXPECT_TRUE(m_tree.menusShown.isEmpty());
    EXPECT_EQ(m_tree.currentItem(), Item(UNASSIGNED_NAME));
}

TEST_F(EditCategories, CreateRenameAndRefusedNames)
{
    const QString before = Dump();
    // Existing level-1 names and the reserved name are refused.
    for (const QString& name : {QString("History"), UNASSIGNED_NAME})
    {
        // Answers are used in the order of the prompts: first the new name, then OK on the message
        // that refuses it.
        m_prompts.AnswerText(name);
        m_prompts.AnswerBox(IDOK);
        m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_NEW_LEVEL1};
        RightClick(EmptySpace());
        EXPECT_EQ(m_prompts.calls.last().text,
                  QString("There is already a category at this level with the same name."));
    }
    EXPECT_EQ(Dump(), before);

    m_prompts.AnswerText("Art");
    m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_NEW_LEVEL1};
    RightClick(EmptySpace());
    // Index 1, since the unassigned item stays first and Art sorts before History.
    EXPECT_EQ(m_tree.topLevelItem(1)->text(0), QString("Art"));
    EXPECT_EQ(m_tree.currentItem(), m_tree.topLevelItem(1));
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(m_tree.currentItem()), 4);

    // A subcategory under a level with notes of its own may take them.
    m_prompts.AnswerText("Sparta");
    m_prompts.AnswerBox(IDNO); // keep History's own notes where they are
    m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_NEW_SUB};
    RightClick(At("History"));
    // The last call is the question about moving notes; the one before it asked for the name.
    EXPECT_EQ(m_prompts.calls[m_prompts.calls.size() - 2].caption, QString("New Level 2 Category"));
    EXPECT_EQ(m_tree.currentItem(), Item("Sparta"));
    EXPECT_EQ(Label("History"), QString("History (2)"));
    // A sibling's name, or the reserved name, is refused under a parent.
    for (const QString& name : {QString("Rome"), UNASSIGNED_NAME})
    {
        m_prompts.AnswerText(name);
        m_prompts.AnswerBox(IDOK);
        m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_NEW_SUB};
        RightClick(At("History"));
    }
    EXPECT_EQ(Item("History")->childCount(), 3);

    // Rename: a sibling's name is refused, a new one resorts the siblings.
    m_prompts.AnswerText("Greece");
    m_prompts.AnswerBox(IDOK);
    m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_RENAME};
    RightClick(At("Rome"));
    EXPECT_EQ(Label("Rome"), QString("Rome (2)"));
    m_prompts.AnswerText("Athens");
    m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_RENAME};
    RightClick(At("Rome"));
    EXPECT_EQ(Item("History")->child(0)->text(0), QString("Athens (2)"));
    EXPECT_EQ(m_tree.currentItem(), Item("Athens"));
    EXPECT_EQ(IdOf("Rome"), -1);
}

TEST_F(EditCategories, DeletingMovesNotesOut)
{
    // No keeps the category.
    m_prompts.AnswerBox(IDNO);
    m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_DELETE};
    RightClick(At("History"));
    EXPECT_NE(Item("History"), nullptr);

    m_prompts.AnswerBox(IDYES);
    m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_DELETE};
    RightClick(At("History"));
    EXPECT_EQ(m_prompts.calls.last().text,
              QString("Do you wish to delete the Level 1 category \"History\", and all its subcategories?"));
    EXPECT_EQ(Item("History"), nullptr);
    // Notes 1-5 from History, Greece and Rome join 7 and 8: 5 + 2 = 7.
    EXPECT_EQ(Label(UNASSIGNED_NAME), UNASSIGNED_NAME + " (7)");
    EXPECT_EQ(m_tree.currentItem(), Item(UNASSIGNED_NAME));

    // A subcategory goes with its subtree; its parent is shown and selected.
    m_prompts.AnswerBox(IDYES);
    m_tree.menuAnswers = {CEditCategoriesCtrl::ID_EDITCAT_DELETE};
    RightClick(At("Cells"));
    EXPECT_EQ(Item("Membranes"), nullptr);
    EXPECT_EQ(m_tree.currentItem(), Item("Biology"));
}

TEST_F(EditCategories, DropsThatChangeNothing)
{
    const QString before = Dump();
    // Onto itself, its parent, its own subtree, and a level-1 category onto empty space.
    Drag("Rome", At("Rome"));
    Drag("Rome", At("History"));
    Drag("Biology", At("Membranes"));
    Drag("History", EmptySpace());
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(m_tree.currentItem(), Item("History"));
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(Item("History")), 0);

    // Refused by the forest: the message, then the category stays selected.
    m_prompts.AnswerBox(IDOK);
    // Membranes is at level 4 and can take no children, so the forest refuses the move and one OK
    // closes the message.
    Drag("Rome", At("Membranes"));
    EXPECT_EQ(m_prompts.calls.last().caption, QString("No Level 4 Subcategories"));
    // The question gets the mouse: the drag let it go before asking.
    m_prompts.AnswerBox(IDNO, [] { EXPECT_EQ(QWidget::mouseGrabber(), nullptr); });
    Drag("Greece", EmptySpace());
    EXPECT_EQ(m_prompts.calls.last().caption, QString("Create New Level 1 Category?"));
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(m_tree.currentItem(), Item("Greece"));
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(Item("Greece")), 1);
}

TEST_F(EditCategories, DropsMoveCategoriesAndNotes)
{
    // A subcategory onto empty space becomes a level-1 category.
    m_prompts.AnswerBox(IDYES);
    Drag("Greece", EmptySpace());
    EXPECT_EQ(Item("Greece")->parent(), nullptr);
    EXPECT_EQ(Label("Greece"), QString("Greece (1)"));
    EXPECT_EQ(m_tree.currentItem(), Item("Greece"));

    // Onto another category: moved with its notes, the old parent relabelled.
    Drag("Rome", At("Biology"));
    EXPECT_EQ(Item("Rome")->parent(), Item("Biology"));
    EXPECT_EQ(m_tree.currentItem(), Item("Rome"));
    EXPECT_EQ(Item("History")->childCount(), 0);

    // Onto "<UNASSIGNED>": its notes lose their category.
    m_prompts.AnswerBox(IDYES);
    Drag("Greece", At(UNASSIGNED_NAME));
    EXPECT_EQ(m_prompts.calls.last().caption, QString("Set Notes To Unassigned?"));
    EXPECT_EQ(Item("Greece"), nullptr);
    EXPECT_EQ(Label(UNASSIGNED_NAME), UNASSIGNED_NAME + " (3)");

    // "<UNASSIGNED>" onto a category: every unassigned note goes there.
    m_prompts.AnswerBox(IDYES);
    Drag(UNASSIGNED_NAME, At("History"));
    EXPECT_EQ(Label(UNASSIGNED_NAME), UNASSIGNED_NAME);
    // Its own notes 1 and 2 plus the three unassigned ones, 5, 7 and 8.
    EXPECT_EQ(Label("History"), QString("History (5)"));
    EXPECT_EQ(m_tree.currentItem(), Item("History"));
}

TEST_F(EditCategories, HoveringWhileDraggingOpensCategoriesAndClosesThemAgain)
{
    // Everything starts closed, so a category found open later was opened by the drag.
    m_tree.collapseAll();
    QTreeWidgetItem* history = Item("History");
    QTreeWidgetItem* science = Item("Science");
    const auto move = [this](const QPoint& to)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(to), m_tree.viewport()->mapToGlobal(QPointF(to)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_tree.viewport(), &event);
    };
    const QPoint start = m_tree.LabelRect(Item(UNASSIGNED_NAME)).center();
    QTest::mousePress(m_tree.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    move(start + QPoint(12, 6));
    ASSERT_TRUE(m_tree.IsDragging());
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(Item(UNASSIGNED_NAME)), CEditCategoriesCtrl::kDraggedImage);

    move(m_tree.LabelRect(history).center());
    EXPECT_TRUE(history->isExpanded());
    EXPECT_EQ(history->text(0), QString("History (2)"));
    EXPECT_EQ(m_tree.DropTarget(), history);
    // The rectangle is taken again here because History's open children have pushed Science down
    // two rows.
    move(m_tree.LabelRect(science).center());
    // Leaving for another category closes the one the drag itself had opened, and its " >>" comes
    // back.
    EXPECT_FALSE(history->isExpanded());
    EXPECT_EQ(history->text(0), QString("History (2) >>"));
    EXPECT_TRUE(science->isExpanded());
    EXPECT_EQ(m_tree.DropTarget(), science);
    // Over no item there is no drop target: letting go there puts the item back.
    move(EmptySpace());
    EXPECT_EQ(m_tree.DropTarget(), nullptr);
    QTest::mouseRelease(m_tree.viewport(), Qt::LeftButton, Qt::NoModifier, EmptySpace());
    EXPECT_FALSE(m_tree.IsDragging());
    // The unassigned item has notes, so its normal image is 0 and not the empty one.
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(Item(UNASSIGNED_NAME)), 0);
    EXPECT_EQ(Label(UNASSIGNED_NAME), UNASSIGNED_NAME + " (2)");
}

TEST_F(EditCategories, EscEndsADragWhereItBegan)
{
    const QString before = Dump();
    const QPoint start = At("Rome");
    QTest::mousePress(m_tree.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent over(QEvent::MouseMove, QPointF(At("Biology")),
                     m_tree.viewport()->mapToGlobal(QPointF(At("Biology"))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_tree.viewport(), &over);
    ASSERT_TRUE(m_tree.IsDragging());
    ASSERT_EQ(m_tree.DropTarget(), Item("Biology"));

    // Esc is the drag's own: the dialog would close on it otherwise.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Keys go to the tree itself, while the mouse events go to its viewport. An accepted key event
    // is not passed on to the parent.
    QApplication::sendEvent(&m_tree, &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_FALSE(m_tree.IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(m_tree.DropTarget(), nullptr);
    EXPECT_EQ(m_tree.currentItem(), Item("Rome"));
    EXPECT_EQ(CEditCategoriesCtrl::ImageOf(Item("Rome")), 1);

    // The release that follows changes nothing either.
    QTest::mouseRelease(m_tree.viewport(), Qt::LeftButton, Qt::NoModifier, At("Biology"));
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Item("Rome")->parent(), Item("History"));
}

TEST(EditCategoriesDlg, SaveHandsTheForestToTheApplicationCancelDropsIt)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    ScriptedPrompts prompts;
    CNotesApp app;
    app.m_CategoryForest.AddNote(Block({"History", "Rome"}), 3);
    app.m_UnassignedNoteIds.AddTail(7);

    // Cancel runs first because it must leave the application's forest whole for the save run.
    for (bool save : {false, true})
    {
        CEditCategoriesDlg dialog;
        // DoModal blocks until the dialog closes, so the user's steps are queued beforehand and
        // run once its event loop starts.
        QTimer::singleShot(0, &dialog,
                           [&dialog, &prompts, save]
                           {
                               // Enter does not close the dialog.
                               QTest::keyClick(&dialog, Qt::Key_Return);
                               EXPECT_TRUE(dialog.isVisible());
                               CEditCategoriesCtrl* tree = dialog.Tree();
                               EXPECT_EQ(tree->topLevelItem(0)->text(0), UNASSIGNED_NAME + " (1)");
                               // Confirms the deletion that DeleteCategory asks about; the
                               // selected item 1 is History, behind the unassigned item.
                               prompts.AnswerBox(IDYES);
                               tree->setCurrentItem(tree->topLevelItem(1));
                               tree->DeleteCategory();
                               if (save)
                                   dialog.SaveButton()->click();
                               else
                                   QTest::keyClick(&dialog, Qt::Key_Escape);
                           });
        const int result = dialog.DoModal();
        EXPECT_EQ(result, save ? int(IDOK) : int(IDCANCEL));
        EXPECT_EQ(app.m_CategoryForest.GetCount(), save ? 0 : 1);
        // Note 3 lost its category and joins note 7, so saving gives 2.
        EXPECT_EQ(app.m_UnassignedNoteIds.GetCount(), save ? 2 : 1);
        // The unassigned node belongs to the editor's forest only; the application keeps those
        // notes in its own list, with or without saving.
        EXPECT_EQ(app.m_CategoryForest.FindById(UNASSIGNED_ID), nullptr);
    }
    Profile::Open()->clear();
}
