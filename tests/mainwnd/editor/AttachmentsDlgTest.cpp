// The attachments dialog over an edited note's copy.
#include "mainwnd/AttachmentsDlg.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "notesdb/AttachmentList.h"
#include "notesdb/Note.h"
#include "widgets/Orv3StageButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Each test starts with an empty note, a data root of its own and a script for the prompts. The
// dialogs get the address of a note, and the tests read that note's list straight after a click,
// so a change is expected there at once, without waiting for Save.
class AttachmentsDlgTest : public ::testing::Test
{
protected:
    // Writes a real file of 8 bytes in a picked folder and returns its path; the destructor of
    // file closes it on return. The checks are EXPECT because ASSERT needs a function that returns
    // void.
    QString MakeFile(const QString& name)
    {
        QDir().mkpath(m_root.Path(QStringLiteral("picked")));
        const QString path = m_root.Path(QStringLiteral("picked/") + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_GT(file.write("contents"), 0);
        return path;
    }
    // Adds the file through the dialog as a user would.
    void Add(CAttachmentsDlg& dialog, const QString& path)
    {
        // The answer is queued before the click, as the click runs the file prompt to its end. An
        // empty path plays a cancelled prompt.
        m_prompts.AnswerOpenFile(path);
        dialog.AddButton()->click();
    }
    QStringList Titles(CAttachmentsDlg& dialog)
    {
        QStringList titles;
        for (int row = 0; row < dialog.ListCtrl()->rowCount(); ++row)
            titles << dialog.ListCtrl()->item(row, 0)->text();
        return titles;
    }

    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    CNote m_note;
};
} // namespace

TEST_F(AttachmentsDlgTest, AddingTakesTheFileNameAsTitleAndRefusesTheSameFileTwice)
{
    CAttachmentsDlg dialog(&m_note);
    EXPECT_FALSE(dialog.TitleEdit()->isEnabled());
    Add(dialog, MakeFile("scan.jpg"));
    ASSERT_EQ(m_note.m_Attachments.GetCount(), 1);
    const CAttachment& a = *m_note.m_Attachments.GetAt(0);
    EXPECT_EQ(a.m_strTitle, QString("scan.jpg"));
    EXPECT_EQ(a.m_strAttachedFileName, QString("scan.jpg"));
    EXPECT_EQ(a.GetType(), CAttachment::TypeImage);
    EXPECT_TRUE(a.IsNotStored());
    // The new row is selected and its information shown; not stored, so no Extract.
    EXPECT_EQ(dialog.TitleEdit()->text(), QString("scan.jpg"));
    EXPECT_EQ(dialog.TypeCombo()->currentText(), QString("IMAGE FILE"));
    EXPECT_TRUE(dialog.AsIconBox()->isEnabled());
    EXPECT_FALSE(dialog.AsIconBox()->isChecked());
    EXPECT_FALSE(dialog.ExtractButton()->isEnabled());

    // The path recorded by the first Add is offered again, so the second pick is the very same
    // file; the box answer is for the message that refuses it.
    m_prompts.AnswerOpenFile(a.m_strSourcePath);
    m_prompts.AnswerBox(IDOK);
    dialog.AddButton()->click();
    ASSERT_FALSE(m_prompts.calls.isEmpty());
    EXPECT_EQ(m_prompts.calls.last().caption, QString("Invalid Attachment"));
    EXPECT_EQ(m_note.m_Attachments.GetCount(), 1);

    // Cancelling the file dialog adds nothing.
    Add(dialog, QString());
    EXPECT_EQ(m_note.m_Attachments.GetCount(), 1);
}

TEST_F(AttachmentsDlgTest, TitleTypeAndIconBoxChangeTheSelectedAttachment)
{
    CAttachmentsDlg dialog(&m_note);
    Add(dialog, MakeFile("scan.jpg"));
    CAttachment& a = *m_note.m_Attachments.GetAt(0);
    // setText emits no textEdited, while typed keys do, so the title is emptied first and then
    // entered as a user would.
    dialog.TitleEdit()->setText(QString());
    QTest::keyClicks(dialog.TitleEdit(), "Map");
    EXPECT_EQ(a.m_strTitle, QString("Map"));
    EXPECT_EQ(dialog.ListCtrl()->item(0, 0)->text(), QString("Map"));

    // The box is the inverse of the flag: it starts clear for an image, so the first click ticks
    // it and clears m_bShowAsImage, and the second sets the flag again.
    dialog.AsIconBox()->click();
    EXPECT_FALSE(a.m_bShowAsImage);
    dialog.AsIconBox()->click();
    EXPECT_TRUE(a.m_bShowAsImage);

    const QImage imageRow = dialog.ListCtrl()->item(0, 0)->icon().pixmap(24, 24).toImage();
    dialog.TypeCombo()->activated(1); // "TEXT FILE"
    EXPECT_EQ(a.GetType(), CAttachment::TypeText);
    EXPECT_FALSE(a.m_bShowAsImage);
    EXPECT_FALSE(dialog.AsIconBox()->isEnabled());
    EXPECT_NE(dialog.ListCtrl()->item(0, 0)->icon().pixmap(24, 24).toImage(), imageRow);
}

