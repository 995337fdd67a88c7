/*
 * Runs CNoteSaver::Save against real files in a data folder of the test's own and checks that the
 * note, the id lists, the file index and the files on disk agree afterwards. A successful save
 * gives a new note its id, writes it to the file of its source or of its creation day, takes it
 * out of the file that held it before and brings previous up to date. A save that is refused or
 * fails must leave files and indexes alone. The later tests add attachments, limit the size of
 * writable files and look at the data as a kill at each recorded step would leave it.
 */
#include "mainwnd/NoteSaver.h"
#include "common/KillSnapshots.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/NoteDeleter.h"
#include "notesdb/CategoryTreeList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/KeyWordList.h"
#include "notesdb/Leftovers.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <optional>

namespace
{
class NoteSaver : public ::testing::Test
{
protected:
    // Ids come from the lambda, which raises m_maxNoteId before returning it: the first new note
    // gets 1001. After a successful save previous holds the saved note; tests that do not need it
    // pass null.
    CNoteSaver::Result Save(CNote& note, CNote* previous)
    {
        return CNoteSaver::Save(note, previous, m_indexes, [this] { return ++m_maxNoteId; });
    }

    // The creation time is fixed, so valid notes without a source share one day's file,
    // DAY03152006.dat. The text goes into the RTF as it is and so must hold no braces or
    // backslashes.
    static CNote Edited(const QString& text)
    {
        CNote n;
        n.m_strPlainText = text;
        n.m_strRtf = "{\\rtf1 " + text + "}";
        n.m_dtCreated = OleDate(2006, 3, 15, 9, 0, 0);
        return n;
    }

    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    CCategoryTreeList m_forest;
    CSourceList m_sources;
    CKeyWordList m_keyWords;
    CIdList m_unassigned, m_noSource;
    CNoteFileIndex m_fileIndex;
    // Refers to the lists above, which is why a save's effect shows in them directly. It has to be
    // declared after them, as members are constructed in the order of declaration.
    NoteIndexes m_indexes{m_forest, m_sources, m_keyWords, m_unassigned, m_noSource, m_fileIndex};
    int m_maxNoteId = 1000;
};
} // namespace

TEST_F(NoteSaver, NewNoteGetsTheNextIdAndItsDayFile)
{
    CNote note = Edited("hello");
    // The blanks at both ends are cut and the one after the comma stays; the list still finds
    // "music" as a word of its own.
    note.m_strKeyWords = "  art, music  ";
    CNote target;
    ASSERT_EQ(Save(note, &target), CNoteSaver::Result::Saved);
    EXPECT_EQ(note.m_nId, 1001);
    EXPECT_EQ(target.m_nId, 1001);
    EXPECT_EQ(note.m_strKeyWords, QString("art, music"));
    EXPECT_TRUE(note.m_dtCreated.IsValid());
    EXPECT_TRUE(m_noSource.Contains(1001));
    EXPECT_TRUE(m_unassigned.Contains(1001));
    EXPECT_NE(m_keyWords.Find("music"), nullptr);
    CNoteFileEntry entry;
    ASSERT_TRUE(m_fileIndex.FindFileOfNote(entry, 1001));
    EXPECT_EQ(entry.m_strPath, note.GetFilePath());
    CNoteList file;
    file.ReadNoteFile(note.GetFilePath());
    ASSERT_EQ(file.GetCount(), 1);
    EXPECT_EQ(file.GetAt(0)->m_strRtf, note.m_strRtf);
}

TEST_F(NoteSaver, GivingANoteASourceMovesItBetweenFiles)
{
    CNote note = Edited("first");
    CNote stored;
    ASSERT_EQ(Save(note, &stored), CNoteSaver::Result::Saved);
    // Taken now, because the next save overwrites stored with the note in its new file.
    const QString dayFile = stored.GetFilePath();

    CSource fortyTwo;
    fortyTwo.m_nId = 42;
    m_sources.AddSource(fortyTwo);
    CNote edit = stored;
    edit.m_Source.m_nId = 42;
    edit.m_strKeyWords.clear();
    ASSERT_EQ(Save(edit, &stored), CNoteSaver::Result::Saved);
    CNoteList day, source;
    day.ReadNoteFile(dayFile);
    source.ReadNoteFile(edit.GetFilePath());
    EXPECT_TRUE(QFile::exists(dayFile)); // stays, even empty
    EXPECT_EQ(day.GetCount(), 0);
    ASSERT_EQ(source.GetCount(), 1);
    EXPECT_EQ(source.GetAt(0)->m_nId, edit.m_nId);
    EXPECT_FALSE(m_noSource.Contains(CIdList::Id(edit.m_nId)));
    EXPECT_TRUE(m_sources.GetSource(42)->m_NoteIds.Contains(CIdList::Id(edit.m_nId)));
    // The emptied day file keeps its entry, now without the id, beside the new entry of the
    // source's file.
    ASSERT_EQ(m_fileIndex.Entries().size(), 2);
    CNoteFileEntry entry;
    ASSERT_TRUE(m_fileIndex.FindFileOfNote(entry, CIdList::Id(edit.m_nId)));
    EXPECT_EQ(entry.m_strPath, edit.GetFilePath());
    EXPECT_FALSE(m_fileIndex.Entries()[0].m_Ids.Contains(CIdList::Id(edit.m_nId)));
    EXPECT_EQ(stored.GetSourceId(), 42);
}

