/*
 * Drives the note editor on a real X display, with keystrokes and clicks sent by Xdo and
 * ClickOnScreen while the editor's modal loop runs. A test prepares the editor with SetNote and
 * hands RunEditor a script, which a timer starts inside DoModal. The script has to end by closing
 * the editor, and the result code then goes back to the test. Application, frame and data root are
 * new for each test, but within a test the application's single editor object is opened
 * repeatedly.
 */
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "panels/CategoryTreeCtrl.h"
#include "platform/Profile.h"
#include "widgets/NotificationDlg.h"
#include "x11/OnScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace
{
using OnScreen::ClickOnScreen;
using OnScreen::KeepScreenshot;
using OnScreen::Xdo;

// Runs script once the editor's exec loop is running.
int RunEditor(CEditNoteDlg& editor, std::function<void()> script)
{
    // DoModal blocks until the editor closes, so the script must be queued before it and run in
    // its nested event loop. With the editor as context object, the timer's call is dropped if the
    // editor is destroyed first.
    QTimer::singleShot(200, &editor,
                       [&editor, script]
                       {
                           editor.activateWindow();
                           // Xdo's keys go to whatever holds the focus on the display, so typing
                           // has to wait for the note text. A timeout records a failure but still
                           // lets the script run, so the editor gets closed either way.
                           if (!QTest::qWaitFor([&editor]
                                                { return QApplication::focusWidget() == editor.NoteText(); },
                                                5000))
                               ADD_FAILURE() << "the note text never got the keyboard focus";
                           script();
                           // An editor left open would keep DoModal from returning and hang the
                           // whole run. Closing it with IDCANCEL also makes a caller that expects
                           // IDOK fail.
                           if (editor.isVisible())
                           {
                               ADD_FAILURE() << "the editor is still open";
                               editor.done(IDCANCEL);
                           }
                       });
    return editor.DoModal();
}

// The application's editor over a main window on screen, in a data root of its own.
class EditNoteOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        app.m_nSaveWarning = 0;
        app.m_nEnableSpellCheck = 0;
        frame.setGeometry(0, 0, 1180, 820);
        frame.show();
        // A fatal failure in SetUp makes gtest skip the test body, so no input is sent to a
        // display without the frame.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        app.m_dlgBusy = new CNotificationDlg(&frame);
    }

    // Members are built in this order and destroyed in reverse: the data root is in place before
    // app is constructed and outlives it.
    TestSupport::ScopedDataRoot root;
    ScriptedPrompts prompts;
    CNotesApp app;
    QMainWindow frame;
};
} // namespace

