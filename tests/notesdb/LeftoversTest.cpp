/*
 * Checks what Leftovers::RemoveStale removes or rewrites after a killed run, and what it must
 * leave as it is. Tests lay out a data folder, let a CStoreRecord or a locked file stand for an
 * operation, and run RemoveStale on the folder. For a kill, KillSnapshots keeps the folder as it
 * was while the record stood, and ScopedDataHome then makes that snapshot the data folder. Results
 * are judged by the returned paths and by the files found afterwards.
 */
#include "notesdb/Leftovers.h"
#include "common/KillSnapshots.h"
#include "common/TestSupport.h"
#include "notesdb/NoteList.h"
#include "notesdb/StoreRecord.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <signal.h>
#include <unistd.h>

namespace
{
using TestSupport::ReadAll;
using TestSupport::WriteAll;

// Resolved anew at each call: the same expression names the live folder at first and the snapshot
// once a ScopedDataHome is in place. A path kept from before the switch still points to the live
// folder.
QString DataFiles()
{
    return AppPaths::GetFullPath(QStringLiteral("Data Files"));
}

// The GUID comes from the id and the creation date is fixed, so two calls with one id give two
// copies of the same note that differ just in text, modification date and attachments.
CNote StoredNote(int id, const QString& text, const OleDate& modified, QStringList stored = {})
{
    CNote n;
    n.m_nId = id;
    n.m_strGuid = QStringLiteral("GUID-%1").arg(id);
    n.m_strPlainText = text;
    n.m_dtCreated = OleDate(2020, 1, 1, 8, 0, 0);
    n.m_dtModified = modified;
    for (const QString& name : stored)
    {
        CAttachment a;
        a.m_strStoredFileName = name;
        a.m_strAttachedFileName = name;
        a.SetType(-1);
        n.m_Attachments.Add(a);
    }
    return n;
}

// A failed ASSERT here ends this helper but not the test that called it, which goes on with the
// file unwritten.
void WriteNotes(const QString& name, const QList<CNote>& notes)
{
    CNoteList file;
    for (const CNote& n : notes)
        file.AddNote(n);
    ASSERT_TRUE(file.WriteNoteFile(DataFiles() + "/Notes/" + name));
}

const QString kGaining = QStringLiteral("/Notes/SRC0000000007.dat");
const QString kLosing = QStringLiteral("/Notes/DAY01012020.dat");

// The data folder as a kill would leave it while the record of an operation
// that writes notes into kGaining and takes them out of kLosing stands; kept
// among the snapshots.
QString KilledWhileRecorded(TestSupport::KillSnapshots& snapshots, const QStringList& reserved = {},
                            const QStringList& toDelete = {})
{
    {
        // The block ends the record in the live folder before the snapshot is looked up. The
        // checks in it are EXPECTs because an ASSERT returns without a value, which a function
        // returning a string cannot do.
        CStoreRecord r;
        EXPECT_TRUE(r.NoteFile(DataFiles() + kGaining, true));
        EXPECT_TRUE(r.NoteFile(DataFiles() + kLosing, false));
        for (const QString& name : reserved)
            EXPECT_TRUE(r.Reserved(name));
        for (const QString& name : toDelete)
            EXPECT_TRUE(r.ToDelete(name));
    }
    snapshots.Stop();
    return snapshots.LastAt("recorded");
}
} // namespace

