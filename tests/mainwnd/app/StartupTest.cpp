/*
 * Puts data files into a scratch data root, runs the program's start-up on them and checks what
 * was loaded, counted, repaired, reported or left alone. The files come from raw field bytes,
 * where versions or damage matter, or from the program's own list classes. InitInstance then loads
 * them and sets the id counters, and ExitInstance writes the settings and the last viewed list, so
 * several tests compare the files again after the exit. A running theme is that damaged or
 * unreadable files keep their bytes. The fixture empties the shared profile around each test,
 * which makes a start a first run unless the test stores otherwise.
 */
#include "common/FieldBytes.h"
#include "common/KillSnapshots.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/AuthorList.h"
#include "notesdb/SourceList.h"
#include "notesdb/StoreRecord.h"
#include "platform/Profile.h"
#include "platform/shell/AgentAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <climits>
#include <gtest/gtest.h>

namespace
{
class Startup : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }

    QString NoteFile(const QString& name) { return m_root.Path("Data Files/Notes/" + name); }
    // Builds a note file by hand: the version, the number of notes, then one record per id in the
    // layout of that version. The count comes from the list of ids, so these files are consistent;
    // tests that need a damaged one write the fields themselves. A failed ASSERT leaves this
    // helper only.
    void WriteNotes(const QString& name, double version, std::initializer_list<int> ids, int sourceId = 0)
    {
        FieldBytes f;
        f.D(version).I(int(ids.size()));
        for (int id : ids)
            AppendNoteRecord(f, version, id, sourceId, "a.txt");
        ASSERT_TRUE(TestSupport::WriteAll(NoteFile(name), f.b));
    }

    TestSupport::ScopedDataRoot m_root;
};
} // namespace

TEST_F(Startup, LoadsNoteFilesOfEveryVersionAndCleansUpEmptyOnes)
{
    WriteNotes("DAY03152006.dat", 0.95, {1, 2});
    WriteNotes("DAY03162006.dat", 1.02, {3});
    WriteNotes("DAY03172006.dat", 1.05, {4});
    WriteNotes("DAY03182006.dat", 1.2, {5});
    WriteNotes("SRC0000000042.dat", 1.34, {57}, 42);
    // A header with a count of 0 and nothing after it. This file and the one of zero bytes below
    // are the two kinds of empty note file that start-up deletes.
    WriteNotes("DAY01012001.dat", 1.34, {});
    TestSupport::WriteAll(NoteFile("DAY01022001.dat"), QByteArray());
    WriteNotes("DAY01032001.DAT", 1.34, {}); // not a note file: neither deleted nor loaded
    Profile::WriteProfileInt("Options", "MaxNoteID", 10);

    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(app.m_bStarting);
    // 2 + 1 + 1 + 1 + 1 notes from the five files that hold any.
    EXPECT_EQ(app.m_nTotalNotes, 6);
    EXPECT_FALSE(QFile::exists(NoteFile("DAY01012001.dat")));
    EXPECT_FALSE(QFile::exists(NoteFile("DAY01022001.dat")));
    EXPECT_TRUE(QFile::exists(NoteFile("DAY01032001.DAT")));
    // Note 57's source 42 is not in Sources.dat: it counts as without a source.
    EXPECT_EQ(app.m_NoSourceNoteIds.GetCount(), 6);
    CNoteFileEntry entry;
    ASSERT_TRUE(app.m_NoteFileIndex.FindFileOfNote(entry, 57));
    EXPECT_EQ(entry.m_strPath, NoteFile("SRC0000000042.dat"));
    // Highest id 57 above the stored 10: the next start hands out 58.
    EXPECT_EQ(app.m_nMaxNoteID, 58);
    // Read before ExitInstance, so the raised counter and the version are already stored during
    // the start and would outlast a crash later on.
    EXPECT_EQ(Profile::GetProfileInt("Options", "MaxNoteID", 0), 58);
    EXPECT_EQ(Profile::GetProfileString("Options", "ProgVersion", ""), QString("1.34"));
    app.ExitInstance();
    EXPECT_TRUE(QFile::exists(m_root.Path("Data Files/LastViewList.dat")));
}