TEST_F(EditNoteOnScreen, AFormattedNoteIsSavedAndSurvivesAReload)
{
    CEditNoteDlg& editor = app.m_dlgEditNote;
    CNote newNote;
    // The saved note comes back through the pointer, so newNote has to live until the editor has
    // closed; the checks below read it.
    editor.SetNote(&frame, &newNote, CNote(), false);
    const int result = RunEditor(
        editor,
        [this, &editor]
        {
            // The editor belongs to the main window on screen.
            EXPECT_EQ(editor.windowHandle()->transientParent(), frame.windowHandle());
            CNoteEditCtrl* text = editor.NoteText();
            Xdo({"type", "--delay", "15", "Tallowin keeps formatted notes"});
            Xdo({"key", "Return"});
            Xdo({"type", "--delay", "15", "Second line centred"});
            // The Return key is a single \r in the plain text, not \n or a pair.
            EXPECT_EQ(text->GetPlainText(), QString("Tallowin keeps formatted notes\rSecond line centred"));

            // "formatted" bold and italic, by the buttons under the mouse.
            QTextCursor cursor = text->textCursor();
            // "Tallowin " takes 9 characters and "keeps " 6, so the word starts at 15; its 9
            // letters end at 24.
            cursor.setPosition(15);
            cursor.setPosition(24, QTextCursor::KeepAnchor);
            text->setTextCursor(cursor);
            ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_BOLD));
            ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_ITALIC));
            // The second line centred, by the keyboard and a button.
            Xdo({"key", "ctrl+End"});
            // Ctrl+End has dropped the selection and put the caret in the second paragraph, so the
            // alignment applies to that one alone.
            ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_ALIGN_CENTER));
            Xdo({"key", "ctrl+Home"});
            // The wait runs the event loop, so the last changes are painted before the screenshot
            // is taken.
            QTest::qWait(200);
            KeepScreenshot("editor-before-save.png");
            ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_SAVE));
        });
    ASSERT_EQ(result, int(IDOK));
    // The first note saved into an empty data root is numbered 1001.
    ASSERT_EQ(newNote.m_nId, 1001);
    // The two control words stand side by side, so bold and italic begin at the same character;
    // the blank ends the RTF control word. In the next check, \qc is RTF's centred paragraph.
    EXPECT_TRUE(newNote.m_strRtf.ToString().contains("\\b\\i "));
    EXPECT_TRUE(newNote.m_strRtf.ToString().contains("\\qc"));

    // Read back and written again, the note file comes out byte for byte.
    const QString path = newNote.GetFilePath();
    const QByteArray stored = TestSupport::ReadAll(path);
    // Without this, two empty reads would compare equal below and prove nothing.
    ASSERT_FALSE(stored.isEmpty());
    CNoteList reloaded;
    reloaded.ReadNoteFile(path);
    ASSERT_EQ(reloaded.GetCount(), 1);
    // The reference points into reloaded, which is not read into again, so note remains the state
    // of the first save for the comparisons to the end of the test.
    const CNote& note = *reloaded.GetAt(0);
    EXPECT_EQ(note.m_strRtf, newNote.m_strRtf);
    EXPECT_EQ(note.m_strPlainText, newNote.m_strPlainText);
    const QString copy = root.Path("Data Files/copy.dat");
    ASSERT_TRUE(reloaded.WriteNoteFile(copy));
    EXPECT_EQ(TestSupport::ReadAll(copy), stored);

    // Opened again and saved unchanged, the note keeps its text and formats.
    CNote working = note;
    // The editor works on a copy, which keeps note unchanged as the expected value.
    editor.SetNote(&frame, &working, working, false);
    const int again = RunEditor(editor,
                                [&editor, &note]
                                {
                                    EXPECT_EQ(editor.NoteText()->GetRtf(), note.m_strRtf);
                                    KeepScreenshot("editor-reopened.png");
                                    ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_SAVE));
                                });
    ASSERT_EQ(again, int(IDOK));
    CNoteList rewritten;
    rewritten.ReadNoteFile(path);
    // One note with the same number and GUID shows that the second save replaced the first instead
    // of adding another.
    ASSERT_EQ(rewritten.GetCount(), 1);
    EXPECT_EQ(rewritten.GetAt(0)->m_nId, 1001);
    EXPECT_EQ(rewritten.GetAt(0)->m_strRtf, note.m_strRtf);
    EXPECT_EQ(rewritten.GetAt(0)->m_strGuid, note.m_strGuid);
}

// The editor is shown again and again in one run: its category tree stays
// where it was, so a click aimed at a level opens that level.
TEST_F(EditNoteOnScreen, TheCategoryTreeStaysInPlaceAcrossOpenings)
{
    CNote templateNote;
    templateNote.m_Categories.Reset(true);
    templateNote.m_Categories.SetLevel(CCategoryLevel(0, "River Trade", ""));
    CEditNoteDlg& editor = app.m_dlgEditNote;
    CCategoryTreeCtrl* tree = editor.CategoryTree();
    QRect firstLevel2;
    for (int opening = 1; opening <= 6; ++opening)
    {
        CNote newNote;
        editor.SetNote(&frame, &newNote, templateNote, false);
        const int result =
            RunEditor(editor,
                      [&]
                      {
                          // Levels count from 0, so ChainItem(1) and an EditedLevel() of 1 both
                          // mean level 2.
                          const QTreeWidgetItem* level2 = tree->ChainItem(1);
                          // Screen coordinates reveal a moved window as well as a scrolled or
                          // shifted tree.
                          const QRect label =
                              tree->LabelRect(level2).translated(tree->viewport()->mapToGlobal(QPoint()));
                          // The first opening sets the reference and so matches itself; the real
                          // comparisons are openings 2 to 6.
                          if (opening == 1)
                              firstLevel2 = label;
                          EXPECT_EQ(label, firstLevel2) << "opening " << opening;
                          if (opening == 6)
                          {
                              // Where the first showing had level 2, the sixth opens it too.
                              const QPoint aim = tree->viewport()->mapFromGlobal(firstLevel2.center());
                              // The click aims at the first opening's rectangle, not the current
                              // label, so a tree that had shifted would be hit in another place.
                              OnScreen::ClickAt(tree->viewport(), aim);
                              EXPECT_TRUE(tree->LevelCombo()->isVisible());
                              EXPECT_EQ(tree->EditedLevel(), 1);
                              QTest::qWait(200);
                              KeepScreenshot("editor-sixth-opening.png");
                              Xdo({"key", "Escape"});
                          }
                          ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_CANCEL));
                      });
        // RunEditor's fallback returns IDCANCEL too, so a missed Cancel button shows through its
        // ADD_FAILURE and not through this result.
        EXPECT_EQ(result, int(IDCANCEL));
    }
}