TEST_F(NoteSaver, ANoteWhoseSourceTheListLacksStaysWithTheNotesWithoutOne)
{
    // Saved under source 99, which the list does not hold, then deleted.
    CNote note = Edited("orphan");
    note.m_Source.m_nId = 99;
    CNote stored;
    ASSERT_EQ(Save(note, &stored), CNoteSaver::Result::Saved);
    const auto id = CIdList::Id(note.m_nId);
    // There is no source 99 whose id list could take the note, so it is counted among the notes
    // without a source, although it keeps the number 99.
    EXPECT_TRUE(m_noSource.Contains(id));
    EXPECT_EQ(stored.GetFilePath(), note.GetFilePath());

    // Edited again, it keeps its source and its place.
    CNote edit = stored;
    edit.m_strPlainText = "orphan, edited";
    ASSERT_EQ(Save(edit, &stored), CNoteSaver::Result::Saved);
    EXPECT_TRUE(m_noSource.Contains(id));
    EXPECT_EQ(stored.GetSourceId(), 99);

    // The id has to come out of the list of notes without a source, since there is no source 99 to
    // take it from.
    EXPECT_EQ(CNoteDeleter::DeleteNotes({stored}, m_indexes), QList<int>({int(id)}));
    EXPECT_FALSE(m_noSource.Contains(id));
}

TEST_F(NoteSaver, RefusalsLeaveEverythingAsItWas)
{
    CNote empty = Edited("");
    m_prompts.AnswerBox(IDOK);
    EXPECT_EQ(Save(empty, nullptr), CNoteSaver::Result::NoText);
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("No Text In Note"));
    EXPECT_EQ(m_prompts.calls[0].icon, PromptIcon::Warning);

    CNote blanks = Edited("   ");
    // A text of no characters is refused, but three blanks are saved.
    EXPECT_EQ(Save(blanks, nullptr), CNoteSaver::Result::Saved);

    // Any text beyond the field limit refuses the note, never cut; 50,000
    // characters of two bytes each are 100,000 bytes.
    const QString overLong(STRING_FIELD_LIMIT + 1, u'x');
    const std::function<void(CNote&)> overLongFields[] = {
        [&](CNote& n) { n.m_strRtf = overLong; },
        [](CNote& n) { n.m_strPlainText = QString(50000, QChar(0xE9)); },
        [&](CNote& n) { n.m_strKeyWords = overLong; },
    };
    for (const auto& makeLong : overLongFields)
    {
        CNote huge = Edited("x");
        makeLong(huge);
        const CNote before = huge;
        m_prompts.AnswerBox(IDOK);
        EXPECT_EQ(Save(huge, nullptr), CNoteSaver::Result::TooLong);
        EXPECT_EQ(m_prompts.calls.back().caption, QString("Note Too Large"));
        EXPECT_TRUE(huge.m_strRtf == before.m_strRtf && huge.m_strKeyWords == before.m_strKeyWords);
        EXPECT_EQ(huge.m_nId, before.m_nId); // no id taken
    }

    // A folder where the note file belongs: the write fails, no index changes.
    CNote blocked = Edited("blocked");
    blocked.m_Source.m_nId = 77;
    // Makes a directory under the very name the note file would have, so that no file can be
    // written there.
    ASSERT_TRUE(QDir().mkpath(blocked.GetFilePath()));
    // Not zero, since the note of three blanks saved above is already in the list.
    const int idsBefore = m_noSource.GetCount();
    m_prompts.AnswerBox(IDOK);
    EXPECT_EQ(Save(blocked, nullptr), CNoteSaver::Result::WriteFailed);
    EXPECT_EQ(m_noSource.GetCount(), idsBefore);
    CNoteFileEntry entry;
    EXPECT_FALSE(m_fileIndex.FindFileOfNote(entry, CIdList::Id(blocked.m_nId)));
    EXPECT_EQ(m_prompts.calls.back().caption, QString("Note Not Saved"));
}