TEST_F(Startup, MaxNoteIdRisesByOneEachStartAndLastViewIsRestored)
{
    WriteNotes("DAY03152006.dat", 1.34, {5, 6, 7});
    Profile::WriteProfileInt("Options", "MaxNoteID", 1000);
    Profile::WriteProfileInt("Options", "NoteSortID", 701);
    // Id 99 belongs to no note. The order 7, 5 is neither rising nor the order in the file, so a
    // list that was sorted or loaded afresh would be noticed.
    CIdList last;
    last.AddTail(7);
    last.AddTail(99);
    last.AddTail(5);
    ASSERT_TRUE(last.SaveToFile(m_root.Path("Data Files/LastViewList.dat")));
    // The counter goes up by one on each start although no note is added and the highest id is
    // only 7. The second round also restores the list that the first round's exit wrote.
    for (int expected : {1001, 1002})
    {
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.m_nMaxNoteID, expected);
        // The stored order stands, whatever the sort setting; missing ids are skipped.
        ASSERT_EQ(app.m_CurrentNotes.GetCount(), 2);
        EXPECT_EQ(app.m_CurrentNotes.GetAt(0)->m_nId, 7);
        EXPECT_EQ(app.m_CurrentNotes.GetAt(1)->m_nId, 5);
        EXPECT_FALSE(app.m_CurrentNotes.GetAt(0)->m_bNew);
        EXPECT_EQ(app.m_nNoteSortID, 701);
        app.ExitInstance();
    }
}

TEST_F(Startup, CountersNeverLeaveTheIdsThereAre)
{
    // Notes up to 57 and authors up to 7.
    WriteNotes("DAY03152006.dat", 1.34, {5, 57});
    CAuthorList authors;
    CAuthor author;
    author.m_nId = 7;
    authors.AddAuthor(author);
    ASSERT_TRUE(authors.SaveFile("Data Files/Authors.dat"));
    // The counters are stored as text because 4294967295 does not fit an int. 2147483646 is the
    // highest value still accepted, as adding one gives INT_MAX; one more would overflow.
    // Otherwise the data decides: the highest note 57 gives 58, and author 7 makes the table's
    // next id 8, which start-up raises to 9. Junk in the note counter falls back to the default
    // 1000, hence 1001.
    const struct
    {
        const char* storedNote;
        const char* storedAuthor;
        int noteCounter;
        int authorCounter;
    } cases[] = {
        {"2147483646", "2147483646", INT_MAX, INT_MAX},
        // At the top, or outside the range: taken from the highest id the data holds.
        {"2147483647", "2147483647", 58, 9},
        {"-5", "4294967295", 58, 9},
        {"junk", "junk", 1001, 9}, // not a number: as missing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.storedNote);
        Profile::WriteProfileString("Options", "MaxNoteID", c.storedNote);
        Profile::WriteProfileString("Options", "MaxAuthorID", c.storedAuthor);
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.m_nMaxNoteID, c.noteCounter);
        EXPECT_EQ(app.m_nMaxAuthorID, c.authorCounter);
        // The corrected values must be in the profile as soon as the start is over, so that the
        // bad ones are not met again.
        EXPECT_EQ(Profile::GetProfileInt("Options", "MaxNoteID", 0), c.noteCounter);
        EXPECT_EQ(Profile::GetProfileInt("Options", "MaxAuthorID", 0), c.authorCounter);
        app.ExitInstance();
    }
}