TEST(Leftovers, AUsersFilesStayWhateverTheirNamesAndWhereverLinksLead)
{
    TestSupport::ScopedDataRoot root;
    const QString dataFiles = DataFiles();
    // Notes/ and Images/ lead to folders elsewhere.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir().mkpath(elsewhere.filePath("notes")) && QDir().mkpath(elsewhere.filePath("images")));
    // The links must stand before the files below are written, so that those under Notes/ and
    // Images/ land in the folders elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("notes"), dataFiles + "/Notes"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("images"), dataFiles + "/Images"));
    // The user's own: backups beside the data, names like the program's
    // temporaries, and look-alikes in the work folder.
    const char* const users[] = {
        "Sources.dat.backup",
        "Authors.dat.backup",
        "Bib.dat.backup",
        "LastViewList.dat.backup",
        "Sources.dat.QwErTy",
        "PrintPreview.rkf.AbCdEf",
        "ImportTemp-AbCdEf/x.txt",
        "ExportTemp-AbCdEf/x.txt",
        "Notes/DAY01012020.dat.backup",
        "Notes/DAY01012020.dat",
        "Notes/SRC0000000001.dat.AbCdEf",
        "Images/0000001.bmp.backup",
        "Images/.counter.backup",
        "Images/0000002.jpg",
        "Images/0000003.txt", // empty, like a reserved number, but no record names it
        "Images/.counter.lock",
        "Temp/mine.txt",
        "Temp/write-short",
        "Temp/write-AbCdEf1234567",
        "Temp/Import-AbCdEfG/x.txt",
        "Temp/Export-/x.txt",
        "Temp/store-notarecord",
        "Temp/claim-AbCdEf123456.txt",
    };
    for (const char* name : users)
        ASSERT_TRUE(WriteAll(dataFiles + "/" + name, QByteArray(name).endsWith("0000003.txt") ? "" : "mine"));
    // Links in the work folder named as the program names its own.
    ASSERT_TRUE(WriteAll(elsewhere.filePath("keep.txt"), "keep"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("keep.txt"), dataFiles + "/Temp/write-LinkLinkLink"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("notes"), dataFiles + "/Temp/Import-LiNkEd"));
    // Both listings are taken before the stale files go in. Finding them equal afterwards shows
    // that the stale files are gone and that the user's files, also those behind the links, kept
    // their names and bytes.
    const std::map<QString, QByteArray> before = TestSupport::FilesBelow(root.DataRoot());
    const std::map<QString, QByteArray> beforeElsewhere = TestSupport::FilesBelow(elsewhere.path());

    // What killed runs of the program leave there.
    const char* const stale[] = {
        "Temp/write-AbCdEf123456",          "Temp/write-AbCdEf123456.x1Y2z3", "Temp/write-000000000000",
        "Temp/Import-Ab12Cd/_ExpNotes.dat", "Temp/Export-xyzXYZ/0000001.jpg",
    };
    // Lengths decide against the look-alikes above: write- with twelve characters goes and with
    // thirteen stays, Import- with six goes and with seven stays. The two links have fitting names
    // and stay because they are links.
    for (const char* name : stale)
        ASSERT_TRUE(WriteAll(dataFiles + "/" + name, "stale"));

    QStringList removed = Leftovers::RemoveStale(dataFiles);
    // Sorted so that the comparison does not depend on the order of removal. A stale folder is
    // reported once, by its own path, and not file by file.
    removed.sort();
    EXPECT_EQ(removed,
              QStringList({dataFiles + "/Temp/Export-xyzXYZ", dataFiles + "/Temp/Import-Ab12Cd",
                           dataFiles + "/Temp/write-000000000000", dataFiles + "/Temp/write-AbCdEf123456",
                           dataFiles + "/Temp/write-AbCdEf123456.x1Y2z3"}));
    EXPECT_EQ(TestSupport::FilesBelow(root.DataRoot()), before);
    EXPECT_EQ(TestSupport::FilesBelow(elsewhere.path()), beforeElsewhere);
    // A second run finds nothing more, so the first one finished the work.
    EXPECT_TRUE(Leftovers::RemoveStale(dataFiles).isEmpty());
}

TEST(Leftovers, WhatALivingOperationHoldsIsLeftAlone)
{
    TestSupport::ScopedDataRoot root;
    const QString work = WorkFolder::Path();
    QString temporary;
    QString error;
    // The open handle holds the lock that marks the temporary as in use. It has to stay open until
    // the first RemoveStale has been checked.
    const int handle = WorkFolder::CreateLockedFile(work, "write", temporary, error);
    ASSERT_GE(handle, 0) << error.toStdString();
    ASSERT_TRUE(WriteAll(DataFiles() + "/Images/0000001.txt", ""));
    {
        // The record lives until the end of this block, so RemoveStale meets it while its
        // operation is still running, in this same process.
        CStoreRecord record;
        ASSERT_TRUE(record.NoteFile(DataFiles() + kLosing, true));
        ASSERT_TRUE(record.Reserved("0000001.txt"));
        EXPECT_TRUE(Leftovers::RemoveStale(DataFiles()).isEmpty());
        EXPECT_TRUE(QFile::exists(temporary));
        EXPECT_TRUE(QFile::exists(DataFiles() + "/Images/0000001.txt"));
    }
    // An operation that ended took its record along, and nothing else.
    EXPECT_TRUE(QFile::exists(DataFiles() + "/Images/0000001.txt"));
    close(handle);
    // With the lock released the same file counts as stale. It is the sole entry in the list, so
    // the ended record left nothing to clear.
    EXPECT_EQ(Leftovers::RemoveStale(DataFiles()), QStringList{temporary});
}