TEST_F(NoteSaver, AFullDiskLeavesTheNoteFileAsItWas)
{
    CNote first = Edited("first");
    CNote stored;
    ASSERT_EQ(Save(first, &stored), CNoteSaver::Result::Saved);
    // The same creation day puts both notes in one file, so a broken write of the first would
    // endanger the second as well.
    CNote second = Edited("second");
    CNote storedSecond;
    ASSERT_EQ(Save(second, &storedSecond), CNoteSaver::Result::Saved);
    const QString path = stored.GetFilePath();
    const QByteArray before = TestSupport::ReadAll(path);

    CNote edit = stored;
    edit.m_strPlainText = "first, edited";
    m_prompts.AnswerBox(IDOK);
    {
        // Inside this block no file can grow beyond 100 bytes, which is too little for the file
        // with the two notes.
        TestSupport::ScopedFileSizeLimit full(100);
        EXPECT_EQ(Save(edit, &stored), CNoteSaver::Result::WriteFailed);
    }
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("Note Not Saved"));
    EXPECT_TRUE(TestSupport::ReadAll(path) == before);
    EXPECT_EQ(stored.m_strPlainText, QString("first"));
}

TEST_F(NoteSaver, TheOldFileIsTheOneTheIndexNames)
{
    CNote note = Edited("in a source");
    note.m_Source.m_nId = 42;
    CNote stored;
    ASSERT_EQ(Save(note, &stored), CNoteSaver::Result::Saved);
    const QString sourceFile = stored.GetFilePath();

    // Its source is gone from a whole Sources.dat: the note now has none and
    // moves to its day's file, out of the file that holds it.
    stored.m_Source.Reset();
    CNote edit = stored;
    edit.m_strPlainText = "edited";
    // With the source reset in stored as well, neither copy of the note names the source's file
    // any more. The index alone still knows where the note has to be removed.
    ASSERT_EQ(Save(edit, &stored), CNoteSaver::Result::Saved);
    CNoteList source, day;
    source.ReadNoteFile(sourceFile);
    day.ReadNoteFile(edit.GetFilePath());
    EXPECT_EQ(source.FindNote(edit.m_nId), nullptr);
    ASSERT_EQ(day.GetCount(), 1);
    EXPECT_EQ(day.GetAt(0)->m_strPlainText, QString("edited"));
    CNoteFileEntry entry;
    ASSERT_TRUE(m_fileIndex.FindFileOfNote(entry, CIdList::Id(edit.m_nId)));
    EXPECT_EQ(entry.m_strPath, edit.GetFilePath());
}

TEST_F(NoteSaver, AnInvalidCreatedDateNeverNamesAFile)
{
    OleDate invalid;
    ParseTimeText("2006-13-01-00-00-00", &invalid);
    ASSERT_EQ(invalid.GetStatus(), OleDate::Invalid);

    // Kept in the file that holds it.
    CNote note = Edited("undated");
    note.m_nId = 7;
    note.m_dtCreated = invalid;
    // A day that has nothing to do with the note's date, so the save can find this file only
    // through the index entry added below.
    const QString held = m_root.Path("Data Files/Notes/DAY01012000.dat");
    CNoteList file;
    file.AddNote(note);
    ASSERT_TRUE(file.WriteNoteFile(held));
    CIdList ids;
    ids.AddTail(7);
    m_fileIndex.Add(CNoteFileEntry(held, ids));
    CNote previous = note;
    CNote edit = note;
    edit.m_strPlainText = "undated, edited";
    ASSERT_EQ(Save(edit, &previous), CNoteSaver::Result::Saved);
    file.ReadNoteFile(held);
    ASSERT_EQ(file.GetCount(), 1);
    EXPECT_EQ(file.GetAt(0)->m_strPlainText, QString("undated, edited"));

    // Leaving a source with no day to name: today's file.
    CNote sourced = Edited("from a source");
    sourced.m_Source.m_nId = 42;
    CNote stored;
    ASSERT_EQ(Save(sourced, &stored), CNoteSaver::Result::Saved);
    // The note lies in the file of source 42, where its date does not matter. Once it leaves that
    // source it needs a day's file, and its own date cannot name one.
    stored.m_dtCreated = invalid;
    CNote leaving = stored;
    leaving.m_Source.Reset();
    ASSERT_EQ(Save(leaving, &stored), CNoteSaver::Result::Saved);
    CNoteFileEntry entry;
    ASSERT_TRUE(m_fileIndex.FindFileOfNote(entry, CIdList::Id(leaving.m_nId)));
    EXPECT_TRUE(entry.m_strPath.endsWith(OleDate::CurrentTime().Format("DAY%m%d%Y.dat")));

    for (const QString& name : QDir(m_root.Path("Data Files/Notes")).entryList(QDir::Files))
        EXPECT_FALSE(name.contains("Invalid")) << name.toStdString();
}