TEST_F(Startup, TheFirstRunLetsTheDesktopStartTheAgent)
{
    // An entry left from elsewhere would make the check of the first round meaningless.
    QFile::remove(AgentAutostart::EntryPath());
    for (bool firstRun : {true, false})
    {
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(Profile::GetProfileInt("Options", "StartupAgent", -1), 2112);
        // Later starts leave the user's choice alone.
        EXPECT_EQ(AgentAutostart::IsSet(), firstRun);
        app.ExitInstance();
        // Removes the entry as a user might. The second round then shows that a later start does
        // not make it again, although StartupAgent is still 2112.
        QFile::remove(AgentAutostart::EntryPath());
    }
}

TEST_F(Startup, FullPaths)
{
    CNotesApp app;
    // Sets the folders without starting the program, which is enough for GetFullPath.
    app.SetUpFolders();
    // Paths that begin with "Data Files" lie under the data root, others under the program folder,
    // and backslashes become slashes. The data root has no slash at its end while the program
    // folder has one, which is why a "/" is added here and not in the next check.
    EXPECT_TRUE(app.GetFullPath("Data Files\\Images\\a.bmp")
                    .startsWith(app.m_strDataRoot + "/Data Files/Images/a.bmp"));
    EXPECT_EQ(app.GetFullPath("Images\\a.bmp"), app.m_strProgramFolder + "Images/a.bmp");
    EXPECT_EQ(app.GetFullPath(""), app.m_strProgramFolder);
    EXPECT_TRUE(app.m_strProgramFolder.endsWith('/'));
    EXPECT_TRUE(app.GetFullPath("Data Files/Logo.bmp").startsWith(app.m_strDataRoot));
    EXPECT_TRUE(app.m_strDataRoot.endsWith("Brassfeld Software/Tallowin"));
}

TEST_F(Startup, RebuildsSourceLinksCategoriesAndAuthorCounter)
{
    CAuthorList authors;
    CAuthor author;
    author.m_nId = 7;
    author.m_strLast = "Smith";
    authors.AddAuthor(author);
    // The authors are saved first, because saving the sources below needs the author list.
    ASSERT_TRUE(authors.SaveFile("Data Files/Authors.dat"));
    CSourceList sources;
    CSource source;
    source.m_nId = 1001;
    source.m_Fields.SetAt(0, "A Title");
    sources.AddSource(source);
    ASSERT_TRUE(sources.SaveFile("Data Files/Sources.dat", authors));

    // Each list is written to one file, and each note names its own file through GetFilePath, so
    // the two notes need separate lists.
    CNoteList withSource, withoutSource;
    CNote a;
    a.m_nId = 5;
    // Only the id ties the note to its source. The source is saved without note 5 in its
    // m_NoteIds, so finding it there later shows that start-up built the link.
    a.m_Source.m_nId = 1001;
    a.m_Categories.SetLevel(CCategoryLevel(0, "Biology", ""));
    a.m_strKeyWords = "cells, dna";
    withSource.AddNote(a);
    CNote b;
    b.m_nId = 6;
    b.m_dtCreated = OleDate(2006, 3, 15, 0, 0, 0);
    // Level 1 unassigned but level 2 set: the forest cannot file it.
    b.m_Categories.SetLevel(CCategoryLevel(1, "Orphan", "Nobody"));
    withoutSource.AddNote(b);
    ASSERT_TRUE(withSource.WriteNoteFile(a.GetFilePath()));
    ASSERT_TRUE(withoutSource.WriteNoteFile(b.GetFilePath()));
    Profile::WriteProfileInt("Options", "MaxAuthorID", 3);

    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    const CSource* loaded = app.m_Sources.GetSource(1001);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->m_NoteIds.Contains(5));
    // Note 6 appears in both lists, for two separate reasons: it has no source, and its categories
    // cannot be filed.
    EXPECT_EQ(app.m_NoSourceNoteIds.Ids(), QList<CIdList::Id>({6}));
    EXPECT_EQ(app.m_UnassignedNoteIds.Ids(), QList<CIdList::Id>({6}));
    ASSERT_NE(app.m_CategoryForest.FindTreeOfNote(5), nullptr);
    EXPECT_NE(app.m_KeyWords.Find("dna"), nullptr);
    // The author table's next id (8) beats the stored 3.
    EXPECT_EQ(app.m_nMaxAuthorID, 9);
    EXPECT_EQ(Profile::GetProfileInt("Options", "MaxAuthorID", 0), 9);
    app.ExitInstance();
}

