/*
 * Drives the note import dialog over two in-memory lists, the imported notes and the database, and
 * checks what it shows and what it hands back. Each imported note becomes a row whose status comes
 * from comparing it with the database note of the same guid. Ticks, category choices and the
 * import button then act on those rows. Applying categories changes the imported notes themselves,
 * while importing fills the dialog's result list. Message boxes are answered by scripted prompts,
 * and steps inside a modal viewer or a menu are queued on a timer before the call that blocks.
 */
#include "panels/ImportNotesDlg.h"
#include "panels/CategoryTreeCtrlImp.h"
#include "panels/EditImpNoteDlg.h"
#include "panels/ImportListCtrl.h"

#include "common/ScriptedPrompts.h"
#include "widgets/Orv3StageButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// The guid doubles as the text and as part of the source title, so a row can be recognised by it.
// All notes share id 1, so the rows can be told apart only by guid and date. Levels are named from
// the top down and those not given stay unassigned.
CNote Note(const QString& guid, const OleDate& modified, QStringList levels = {})
{
    CNote n;
    n.m_nId = 1;
    n.m_strGuid = guid;
    n.m_strPlainText = guid;
    n.m_dtModified = modified;
    n.m_Source.m_Fields.SetAt(0, "Title of " + guid);
    n.m_Categories.Reset(true);
    for (int level = 0; level < levels.size(); ++level)
        n.m_Categories.FindLevel(level)->m_strName = levels[level];
    // One attachment per note, which the list shows as "1" in column 6.
    CAttachment a;
    a.m_strStoredFileName = "0000001.txt";
    n.m_Attachments.Add(a);
    return n;
}

const OleDate kThen(2024, 5, 1, 12, 0, 0);
const OleDate kEarlier(2024, 4, 1, 12, 0, 0);
const OleDate kLater(2024, 6, 1, 12, 0, 0);

// The dialog works on the fixture's own lists through pointers, so a test can look at a note after
// the dialog changed it. The dialog is declared after the lists and is therefore destroyed before
// them.
class ImportNotesDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // new, same, newer, older
        m_import.AddNote(Note("NEW", kThen, {"History"}));
        m_import.AddNote(Note("SAME", kThen, {"Science", "Biology"}));
        m_import.AddNote(Note("NEWER", kLater));
        m_import.AddNote(Note("OLDER", kEarlier));
        m_database.AddNote(Note("SAME", kThen));
        m_database.AddNote(Note("NEWER", kThen));
        m_database.AddNote(Note("OLDER", kThen));
        // Both lists are complete at this point, as OnInitDialog builds the rows from them. Notes
        // added later need another Fill.
        m_dialog = std::make_unique<CImportNotesDlg>(&m_import, &m_database);
        m_dialog->OnInitDialog();
    }

    CImportListCtrl& List() { return *m_dialog->List(); }

    QStringList Column(int column)
    {
        QStringList texts;
        for (int row = 0; row < List().RowCount(); ++row)
            texts << List().topLevelItem(row)->text(column);
        return texts;
    }

    // One image number per row: 2 for a new note, 5 for an unchanged one, 3 for newer and 4 for
    // older while ticked, and 1 when the tick is off. Comparing the list checks status and tick
    // together.
    QList<int> Images()
    {
        QList<int> images;
        for (int row = 0; row < List().RowCount(); ++row)
            images << List().GetItemImage(row);
        return images;
    }

    // Ten pixels in from the cell's left edge is on the image, where a click toggles the tick.
    // Tests that mean the text beside it use 80 pixels instead.
    QPoint ImagePoint(int row)
    {
        const QRect cell = List().visualRect(List().indexFromItem(List().topLevelItem(row), 0));
        return QPoint(cell.left() + 10, cell.center().y());
    }

    CNoteList m_import;
    CNoteList m_database;
    std::unique_ptr<CImportNotesDlg> m_dialog;
};