namespace
{
// An attachment that was picked but not yet stored. m_strSourcePath tells the save where to copy
// the file from; a successful save empties it.
CAttachment NewAttachment(const QString& path)
{
    CAttachment a;
    a.m_strAttachedFileName = a.m_strTitle = QFileInfo(path).fileName();
    a.m_strSourcePath = path;
    a.SetType(-1);
    return a;
}
} // namespace

TEST_F(NoteSaver, SavingStoresNewAttachmentsAndDeletesRemovedOnesAfterTheNote)
{
    QDir().mkpath(m_root.Path("picked"));
    const QString png = m_root.Path("picked/scan.png");
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png));
    const QString pdf = m_root.Path("picked/paper.pdf");
    ASSERT_TRUE(TestSupport::WriteAll(pdf, "%PDF-1.4 test"));

    CNote note = Edited("with files");
    note.m_Attachments.Add(NewAttachment(png));
    note.m_Attachments.Add(NewAttachment(pdf));
    CNote stored;
    ASSERT_EQ(Save(note, &stored), CNoteSaver::Result::Saved);
    const QDir store(CAttachmentList::StoreFolder());
    QStringList names;
    for (const CAttachment& a : stored.m_Attachments.m_Items)
    {
        EXPECT_TRUE(a.m_strSourcePath.isEmpty());
        names << a.m_strStoredFileName;
    }
    // "png" is no image extension of the classification: it is kept as it is.
    EXPECT_EQ(names, QStringList({"0000001.png", "0000002.pdf"}));
    EXPECT_TRUE(store.exists("0000001.png"));
    EXPECT_TRUE(store.exists("0000002.pdf"));
    CNoteList read;
    read.ReadNoteFile(stored.GetFilePath());
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->m_Attachments.GetAt(1)->m_strStoredFileName, QString("0000002.pdf"));

    // A removal that is cancelled (the copy thrown away) deletes nothing; a saved one does.
    for (bool save : {false, true})
    {
        CNote edit = stored;
        // Gives the attachments the numbers that RemoveAttachment goes by. These count from 1
        // while GetAt counts from 0: number 2 is the PDF that GetAt(1) returned above.
        edit.m_Attachments.Renumber();
        edit.m_Attachments.RemoveAttachment(2, true);
        // The round without a save comes first, as it has to leave the file in the store for the
        // round that deletes it.
        if (save)
            ASSERT_EQ(Save(edit, &stored), CNoteSaver::Result::Saved);
        EXPECT_EQ(store.exists("0000002.pdf"), !save);
    }
    EXPECT_EQ(stored.m_Attachments.GetCount(), 1);
}

TEST_F(NoteSaver, AnAttachmentOrNoteFileThatCannotBeWrittenLeavesTheStoreAsItWas)
{
    QDir().mkpath(m_root.Path("picked"));
    const QString kept = m_root.Path("picked/kept.txt");
    ASSERT_TRUE(TestSupport::WriteAll(kept, "text"));
    const QString big = m_root.Path("picked/big.txt");
    ASSERT_TRUE(TestSupport::WriteAll(big, QByteArray(5000, 'x')));
    struct Case
    {
        const char* second; // the second attachment, null for none
        long long limit;    // the largest file that can be written, 0 for no limit
        const char* named;  // what the message names
    };
    const Case cases[] = {
        {"picked/gone.txt", 0, "gone.txt"},  // deleted since it was attached
        {"picked/big.txt", 1000, "big.txt"}, // the disk fills while it is copied
        {nullptr, 100, "Data Files"},        // the attachment fits, the note file does not
    };
    for (const Case& c : cases)
    {
        CNote note = Edited("files that do not fit");
        // Added first and only 4 bytes long, so it fits under each limit and is already copied
        // when the second file or the note file fails. That copy then has to be taken back.
        note.m_Attachments.Add(NewAttachment(kept));
        if (c.second)
            note.m_Attachments.Add(NewAttachment(m_root.Path(c.second)));
        m_prompts.AnswerBox(IDOK);
        {
            // Stays empty for a case with limit 0. A limit that was set ends with this block,
            // before the results are checked.
            std::optional<TestSupport::ScopedFileSizeLimit> full;
            if (c.limit)
                full.emplace(c.limit);
            EXPECT_EQ(Save(note, nullptr), CNoteSaver::Result::WriteFailed) << c.named;
        }
        EXPECT_EQ(m_prompts.calls.last().caption, QString("Note Not Saved"));
        EXPECT_TRUE(m_prompts.calls.last().text.contains(c.named))
            << m_prompts.calls.last().text.toStdString();
        // The copies made before the failure are taken back; the records are new again.
        EXPECT_TRUE(QDir(CAttachmentList::StoreFolder()).entryList(QDir::Files).isEmpty()) << c.named;
        EXPECT_EQ(note.m_Attachments.GetAt(0)->m_strSourcePath, kept);
        EXPECT_TRUE(note.m_Attachments.GetAt(0)->IsNotStored());
        EXPECT_TRUE(m_fileIndex.Entries().isEmpty());
    }
}