TEST_F(Startup, AnUnreadableSourcesFileIsNeverOverwritten)
{
    const QString path = m_root.Path("Data Files/Sources.dat");
    // Reads as version 9, above the 1.34 of this program, with a count of 1 and no record behind
    // it.
    const QByteArray newer = "0000000009.000000000"
                             "0000000000000001";
    ASSERT_TRUE(TestSupport::WriteAll(path, newer));
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.ExitInstance();
    // Compared after the exit, so that neither the start nor the saving at the end may have
    // written the file.
    EXPECT_EQ(TestSupport::ReadAll(path), newer);
}

TEST_F(Startup, ANoteFileIsDeletedOnlyWhenNothingFollowsItsHeader)
{
    // A count that reads 0 ahead of whole records is damage, not an empty file.
    FieldBytes f;
    f.D(1.34).I(0);
    AppendNoteRecord(f, 1.34, 11, 0, "a.txt");
    AppendNoteRecord(f, 1.34, 12, 0, "b.txt");
    ASSERT_TRUE(TestSupport::WriteAll(NoteFile("DAY01012001.dat"), f.b));
    WriteNotes("DAY01022001.dat", 1.34, {});

    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(QFile::exists(NoteFile("DAY01022001.dat")));
    EXPECT_TRUE(TestSupport::ReadAll(NoteFile("DAY01012001.dat")) == f.b);
    // Both records are loaded in spite of the count of 0; what follows the header decides, not the
    // count.
    EXPECT_EQ(app.m_nTotalNotes, 2);
    CNoteFileEntry entry;
    ASSERT_TRUE(app.m_NoteFileIndex.FindFileOfNote(entry, 12));
    EXPECT_EQ(entry.m_strPath, NoteFile("DAY01012001.dat"));
    app.ExitInstance();
    // Checked a second time because the exit saves as well.
    EXPECT_TRUE(TestSupport::ReadAll(NoteFile("DAY01012001.dat")) == f.b);
}

TEST_F(Startup, AnAuthorsFileWithoutAuthorsNeverStripsTheSourcesLinks)
{
    CSourceList sources;
    CSource source;
    // Authors 3 and 4 exist in no author list of this test. The links must survive all the same,
    // since an author file without authors does not prove that the authors are gone.
    source.m_nId = 1001;
    source.m_nType = SourceBook;
    source.m_AuthorIds.AddTail(3);
    source.m_AuthorIds.AddTail(4);
    sources.AddSource(source);
    // A table built in memory counts as whole; one whose file is missing does not.
    CAuthorList missing;
    missing.LoadFile("Data Files/Missing.dat");

    // Together with the empty array these give three author files without an author: no bytes at
    // all, the version alone, and the version with a count of 0.
    FieldBytes versionOnly, header;
    versionOnly.D(1.34);
    header.D(1.34).I(0);
    for (const QByteArray& authors : {QByteArray(), versionOnly.b, header.b})
    {
        SCOPED_TRACE(authors.size());
        ASSERT_TRUE(TestSupport::WriteAll(m_root.Path("Data Files/Authors.dat"), authors));
        // A new copy is saved in each round, so that a file changed by the previous start cannot
        // carry over.
        CSourceList stored = sources;
        ASSERT_TRUE(stored.SaveFile("Data Files/Sources.dat", missing));
        {
            // The app is destroyed at the end of this block, before the file is read back.
            CNotesApp app;
            ASSERT_TRUE(app.InitInstance({}));
            app.ExitInstance();
        }
        CSourceList back;
        // Read with the same incomplete author list, so that the loading here does not drop the
        // ids itself.
        back.LoadFile("Data Files/Sources.dat", missing);
        ASSERT_NE(back.GetSource(1001), nullptr);
        EXPECT_EQ(back.GetSource(1001)->m_AuthorIds.Ids(), QList<CIdList::Id>({3, 4}));
        EXPECT_TRUE(TestSupport::ReadAll(m_root.Path("Data Files/Authors.dat")) == authors);
    }
}

