/*
 * Imports archives into a small database on disk and checks the resulting notes, sources, authors
 * and attachment files. SetUp writes the database, Run loads it afresh, calls ImportArchive and
 * plays the part of the selection dialog through a callback, and the tests then read the files
 * back from disk. Snapshot compares the whole data root byte for byte, which is how refused,
 * cancelled and failed imports are shown to change nothing. Ids inside an archive belong to
 * another database: notes are matched by guid, sources by key and authors by name. The counters
 * for new ids live in the fixture and are passed in by each Run.
 */
#include "common/FieldBytes.h"
#include "common/KillSnapshots.h"
#include "common/ScriptedPrompts.h"
#include "common/TestArchive.h"
#include "common/TestSupport.h"
#include "notesdb/AuthorList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/ImportTypes.h"
#include "notesdb/Leftovers.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace
{
using TestSupport::ReadAll;
using TestSupport::WriteAll;

using Files = std::map<QString, QByteArray>;

// Leaves the id to the caller, since the same person has different ids in the two databases.
CAuthor Author(const QString& first, const QString& last)
{
    CAuthor a;
    a.m_strFirst = first;
    a.m_strLast = last;
    return a;
}

CSource Source(const QString& guidKey, int id, const QString& title, QList<CAuthor> authors = {})
{
    CSource s;
    s.m_strGuidKey = guidKey;
    s.m_nId = id;
    s.m_Fields.SetAt(0, title);
    for (const CAuthor& a : authors)
    {
        // The authors go in twice: as full entries, whose names an archive needs, and as ids in
        // the same order.
        s.m_Authors.AddAuthor(a);
        s.m_AuthorIds.AddTail(CIdList::Id(a.m_nId));
    }
    return s;
}

CNote Note(int id, const QString& guid, const QString& text, const CSource& source = CSource(),
           QStringList stored = {})
{
    CNote n;
    n.m_nId = id;
    n.m_strGuid = guid;
    n.m_strPlainText = text;
    n.m_strRtf = QStringLiteral("{\\rtf1 %1}").arg(text);
    // A fixed creation day makes file names predictable: a note without a source belongs in
    // DAY03152024.dat.
    n.m_dtCreated = OleDate(2024, 3, 15, 10, 0, 0);
    n.m_dtModified = n.m_dtCreated;
    n.m_Source = source;
    for (const QString& name : stored)
    {
        CAttachment a;
        a.m_strTitle = "title of " + name;
        a.m_strAttachedFileName = "original-" + name;
        a.m_strStoredFileName = name;
        a.SetType(-1);
        n.m_Attachments.Add(a);
    }
    return n;
}

// The bytes of an archive's notes file: a version, a date, a count and each
// note followed by its source's export record.
QByteArray NotesFile(const QList<CNote>& notes, double version = DATA_VERSION, int count = -1)
{
    DatStream s;
    s.OpenWrite(QString());
    WriteDoubleField(version, &s);
    WriteTimeField(OleDate(2025, 1, 2, 3, 4, 5), &s);
    // A negative count stands for the real number of notes. A test passes its own to make the
    // header promise something else, such as 5 over three notes.
    WriteIntField(count < 0 ? int(notes.size()) : count, &s);
    for (const CNote& n : notes)
    {
        n.Write(&s);
        CSource source = n.m_Source;
        // The source's own authors are handed over because the import matches them by name, the
        // ids of another database meaning nothing here.
        source.WriteExportRecord(&s, source.m_Authors);
    }
    return s.StoredBytes();
}

void MakeArchive(const QString& archive, const std::vector<TestSupport::ArchiveEntry>& entries)
{
    // ASSERT_TRUE returns only from this helper. A calling test is marked as failed but goes on.
    ASSERT_TRUE(TestSupport::MakeArchive(archive, entries));
}

// One database in a temporary root, and archives in a separate folder, so that making an archive
// never shows up in a Snapshot of the data root.
class Import : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database: one source with one author, two notes, one stored file.
        CAuthorList authors;
        CAuthor ann = Author("Ann", "Smith");
        ann.m_nId = 1;
        authors.AddAuthor(ann);
        ASSERT_TRUE(authors.SaveFile("Data Files/Authors.dat"));
        CSourceList sources;
        CSource known = Source("KEY-KNOWN", 1001, "Known Book");
        // Just the id is added here; it refers to the author with id 1 in Authors.dat.
        known.m_AuthorIds.AddTail(1);
        sources.AddSource(known);
        ASSERT_TRUE(sources.SaveFile("Data Files/Sources.dat", authors));
        CNoteList file;
        // Note 1001 and source 1001 share a number by chance. The two kinds of id are counted
        // apart.
        file.AddNote(Note(1001, "GUID-A", "stored a", known, {"0000001.jpg"}));
        file.AddNote(Note(1002, "GUID-B", "stored b", known));
        ASSERT_TRUE(file.WriteNoteFile(m_root.Path("Data Files/Notes/SRC0000001001.dat")));
        ASSERT_TRUE(WriteAll(m_root.Path("Data Files/Images/0000001.jpg"), "stored picture"));
        // The counters start at the highest ids in use, so the next note is 1003 and the next
        // author 2.
        m_maxNoteId = 1002;
        m_maxAuthorId = 1;
    }

    // What the application holds after loading the data root.
    int Run(const QString& archive, bool choose = true, ImportReport* report = nullptr,
            const std::function<void(CNoteList&)>& edit = {})
    {
        // Everything is loaded from disk for each call, so a second Run sees what the first one
        // wrote and nothing kept in memory.
        CAuthorList authors;
        authors.LoadFile("Data Files/Authors.dat");
        CSourceList sources;
        sources.LoadFile("Data Files/Sources.dat", authors);
        // One entry for each note id with the path of its file, which tells the import where a
        // note it replaces is stored.
        CNoteFileIndex index;
        for (const QString& path : CNoteList::ListNoteFiles())
        {
            CNoteList file;
            file.ReadNoteFile(path);
            // Kept in a variable so that the list lives as long as the loop over its ids.
            const CIdList ids = file.GetNoteIds();
            for (CIdList::Id id : ids.Ids())
            {
                CIdList one;
                one.AddTail(id);
                index.Add(CNoteFileEntry(path, one));
            }
        }
        // The note and author counters are handed over to be moved on: after an import the
        // fixture's own members hold the new highest ids.
        const ImportDatabase database{sources, authors, index, m_maxNoteId, m_maxAuthorId, m_highestSourceId};
        // -1 means the callback was not reached, which is how tests see that an archive was
        // refused before the user was asked.
        m_shown = -1;
        m_tempSeen.clear();
        CNoteList imported;
        ImportReport own;
        // The result is the number of notes imported, 0 after a cancel, -1 after a failure
        // explained in the report, and -2112 for an archive of a newer version.
        const int result = imported.ImportArchive(
            archive, database,
            [&](CNoteList& list, CNoteList& existing, const QString& temp, ImportChoice& choice)
            {
                m_shown = list.GetCount();
                m_existingShown = existing.GetCount();
                // The unpacked files have to be listed here, because the temporary folder is gone
                // once ImportArchive returns.
                m_tempSeen = QDir(temp).entryList(QDir::Files);
                // Lets a test step in after the unpacking and before the first change to the
                // database.
                if (edit)
                    edit(list);
                // All notes are chosen even when the answer is going to be no, so a cancelled
                // import depends on the return value alone.
                for (int i = 0; i < list.GetCount(); ++i)
                    choice.chosen.AddNote(*list.GetAt(i));
                return choose;
            },
            nullptr, report ? report : &own);
        return result;
    }

    QString ArchivePath(const QString& name) const { return m_out.filePath(name); }

    // Every file of the data root with its bytes.
    Files Snapshot() const
    {
        Files files;
        // Paths are kept relative to the data root, and hidden files are included so that a
        // forgotten temporary file counts as a change.
        const QString base = m_root.DataRoot() + "/";
        QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString path = it.next();
            files[path.mid(base.size())] = ReadAll(path);
        }
        return files;
    }

    // What the work folder holds: nothing once an import ended.
    QStringList TempFolders() const
    {
        return QDir(WorkFolder::PathIn(m_root.Path("Data Files")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    static CNoteList AllNotes()
    {
        CNoteList all;
        EXPECT_TRUE(all.LoadAllNotes().isEmpty());
        return all;
    }

    // An archive of three notes: one of the known source replacing GUID-A,
    // one of a new source, one without a source and with a file.
    QString ThreeNoteArchive(const QString& name)
    {
        CAuthor ann = Author("Ann", "Smith");
        // Ann has id 7 here and 1 in the database; the import has to find her by name and must not
        // take over the 7.
        ann.m_nId = 7; // the ids of the other database
        CAuthor bob = Author("Bob", "Jones");
        bob.m_nId = 8;
        // Same key as the stored source, but another id and title, so matching by either of those
        // would go wrong.
        const CSource known = Source("KEY-KNOWN", 5, "Known Book, as the other database has it", {ann});
        // Bob stands first on purpose: the order of a source's authors has to survive the change
        // of ids.
        const CSource fresh = Source("KEY-NEW", 6, "A New Book", {bob, ann});
        const QList<CNote> notes = {Note(300, "GUID-A", "changed a", known, {"0000040.jpg"}),
                                    Note(301, "GUID-C", "new c", fresh),
                                    Note(302, "GUID-D", "new d", CSource(), {"0000041.txt"})};
        const QString path = ArchivePath(name);
        MakeArchive(path, {{"_ExpNotes.dat", NotesFile(notes)},
                           {"0000040.jpg", "picture from the archive"},
                           {"0000041.txt", "text from the archive"}});
        return path;
    }

    TestSupport::ScopedDataRoot m_root;
    QTemporaryDir m_out;
    int m_maxNoteId = 0;
    int m_maxAuthorId = 0;
    // Left at 0 unless a test sets it; the ids found in Sources.dat still count, so the next
    // source is then 1002.
    int m_highestSourceId = 0;
    int m_shown = -1;
    int m_existingShown = -1;
    QStringList m_tempSeen;
};

const CNote* ByGuid(CNoteList& list, const QString& guid)
{
    // Null when no note has the guid. The result points into the list, so the list has to be kept
    // in a variable while it is used.
    return list.FindNoteByGuid(guid);
}

TEST_F(Import, NewAndReplacedNotesArriveWithSourcesAuthorsAndFiles)
{
    ImportReport report;
    ASSERT_EQ(Run(ThreeNoteArchive("three.wqe"), true, &report), 3);
    EXPECT_TRUE(report.skipped.isEmpty()) << report.skipped.join('\n').toStdString();
    EXPECT_EQ(m_shown, 3);
    // Both stored notes are handed to the dialog, though just GUID-A is to be replaced.
    EXPECT_EQ(m_existingShown, 2);
    EXPECT_EQ(m_tempSeen, QStringList({"0000040.jpg", "0000041.txt", "_ExpNotes.dat"}));
    EXPECT_TRUE(TempFolders().isEmpty());

    CNoteList all = AllNotes();
    // Two stored notes and three from the archive, one of which takes the place of a stored one.
    ASSERT_EQ(all.GetCount(), 4);
    // GUID-A replaced the stored note under its id, in its source's file;
    // its old stored file is gone, the archive's copy is under a new number.
    const CNote* a = ByGuid(all, "GUID-A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_nId, 1001);
    EXPECT_EQ(a->m_strPlainText, "changed a");
    EXPECT_EQ(a->GetSourceId(), 1001);
    ASSERT_EQ(a->m_Attachments.GetCount(), 1);
    const QString aFile = a->m_Attachments.GetAt(0)->m_strStoredFileName;
    // The number 1 is still taken by the old picture while the new one is copied, so the copy
    // becomes 2 and keeps its extension. The old file goes only after that.
    EXPECT_EQ(aFile, "0000002.jpg");
    EXPECT_EQ(ReadAll(m_root.Path("Data Files/Images/" + aFile)), "picture from the archive");
    EXPECT_FALSE(QFile::exists(m_root.Path("Data Files/Images/0000001.jpg")));

    // New notes take the next ids; the new source the next source id, its
    // authors matched by name or added under the next author id.
    const CNote* c = ByGuid(all, "GUID-C");
    const CNote* d = ByGuid(all, "GUID-D");
    ASSERT_TRUE(c && d);
    EXPECT_EQ(c->m_nId, 1003);
    EXPECT_EQ(d->m_nId, 1004);
    EXPECT_EQ(m_maxNoteId, 1004);
    // Bob is the one new author and gets 2; Ann was found under 1.
    EXPECT_EQ(m_maxAuthorId, 2);
    EXPECT_EQ(c->GetSourceId(), 1002);
    EXPECT_TRUE(QFile::exists(m_root.Path("Data Files/Notes/SRC0000001002.dat")));
    EXPECT_EQ(d->GetSourceId(), -1);
    EXPECT_EQ(d->m_Attachments.GetAt(0)->m_strStoredFileName, "0000003.txt");
    EXPECT_EQ(ReadAll(m_root.Path("Data Files/Images/0000003.txt")), "text from the archive");

    CAuthorList authors;
    ASSERT_EQ(authors.LoadFile("Data Files/Authors.dat"), NoteFileStatus::Ok);
    ASSERT_EQ(authors.GetCount(), 2);
    EXPECT_EQ(authors.FindById(2)->m_strLast, "Jones");
    CSourceList sources;
    ASSERT_EQ(sources.LoadFile("Data Files/Sources.dat", authors), NoteFileStatus::Ok);
    ASSERT_EQ(sources.GetCount(), 2);
    const CSource* fresh = sources.FindByGuidKey("KEY-NEW");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->m_nId, 1002);
    // In the archive's order: Bob, added as 2, then Ann, matched as 1.
    EXPECT_EQ(fresh->m_AuthorIds.Ids(), (QList<CIdList::Id>{2, 1}));
    // The known source stays as this database has it.
    EXPECT_EQ(sources.FindByGuidKey("KEY-KNOWN")->m_Fields.GetAt(0), "Known Book");
}

TEST_F(Import, IdsNeverPassTheTopAndNewSourcesGoAboveTheNotesSources)
{
    // Counters at the top go on from the data's highest ids; a note of a
    // source that Sources.dat lost (5000) keeps its id from the new source.
    m_maxNoteId = INT_MAX;
    m_maxAuthorId = INT_MAX;
    m_highestSourceId = 5000;
    ASSERT_EQ(Run(ThreeNoteArchive("top.wqe")), 3);
    CNoteList all = AllNotes();
    EXPECT_EQ(ByGuid(all, "GUID-C")->m_nId, 1003);
    EXPECT_EQ(ByGuid(all, "GUID-D")->m_nId, 1004);
    // Sources.dat ends at 1001, but the highest source id handed in is 5000, so the new source
    // becomes 5001.
    EXPECT_EQ(ByGuid(all, "GUID-C")->GetSourceId(), 5001);
    // The counter itself comes down to the last id given out, so the next import starts from a
    // usable value.
    EXPECT_EQ(m_maxNoteId, 1004);
    EXPECT_EQ(m_maxAuthorId, 2);
    CAuthorList authors;
    ASSERT_EQ(authors.LoadFile("Data Files/Authors.dat"), NoteFileStatus::Ok);
    EXPECT_EQ(authors.FindById(2)->m_strLast, "Jones");
}

TEST_F(Import, WhenNoIdIsLeftTheImportIsRefusedWhole)
{
    // A stored note and a source at the last id there is.
    CNoteList top;
    // Here the top id is really in use. Unlike in the test before, going back to the highest id in
    // the data finds no room either.
    top.AddNote(Note(INT_MAX, "GUID-TOP", "the last note"));
    ASSERT_TRUE(top.WriteNoteFile(m_root.Path("Data Files/Notes/DAY03152024.dat")));
    const struct
    {
        const char* name;
        int maxNoteId;
        int highestSourceId;
        const char* said;
    } cases[] = {
        {"no note id", INT_MAX, 1001, "Every note number"},
        {"no source id", 1002, INT_MAX, "Every source number"},
    };
    // Taken after the top note was written, so that it belongs to the state that must stay.
    const Files before = Snapshot();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts; // none may be shown: the caller reports
        m_maxNoteId = c.maxNoteId;
        m_maxAuthorId = 1;
        m_highestSourceId = c.highestSourceId;
        ImportReport report;
        EXPECT_EQ(Run(ThreeNoteArchive(QString(c.name).replace(u' ', u'-') + ".wqe"), true, &report), -1);
        EXPECT_TRUE(report.failure.contains(c.said)) << report.failure.toStdString();
        // A refused import may not use up ids, so the counter has to come back as it went in.
        EXPECT_EQ(m_maxNoteId, c.maxNoteId);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(Import, TheSameArchiveTwiceReplacesEveryNote)
{
    const QString archive = ThreeNoteArchive("three.wqe");
    ASSERT_EQ(Run(archive), 3);
    const Files once = Snapshot();
    CNoteList first = AllNotes();
    // All three guids are known by now, so the second run adds no note and replaces each of the
    // three.
    ASSERT_EQ(Run(archive), 3);
    CNoteList second = AllNotes();
    ASSERT_EQ(second.GetCount(), first.GetCount());
    for (int i = 0; i < first.GetCount(); ++i)
    {
        // The loop also covers GUID-B, which the archive does not contain: it must keep its id and
        // has no attachments to compare.
        const CNote* before = first.GetAt(i);
        const CNote* after = ByGuid(second, before->m_strGuid);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->m_nId, before->m_nId);
        // Each file of the first import is replaced by a new copy.
        for (int k = 0; k < before->m_Attachments.GetCount(); ++k)
        {
            const QString oldName = before->m_Attachments.GetAt(k)->m_strStoredFileName;
            const QString newName = after->m_Attachments.GetAt(k)->m_strStoredFileName;
            // The new copy is made while the old file still exists, so the two can never get the
            // same name.
            EXPECT_NE(oldName, newName);
            EXPECT_FALSE(QFile::exists(m_root.Path("Data Files/Images/" + oldName)));
            EXPECT_TRUE(QFile::exists(m_root.Path("Data Files/Images/" + newName)));
        }
    }
    EXPECT_EQ(m_maxNoteId, 1004);
    // No new source or author the second time.
    EXPECT_EQ(Snapshot()["Data Files/Sources.dat"], once.at("Data Files/Sources.dat"));
    EXPECT_EQ(Snapshot()["Data Files/Authors.dat"], once.at("Data Files/Authors.dat"));
}

TEST_F(Import, AReplacedNoteThatChangedSourceLeavesItsOldFile)
{
    // GUID-B now has no source: it moves from the source's file to its day's.
    const QString archive = ArchivePath("moved.wqe");
    // The id 9 from the archive is ignored. The note is recognised by its guid and stays 1002, but
    // without a source its file is named by its creation day.
    MakeArchive(archive, {{"_ExpNotes.dat", NotesFile({Note(9, "GUID-B", "b moved")})}});
    ASSERT_EQ(Run(archive), 1);
    CNoteList source;
    ASSERT_EQ(source.ReadNoteFile(m_root.Path("Data Files/Notes/SRC0000001001.dat")), NoteFileStatus::Ok);
    // The other note of the source must stay in the file that GUID-B leaves.
    EXPECT_EQ(source.GetNoteIds().Ids(), (QList<CIdList::Id>{1001}));
    CNoteList day;
    ASSERT_EQ(day.ReadNoteFile(m_root.Path("Data Files/Notes/DAY03152024.dat")), NoteFileStatus::Ok);
    ASSERT_EQ(day.GetCount(), 1);
    EXPECT_EQ(day.GetAt(0)->m_nId, 1002);
    EXPECT_EQ(day.GetAt(0)->m_strPlainText, "b moved");
}

// An archive may carry bytes of a binary selection in a note's plain text;
// they are left out, tabs and line ends kept.
TEST_F(Import, StrayControlCharactersOfAPlainTextAreLeftOut)
{
    // 7F and U+0085, which is C2 85 in UTF-8, count as control characters too. That literal is
    // split before "end" because the compiler would take the e as another digit of the escape.
    const struct
    {
        QString stored;
        QString imported;
    } cases[] = {
        {QString::fromUtf8("before\x01\x02\x1b after"), "before after"},
        {QString::fromUtf8("tab\there\r\nnext \x7f\xc2\x85"
                           "end"),
         "tab\there\r\nnext end"},
        {QString::fromUtf8("caf\xc3\xa9 \x02noted"), QString::fromUtf8("caf\xc3\xa9 noted")},
        {"nothing to leave out", "nothing to leave out"},
    };
    QList<CNote> notes;
    for (int i = 0; i < int(std::size(cases)); ++i)
        notes << Note(400 + i, QStringLiteral("GUID-X%1").arg(i), cases[i].stored);
    const QString archive = ArchivePath("controls.wqe");
    MakeArchive(archive, {{"_ExpNotes.dat", NotesFile(notes)}});
    ASSERT_EQ(Run(archive), int(std::size(cases)));
    CNoteList all = AllNotes();
    for (int i = 0; i < int(std::size(cases)); ++i)
    {
        const CNote* note = ByGuid(all, QStringLiteral("GUID-X%1").arg(i));
        ASSERT_TRUE(note) << i;
        EXPECT_EQ(note->m_strPlainText.ToString(), cases[i].imported) << i;
    }
}

TEST_F(Import, AKillAtAnyStepLosesNoNoteAndTheNextStartLeavesNothingStale)
{
    // An import that replaces, adds and moves notes with their files.
    const QString three = ThreeNoteArchive("three.wqe");
    const QString moved = ArchivePath("moved.wqe");
    // Imported on top of the first archive's result: GUID-B and GUID-A both leave their source's
    // file, and GUID-A also gives up its attachment.
    MakeArchive(moved, {{"_ExpNotes.dat", NotesFile({Note(9, "GUID-B", "b moved", CSource(), {"0000060.txt"}),
                                                     Note(10, "GUID-A", "a again", CSource())})},
                        {"0000060.txt", "moved along"}});
    for (const QString& archive : {three, moved})
    {
        SCOPED_TRACE(archive.toStdString());
        // Collected anew for each archive, since the second import starts with the notes the first
        // one added.
        const QStringList guidsBefore = []
        {
            QStringList guids;
            CNoteList all = AllNotes();
            for (int i = 0; i < all.GetCount(); ++i)
                guids << all.GetAt(i)->m_strGuid;
            return guids;
        }();
        TestSupport::KillSnapshots kills;
        ASSERT_GT(Run(archive), 0);
        // Collecting has to end before the checks below, which delete files themselves through
        // RemoveStale.
        kills.Stop();
        // With only a few snapshots the loop would pass while proving little.
        ASSERT_GT(kills.All().size(), 10u);
        for (size_t k = 0; k < kills.All().size(); ++k)
        {
            SCOPED_TRACE(
                QStringLiteral("killed at step %1 (%2)").arg(k).arg(kills.All()[k].step).toStdString());
            // From here to the end of the round the program's paths lead into the snapshot, so
            // ListNoteFiles and RemoveStale work on the state at the kill.
            TestSupport::ScopedDataHome atKill(kills.All()[k].dataHome);
            const QString dataFiles = AppPaths::GetFullPath("Data Files");
            Leftovers::RemoveStale(dataFiles);
            EXPECT_TRUE(TempFolders().isEmpty()) << TempFolders().join(' ').toStdString();

            // Every note once, in files that read whole, with every file it names.
            QHash<int, QString> fileOfId;
            QSet<QString> named;
            QStringList guids;
            for (const QString& path : CNoteList::ListNoteFiles())
            {
                CNoteList file;
                // A file cut off in the middle of writing would not read as Ok, so this also shows
                // that files are replaced whole.
                EXPECT_EQ(file.ReadNoteFile(path), NoteFileStatus::Ok) << path.toStdString();
                for (int i = 0; i < file.GetCount(); ++i)
                {
                    const CNote* note = file.GetAt(i);
                    EXPECT_FALSE(fileOfId.contains(note->m_nId)) << "note " << note->m_nId << " twice";
                    fileOfId.insert(note->m_nId, path);
                    guids << note->m_strGuid;
                    for (const CAttachment& a : note->m_Attachments.m_Items)
                    {
                        // Collected over all notes first. The check for files no note names needs
                        // the complete set.
                        named.insert(a.m_strStoredFileName);
                        EXPECT_TRUE(QFile::exists(dataFiles + "/Images/" + a.m_strStoredFileName))
                            << a.m_strStoredFileName.toStdString();
                    }
                }
            }
            // Notes of the archive may or may not be there yet at a given step, so only those from
            // before the import are required.
            for (const QString& guid : guidsBefore)
                EXPECT_TRUE(guids.contains(guid)) << guid.toStdString();
            // And no stored file that no note names.
            for (const QString& name : QDir(dataFiles + "/Images").entryList(QDir::Files))
                EXPECT_TRUE(named.contains(name)) << name.toStdString();
        }
    }
}

TEST_F(Import, CancelNewerVersionAndUnreadableArchivesChangeNothing)
{
    const Files before = Snapshot();
    ImportReport report;
    // The dialog is reached and answers no, which counts as 0 imported notes and not as a failure.
    EXPECT_EQ(Run(ThreeNoteArchive("three.wqe"), false, &report), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(TempFolders().isEmpty());

    const QString newer = ArchivePath("newer.wqe");
    // 1.35 is just above the 1.34 of the current format, so even the smallest step up has to be
    // refused.
    MakeArchive(newer, {{"_ExpNotes.dat", NotesFile({Note(1, "GUID-N", "newer")}, 1.35)}});
    EXPECT_EQ(Run(newer), -2112);
    EXPECT_EQ(m_shown, -1);

    EXPECT_EQ(m_shown, -1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(TempFolders().isEmpty());
    EXPECT_EQ(m_maxNoteId, 1002);
}

TEST_F(Import, EveryFailureSaysWhatWentWrongAndLeavesNothing)
{
    // Every kind of archive that cannot be imported, and what the reason says.
    const QByteArray whole = [this]
    {
        // The bytes are kept so that a row below can write half of them. A zip archive has its
        // directory at the end, so the first half is no longer recognised as one.
        ThreeNoteArchive("whole.wqe");
        return ReadAll(ArchivePath("whole.wqe"));
    }();
    FieldBytes negative;
    // A well-formed header whose count is -5, with nothing behind it.
    negative.D(DATA_VERSION).S("2025-01-02-03-04-05").I(-5);
    const struct
    {
        const char* name;
        // Puts the bad archive at the given path. The row for a missing file does nothing, so the
        // path stays unused.
        std::function<void(const QString&)> make;
        const char* said;
    } cases[] = {
        {"missing.wqe", [](const QString&) {}, "No such file"},
        {"folder.wqe", [](const QString& path) { QDir().mkpath(path); }, "Is a directory"},
        {"empty.wqe", [](const QString& path) { WriteAll(path, QByteArray()); }, "Not a zip archive"},
        {"text.wqe", [](const QString& path) { WriteAll(path, "not an archive"); }, "Not a zip archive"},
        {"cut.wqe", [&](const QString& path) { WriteAll(path, whole.left(whole.size() / 2)); },
         "Not a zip archive"},
        {"nonotes.wqe",
         [](const QString& path) {
             MakeArchive(path, {{"0000001.jpg", "a file alone"}});
         },
         "holds no notes file"},
        {"negative.wqe",
         [&](const QString& path) {
             MakeArchive(path, {{"_ExpNotes.dat", negative.b}});
         },
         "notes file of the archive is damaged"},
        {"nothingwhole.wqe",
         [](const QString& path) {
             // 120 bytes reach past the header but not to the end of the one note, so the count is
             // read and no note is whole.
             MakeArchive(path, {{"_ExpNotes.dat", NotesFile({Note(1, "G", "t")}).left(120)}});
         },
         "None of the 1 notes"},
    };
    const Files before = Snapshot();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString path = ArchivePath(c.name);
        c.make(path);
        ScriptedPrompts prompts; // none may be shown: the caller reports
        ImportReport report;
        EXPECT_EQ(Run(path, true, &report), -1);
        EXPECT_TRUE(report.failure.contains(c.said)) << report.failure.toStdString();
        // "Success" is the system's text for error number 0; finding it would mean the reason was
        // taken from a call that had not failed.
        EXPECT_FALSE(report.failure.contains("Success"));
        EXPECT_TRUE(prompts.calls.isEmpty());
        // The dialog may not open for an archive that has nothing to offer.
        EXPECT_EQ(m_shown, -1);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(TempFolders().isEmpty());
    }
}

TEST_F(Import, AFullDiskWhileUnpackingIsSaid)
{
    const QString archive = ArchivePath("big.wqe");
    // The notes file is far below the limit of 16384 bytes set further down, while the attachment
    // has 65536, so unpacking fails at the attachment.
    MakeArchive(archive, {{"_ExpNotes.dat", NotesFile({Note(1, "GUID-Z", "z", CSource(), {"0000050.bin"})})},
                          {"0000050.bin", QByteArray(64 * 1024, 'b')}});
    const Files before = Snapshot();
    ImportReport report;
    {
        // A limit on file size stands in for the full disk, which is why the expected reason reads
        // "File too large". The block lifts it before the checks.
        TestSupport::ScopedFileSizeLimit full(16 * 1024);
        EXPECT_EQ(Run(archive, true, &report), -1);
    }
    EXPECT_TRUE(report.failure.contains("could not be unpacked: Write error: File too large"))
        << report.failure.toStdString();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(TempFolders().isEmpty());
}

TEST_F(Import, AnArchiveTooLargeForTheFreeSpaceIsRefusedBeforeUnpacking)
{
    // Items whose declared sizes together exceed what the data root's disk
    // has free; their bytes are small.
    const qint64 available = QStorageInfo(m_root.DataRoot()).bytesAvailable();
    ASSERT_GT(available, 0);
    // 4026531840 bytes, which still fits the 32-bit size field of a zip entry.
    constexpr quint32 kDeclared = 0xF0000000u;
    // One item more than fits: with 100000000000 bytes free the division gives 24, and 25 items
    // declare 100663296000.
    const int count = int(available / kDeclared) + 1;
    std::vector<TestSupport::ArchiveEntry> entries = {{"_ExpNotes.dat", NotesFile({Note(1, "GUID-Y", "y")})}};
    for (int i = 0; i < count; ++i)
        entries.push_back({QByteArray::number(1000000 + i) + ".bin", "x"});
    const QString archive = ArchivePath("huge.wqe");
    ::MakeArchive(archive, entries);
    QByteArray bytes = ReadAll(archive);
    // Only the declared sizes are changed in the finished archive. Each item still holds a single
    // byte, so the test itself needs next to no disk space.
    for (int i = 0; i < count; ++i)
        TestSupport::DeclareSize(bytes, QByteArray::number(1000000 + i) + ".bin", kDeclared);
    ASSERT_TRUE(WriteAll(archive, bytes));

    const Files before = Snapshot();
    ImportReport report;
    EXPECT_EQ(Run(archive, true, &report), -1);
    // The sum counts the real size of the notes file as well. The C locale keeps the number's
    // format the same on every machine.
    const QString declared =
        QLocale::c().formattedDataSize(qint64(count) * kDeclared + entries[0].bytes.size());
    EXPECT_TRUE(report.failure.contains("unpacks to " + declared)) << report.failure.toStdString();
    EXPECT_TRUE(report.failure.contains("free")) << report.failure.toStdString();
    EXPECT_EQ(m_shown, -1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(TempFolders().isEmpty());
}

TEST_F(Import, AnItemWhoseNameCannotBeStoredIsSkippedAndNamed)
{
    // 304 bytes with the extension, more than the 255 that common Linux file systems allow for a
    // name.
    const QByteArray tooLong = QByteArray(300, 'n') + ".txt";
    const QString archive = ArchivePath("long.wqe");
    MakeArchive(archive, {{"_ExpNotes.dat", NotesFile({Note(1, "GUID-L", "long", CSource(),
                                                            {QString::fromLatin1(tooLong), "0000070.txt"})})},
                          {tooLong, "unreachable"},
                          {"0000070.txt", "fine"}});
    ImportReport report;
    // The one item that cannot be written is reported as skipped and does not stop the import.
    ASSERT_EQ(Run(archive, true, &report), 1) << report.failure.toStdString();
    const QString said = report.skipped.join('\n');
    EXPECT_TRUE(said.contains(QString::fromLatin1(tooLong) + ": Can't open file: File name too long"))
        << said.toStdString();
    CNoteList all = AllNotes();
    const CNote* note = ByGuid(all, "GUID-L");
    ASSERT_TRUE(note);
    // The attachment stays in the note at its place, only without a stored copy, and the one
    // behind it still gets its file.
    EXPECT_TRUE(note->m_Attachments.GetAt(0)->IsNotStored());
    EXPECT_EQ(ReadAll(m_root.Path("Data Files/Images/" + note->m_Attachments.GetAt(1)->m_strStoredFileName)),
              "fine");
    EXPECT_TRUE(TempFolders().isEmpty());
}

TEST_F(Import, AFullDiskPutsEveryFileBack)
{
    // The limit lets the small files through and stops the large one: the
    // attached file, the note file that gains a long note, or an authors file
    // already larger than the limit, which can then be neither written nor
    // written back (it stays as it was, and only the write is reported).
    const struct
    {
        const char* what;
        QByteArray attachment;
        int textBytes;
        bool largeAuthors;
        const char* said;
    } cases[] = {
        {"attachment", QByteArray(40000, 'p'), 10, false,
         "could not be copied into the attachment store (File too large)"},
        {"note file", "small", 40000, false, "SRC0000001002.dat\ncould not be written (File too large)"},
        {"authors file", "small", 10, true, "Authors.dat\ncould not be written (File too large)"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.largeAuthors)
        {
            CAuthorList authors;
            ASSERT_EQ(authors.LoadFile("Data Files/Authors.dat"), NoteFileStatus::Ok);
            // 30000 characters put Authors.dat above the limit before the import starts; the file
            // is saved while there is still no limit.
            CAuthor wordy = Author(QString(30000, u'w'), "Wordy");
            wordy.m_nId = 2;
            authors.AddAuthor(wordy);
            ASSERT_TRUE(authors.SaveFile("Data Files/Authors.dat"));
            // The counter has to follow the author just added, as it would in the application.
            m_maxAuthorId = 2;
        }
        // The two notes together touch many files: GUID-A leaves its source's file for a day file
        // and swaps its attachment, GUID-X brings a new source and a new author.
        const QList<CNote> notes = {Note(1, "GUID-A", "replaced", CSource(), {"0000050.bin"}),
                                    Note(2, "GUID-X", QString(c.textBytes, u'x'),
                                         Source("KEY-OTHER", 4, "Other", {Author("Cy", "Other")}))};
        const QString archive = ArchivePath("full.wqe");
        MakeArchive(archive, {{"_ExpNotes.dat", NotesFile(notes)}, {"0000050.bin", c.attachment}});
        // Taken in each round because the last row changes Authors.dat first. The rounds share one
        // database, which works because a failed import leaves it as it was.
        const Files before = Snapshot();
        const int maxAuthorId = m_maxAuthorId;
        ImportReport report;
        // From the dialog on: the unpacking itself has room.
        std::unique_ptr<TestSupport::ScopedFileSizeLimit> full;
        const int result =
            Run(archive, true, &report,
                [&](CNoteList&) { full = std::make_unique<TestSupport::ScopedFileSizeLimit>(20000); });
        // Lifted before the checks, so they do not run under the limit themselves.
        full.reset();
        EXPECT_EQ(result, -1);
        EXPECT_TRUE(report.failure.contains(c.said)) << report.failure.toStdString();
        EXPECT_FALSE(report.failure.contains("put back")) << report.failure.toStdString();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(TempFolders().isEmpty());
        EXPECT_EQ(m_maxNoteId, 1002);
        // An author id given out during the failed import has to be taken back along with the
        // files.
        EXPECT_EQ(m_maxAuthorId, maxAuthorId);
    }
}

TEST_F(Import, DamagedArchivesImportTheWholeNotesAndSayWhatWasLeft)
{
    enum Damage
    {
        CountAboveRecords,
        CutShort,
        DamagedFile,
        TextBeyondTheLimit // read whole, it would be stored cut: left out, and the notes after it read
    };
    // The second column is how many of the three notes arrive. A damaged attachment does not take
    // its note along, so that row still has 3.
    const struct
    {
        Damage damage;
        int imported;
        QString said;
    } cases[] = {
        {CountAboveRecords, 3, "2 of the 5 notes"},
        {CutShort, 2, "1 of the 3 notes"},
        {DamagedFile, 3, "0000060.txt"},
        {TextBeyondTheLimit, 2, "1 of the 3 notes"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.damage));
        // Notes of their own for each case, so none replaces another's.
        const QString guid = QStringLiteral("GUID-%1-").arg(int(c.damage));
        const QList<CNote> notes = {
            Note(1, guid + "1", "one", CSource(), {"0000060.txt"}),
            Note(2, guid + "2", c.damage == TextBeyondTheLimit ? QString(120000, u'x') : "two"),
            Note(3, guid + "3", "three")};
        // A promised 5 over three records leaves two that cannot be found.
        const QByteArray whole = NotesFile(notes, DATA_VERSION, c.damage == CountAboveRecords ? 5 : -1);
        // Forty bytes off the end reach into the last note or the source record behind it, so two
        // notes remain whole.
        const QByteArray notesFile = c.damage == CutShort ? whole.left(whole.size() - 40) : whole;
        const bool damageAttachment = c.damage == DamagedFile;
        // A file whose stored bytes then fail their check.
        const QByteArray damagedFile = "MARKER-0123456789";
        const QString archive = ArchivePath("damaged.wqe");
        MakeArchive(archive, {{"_ExpNotes.dat", notesFile}, {"0000060.txt", damagedFile}});
        if (damageAttachment)
        {
            QByteArray bytes = ReadAll(archive);
            // Changes the content after the archive was made, so it no longer matches the checksum
            // kept for it. This works because the entry's bytes stand in the archive uncompressed,
            // where the marker can be found.
            bytes[bytes.indexOf("MARKER")] = 'X';
            ASSERT_TRUE(WriteAll(archive, bytes));
        }
        ImportReport report;
        // Counted anew each time, since the rounds add up in one database.
        const int before = AllNotes().GetCount();
        ASSERT_EQ(Run(archive, true, &report), c.imported);
        EXPECT_EQ(AllNotes().GetCount(), before + c.imported);
        EXPECT_TRUE(report.skipped.join('\n').contains(c.said)) << report.skipped.join('\n').toStdString();
        CNoteList all = AllNotes();
        const CNote* one = ByGuid(all, guid + "1");
        ASSERT_TRUE(one);
        // A file the archive lacks leaves the attachment without a stored copy,
        // never under a name another note's file may have.
        EXPECT_EQ(one->m_Attachments.GetAt(0)->IsNotStored(), damageAttachment);
        EXPECT_TRUE(TempFolders().isEmpty());
    }
}

TEST_F(Import, HostileNamesNeverReachOutsideTheTemporaryFolder)
{
    // An entry with a full path into the archive folder, where a file written by mistake can be
    // looked for.
    const QByteArray absolute = QFile::encodeName(m_out.filePath("abs.txt"));
    // Stored names that try to leave the folder are cut to their last part on reading.
    const QList<CNote> notes = {
        Note(1, "GUID-H", "hostile", CSource(), {"../../Sources.dat", "/etc/passwd", "..", "0000070.txt"})};
    const QString archive = ArchivePath("hostile.wqe");
    MakeArchive(archive, {{"_ExpNotes.dat", NotesFile(notes)},
                          {"../evil.txt", "x"},
                          {"sub/evil.txt", "x"},
                          {absolute, "x"},
                          {"link", "../../Sources.dat", true},
                          {"0000070.txt", "fine"}});
    // The note has no source, so the import has no reason of its own to change Sources.dat, and
    // the bytes can be compared at the end.
    const QByteArray sources = ReadAll(m_root.Path("Data Files/Sources.dat"));
    ImportReport report;
    ASSERT_EQ(Run(archive, true, &report), 1);
    // Of the six entries only the two plain names are unpacked; paths and the link are refused,
    // also the one into a subfolder.
    EXPECT_EQ(m_tempSeen, QStringList({"0000070.txt", "_ExpNotes.dat"}));
    EXPECT_FALSE(QFile::exists(m_out.filePath("abs.txt")));
    EXPECT_FALSE(QFile::exists(m_root.Path("Data Files/evil.txt")));
    EXPECT_FALSE(QFile::exists(m_out.filePath("evil.txt")));
    const QString said = report.skipped.join('\n');
    for (const char* refused : {"../evil.txt", "sub/evil.txt", "link"})
        EXPECT_TRUE(said.contains(refused)) << refused;

    CNoteList all = AllNotes();
    const CNote* h = ByGuid(all, "GUID-H");
    ASSERT_TRUE(h);
    // All four attachments are kept in their order, so each empty name below can be matched to the
    // one it came from.
    QStringList stored;
    for (const CAttachment& a : h->m_Attachments.m_Items)
        stored << a.m_strStoredFileName;
    // "Sources.dat" and "passwd" were not unpacked, ".." is no name at all.
    EXPECT_EQ(stored, QStringList({"", "", "", "0000002.txt"}));
    // Number 2, because 0000001.jpg from SetUp holds the first one.
    EXPECT_EQ(ReadAll(m_root.Path("Data Files/Images/0000002.txt")), "fine");
    EXPECT_EQ(ReadAll(m_root.Path("Data Files/Sources.dat")), sources);
}
} // namespace