TEST_F(NoteSaver, AKillAtAnyStepOfASaveLosesNothingAndLeavesNoStoredFileOutsideTheNotes)
{
    QTemporaryDir picked;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        ASSERT_TRUE(TestSupport::WriteAll(picked.filePath(name), name));
    CNote note = Edited("with two files");
    note.m_Attachments.Add(NewAttachment(picked.filePath("a.txt")));
    note.m_Attachments.Add(NewAttachment(picked.filePath("b.txt")));
    CNote stored;
    ASSERT_EQ(Save(note, &stored), CNoteSaver::Result::Saved);

    // The edit drops a file, adds one and gives the note a source: it moves
    // to the source's file.
    CNote edit = stored;
    edit.m_Attachments.Renumber();
    // Number 1 is a.txt. The note on disk names its stored copy until the new version is written,
    // so the copy may be deleted only after that.
    edit.m_Attachments.RemoveAttachment(1, true);
    edit.m_Attachments.Add(NewAttachment(picked.filePath("c.txt")));
    edit.m_Source.m_nId = 7;
    edit.m_strPlainText = "edited";
    // Recording starts after the first save, so the steps belong to the edit alone; Stop keeps the
    // file work of the checks out of it.
    TestSupport::KillSnapshots kills;
    ASSERT_EQ(Save(edit, &stored), CNoteSaver::Result::Saved);
    kills.Stop();
    // Without this, a recorder that caught nothing would let the loop pass with no round at all.
    ASSERT_GT(kills.All().size(), 8u);
    for (size_t k = 0; k < kills.All().size(); ++k)
    {
        SCOPED_TRACE(QStringLiteral("killed at step %1 (%2)").arg(k).arg(kills.All()[k].step).toStdString());
        TestSupport::ScopedDataHome atKill(kills.All()[k].dataHome);
        // Has to run before the checks, which expect the work folder to be empty and the store to
        // hold no file left over from the broken save.
        Leftovers::RemoveStale(AppPaths::GetFullPath("Data Files"));
        EXPECT_TRUE(QDir(WorkFolder::Path()).isEmpty());
        // The note once, as it was or as it was saved, with every file it names.
        CNoteList all;
        EXPECT_TRUE(all.LoadAllNotes().isEmpty());
        // Counted file by file, because a move cut off halfway could leave the note in both the
        // day's file and the source's file, or in neither.
        int copies = 0;
        QSet<QString> named;
        for (const QString& path : CNoteList::ListNoteFiles())
        {
            CNoteList file;
            file.ReadNoteFile(path);
            copies += file.FindNote(stored.m_nId) ? 1 : 0;
        }
        EXPECT_EQ(copies, 1);
        const CNote* kept = all.FindNote(stored.m_nId);
        ASSERT_TRUE(kept);
        for (const CAttachment& a : kept->m_Attachments.m_Items)
        {
            named.insert(a.m_strStoredFileName);
            EXPECT_TRUE(QFile::exists(CAttachmentList::StoreFolder() + a.m_strStoredFileName))
                << a.m_strStoredFileName.toStdString();
        }
        const QStringList inStore = QDir(CAttachmentList::StoreFolder()).entryList(QDir::Files);
        // Equal sets rule out a named file that is missing as well as a stored file that the note
        // does not name. The store should hold the copies of a.txt and b.txt if the old note
        // stands, and those of b.txt and c.txt if the new one does.
        EXPECT_EQ(QSet<QString>(inStore.begin(), inStore.end()), named);
    }
}