TEST_F(Startup, DamagedFilesAreReportedOnceAndLeftAlone)
{
    WriteNotes("DAY03152006.dat", 1.34, {5});
    FieldBytes cut;
    // Announces two notes, but only one record follows.
    cut.D(1.34).I(2);
    AppendNoteRecord(cut, 1.34, 6, 0, "a.txt");
    ASSERT_TRUE(TestSupport::WriteAll(NoteFile("DAY03162006.dat"), cut.b));
    // Announces three sources and ends there.
    const QByteArray sources = FieldBytes().D(1.34).I(3).b;
    ASSERT_TRUE(TestSupport::WriteAll(m_root.Path("Data Files/Sources.dat"), sources));

    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // One message names both damaged files, and the sound one is left out of it.
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Damaged Data Files"));
    EXPECT_TRUE(prompts.calls[0].text.contains(NoteFile("DAY03162006.dat")));
    EXPECT_TRUE(prompts.calls[0].text.contains(m_root.Path("Data Files/Sources.dat")));
    EXPECT_FALSE(prompts.calls[0].text.contains("DAY03152006"));
    // Note 5 from the sound file and note 6 from the damaged one: the records that are whole still
    // count.
    EXPECT_EQ(app.m_nTotalNotes, 2);

    // A reload (as after an import) names only a file not named before.
    app.LoadAllData();
    // No further answer is scripted for this reload, since it must not ask; both damaged files
    // have been named already.
    EXPECT_EQ(prompts.calls.size(), 1);
    // The same damage under a new name, so it is the path that decides whether a file has been
    // reported.
    ASSERT_TRUE(TestSupport::WriteAll(NoteFile("DAY03172006.dat"), cut.b));
    prompts.AnswerBox(IDOK);
    app.LoadAllData();
    ASSERT_EQ(prompts.calls.size(), 2);
    EXPECT_TRUE(prompts.calls[1].text.contains(NoteFile("DAY03172006.dat")));
    EXPECT_FALSE(prompts.calls[1].text.contains("DAY03162006"));
    EXPECT_FALSE(prompts.calls[1].text.contains("Sources.dat"));
    app.ExitInstance();
    // After two reloads and the exit the damaged files still hold their bytes, and whatever can be
    // saved from them is still there.
    EXPECT_TRUE(TestSupport::ReadAll(NoteFile("DAY03162006.dat")) == cut.b);
    EXPECT_TRUE(TestSupport::ReadAll(m_root.Path("Data Files/Sources.dat")) == sources);
}

