/*
 * Drives CCategoryTreeCtrl, which shows a note's four category levels as a chain of items and
 * edits one level at a time in a combo box. The tests load a record with Fill, act through real
 * mouse and key events, then read the labels or what StoreLevels writes back. The names offered
 * come from the category forest of the CNotesApp object, so the fixture fills that before it calls
 * Init. The widget must be on screen before a click, because click positions come from its layout.
 * Positions and levels count from 0.
 */
#include "panels/CategoryTreeCtrl.h"

#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/CategoryTreeList.h"
#include "notesdb/categories/CategoryTestSupport.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class CategoryTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings are cleared before the application object exists and again after it is gone, so
        // no test sees values left by another.
        Profile::Open()->clear();
        m_app = std::make_unique<CNotesApp>();
        int id = 1;
        // The lower-case "art" shows whether sorting ignores case, and Science has two children so
        // that level 1 has a real choice.
        for (const QStringList& path : {QStringList{"Science", "Biology"}, QStringList{"Science", "Physics"},
                                        QStringList{"art", "Sculpture"}, QStringList{"Zoology"}})
            m_app->m_CategoryForest.AddNote(Block(path), id++);
        m_tree.resize(300, 150);
        m_tree.Init(nullptr);
        m_tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_tree));
    }
    void TearDown() override
    {
        // The tree is a member and outlives the application object, so it is taken off the screen
        // before that object goes.
        m_tree.hide();
        m_app.reset();
        Profile::Open()->clear();
    }

    QStringList Labels() const
    {
        QStringList labels;
        for (int i = 0; i < 4; ++i)
            labels << m_tree.ChainItem(i)->text(0);
        return labels;
    }
    QStringList ComboItems() const
    {
        QStringList items;
        for (int i = 0; i < m_tree.LevelCombo()->count(); ++i)
            items << m_tree.LevelCombo()->itemText(i);
        return items;
    }
    // The event goes to the viewport, since that is the widget of a Qt item view that receives
    // mouse input, and LabelRect is used in its coordinates.
    void Click(int position, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = m_tree.LabelRect(m_tree.ChainItem(position)).center();
        QTest::mouseClick(m_tree.viewport(), button, Qt::NoModifier, at);
    }
    void Choose(const QString& name)
    {
        QComboBox* combo = m_tree.LevelCombo();
        const int index = combo->findText(name);
        // In a helper, a fatal check leaves only the helper. The test goes on and its own
        // comparisons still run.
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit combo->activated(index);
    }
    CNoteCategories Stored() const
    {
        CNoteCategories out;
        m_tree.StoreLevels(out);
        return out;
    }

    TestSupport::ScopedDataRoot m_root;
    std::unique_ptr<CNotesApp> m_app;
    CCategoryTreeCtrl m_tree;
};
} // namespace

TEST_F(CategoryTree, ShowsAndStoresAnyRecordLayout)
{
    CNoteCategories none; // a note stored without category records
    CNoteCategories skipping;
    // Level 1 has no record here, although level 2 names Biology as its parent. The gap has to
    // show as unassigned, and the parent stored for Cells follows the chain, so it becomes
    // UNASSIGNED_NAME rather than Biology.
    skipping.m_Levels = {CCategoryLevel(0, "Science", ""), CCategoryLevel(2, "Cells", "Biology")};
    CNoteCategories spaced = Block({"Science", " Biology "});
    const struct
    {
        CNoteCategories block;
        QStringList names;
    } cases[] = {
        {CNoteCategories(), {}},
        {none, {}},
        {Block({}), {}},
        {Block({"Science", "Biology"}), {"Science", "Biology"}},
        {Block({"A", "B", "C", "D"}), {"A", "B", "C", "D"}},
        {skipping, {"Science", UNASSIGNED_NAME, "Cells"}},
        {spaced, {"Science", "Biology"}},
    };
    for (const auto& c : cases)
    {
        m_tree.Fill(c.block);
        CNoteCategories out = Stored();
        // StoreLevels writes a record for each of the four levels, even for a note that had none.
        ASSERT_EQ(out.GetLevelCount(), 4);
        // Level 0 has no level above it, and UNASSIGNED_NAME is stored as its parent. Further
        // down, the parent is the name just checked.
        QString parent = UNASSIGNED_NAME;
        for (int level = 0; level < 4; ++level)
        {
            const QString name = c.names.value(level, UNASSIGNED_NAME);
            const CCategoryLevel* record = out.FindLevel(level);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->m_strName, name) << level;
            EXPECT_EQ(record->m_strParentName, parent) << level;
            parent = name;
        }
        const QString shownName = c.block.LevelName(1).isEmpty() ? UNASSIGNED_NAME : c.block.LevelName(1);
        EXPECT_EQ(Labels().value(1), "- " + shownName);
    }
}

TEST_F(CategoryTree, OnlyLevelsBelowAnAssignedLevelOpenTheCombo)
{
    m_tree.Fill(CNoteCategories());
    EXPECT_EQ(Labels(), QStringList(4, "- " + UNASSIGNED_NAME));
    // With level 0 unassigned, the levels below it have no parent to choose under, so a click on
    // them opens nothing.
    for (int position : {1, 2, 3})
    {
        Click(position);
        EXPECT_FALSE(m_tree.LevelCombo()->isVisible()) << position;
        EXPECT_EQ(m_tree.EditedLevel(), -1);
    }
    Click(0);
    ASSERT_TRUE(m_tree.LevelCombo()->isVisible());
    EXPECT_EQ(m_tree.EditedLevel(), 0);
    // Sorted ignoring case, "<UNASSIGNED>" first.
    EXPECT_EQ(ComboItems(), QStringList({UNASSIGNED_NAME, "art", "Science", "Zoology"}));

    // Right and double clicks do nothing; a click elsewhere closes the combo.
    Click(0, Qt::RightButton);
    EXPECT_TRUE(m_tree.LevelCombo()->isVisible());
    QTest::mouseDClick(m_tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                       m_tree.LabelRect(m_tree.ChainItem(3)).center());
    EXPECT_EQ(Labels(), QStringList(4, "- " + UNASSIGNED_NAME));
    Click(2);
    EXPECT_FALSE(m_tree.LevelCombo()->isVisible());
}

