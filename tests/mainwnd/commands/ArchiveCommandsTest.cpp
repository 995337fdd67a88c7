/*
 * Runs the export and backup menu commands of a live CNotesApp against scripted dialogs, then
 * checks the prompts they raised and the archives they left on disk. Export takes its notes from
 * m_CurrentNotes, while backup works from the stored note files, so the tests fill the two
 * separately where the difference matters. Answers have to be queued before OnCommand, in the
 * order the dialogs will appear. The recorded calls pile up over a whole test, so later commands
 * are checked at higher indices.
 */
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "platform/Profile.h"
#include "tools/SkinProgressDlg.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class ArchiveCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings left by an earlier run would otherwise be there when InitInstance starts. A
        // failed assertion here skips the test body, but TearDown still runs.
        Profile::Open()->clear();
        ASSERT_TRUE(m_app.InitInstance({}));
    }
    void TearDown() override
    {
        m_app.ExitInstance();
        Profile::Open()->clear();
    }

    // Puts the same notes on disk and in the current list. They share one creation date, so the
    // path of the first note serves for the whole file; ids must therefore hold at least one
    // entry. A failed write ends only this helper, not the calling test.
    void StoreNotes(std::initializer_list<int> ids)
    {
        CNoteList file;
        for (int id : ids)
        {
            CNote n;
            n.m_nId = id;
            n.m_dtCreated = OleDate(2006, 3, 15, 0, 0, 0);
            n.m_strRtf = "{\\rtf1 x}";
            n.m_strPlainText = "x";
            file.AddNote(n);
            m_app.m_CurrentNotes.AddNote(n);
        }
        ASSERT_TRUE(file.WriteNoteFile(file.GetAt(0)->GetFilePath()));
    }

    // Declared before m_app so that it is built first and destroyed last, which keeps the data
    // root in place for the application's whole life.
    TestSupport::ScopedDataRoot m_root;
    CNotesApp m_app;
    QTemporaryDir m_out;
};
} // namespace

TEST_F(ArchiveCommands, ExportOfAnEmptyListOpensNoDialog)
{
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    EXPECT_TRUE(m_app.MainFrame()->OnCommand(ID_FILE_EXPORT_NOTES));
    // The single call is the message box, so no file dialog came before it.
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Invalid Notes"));
    EXPECT_EQ(prompts.calls[0].text, QString("There are no notes in the current list."));
}

TEST_F(ArchiveCommands, ExportAndBackupReportTheirCounts)
{
    StoreNotes({11, 12});
    ScriptedPrompts prompts;
    // The name is given without a suffix; the archive must still turn up as current.wqe.
    prompts.AnswerSaveFile(m_out.filePath("current"));
    prompts.AnswerBox(IDOK);
    m_app.MainFrame()->OnCommand(ID_FILE_EXPORT_NOTES);
    EXPECT_TRUE(QFile::exists(m_out.filePath("current.wqe")));
    ASSERT_EQ(prompts.calls.size(), 2);
    EXPECT_EQ(prompts.calls[0].suffix, QString("wqe"));
    EXPECT_EQ(prompts.calls[1].caption, QString("Finished!"));
    EXPECT_EQ(prompts.calls[1].text,
              QString("All  *2*  of your current notes have been successfully exported!"));
    EXPECT_EQ(prompts.calls[1].icon, PromptIcon::Information);

    // With the current list empty, a backup count of 2 can only come from the stored files.
    m_app.m_CurrentNotes.Clear();
    prompts.AnswerSaveFile(m_out.filePath("all.wqe"));
    prompts.AnswerBox(IDOK);
    m_app.MainFrame()->OnCommand(ID_FILE_BACKUP_NOTES);
    // Two calls from the export plus a file dialog and a box from the backup make 4, so the
    // backup's message is at index 3.
    ASSERT_EQ(prompts.calls.size(), 4);
    EXPECT_EQ(prompts.calls[3].text, QString("All  *2*  of your notes have been successfully backed up!"));

    // Cancelled dialog: nothing happens.
    prompts.AnswerSaveFile(QString());
    m_app.MainFrame()->OnCommand(ID_FILE_BACKUP_NOTES);
    // The fifth call is the cancelled file dialog itself; no box follows it.
    EXPECT_EQ(prompts.calls.size(), 5);
}

