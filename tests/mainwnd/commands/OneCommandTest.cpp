// Requests from other programs and timers never start a command inside another
// one: they wait for it to end, and then run.
#include "CommandFixture.h"

#include "common/ScriptedPrompts.h"
#include "platform/ipc/PeerTypes.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace
{
const QString kCapture = QString::fromLatin1(PEER_TEXT_CAPTURE);

class OneCommand : public CommandFixture
{
protected:
    // The capture request carries no text of its own: the tests expect the new note to hold what
    // is on the clipboard at that time.
    void SetUp() override
    {
        CommandFixture::SetUp();
        Start();
        QGuiApplication::clipboard()->setText(QStringLiteral("captured text"));
    }
};
} // namespace

TEST_F(OneCommand, ACaptureWhileTheDeleteQuestionIsOpenWaitsForTheDelete)
{
    AddNote("first");
    AddNote("second");
    const QList<int> ids = CurrentIds();
    ASSERT_EQ(ids.size(), 2);
    // The note added last is the selected one, so ids[1] is the note the delete question is about.
    ASSERT_EQ(m_app.MainFrame()->GetActiveView()->m_nSelectedId, ids[1]);

    // Created after the AddNote calls, since each of those runs its own EditorScript on the same
    // editor and two of them would both answer it.
    EditorScript editor(m_app.m_dlgEditNote);
    ScriptedPrompts prompts;
    // The callback runs while the question is still open. The wait inside it keeps events running,
    // so an editor opened too early would be recorded as shown during the command.
    prompts.AnswerBox(IDYES,
                      [&]
                      {
                          editor.duringCommand = true;
                          m_app.OpenDocumentFile(kCapture);
                          QTest::qWait(100); // long past the add-note timer
                          editor.duringCommand = false;
                      });
    m_app.MainFrame()->OnCommand(ID_NOTES_DELETE);

    // The note asked about is the one deleted, and no editor opened meanwhile.
    EXPECT_TRUE(editor.showings.isEmpty());
    EXPECT_EQ(CurrentIds(), QList<int>{ids[0]});
    EXPECT_EQ(m_app.m_nTotalNotes, 1);
    CNoteFileEntry entry;
    // The deleted note must be gone from the file index as well, not just from the list.
    EXPECT_FALSE(m_app.m_NoteFileIndex.FindFileOfNote(entry, CIdList::Id(ids[1])));

    // Then the capture opens a new note with the captured text.
    ASSERT_TRUE(WaitUntil([&] { return !editor.showings.isEmpty(); }));
    EXPECT_EQ(editor.showings[0].text, QStringLiteral("captured text"));
    EXPECT_FALSE(editor.showings[0].duringCommand);
    // One note was left after the delete and the capture added one. The script types nothing, so
    // the saved text is the captured text alone.
    EXPECT_EQ(CurrentIds().size(), 2);
    EXPECT_EQ(CurrentIds().first(), ids[0]);
    EXPECT_EQ(m_app.m_nTotalNotes, 2);
}

TEST_F(OneCommand, ACaptureAndAnAddNoteTickDuringAnExportWaitForTheExport)
{
    for (const char* text : {"one", "two", "three"})
        AddNote(text);
    QTemporaryDir out;

    EditorScript editor(m_app.m_dlgEditNote);
    ScriptedPrompts prompts;
    // Remains -1 if the injected requests never ran. The value 1 checked later means that only the
    // file name had been asked for, so the export had not yet shown its closing message.
    qsizetype promptsAtInjection = -1;
    prompts.AnswerSaveFile(out.filePath("notes"),
                           [&]
                           {
                               // Due at the first pump of the export's progress dialog.
                               QTimer::singleShot(0,
                                                  [&]
                                                  {
                                                      promptsAtInjection = prompts.calls.size();
                                                      editor.duringCommand = true;
                                                      // Another program's capture ...
                                                      m_app.OpenDocumentFile(kCapture);
                                                      // ... and the tick of one that came just before.
                                                      m_app.m_bPasteAgentText = true;
                                                      // Together with the flag above, this imitates an
                                                      // earlier capture whose timer is still running, so
                                                      // two requests are pending at once.
                                                      m_app.MainFrame()->StartAddNoteTimer();
                                                      QTest::qWait(60);
                                                      editor.duringCommand = false;
                                                  });
                           });
    prompts.AnswerBox(IDOK);
    m_app.MainFrame()->OnCommand(ID_FILE_EXPORT_NOTES);

    // Both arrived before the export had finished, and waited for it.
    EXPECT_EQ(promptsAtInjection, 1);
    EXPECT_TRUE(editor.showings.isEmpty());
    // The file name and the closing message. The three notes in that message show that the export
    // was not disturbed by the capture.
    ASSERT_EQ(prompts.calls.size(), 2);
    EXPECT_EQ(prompts.calls[1].text,
              QString("All  *3*  of your current notes have been successfully exported!"));

    // One new note takes the capture: the editor opens once, not twice.
    ASSERT_TRUE(WaitUntil([&] { return !editor.showings.isEmpty(); }));
    // Gives a second editor time to appear before the showings are counted.
    QTest::qWait(100);
    ASSERT_EQ(editor.showings.size(), 1);
    EXPECT_EQ(editor.showings[0].text, QStringLiteral("captured text"));
    EXPECT_FALSE(editor.showings[0].duringCommand);
    EXPECT_EQ(CurrentIds().size(), 4);
}