TEST_F(CategoryTree, ChoosingANameResetsTheDeeperLevelsOnlyWhenItChanges)
{
    // Cells is not in the forest. It must survive as long as the levels above it keep their names.
    m_tree.Fill(Block({"Science", "Biology", "Cells"}));
    Click(1);
    ASSERT_TRUE(m_tree.LevelCombo()->isVisible());
    // Level 2 offers the names under the chosen level-1 category only.
    EXPECT_EQ(ComboItems(), QStringList({UNASSIGNED_NAME, "Biology", "Physics"}));
    EXPECT_EQ(m_tree.LevelCombo()->currentText(), QString("Biology"));
    // Biology is already current, so nothing but the activated signal reaches the tree. Choosing
    // the same name must not count as a change.
    Choose("Biology");
    EXPECT_EQ(Labels(), QStringList({"- Science", "- Biology", "- Cells", "- " + UNASSIGNED_NAME}));
    // The combo still serves level 1 after the first choice, so no new click is needed.
    Choose("Physics");
    EXPECT_EQ(Labels(),
              QStringList({"- Science", "- Physics", "- " + UNASSIGNED_NAME, "- " + UNASSIGNED_NAME}));

    Click(0);
    Choose("Zoology");
    EXPECT_EQ(Stored().LevelName(0), QString("Zoology"));
    EXPECT_EQ(Stored().LevelName(1), UNASSIGNED_NAME);
}

TEST_F(CategoryTree, TypingRenamesTheLevelAtEveryKeystroke)
{
    m_tree.Fill(Block({"Science", "Biology"}));
    Click(0);
    QLineEdit* edit = m_tree.LevelCombo()->lineEdit();
    // The keys must replace "Science" instead of being added to it. The first key already changes
    // the name and so resets Biology below.
    edit->selectAll();
    QTest::keyClicks(edit, "Hi");
    EXPECT_EQ(Labels(),
              QStringList({"- Hi", "- " + UNASSIGNED_NAME, "- " + UNASSIGNED_NAME, "- " + UNASSIGNED_NAME}));
    // The blank at the end stays out of the label, which reads "- History".
    QTest::keyClicks(edit, "story ");
    EXPECT_EQ(Labels().value(0), QString("- History"));
    // Erasing everything keeps the last name that was not empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(Labels().value(0), QString("- History"));
    // A typed name is stored with the next level's parent set to it.
    Click(1);
    // Nothing is selected by hand this time. Opening the combo has to leave its text selected or
    // empty, or "Rome" would be joined to the old name.
    QTest::keyClicks(m_tree.LevelCombo()->lineEdit(), "Rome");
    const CNoteCategories out = Stored();
    EXPECT_EQ(out.LevelName(0), QString("History"));
    EXPECT_EQ(out.FindLevel(1)->m_strName, QString("Rome"));
    EXPECT_EQ(out.FindLevel(1)->m_strParentName, QString("History"));
}

TEST_F(CategoryTree, ATreeDestroyedWhileItsComboHasTheFocusIsLeftAlone)
{
    // The focus leaves the combo while the tree's base classes take it down;
    // the tree must not hear of it by then (a viewer closed mid-choice).
    QWidget host;
    host.resize(300, 150);
    // The fixture's m_tree cannot serve here, as it lives until after the test body. This one is
    // on the heap so that it can be deleted while the host window and the watcher still exist.
    auto* tree = new CCategoryTreeCtrl(&host);
    tree->resize(300, 150);
    tree->Init(nullptr);
    host.show();
    QApplication::setActiveWindow(&host);
    // Qt gives the keyboard focus only to a widget in the active window, so the host must be
    // active before the combo can hold it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->LabelRect(tree->ChainItem(0)).center());
    QComboBox* combo = tree->LevelCombo();
    qDebug() << "DBG" << QApplication::focusWidget() << QApplication::activeWindow() << combo->isVisible()
             << combo->lineEdit();
    combo->setFocus();
    qDebug() << "DBG2" << QApplication::focusWidget() << combo->focusPolicy() << combo->isEnabled()
             << combo->window();
    QCoreApplication::processEvents();
    qDebug() << "DBG3" << QApplication::focusWidget();
    // An editable combo passes the focus to its line edit, so either widget counts. Without the
    // focus there, deleting the tree would cause no focus change and the test would prove nothing.
    ASSERT_TRUE(combo->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == combo);

    // Only the tree, hearing of the focus change, would hide the combo.
    struct HideWatch : QObject
    {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The comparison adds 1 for a hide event and 0 for others. Returning false lets the
            // event go on to the combo.
            hides += event->type() == QEvent::Hide;
            return false;
        }
    } watch;
    combo->installEventFilter(&watch);
    // Deleting a child widget takes it out of its parent, so the host does not delete it again.
    // The combo goes with the tree, so only the watcher's count may be read afterwards.
    delete tree;
    EXPECT_EQ(watch.hides, 0);
}