TEST_F(Startup, ADataRootThatCannotBeWrittenIsSaidAsSuch)
{
    WriteNotes("SRC0000001001.dat", 1.34, {5}, 1001);
    CSourceList stored;
    CSource source;
    source.m_nId = 1001;
    stored.AddSource(source);
    ASSERT_TRUE(stored.SaveFile("Data Files/Sources.dat", CAuthorList()));

    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // Taken after the start that could write, because that start may itself have rewritten the
    // file.
    const QByteArray before = TestSupport::ReadAll(m_root.Path("Data Files/Sources.dat"));
    ScriptedPrompts prompts;
    // One answer for each message expected below.
    prompts.AnswerBox(IDOK);
    prompts.AnswerBox(IDOK);
    {
        // Loading again as start-up does, with nothing writable (the settings neither).
        TestSupport::ScopedFileSizeLimit full(0);
        app.LoadAllData();
    }
    ASSERT_EQ(prompts.calls.size(), 2);
    EXPECT_EQ(prompts.calls[0].caption, QString("Data Not Saved"));
    EXPECT_TRUE(prompts.calls[0].text.contains("could not be written"));
    EXPECT_EQ(prompts.calls[1].caption, QString("Settings Not Saved"));
    // Nothing was wrong with the files themselves, so neither message may call them incompletely
    // read.
    for (const auto& call : prompts.calls)
        EXPECT_FALSE(call.text.contains("read completely"));
    // The note is still loaded; a failed write must not cost the data in memory.
    EXPECT_EQ(app.m_nTotalNotes, 1);
    EXPECT_TRUE(TestSupport::ReadAll(m_root.Path("Data Files/Sources.dat")) == before);
    // Runs when the limit has been lifted, so the exit can save normally.
    app.ExitInstance();
}

TEST_F(Startup, WhatAKilledRunLeftIsRemovedOrFinishedAndTheUsersFilesStay)
{
    // A save that moved note 5 into its source's file, killed before it
    // took the note out of its day's file.
    WriteNotes("DAY03152006.dat", 1.34, {5});
    WriteNotes("SRC0000000042.dat", 1.34, {5, 6}, 42);
    // Has to be in place before the record is made, as it keeps the states of the data that a kill
    // at that moment would leave.
    TestSupport::KillSnapshots kills;
    {
        // Names the file that gains note 5 with true and the file that loses it with false.
        // Start-up needs both to finish the move.
        CStoreRecord record;
        ASSERT_TRUE(record.NoteFile(NoteFile("SRC0000000042.dat"), true));
        ASSERT_TRUE(record.NoteFile(NoteFile("DAY03152006.dat"), false));
    }
    kills.Stop();
    // From here on the data is the snapshot labelled "recorded", in which the move is still
    // unfinished. The files below are written after the switch so that they lie beside it.
    TestSupport::ScopedDataHome atKill(kills.LastAt("recorded"));
    // Beside it, what killed runs leave in the work folder, and the user's own
    // files with names like the program's.
    const QString work = m_root.Path("Data Files/Temp");
    // A plain file and two files inside folders, so the clean-up has to remove whole folders as
    // well.
    for (const char* stale :
         {"write-QwErTy123456", "Import-QwErTy/_ExpNotes.dat", "Export-AsDfGh/0000001.jpg"})
        ASSERT_TRUE(TestSupport::WriteAll(work + "/" + stale, "stale"));
    // Near misses for the clean-up: a similar folder outside the work folder, a note file and a
    // sources file with something appended, an image backup, and a file in the work folder with an
    // ordinary name. Removing by a loose pattern, or emptying the work folder outright, would lose
    // one of them.
    const QStringList users = {m_root.Path("Data Files/ImportTemp-QwErTy/_ExpNotes.dat"),
                               NoteFile("DAY03152006.dat.AsDfGh"),
                               m_root.Path("Data Files/Sources.dat.backup"),
                               m_root.Path("Data Files/Images/0000001.bmp.backup"), work + "/mine.txt"};
    for (const QString& path : users)
        ASSERT_TRUE(TestSupport::WriteAll(path, "mine"));

    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"mine.txt"});
    for (const QString& path : users)
        EXPECT_EQ(TestSupport::ReadAll(path), "mine") << path.toStdString();
    // Note 5 once, in the file it was moved to; its old file, left empty, is gone.
    EXPECT_EQ(app.m_nTotalNotes, 2);
    CNoteFileEntry entry;
    ASSERT_TRUE(app.m_NoteFileIndex.FindFileOfNote(entry, 5));
    EXPECT_EQ(entry.m_strPath, NoteFile("SRC0000000042.dat"));
    EXPECT_FALSE(QFile::exists(NoteFile("DAY03152006.dat")));
    app.ExitInstance();
}
