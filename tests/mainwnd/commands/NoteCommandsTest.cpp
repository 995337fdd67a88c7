#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/NoteSort.h"
#include "platform/Profile.h"

#include <QAbstractButton>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
class NoteCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        // No save warning: a cancelled editor closes without asking.
        Profile::WriteProfileInt("Options", "szSaveWarning", 0);
        ASSERT_TRUE(m_app.InitInstance({}));
    }
    void TearDown() override
    {
        m_app.ExitInstance();
        Profile::Open()->clear();
    }

    // Runs Add Note; the editor gets the text typed and is saved, or cancelled.
    void AddNote(const QString& text, bool save = true)
    {
        QTimer::singleShot(0, [this, text, save] {
            CEditNoteDlg& dlg = m_app.m_dlgEditNote;
            dlg.NoteText()->insertPlainText(text);
            const int id = save ? CEditNoteDlg::IDC_SAVE : CEditNoteDlg::IDC_CANCEL;
            qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click();
        });
        m_app.MainFrame()->OnCommand(ID_NOTES_ADD);
    }

    QList<int> CurrentIds() const
    {
        QList<int> ids;
        for (int i = 0; i < m_app.m_CurrentNotes.GetCount(); ++i)
            ids.append(m_app.m_CurrentNotes.GetAt(i)->m_nId);
        return ids;
    }

    TestSupport::ScopedDataRoot m_root;
    CNotesApp m_app;
};
} // namespace

TEST_F(NoteCommands, AddNoteSavesAndPlacesTheNoteByTheSort)
{
    const int firstId = m_app.m_nMaxNoteID + 1;
    AddNote("first note");
    ASSERT_EQ(CurrentIds(), QList<int>({firstId}));
    EXPECT_EQ(m_app.m_nTotalNotes, 1);
    EXPECT_TRUE(QFile::exists(m_app.m_CurrentNotes.GetAt(0)->GetFilePath()));
    EXPECT_TRUE(m_app.m_CurrentNotes.GetAt(0)->m_bSelected);

    // "Add: To Top" puts the next note first.
    m_app.m_nNoteSortID = SortAddToTop;
    AddNote("second note");
    EXPECT_EQ(CurrentIds(), QList<int>({firstId + 1, firstId}));
    EXPECT_EQ(m_app.m_nTotalNotes, 2);

    // A cancelled editor adds nothing.
    AddNote("never saved", false);
    EXPECT_EQ(CurrentIds().size(), 2);
    EXPECT_EQ(m_app.m_nTotalNotes, 2);
}

TEST_F(NoteCommands, SavePrintOfAnEmptyListSaysSo)
{
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    m_app.MainFrame()->OnCommand(ID_FILE_SAVEPRINT);
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Invalid Notes"));
    EXPECT_EQ(prompts.calls[0].text, QString("Unable to save, there are no notes in the current list."));
    EXPECT_FALSE(QFile::exists(m_root.Path("Data Files/PrintPreview.rkf")));
}

TEST_F(NoteCommands, SavePrintWritesTheHandOff)
{
    AddNote("to be printed");
    m_app.MainFrame()->OnCommand(ID_FILE_SAVEPRINT);
    EXPECT_TRUE(QFile::exists(m_root.Path("Data Files/PrintPreview.rkf")));
}