// Opens the editor directly with DoModal and sends the capture while a message box covers it. The
// text must not change behind the box, but must arrive once the box is closed.
TEST_F(OneCommand, TheOpenEditorTakesACaptureOnceNothingStandsInFrontOfIt)
{
    CEditNoteDlg& dlg = m_app.m_dlgEditNote;
    const auto text = [&dlg] { return dlg.NoteText()->toPlainText(); };
    QString withPromptInFront;
    QString afterPrompt;
    ScriptedPrompts prompts;
    // Answers the message about the empty note. Before the box closes, the callback sends the
    // capture, waits, and records what the editor holds by then.
    prompts.AnswerBox(IDOK,
                      [&]
                      {
                          m_app.OpenDocumentFile(kCapture);
                          QTest::qWait(100);
                          withPromptInFront = text();
                      });
    QTimer::singleShot(50,
                       [&]
                       {
                           // Saving an empty note shows a message; the editor stays open behind it.
                           qobject_cast<QAbstractButton*>(dlg.GetDlgItem(CEditNoteDlg::IDC_SAVE))->click();
                           // The click above returns only after the message box is closed, so
                           // withPromptInFront is already set and the capture may now reach the
                           // editor.
                           WaitUntil([&] { return !text().isEmpty(); });
                           afterPrompt = text();
                           // Ends DoModal. The fixture has switched off the save warning, so
                           // rejecting an editor with text in it asks nothing.
                           dlg.reject();
                       });
    CNote note;
    dlg.SetNote(m_app.MainFrame(), &note, CNote(), false);
    dlg.DoModal();

    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QStringLiteral("No Text In Note"));
    EXPECT_TRUE(withPromptInFront.isEmpty());
    EXPECT_EQ(afterPrompt, QStringLiteral("captured text"));
}

TEST_F(OneCommand, AnotherProgramsCloseRequestWaitsForTheCommandToEnd)
{
    CMainFrame* frame = m_app.MainFrame();
    frame->show();
    bool openWhileAsking = false;
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK,
                      [&]
                      {
                          // The request is accepted at once, although the window closes later. The
                          // wait gives a premature close the chance to happen before the
                          // visibility is recorded.
                          EXPECT_TRUE(frame->OnCopyData("ORVCLOSETALLOWIN"));
                          QTest::qWait(100);
                          openWhileAsking = frame->isVisible();
                      });
    frame->OnCommand(ID_FILE_SAVEPRINT); // an empty list: "Invalid Notes"
    EXPECT_TRUE(openWhileAsking);
    // The window must close by itself after the command, without a second request.
    EXPECT_TRUE(WaitUntil([&] { return !frame->isVisible(); }));
}

