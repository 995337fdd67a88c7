/*
 * Exports notes to a zip archive and checks what arrives in it, what is left behind and what the
 * user is told. The fixture sets up a temporary data root with two attachment files and one
 * source, and installs prompts that record message boxes. The archive is then inspected with the
 * external unzip program, so the tests need it installed, and its notes file is read back field by
 * field. The last test replays the disk as it stood at each step of an export, to show that an
 * interrupted one can be cleaned up.
 */
#include "common/KillSnapshots.h"
#include "common/TestSupport.h"
#include "notesdb/AuthorList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/Leftovers.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/Prompts.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Stands in for the dialogs: a message box is answered with OK and remembered, the text and file
// name dialogs act as if cancelled.
class RecordingPrompts : public IPrompts
{
public:
    int MessageBox(const QString& text, const QString& caption, PromptButtons, PromptIcon) override
    {
        // Caption and text are joined with a bar so a test can check the caption by a prefix such
        // as "Archiving Error|".
        boxes.append(caption + "|" + text);
        return IDOK;
    }
    bool GetText(const QString&, const QString&, QString&) override { return false; }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QStringList boxes;
};

// The attached and stored names differ on purpose, so an archive built from the wrong one would
// show in its list of names.
CNote NoteWith(int id, int sourceId, QStringList stored)
{
    CNote n;
    n.m_nId = id;
    n.m_Source.m_nId = sourceId;
    n.m_strRtf = QStringLiteral("{\\rtf1 note %1}").arg(id);
    for (const QString& name : stored)
    {
        CAttachment a;
        a.m_strAttachedFileName = "original-" + name;
        a.m_strStoredFileName = name;
        a.SetType(-1);
        n.m_Attachments.Add(a);
    }
    return n;
}