TEST_F(AttachmentsDlgTest, MovingKeepsTheMovedRowSelectedWithinTheList)
{
    CAttachmentsDlg dialog(&m_note);
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        Add(dialog, MakeFile(name));
    // The steps share one dialog, so each starts from the order the one before left: the third
    // makes b, a, c, and the fourth then lifts c from row 2 to row 1, giving b, c, a.
    struct Step
    {
        int select;
        bool up;
        QStringList order;
        int selected;
    };
    const Step steps[] = {
        {0, true, {"a.txt", "b.txt", "c.txt"}, 0},  // the first stays first
        {2, false, {"a.txt", "b.txt", "c.txt"}, 2}, // the last stays last
        {0, false, {"b.txt", "a.txt", "c.txt"}, 1},
        {2, true, {"b.txt", "c.txt", "a.txt"}, 1},
    };
    for (const Step& s : steps)
    {
        dialog.ListCtrl()->selectRow(s.select);
        (s.up ? dialog.UpButton() : dialog.DownButton())->click();
        EXPECT_EQ(Titles(dialog), s.order);
        ASSERT_NE(dialog.ListCtrl()->GetSelected(), nullptr);
        EXPECT_EQ(dialog.ListCtrl()->GetSelected()->m_strTitle, s.order[s.selected]);
        // List numbers count from 1, so the attachment in row 1 carries number 2.
        EXPECT_EQ(dialog.ListCtrl()->GetSelected()->m_nListNumber, s.selected + 1);
    }
}

TEST_F(AttachmentsDlgTest, RemovingAsksAndQueuesTheStoredCopy)
{
    CAttachment stored;
    stored.m_strAttachedFileName = stored.m_strTitle = QStringLiteral("paper.pdf");
    // The stored name sets this attachment apart from a freshly picked one, so Extract is enabled
    // for it.
    stored.m_strStoredFileName = QStringLiteral("0000004.pdf");
    stored.SetType(-1);
    m_note.m_Attachments.Add(stored);
    CAttachmentsDlg dialog(&m_note);
    dialog.ListCtrl()->selectRow(0);
    EXPECT_TRUE(dialog.ExtractButton()->isEnabled());

    m_prompts.AnswerBox(IDNO);
    dialog.RemoveButton()->click();
    EXPECT_EQ(m_note.m_Attachments.GetCount(), 1);
    EXPECT_EQ(m_prompts.calls.last().text,
              QString("Do you wish to remove the selected attachment: \"paper.pdf\"?"));

    m_prompts.AnswerBox(IDYES);
    dialog.RemoveButton()->click();
    EXPECT_EQ(m_note.m_Attachments.GetCount(), 0);
    EXPECT_EQ(dialog.ListCtrl()->rowCount(), 0);
    // ASSERT, as first() below needs an entry. The queued path ends in the stored name, not in the
    // attached name paper.pdf.
    ASSERT_EQ(m_note.m_Attachments.DeletionQueue().Texts().size(), 1);
    EXPECT_TRUE(m_note.m_Attachments.DeletionQueue().Texts().first().endsWith("0000004.pdf"));
    EXPECT_FALSE(dialog.RemoveButton()->isEnabled());
}

TEST_F(AttachmentsDlgTest, TheSecondColumnLeavesRoomForTheScrollBarPastEightRows)
{
    for (int rows : {8, 9})
    {
        CNote note;
        for (int i = 0; i < rows; ++i)
        {
            CAttachment a;
            a.m_strAttachedFileName = a.m_strTitle = QStringLiteral("f%1.txt").arg(i);
            // Pads the number to seven digits: i = 0 gives 0000001.txt.
            a.m_strStoredFileName = QStringLiteral("%1.txt").arg(i + 1, 7, 10, QLatin1Char('0'));
            note.m_Attachments.Add(a);
        }
        CAttachmentsDlg dialog(&note);
        const int width = dialog.ListCtrl()->width();
        // With eight rows the column is 234 pixels narrower than the control and with nine 251, so
        // it gives up 17 more for the scroll bar.
        EXPECT_EQ(dialog.ListCtrl()->columnWidth(1), width - (rows > 8 ? 251 : 234)) << rows;
    }
}

TEST_F(AttachmentsDlgTest, OnlySaveEndsTheDialog)
{
    CAttachmentsDlg dialog(&m_note);
    dialog.show();
    // Neither reject(), which Esc calls in a QDialog, nor closing the window may end it.
    dialog.reject();
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    dialog.SaveButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    // Without a note DoModal must return by itself: nothing here would press a button to end its
    // loop.
    EXPECT_EQ(CAttachmentsDlg(nullptr).DoModal(), IDCANCEL);
}
