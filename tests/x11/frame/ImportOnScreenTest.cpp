// An archive exported from one data root, imported through File > "Import
// Notes..." into a fresh one: the import dialog lists every note, and after
// Import every note is a card of the main window.
#include "common/OnScreen.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "panels/ImportListCtrl.h"
#include "panels/ImportNotesDlg.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"
#include "platform/Prompts.h"
#include "widgets/Orv3StageButton.h"
#include "x11/OnScreen.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace
{
using OnScreen::ClickOnScreen;
using OnScreen::WhenModal;

// The four texts differ, so comparing sorted lists at the end reveals a lost or doubled note.
const char* const kTexts[] = {"The river trade grew with the new locks.", "Short note on membrane proteins.",
                              "Evidence from the 1998 survey.", "Quantum fields: a reading list."};

// Writes four notes (one citing a book by an author, one with a file) into
// the data root in use and exports them.
void ExportNotes(const QString& archive)
{
    // Number 1 links the author to the book's m_AuthorIds below. The list is also handed to the
    // saving of the sources and to the export, so it is filled first.
    CAuthorList authors;
    CAuthor author;
    author.m_nId = 1;
    author.m_strFirst = "Ada";
    author.m_strLast = "Byron";
    authors.AddAuthor(author);
    ASSERT_TRUE(authors.SaveFile("Data Files/Authors.dat"));
    CSourceList sources;
    CSource book;
    book.m_nId = 1001;
    book.m_Fields.SetAt(0, "Annals of the River Trade");
    book.m_AuthorIds.AddTail(1);
    sources.AddSource(book);
    ASSERT_TRUE(sources.SaveFile("Data Files/Sources.dat", authors));
    // The name must match the stored file name of the second note's attachment, and the file must
    // exist before the export so that its content can travel with the archive.
    ASSERT_TRUE(TestSupport::WriteAll(AppPaths::GetFullPath("Data Files/Images/0000001.txt"), "attached"));
    CNoteList list;
    for (int i = 0; i < 4; ++i)
    {
        CNote note;
        // The notes get the numbers 1001 to 1004 and, below, the dates 1 to 4 March 2006, each at
        // nine o'clock.
        note.m_nId = 1001 + i;
        note.m_strPlainText = QString::fromLatin1(kTexts[i]);
        note.m_strRtf =
            QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 %1\\par}")
                .arg(note.m_strPlainText);
        note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, 1 + i, 9, 0, 0);
        note.m_Categories.Reset(true);
        // Only the first note cites the book, and only the second has an attachment, so each case
        // is exported once beside plain notes.
        note.m_Source = i == 0 ? book : CSource();
        if (i == 1)
        {
            CAttachment a;
            a.m_strTitle = "Field notes";
            a.m_strAttachedFileName = "field.txt";
            a.m_strStoredFileName = "0000001.txt";
            a.SetType(-1);
            note.m_Attachments.Add(a);
        }
        list.AddNote(note);
    }
    ASSERT_EQ(list.ExportNotes(archive, authors), 4);
}

// Holds what has to outlast both data roots: the folder of the archive and the scripted answers.
class ImportOnScreen : public ::testing::Test
{
protected:
    QTemporaryDir m_out;
    ScriptedPrompts m_prompts;
};

TEST_F(ImportOnScreen, AnExportedArchiveArrivesAsCardsInAFreshDataRoot)
{
    const QString archive = m_out.filePath("notes.wqe");
    {
        // The block ends the first data root before the second begins. The archive lies outside
        // both and is the only thing carried over.
        TestSupport::ScopedDataRoot other;
        ExportNotes(archive);
    }
    TestSupport::ScopedDataRoot fresh;
    Profile::Open()->clear();
    {
        // The application gets a block of its own so that it is gone before the settings are
        // cleared at the end and before its data root goes.
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        app.MainFrame()->setGeometry(0, 0, 1100, 800);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
        EXPECT_TRUE(app.MainFrame()->CommandAction(ID_FILE_IMPORT_NOTES)->isEnabled());

        // Stays at -1 if the dialog never appears, which the check for 4 rows then reports.
        int rows = -1;
        QStringList statuses;
        // Armed before the command is sent. Rows and statuses are copied out while the dialog is
        // open, because the checks run after it has closed, and the click on Import comes last
        // because it ends the dialog.
        WhenModal<CImportNotesDlg>(
            [&](CImportNotesDlg* dialog)
            {
                rows = dialog->List()->RowCount();
                for (int row = 0; row < rows; ++row)
                    statuses << dialog->List()->topLevelItem(row)->text(0);
                QTest::qWait(200);
                TestSupport::KeepShot(TestSupport::ScreenShotOf(dialog), "import-dialog.png");
                ClickOnScreen(dialog->Button(CImportNotesDlg::IDC_IMPORT));
            });
        // Both answers are queued ahead of the command: the file to open, then the box that
        // reports the result. OnCommand returns only when the import is over.
        m_prompts.AnswerOpenFile(archive);
        m_prompts.AnswerBox(IDOK);
        app.MainFrame()->OnCommand(ID_FILE_IMPORT_NOTES);

        EXPECT_EQ(rows, 4);
        // The fresh store holds no notes, so each of the four rows must be marked as new.
        EXPECT_EQ(statuses.filter("<NEW NOTE>").size(), 4);
        QStringList boxes;
        // The recorded calls include the request for the file, so only the boxes are picked out.
        // Comparing with a list of one entry also proves that no other box came up.
        for (const ScriptedPrompts::Call& call : m_prompts.calls)
            if (call.kind == ScriptedPrompts::Kind::Box)
                boxes << call.caption + "|" + call.text;
        EXPECT_EQ(boxes, QStringList{"Finished!|All  *4*  of your notes have been successfully imported!"});

        // Every note is a card of the view, laid out one below the other.
        QTest::qWait(300);
        // The wait above lets the view lay out and paint the cards; the rectangles checked below
        // come from that layout.
        TestSupport::KeepShot(TestSupport::ScreenShotOf(app.MainFrame()), "import-cards.png");
        ASSERT_EQ(app.m_CurrentNotes.GetCount(), 4);
        QStringList shown;
        // Starting at -1 allows a first card at top 0; after that each top must be strictly
        // greater than the one before.
        int previousTop = -1;
        for (int i = 0; i < 4; ++i)
        {
            const CNote* note = app.m_CurrentNotes.GetAt(i);
            shown << note->m_strPlainText;
            EXPECT_GT(note->m_rcCard.Height(), 0);
            EXPECT_GT(note->m_rcCard.top, previousTop);
            previousTop = note->m_rcCard.top;
        }
        // The order of the cards is not under test, so both lists are sorted before they are
        // compared.
        shown.sort();
        QStringList expected;
        for (const char* text : kTexts)
            expected << QString::fromLatin1(text);
        expected.sort();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(app.m_nTotalNotes, 4);
        // The source and its author came along; the file under a number of this store.
        ASSERT_EQ(app.m_Sources.GetCount(), 1);
        EXPECT_EQ(app.m_Sources.GetSource(0, true)->m_Fields.GetAt(0), "Annals of the River Trade");
        ASSERT_EQ(app.m_Authors.GetCount(), 1);
        EXPECT_EQ(app.m_Authors.GetAt(0)->m_strLast, "Byron");
        // The fresh store had no files, so the attachment is again number 1; the content shows
        // that the file itself was copied.
        EXPECT_EQ(TestSupport::ReadAll(AppPaths::GetFullPath("Data Files/Images/0000001.txt")), "attached");
        app.ExitInstance();
    }
    Profile::Open()->clear();
}
} // namespace