TEST_F(OneCommand, AHandedOnRequestBringsTheWindowBackAsItWasBeforeMinimising)
{
    CMainFrame* frame = m_app.MainFrame();
    QTemporaryDir out;
    // Runs both ways, because always restoring to maximised, or always to normal size, would pass
    // one of the two rounds.
    for (const bool maximised : {true, false})
    {
        // Clears the state left by the round before, so that maximised comes only from the call
        // below.
        frame->showNormal();
        if (maximised)
            frame->showMaximized();
        QTest::qWait(20);
        frame->showMinimized();
        QTest::qWait(20);
        ASSERT_TRUE(frame->isMinimized());

        // The archive does not exist: the import says so.
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        m_app.OpenDocumentFile(out.filePath("archive.wqe"));
        // The failure message proves that the request was handled, so the window state is checked
        // after that point and not too early.
        ASSERT_TRUE(WaitUntil([&] { return prompts.calls.size() == 1; }));
        EXPECT_EQ(prompts.calls[0].caption, "Import Failed");
        EXPECT_TRUE(prompts.calls[0].text.contains("No such file")) << prompts.calls[0].text.toStdString();
        EXPECT_FALSE(frame->isMinimized()) << maximised;
        EXPECT_EQ(frame->isMaximized(), maximised);
    }
}

namespace
{
// The main program started with, or sent while starting, an archive path or
// the capture request.
class HandedOnAtStartUp : public CommandFixture
{
protected:
    // The two ways a request can come in before the program is ready: as an argument to
    // InitInstance, or as a call to OpenDocumentFile while the data is still being loaded.
    enum class Arrives
    {
        OnTheCommandLine,
        WhileLoading
    };

    void StartWith(const QString& text, Arrives arrives)
    {
        if (arrives == Arrives::OnTheCommandLine)
        {
            Start({text});
            return;
        }
        // Due at the first pump of the start-up's progress dialog.
        QTimer::singleShot(0,
                           [this, text]
                           {
                               // Recorded at the moment of sending. If the timer fired only after
                               // loading, the check below fails, because the case would no longer
                               // test a request during start-up.
                               m_startingWhenSent = m_app.m_bStarting;
                               m_app.OpenDocumentFile(text);
                           });
        Start();
        EXPECT_TRUE(m_startingWhenSent);
    }

    bool m_startingWhenSent = false;
};
} // namespace

TEST_F(HandedOnAtStartUp, ACaptureOpensANewNoteOnceLoaded)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("captured at start"));
    for (const Arrives arrives : {Arrives::OnTheCommandLine, Arrives::WhileLoading})
    {
        SCOPED_TRACE(int(arrives));
        EditorScript editor(m_app.m_dlgEditNote);
        // Marks the whole start-up as busy, so an editor that opened before loading had finished
        // would be recorded with the flag set.
        editor.duringCommand = true;
        StartWith(kCapture, arrives);
        editor.duringCommand = false;
        ASSERT_TRUE(WaitUntil([&] { return !editor.showings.isEmpty(); }));
        EXPECT_EQ(editor.showings[0].text, QStringLiteral("captured at start"));
        EXPECT_FALSE(editor.showings[0].duringCommand);
        // Leaves time for the same request to be carried out twice, which the count of showings
        // would reveal.
        QTest::qWait(50);
        EXPECT_EQ(editor.showings.size(), 1);
        EXPECT_EQ(m_app.m_nTotalNotes, 1);
        m_app.ExitInstance();
        // The program has just been closed by hand. Clearing the flag keeps TearDown from closing
        // it again; Start() sets it for the next round.
        m_started = false;
        // The same program object is started twice, so its total is reset by hand for the expected
        // count of 1 to hold in both rounds.
        m_app.m_nTotalNotes = 0;
        // The next start finds no note of this one.
        QDir(m_root.Path("Data Files/Notes")).removeRecursively();
    }
}

TEST_F(HandedOnAtStartUp, AnArchivePathIsImportedOnceLoaded)
{
    QTemporaryDir out;
    const QString archive = out.filePath("archive.wqe");
    for (const Arrives arrives : {Arrives::OnTheCommandLine, Arrives::WhileLoading})
    {
        SCOPED_TRACE(int(arrives));
        // The archive does not exist: the import says so, once.
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        StartWith(archive, arrives);
        // Waits for the first message and then a little longer, so that an import run twice is
        // caught by the exact count below.
        ASSERT_TRUE(WaitUntil([&] { return prompts.calls.size() >= 1; }));
        EXPECT_EQ(prompts.calls[0].caption, "Import Failed");
        EXPECT_TRUE(prompts.calls[0].text.contains("No such file")) << prompts.calls[0].text.toStdString();
        QTest::qWait(50);
        EXPECT_EQ(prompts.calls.size(), 1);
        m_app.ExitInstance();
        // The failed import adds no notes, so unlike in the capture test nothing else has to be
        // reset between the rounds.
        m_started = false;
    }
}