TEST_F(ArchiveCommands, BackupOfAnEmptyDatabaseSaysNothing)
{
    ScriptedPrompts prompts;
    prompts.AnswerSaveFile(m_out.filePath("none.wqe"));
    m_app.MainFrame()->OnCommand(ID_FILE_BACKUP_NOTES);
    // Only the file dialog was shown: with nothing stored, neither a message nor an archive
    // follows.
    EXPECT_EQ(prompts.calls.size(), 1);
    EXPECT_FALSE(QFile::exists(m_out.filePath("none.wqe")));
}

TEST_F(ArchiveCommands, AFailedExportIsReported)
{
    StoreNotes({11});
    ScriptedPrompts prompts;
    // The test never creates this folder, so the archive cannot be written there.
    prompts.AnswerSaveFile(m_out.filePath("missing/folder/x.wqe"));
    // No busy bar ("Compressing export file...") stays behind either box.
    const auto noBar = [this] { EXPECT_FALSE(m_app.Progress().isVisible()); };
    prompts.AnswerBox(IDOK, noBar); // the zip layer's "Archiving Error"
    prompts.AnswerBox(IDOK, noBar);
    m_app.MainFrame()->OnCommand(ID_FILE_EXPORT_NOTES);
    ASSERT_EQ(prompts.calls.size(), 3);
    EXPECT_EQ(prompts.calls[1].caption, QString("Archiving Error"));
    EXPECT_EQ(prompts.calls[2].caption, QString("Export Failed"));
}

TEST_F(ArchiveCommands, WhatCouldNotBeIncludedIsSaid)
{
    StoreNotes({11});
    CNote sourced;
    sourced.m_nId = 13;
    sourced.m_Source.m_nId = 1001;
    sourced.m_strPlainText = "y";
    CNoteList sourceFile;
    sourceFile.AddNote(sourced);
    ASSERT_TRUE(sourceFile.WriteNoteFile(sourced.GetFilePath()));
    m_app.m_CurrentNotes.AddNote(sourced);
    // Sources.dat promises a record it does not hold; a note file is cut short.
    const QString sources = m_root.Path("Data Files/Sources.dat");
    ASSERT_TRUE(TestSupport::WriteAll(sources, "0000000001.340000000"
                                               "0000000000000001"));
    // A different day from the one StoreNotes uses, so the file of note 11 stays intact.
    const QString damaged = m_root.Path("Data Files/Notes/DAY03162006.dat");
    ASSERT_TRUE(TestSupport::WriteAll(damaged, "0000000001.340000000"
                                               "0000000000000002"));

    ScriptedPrompts prompts;
    prompts.AnswerSaveFile(m_out.filePath("current.wqe"));
    prompts.AnswerBox(IDOK);
    m_app.MainFrame()->OnCommand(ID_FILE_EXPORT_NOTES);
    ASSERT_EQ(prompts.calls.size(), 2);
    EXPECT_EQ(prompts.calls[1].caption, QString("Export Incomplete"));
    EXPECT_EQ(prompts.calls[1].icon, PromptIcon::Warning);
    // Notes 11 and 13 both count: a note is still exported when the record of its source cannot be
    // read.
    EXPECT_TRUE(prompts.calls[1].text.startsWith("2 of your current notes have been exported"));
    EXPECT_TRUE(prompts.calls[1].text.contains(sources));
    EXPECT_TRUE(QFile::exists(m_out.filePath("current.wqe")));

    prompts.AnswerSaveFile(m_out.filePath("all.wqe"));
    prompts.AnswerBox(IDOK);
    m_app.MainFrame()->OnCommand(ID_FILE_BACKUP_NOTES);
    ASSERT_EQ(prompts.calls.size(), 4);
    EXPECT_EQ(prompts.calls[3].caption, QString("Backup Incomplete"));
    EXPECT_TRUE(prompts.calls[3].text.startsWith("2 of your notes have been backed up"));
    EXPECT_TRUE(prompts.calls[3].text.contains(sources));
    // Backup goes through the stored note files, so it must name the damaged one as well as the
    // sources file.
    EXPECT_TRUE(prompts.calls[3].text.contains(damaged));
}