QStringList UnzipList(const QString& archive)
{
    QProcess unzip;
    // The option prints bare entry names, one a line. They are sorted afterwards, so the order
    // inside the archive does not matter to the tests.
    unzip.start("unzip", {"-Z1", archive});
    unzip.waitForFinished(30000);
    QStringList names = QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

class Export : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture keeps ownership of the prompts. TearDown takes the pointer out again before
        // the member is destroyed, so no later test calls into a dead object.
        SetPrompts(&m_prompts);
        // Each file holds its own name as content, which lets a test tell after unpacking that the
        // right bytes went under the right name.
        for (const char* name : {"0000001.jpg", "0000002.txt"})
            ASSERT_TRUE(
                TestSupport::WriteAll(m_root.Path(QStringLiteral("Data Files/Images/") + name), name));
        CAuthorList authors;
        CSourceList sources;
        CSource s;
        s.m_nId = 1001;
        s.m_Fields.SetAt(0, "A Book");
        sources.AddSource(s);
        ASSERT_TRUE(sources.SaveFile("Data Files/Sources.dat", authors));
    }
    void TearDown() override { SetPrompts(nullptr); }

    // What the work folder holds: nothing once an export ended.
    QStringList TempFolders() const
    {
        return QDir(WorkFolder::PathIn(m_root.Path("Data Files")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    TestSupport::ScopedDataRoot m_root;
    RecordingPrompts m_prompts;
    QTemporaryDir m_out;
};
} // namespace

TEST_F(Export, ArchiveHoldsNotesFileAndAttachmentsAtItsRoot)
{
    CNoteList list;
    list.AddNote(NoteWith(1, 1001, {"0000001.jpg", "0000002.txt"}));
    list.AddNote(NoteWith(2, 0, {"0000001.jpg", "0000009.bmp"})); // shared, and a missing store file
    list.AddNote(NoteWith(3, 4242, {}));                          // a source id not in Sources.dat
    const QString archive = m_out.filePath("notes.wqe");
    ASSERT_EQ(list.ExportNotes(archive, CAuthorList()), 3);
    // 0000001.jpg is named by two notes but packed once, and 0000009.bmp, which was never created,
    // is left out without failing the export. Digits sort before the underscore.
    EXPECT_EQ(UnzipList(archive), QStringList({"0000001.jpg", "0000002.txt", "_ExpNotes.dat"}));
    EXPECT_TRUE(TempFolders().isEmpty());
    EXPECT_TRUE(m_prompts.boxes.isEmpty());

    // Unpacked by the standard program, the notes file reads back record by record.
    QTemporaryDir unpacked;
    QProcess unzip;
    unzip.start("unzip", {"-q", archive, "-d", unpacked.path()});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(TestSupport::ReadAll(unpacked.filePath("0000002.txt")), QByteArray("0000002.txt"));
    // The notes file starts with version, export date and count, in that order. The date sets it
    // apart from the notes files in the data folder, which go from version straight to count.
    DatStream s;
    ASSERT_TRUE(s.OpenRead(unpacked.filePath("_ExpNotes.dat")));
    double version = 0;
    OleDate exported = OleDate::NullDate();
    int count = 0;
    ReadDoubleField(&version, &s);
    ReadTimeField(&exported, &s);
    ReadIntField(&count, &s);
    EXPECT_DOUBLE_EQ(version, 1.34);
    EXPECT_TRUE(exported.IsValid());
    ASSERT_EQ(count, 3);
    // A note with source id 0 and one whose id 4242 is unknown both come out with a source record
    // of id -1 and an empty title, so the reader finds a source behind each note.
    const struct
    {
        int noteId;
        int sourceId;
        QString title;
    } expected[] = {{1, 1001, "A Book"}, {2, -1, ""}, {3, -1, ""}};
    for (const auto& e : expected)
    {
        CNote n;
        n.Read(&s, version);
        // Note and source records alternate. Skipping a source record would make the next note
        // start in the middle of it.
        CSource src;
        src.ReadExportRecord(&s, version);
        EXPECT_EQ(n.m_nId, e.noteId);
        EXPECT_EQ(src.m_nId, e.sourceId);
        EXPECT_EQ(src.m_Fields.GetAt(0), e.title);
    }
    EXPECT_TRUE(s.AtEnd());
}

TEST_F(Export, EmptyListAndFailedZip)
{
    const QString archive = m_out.filePath("old.wqe");
    ASSERT_TRUE(TestSupport::WriteAll(archive, "an older archive"));
    CNoteList empty;
    // An empty list gives -1 without a message; the single box counted below comes from the second
    // export.
    EXPECT_EQ(empty.ExportNotes(archive, CAuthorList()), -1);
    EXPECT_TRUE(TempFolders().isEmpty());

    CNoteList list;
    list.AddNote(NoteWith(1, 0, {}));
    EXPECT_EQ(list.ExportNotes(m_out.filePath("no/such/folder/x.wqe"), CAuthorList()), -1);
    ASSERT_EQ(m_prompts.boxes.size(), 1);
    EXPECT_TRUE(m_prompts.boxes[0].startsWith("Archiving Error|"));
    EXPECT_TRUE(TempFolders().isEmpty());
    EXPECT_EQ(TestSupport::ReadAll(archive), QByteArray("an older archive"));
}

TEST_F(Export, AKillAtAnyStepLeavesNothingBesideTheArchiveOrInTheDataFolderAfterTheNextStart)
{
    CNoteList list;
    list.AddNote(NoteWith(1, 1001, {"0000001.jpg", "0000002.txt"}));
    // An archive on the data folder's disk, and one on another disk if there is one.
    const std::unique_ptr<QTemporaryDir> other = TestSupport::FolderOnAnotherDisk();
    // The second folder is an empty string when there is no other disk, and the loop then skips
    // it. On another disk a finished archive cannot simply be renamed into place from the data
    // folder.
    for (const QString& folder : {m_out.path(), other ? other->path() : QString()})
    {
        if (folder.isEmpty())
            continue;
        SCOPED_TRACE(folder.toStdString());
        const QString archive = folder + "/notes.wqe";
        ASSERT_TRUE(TestSupport::WriteAll(archive, "an older archive"));
        // A file of the user's with a name close to the archive's; neither the export nor the
        // cleaning may touch it.
        ASSERT_TRUE(TestSupport::WriteAll(folder + "/notes.wqe.backup", "mine"));
        const std::map<QString, QByteArray> before = TestSupport::FilesBelow(folder);
        TestSupport::KillSnapshots kills(folder);
        ASSERT_EQ(list.ExportNotes(archive, CAuthorList()), 1);
        kills.Stop();
        const QByteArray made = TestSupport::ReadAll(archive);
        // Guards the test itself: without a snapshot taken during zipping, the loop below would
        // miss the longest step.
        ASSERT_TRUE(std::any_of(kills.All().begin(), kills.All().end(),
                                [](const auto& kill) { return kill.step == "zipping"; }));
        for (size_t k = 0; k < kills.All().size(); ++k)
        {
            const TestSupport::KillSnapshots::Snapshot& kill = kills.All()[k];
            SCOPED_TRACE(QStringLiteral("killed at step %1 (%2)").arg(k).arg(kill.step).toStdString());
            // The folder is emptied and refilled from the snapshot, so nothing from the finished
            // export or the previous round can hide a difference.
            for (const auto& [file, bytes] : TestSupport::FilesBelow(folder))
                QFile::remove(file);
            for (const auto& [file, bytes] : kill.outside)
                ASSERT_TRUE(TestSupport::WriteAll(file, bytes));
            // Makes the snapshot's data home current until the end of this round; RemoveStale then
            // does the cleaning of the next start.
            TestSupport::ScopedDataHome atKill(kill.dataHome);
            Leftovers::RemoveStale(m_root.Path("Data Files"));
            EXPECT_TRUE(TempFolders().isEmpty()) << TempFolders().join(' ').toStdString();
            // Beside the archive: the user's file, and the old archive or the whole new one.
            std::map<QString, QByteArray> now = TestSupport::FilesBelow(folder);
            ASSERT_TRUE(now.count(archive));
            EXPECT_TRUE(now[archive] == before.at(archive) || now[archive] == made);
            // With either outcome accepted, the old bytes are put in so that one comparison covers
            // the rest: no extra file, none missing, and the user's file unchanged.
            now[archive] = before.at(archive);
            EXPECT_EQ(now, before);
        }
    }
}