TEST_F(ImportNotesDlgTest, RowsShowStatusSourceCategoriesAndFilesAllChecked)
{
    EXPECT_EQ(Column(0), QStringList({" 1. - <NEW NOTE>    ", " 2. - EXISTS (same)  ",
                                      " 3. - EXISTS (newer)  ", " 4. - EXISTS (older)  "}));
    EXPECT_EQ(Images(), (QList<int>{2, 5, 3, 4}));
    EXPECT_EQ(Column(1).first(), "Title of NEW");
    // The last two notes were made without levels, so their first category reads as unassigned.
    EXPECT_EQ(Column(2), QStringList({"History", "Science", "<UNASSIGNED>", "<UNASSIGNED>"}));
    EXPECT_EQ(Column(3)[1], "Biology");
    EXPECT_EQ(Column(6), QStringList({"1", "1", "1", "1"}));
    // The match is recorded in the imported note itself, not only in its row.
    EXPECT_EQ(m_import.GetAt(0)->m_nImportMatch, CNote::ImportNew);
    EXPECT_EQ(m_import.GetAt(1)->m_nImportMatch, CNote::ImportExists);
    EXPECT_TRUE(m_dialog->DisplayImported());
    EXPECT_FALSE(m_dialog->LevelCombo()->isEnabled());
    EXPECT_EQ(m_dialog->LevelLabel()->text(), "Level # Category:");

    // Unchanged notes hidden: the numbers keep their gaps; shown again, all checked.
    List().SetCheck(0, false);
    m_dialog->ShowSameCheck()->click();
    EXPECT_EQ(Column(0),
              QStringList({" 1. - <NEW NOTE>    ", " 3. - EXISTS (newer)  ", " 4. - EXISTS (older)  "}));
    EXPECT_EQ(Images(), (QList<int>{2, 3, 4}));
    m_dialog->ShowSameCheck()->click();
    EXPECT_EQ(Images(), (QList<int>{2, 5, 3, 4}));

    m_dialog->DisplayImportedCheck()->click();
    EXPECT_FALSE(m_dialog->DisplayImported());
    m_dialog->DisplayImportedCheck()->click();
    EXPECT_TRUE(m_dialog->DisplayImported());
}

TEST_F(ImportNotesDlgTest, ClicksOnTheImageToggleAndImportHandsBackTheCheckedNotes)
{
    m_dialog->show();
    // The unchanged note goes from 5 to 1 and back to 5, so the status image returns with the
    // tick.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, ImagePoint(1));
    EXPECT_EQ(Images(), (QList<int>{2, 1, 3, 4}));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, ImagePoint(1));
    EXPECT_EQ(Images(), (QList<int>{2, 5, 3, 4}));

    // Nothing checked: the dialog says so and stays.
    m_dialog->Button(CImportNotesDlg::IDC_UNCHECK_ALL)->click();
    EXPECT_EQ(List().CountChecked(), 0);
    {
        // The inner scope gives this box its own record of calls, apart from the prompts used
        // further down.
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        m_dialog->Button(CImportNotesDlg::IDC_IMPORT)->click();
        ASSERT_EQ(prompts.calls.size(), 1u);
        EXPECT_EQ(prompts.calls[0].caption, "Invalid Notes");
        EXPECT_EQ(prompts.calls[0].text, "There are no notes selected to import.");
    }
    EXPECT_TRUE(m_dialog->isVisible());

    // Enter does not close it.
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(m_dialog->isVisible());

    // Rows 0 and 3 are the new note and the older one. Only the older one would replace something
    // more recent, so one question is expected.
    List().SetCheck(0, true);
    List().SetCheck(3, true);
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDYES); // the older note replaces the database's
    m_dialog->Button(CImportNotesDlg::IDC_IMPORT)->click();
    EXPECT_EQ(m_dialog->result(), int(IDOK));
    ASSERT_EQ(m_dialog->ResultList().GetCount(), 2);
    EXPECT_EQ(m_dialog->ResultList().GetAt(0)->m_strGuid, "NEW");
    // The match travels with each note into the result, where it tells a note to be added from one
    // to be replaced.
    EXPECT_EQ(m_dialog->ResultList().GetAt(0)->m_nImportMatch, CNote::ImportNew);
    EXPECT_EQ(m_dialog->ResultList().GetAt(1)->m_strGuid, "OLDER");
    EXPECT_EQ(m_dialog->ResultList().GetAt(1)->m_nImportMatch, CNote::ImportExists);
}