TEST(Leftovers, ANoteLeftInTwoFilesKeepsOnlyItsLaterCopy)
{
    const OleDate early(2024, 5, 1, 10, 0, 0);
    // One second later than the other date, so the choice between the copies must notice a
    // difference that small.
    const OleDate late(2024, 5, 1, 10, 0, 1);
    struct Case
    {
        const char* name;
        OleDate gaining; // the copy in the file the note was being written into
        OleDate losing;  // the copy in the file it was leaving
        // Cuts the last three bytes off the losing file before the snapshot is taken.
        bool damageLosing;
        // Whether note 5 must remain in kGaining; otherwise it remains in kLosing. The cases in
        // which nothing may change do not use it, as they compare the files' bytes instead.
        bool keepGaining;
        bool otherNote = false; // the copies' GUIDs differ: two notes that only share an id
    };
    const Case cases[] = {
        {"the new copy is later", late, early, false, true},
        {"the old copy is later", early, late, false, false},
        {"both are as old: the copy it was written into", early, early, false, true},
        {"the file it leaves is damaged: nothing changes", late, early, true, true},
        {"two notes that only share an id: nothing changes", late, early, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedDataRoot root;
        WriteNotes("SRC0000000007.dat",
                   {StoredNote(1, "other in new", early), StoredNote(5, "new copy", c.gaining)});
        CNote oldCopy = StoredNote(5, "old copy", c.losing);
        if (c.otherNote)
        {
            // The id stays 5, but GUID and creation date now differ, so the later date in kGaining
            // must not cost this note its place.
            oldCopy.m_strGuid = "GUID-OTHER";
            oldCopy.m_dtCreated = OleDate(2019, 1, 1, 8, 0, 0);
        }
        // Note 5 stands between two others, so taking it out has to keep the notes on both sides.
        WriteNotes("DAY01012020.dat",
                   {StoredNote(2, "other in old", early), oldCopy, StoredNote(3, "third", early)});
        const QString oldFile = DataFiles() + kLosing;
        if (c.damageLosing)
        {
            ASSERT_TRUE(WriteAll(oldFile, ReadAll(oldFile).chopped(3)));
        }
        TestSupport::KillSnapshots snapshots;
        const QString killed = KilledWhileRecorded(snapshots);
        ASSERT_FALSE(killed.isEmpty());
        // From here on RemoveStale works on the snapshot, where the record still stands.
        TestSupport::ScopedDataHome atKill(killed);
        // Read after the switch, because the keys are full paths and are looked up below with
        // paths inside the snapshot.
        const std::map<QString, QByteArray> before = TestSupport::FilesBelow(DataFiles() + "/Notes");
        Leftovers::RemoveStale(DataFiles());

        CNoteList gaining, losing;
        EXPECT_EQ(gaining.ReadNoteFile(DataFiles() + kGaining), NoteFileStatus::Ok);
        // The status is not checked, since in one case this file is damaged on purpose.
        losing.ReadNoteFile(DataFiles() + kLosing);
        if (c.damageLosing || c.otherNote)
        {
            // A damaged file cannot be searched for its notes, so the folder is compared byte for
            // byte and the checks by note are skipped.
            EXPECT_EQ(TestSupport::FilesBelow(DataFiles() + "/Notes"), before);
            continue;
        }
        EXPECT_TRUE(gaining.FindNote(1) && losing.FindNote(2) && losing.FindNote(3));
        EXPECT_EQ(gaining.FindNote(5) != nullptr, c.keepGaining);
        EXPECT_EQ(losing.FindNote(5) != nullptr, !c.keepGaining);
        // Only the file that lost the copy was rewritten, with its other notes as they were.
        CNoteList& rewritten = c.keepGaining ? losing : gaining;
        // Starting from three notes in kLosing and two in kGaining, the file that gives up note 5
        // is left with 2 or 1.
        EXPECT_EQ(rewritten.GetCount(), c.keepGaining ? 2 : 1);
        const QString untouched = DataFiles() + (c.keepGaining ? kGaining : kLosing);
        EXPECT_EQ(ReadAll(untouched), before.at(untouched));
        // Neither the record nor a temporary from the rewriting may remain once the copies are
        // settled.
        EXPECT_TRUE(QDir(WorkFolder::Path()).isEmpty());
    }
}

TEST(Leftovers, AStoredFileGoesOnlyWhenTheRecordMadeOrDroppedItAndNoNoteOfItsFilesNamesIt)
{
    for (bool damaged : {false, true})
    {
        SCOPED_TRACE(damaged ? "a file the record names is damaged" : "every file reads whole");
        TestSupport::ScopedDataRoot root;
        const OleDate when(2024, 5, 1, 10, 0, 0);
        WriteNotes("SRC0000000007.dat", {StoredNote(1, "written", when, {"0000002.txt"})});
        WriteNotes("DAY01012020.dat", {StoredNote(2, "old version", when, {"0000005.txt"})});
        WriteNotes("DAY01022020.dat", {StoredNote(3, "not the record's", when, {"0000007.txt"})});
        // Note 2's file is the one cut short, and it is the one that names 0000005.txt.
        if (damaged)
        {
            const QString path = DataFiles() + kLosing;
            ASSERT_TRUE(WriteAll(path, ReadAll(path).chopped(3)));
        }
        // Makes 0000001.txt to 0000007.txt. The first is empty, like a number reserved but not yet
        // written to; the others have content.
        for (int n = 1; n <= 7; ++n)
            ASSERT_TRUE(WriteAll(DataFiles() + QStringLiteral("/Images/%1.txt").arg(n, 7, 10, QChar('0')),
                                 n == 1 ? "" : "stored"));
        TestSupport::KillSnapshots snapshots;
        const QString killed = KilledWhileRecorded(snapshots, {"0000001.txt", "0000002.txt", "0000006.txt"},
                                                   {"0000004.txt", "0000005.txt"});
        TestSupport::ScopedDataHome atKill(killed);
        QStringList removed = Leftovers::RemoveStale(DataFiles());
        removed.sort();
        // Named by a note of the record's files (2, 5), or not the record's,
        // named by a note (7) or by none (3): kept. Made or dropped by the
        // operation and named by none of its files: gone.
        const QString images = DataFiles() + "/Images/";
        // The record lists 1, 2, 6 as reserved and 4, 5 as dropped; less 2 and 5, which notes
        // still name, that leaves 1, 4 and 6 to remove. With a damaged file it cannot be known
        // which names its notes hold, so even the empty 0000001.txt stays.
        EXPECT_EQ(removed, damaged ? QStringList()
                                   : QStringList({images + "0000001.txt", images + "0000004.txt",
                                                  images + "0000006.txt"}));
        // The record goes in both runs, also when the damage kept all the stored files, so the
        // next call has nothing left to act on.
        EXPECT_TRUE(QDir(WorkFolder::Path()).isEmpty());
        EXPECT_TRUE(Leftovers::RemoveStale(DataFiles()).isEmpty());
    }
}

TEST(Leftovers, AnEarlierVersionsCounterLockGoesOnlyWhenTheProcessItNamesIsGone)
{
    TestSupport::ScopedDataRoot root;
    const QString path = DataFiles() + "/Images/.counter.lock";
    ASSERT_TRUE(QDir().mkpath(DataFiles() + "/Images"));
    QByteArray ours;
    {
        QLockFile lock(path);
        ASSERT_TRUE(lock.tryLock(0));
        // Read while the lock is held, because QLockFile removes its file on unlocking. The bytes
        // are then a real lock naming this process.
        ours = ReadAll(path);
    }
    pid_t dead = 4194303;
    // Signal 0 sends nothing and just tests for the process. Only ESRCH proves that there is none;
    // a refusal for lack of permission means that it exists, so the search goes on to the next
    // lower number.
    while (dead > 1 && !(kill(dead, 0) != 0 && errno == ESRCH))
        --dead;
    QByteArray gone = ours;
    // Replaces the first line, which holds the process id, and leaves the rest of the lock as Qt
    // wrote it.
    gone.replace(0, ours.indexOf('\n'), QByteArray::number(qint64(dead)));
    QList<QByteArray> lines = gone.split('\n');
    // The second line is the program's name. The process id in this lock is still the dead one, so
    // the name alone must be enough to keep the file.
    lines[1] = "Another";
    const QByteArray otherProgram = lines.join('\n');
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool removed;
    } cases[] = {
        {"a process that is gone", gone, true},
        {"this process", ours, false},
        {"another program's", otherProgram, false},
        {"not a lock", "just some text of the user's\n", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Written afresh for each case, since the first one removes the file.
        ASSERT_TRUE(WriteAll(path, c.bytes));
        Leftovers::RemoveStale(DataFiles());
        EXPECT_EQ(!QFile::exists(path), c.removed);
    }
}
