/*
 * Runs the add, delete, save-print and print commands through the main frame of a started program
 * and checks what the user would see: the note list, the enabled state of menu items, message
 * boxes and files. The fixture starts the program on an empty data root before each test, so a
 * test adds the notes it needs itself. Message boxes are answered from a script queued before the
 * command, while the print dialog is dismissed by a timer that fires inside its event loop.
 */
#include "CommandFixture.h"

#include "common/ScriptedPrompts.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/NoteSort.h"
#include "platform/Profile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
class NoteCommands : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        Start();
    }
};
} // namespace

TEST_F(NoteCommands, AddNoteSavesAndPlacesTheNoteByTheSort)
{
    // Taken from the program's counter instead of a fixed number; the second note must then get
    // the id after this one.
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

TEST_F(NoteCommands, TheSelectedCardIsTheNoteDeleteNoteOffers)
{
    // The enabled state is brought up to date when the event loop goes idle, so RunIdle() has to
    // come before each check of this action.
    QAction* deleteNote = m_app.MainFrame()->CommandAction(ID_NOTES_DELETE);
    RunIdle();
    EXPECT_FALSE(deleteNote->isEnabled());

    // A new note is drawn selected, and "Delete Note" offers to delete it.
    AddNote("just added");
    RunIdle();
    ASSERT_TRUE(m_app.m_CurrentNotes.GetAt(0)->m_bSelected);
    EXPECT_TRUE(deleteNote->isEnabled());
    ScriptedPrompts prompts;
    // Answering No keeps the note, which the last part of the test still needs.
    prompts.AnswerBox(IDNO);
    m_app.MainFrame()->OnCommand(ID_NOTES_DELETE);
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Delete Note?"));

    // Nothing drawn selected, nothing offered.
    m_app.m_CurrentNotes.GetAt(0)->m_bSelected = false;
    RunIdle();
    EXPECT_FALSE(deleteNote->isEnabled());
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

TEST_F(NoteCommands, PrintCommandsPrintTheCardView)
{
    AddNote("words on the card");
    QTemporaryDir out;
    const QString pdf = out.filePath("cards.pdf");
    // This is the view's own printer, so the PDF settings hold for both print commands below and
    // no real printer is needed.
    QPrinter& printer = m_app.MainFrame()->GetActiveView()->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    // Ctrl+P asks first; cancelled, it prints nothing.
    ASSERT_EQ(m_app.MainFrame()->CommandAction(ID_FILE_PRINT)->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_P));
    // Stays empty unless the active modal widget really is a print dialog, which makes it the
    // proof that Ctrl+P asked.
    QString asked;
    QTimer::singleShot(50,
                       [&]
                       {
                           if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                           {
                               asked = dialog->metaObject()->className();
                               dialog->reject();
                           }
                       });
    m_app.MainFrame()->OnCommand(ID_FILE_PRINT);
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));

    // Prints without a dialog, so nothing has to be queued to answer one.
    m_app.MainFrame()->OnCommand(ID_FILE_PRINT_DIRECT);
    QProcess text;
    // The pdftotext program must be installed; "-" sends the extracted text to standard output. If
    // it cannot be started, waitForFinished returns false and the test fails here.
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("words on the card"));
}