// Every row starts ticked: before older copies replace the user's newer notes,
// the dialog asks once, naming how many; No leaves the list as it was.
TEST_F(ImportNotesDlgTest, ImportingOverNewerNotesAsksFirst)
{
    m_dialog->show();
    m_import.AddNote(Note("OLDER2", kEarlier));
    m_import.AddNote(Note("OLDER3", kEarlier));
    m_database.AddNote(Note("OLDER2", kThen));
    m_database.AddNote(Note("OLDER3", kThen));
    // The four notes were added after the dialog was set up, so the rows are rebuilt and ticked
    // before the test starts. Rows 3, 4 and 5 are then the older ones.
    List().Fill(true);
    List().CheckAll(true);
    const QList<int> images = Images();
    ASSERT_EQ(images, (QList<int>{2, 5, 3, 4, 4, 4}));

    const QString three =
        "3 of the chosen notes are older than yours and would replace them. Import them anyway?";
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDNO);
        m_dialog->Button(CImportNotesDlg::IDC_IMPORT)->click();
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].text, three);
        EXPECT_EQ(prompts.calls[0].caption, "Import Notes");
        EXPECT_EQ(prompts.calls[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Question);
    }
    // Answering No keeps the dialog open with no result, an empty result list and the same ticks,
    // so the user can change the choice and try again.
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), 0);
    EXPECT_EQ(m_dialog->ResultList().GetCount(), 0);
    EXPECT_EQ(Images(), images);

    // Unticked older notes are not counted; with none left nothing is asked.
    List().SetCheck(4, false);
    List().SetCheck(5, false);
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDNO);
        m_dialog->Button(CImportNotesDlg::IDC_IMPORT)->click();
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].text,
                  "1 of the chosen notes is older than yours and would replace it. Import it anyway?");
    }
    List().SetCheck(3, false);
    {
        // No answer is scripted because no box is expected. The three notes handed back are the
        // new, the unchanged and the newer one.
        ScriptedPrompts prompts;
        m_dialog->Button(CImportNotesDlg::IDC_IMPORT)->click();
        EXPECT_EQ(m_dialog->result(), int(IDOK));
        EXPECT_EQ(m_dialog->ResultList().GetCount(), 3);
    }

    // Yes imports every ticked note, the older ones included.
    m_dialog->setResult(0);
    m_dialog->show();
    List().CheckAll(true);
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        m_dialog->Button(CImportNotesDlg::IDC_IMPORT)->click();
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].text, three);
    }
    EXPECT_EQ(m_dialog->result(), int(IDOK));
    // Six, not nine: the new result replaces the three notes of the previous import instead of
    // being added to them.
    ASSERT_EQ(m_dialog->ResultList().GetCount(), 6);
    EXPECT_EQ(m_dialog->ResultList().GetAt(5)->m_strGuid, "OLDER3");
}

TEST_F(ImportNotesDlgTest, ChoosingLevelsAndApplyingThePath)
{
    CCategoryTreeCtrlImp& picker = *m_dialog->Picker();
    // Reads the picker's four level items again on each call, so the tests below see the state
    // after the latest choice.
    const auto shown = [&]
    {
        QStringList texts;
        for (int level = 0; level < 4; ++level)
            texts << picker.LevelItem(level)->text(0);
        return texts;
    };
    EXPECT_EQ(shown(), QStringList(4, "- <DO NOT MODIFY>"));

    // "<SET UNASSIGNED>" for level 2 carries down; a name for it leaves the deeper levels.
    m_dialog->OnCategoryPicked(1);
    EXPECT_TRUE(m_dialog->LevelCombo()->isEnabled());
    EXPECT_EQ(m_dialog->LevelLabel()->text(), "Level 2 Category:");
    EXPECT_GE(m_dialog->LevelCombo()->findText("<DO NOT MODIFY>"), 0);
    m_dialog->ChooseForPickedLevel("<SET UNASSIGNED>");
    EXPECT_EQ(shown(), QStringList({"- <DO NOT MODIFY>", "- <SET UNASSIGNED>", "- <SET UNASSIGNED>",
                                    "- <SET UNASSIGNED>"}));
    // The blanks around the name are trimmed before it is used.
    m_dialog->ChooseForPickedLevel("  Methods ");
    EXPECT_EQ(shown(),
              QStringList({"- <DO NOT MODIFY>", "- Methods", "- <SET UNASSIGNED>", "- <SET UNASSIGNED>"}));
    // Levels 2 to 4 are put back one at a time, because the unassigned choice had spread to the
    // deeper ones and giving level 2 a name does not undo that.
    m_dialog->ChooseForPickedLevel("<DO NOT MODIFY>");
    m_dialog->OnCategoryPicked(2);
    m_dialog->ChooseForPickedLevel("<DO NOT MODIFY>");
    m_dialog->OnCategoryPicked(3);
    m_dialog->ChooseForPickedLevel("<DO NOT MODIFY>");
    m_dialog->OnCategoryPicked(1);
    m_dialog->ChooseForPickedLevel("Methods");
    // An index of -1 means no level is picked, which disables the combo box again.
    m_dialog->OnCategoryPicked(-1);
    EXPECT_FALSE(m_dialog->LevelCombo()->isEnabled());

    // Level 1 left alone and level 2 named: a note without level 1 stays
    // unassigned below it and is not stamped; one with level 1 takes the name
    // and, existing unchanged before, now reads as newer.
    List().CheckAll(false);
    List().SetCheck(1, true); // SAME: Science / Biology
    List().SetCheck(2, true); // NEWER: no category
    // Works on the two ticked rows only, changing the notes in the import list directly.
    m_dialog->Button(CImportNotesDlg::IDC_APPLY)->click();
    const CNote* same = m_import.GetAt(1);
    const CNote* newer = m_import.GetAt(2);
    EXPECT_EQ(same->m_Categories.LevelName(0), "Science");
    EXPECT_EQ(same->m_Categories.LevelName(1), "Methods");
    // Nothing was chosen for this level; it is unassigned because the note had only two levels.
    EXPECT_EQ(same->m_Categories.LevelName(2), "<UNASSIGNED>");
    // The note was dated kThen, the same as its database copy. A changed note gets a later date,
    // which is why its row moves from "same" to "newer" and its image from 5 to 3.
    EXPECT_GT(same->m_dtModified, kLater);
    EXPECT_EQ(Column(0)[1], " 2. - EXISTS (newer)  ");
    EXPECT_EQ(Images()[1], 3);
    EXPECT_EQ(Column(3)[1], "Methods");
    // This note has no level 1, so the name for level 2 has nothing to hang from and is not
    // applied. Its date stays at kLater for the same reason: nothing changed.
    for (int level = 1; level < 4; ++level)
        EXPECT_EQ(newer->m_Categories.LevelName(level), "<UNASSIGNED>");
    EXPECT_EQ(newer->m_dtModified, kLater);
}

TEST_F(ImportNotesDlgTest, ADoubleClickOnANoteOpensTheViewerOnIt)
{
    m_dialog->show();
    QString opened;
    // Queued before the double-click, which does not return while the viewer is open. If no viewer
    // appears, the guid stays empty and the comparison below fails.
    QTimer::singleShot(0,
                       [&]
                       {
                           if (auto* viewer =
                                   qobject_cast<CEditImpNoteDlg*>(QApplication::activeModalWidget()))
                           {
                               opened = viewer->GetNote().m_strGuid;
                               viewer->reject();
                           }
                       });
    const QRect cell = List().visualRect(List().indexFromItem(List().topLevelItem(2), 0));
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 80, cell.center().y()));
    EXPECT_EQ(opened, "NEWER");
    // Cancelled: the note and its row stay as they were.
    EXPECT_EQ(m_import.GetAt(2)->m_dtModified, kLater);
    EXPECT_EQ(List().GetItemImage(2), int(CImportListCtrl::ImageNewer));
}

// The pixels of a cell that stand out from the colour most of the cell has.
int ContrastingPixels(const QImage& image, const QRect& cell)
{
    QHash<QRgb, int> counts;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ++counts[image.pixel(x, y)];
    // A colour absent from the cell has a count of 0, so the first colour visited takes over from
    // this start value.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    int standing = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (std::abs(qGray(it.key()) - qGray(background)) > 90)
            standing += it.value();
    return standing;
}

TEST_F(ImportNotesDlgTest, ASelectedRowDrawsItsTextInAContrastingColour)
{
    m_dialog->show();
    m_dialog->activateWindow();
    // Selection colours can differ between an active and an inactive window, so the test waits
    // until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    // The text of every cell of the row, the status beside its image included.
    const auto textShows = [this](int row)
    {
        const QImage image = List().viewport()->grab().toImage();
        std::string hidden;
        // These columns hold text in the rows tested, so too few contrasting pixels means hidden
        // text and not an empty cell.
        for (int column : {0, 1, 2, 6})
        {
            QRect cell = List().visualRect(List().indexFromItem(List().topLevelItem(row), column));
            if (column == 0)
                cell.setLeft(cell.left() + List().iconSize().width() + 6);
            // The edges are trimmed to keep lines and frames out of the count. The threshold of 8
            // is low enough for the single "1" in column 6.
            if (ContrastingPixels(image, cell.adjusted(1, 1, -2, -2)) < 8)
                hidden += "[" + List().topLevelItem(row)->text(column).toStdString() + "]";
        }
        return hidden;
    };
    // A baseline: if unselected text already failed the measure, the later results would say
    // nothing about selection.
    ASSERT_EQ(textShows(1), "") << "not selected";

    // A click on the row's image selects it.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, ImagePoint(1));
    ASSERT_TRUE(List().topLevelItem(1)->isSelected());
    EXPECT_EQ(textShows(1), "") << "after a click on the image";

    // Back from the note viewer.
    QTimer::singleShot(0,
                       []
                       {
                           if (auto* viewer =
                                   qobject_cast<CEditImpNoteDlg*>(QApplication::activeModalWidget()))
                               viewer->reject();
                       });
    const QRect label = List().visualRect(List().indexFromItem(List().topLevelItem(2), 0));
    const QPoint onLabel(label.left() + 80, label.center().y());
    // A double-click begins with a press of its own.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, onLabel);
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, onLabel);
    ASSERT_TRUE(List().topLevelItem(2)->isSelected());
    EXPECT_EQ(textShows(2), "") << "after the note viewer";

    // While the row's "Show Differences..." menu is open.
    std::string whileOpen = "menu never opened";
    // The right-click below blocks while the menu is open, so the row is measured from the timer.
    // Closing the menu there lets the click return.
    QTimer::singleShot(50,
                       [&]
                       {
                           auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           if (!popup)
                               return;
                           whileOpen = textShows(3);
                           popup->close();
                       });
    const QRect older = List().visualRect(List().indexFromItem(List().topLevelItem(3), 0));
    QTest::mouseClick(List().viewport(), Qt::RightButton, {}, QPoint(older.left() + 80, older.center().y()));
    ASSERT_TRUE(List().topLevelItem(3)->isSelected());
    EXPECT_EQ(whileOpen, "") << "while the menu is open";
}
} // namespace
