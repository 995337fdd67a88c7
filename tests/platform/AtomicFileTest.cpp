/*
 * Checks that a file is replaced as a whole or not at all, whether the write succeeds, runs out of
 * room or is killed midway. New content goes into a temporary, normally in the work folder, and is
 * then moved over the target. The tests watch this from inside through step hooks, or take a
 * snapshot at each step and run the start-up cleanup on it. After each the target must hold the
 * old or the new bytes in full, and no temporary may remain.
 */
#include "platform/AtomicFile.h"
#include "common/KillSnapshots.h"
#include "common/TestSupport.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace
{
// Hidden and system entries are included so that a temporary with a leading dot cannot go
// unnoticed. The names come sorted, which the comparisons with fixed lists rely on.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
} // namespace

TEST(AtomicFile, WritesOrLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/file.dat");
    EXPECT_FALSE(AtomicFile::Write(path, "old")); // no folder is made
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    EXPECT_EQ(TestSupport::ReadAll(path), QByteArray("old"));

    // Small writes and large ones: both keep the old file and say why.
    for (qsizetype size : {qsizetype(500), qsizetype(200000)})
    {
        // Both sizes exceed the limit of 100 bytes but can fail at different points: a small write
        // may sit in a buffer until it is flushed, a large one reaches the disk while writing.
        SCOPED_TRACE(size);
        QString error;
        {
            // The limit ends with this block, before the results are read and the next file is
            // written.
            TestSupport::ScopedFileSizeLimit full(100);
            EXPECT_FALSE(AtomicFile::Write(path, QByteArray(size, 'x'), &error));
        }
        // EFBIG is what the system reports for a write beyond the file size limit. Its text is
        // taken from strerror because it varies with the locale.
        EXPECT_EQ(error, QString::fromLocal8Bit(strerror(EFBIG)));
        EXPECT_EQ(TestSupport::ReadAll(path), QByteArray("old"));
        EXPECT_EQ(Entries(dir.filePath("sub")), QStringList({"file.dat"}));
        EXPECT_TRUE(Entries(WorkFolder::Path()).isEmpty());
    }
    ASSERT_TRUE(AtomicFile::Write(path, "new"));
    EXPECT_EQ(TestSupport::ReadAll(path), QByteArray("new"));
}

TEST(AtomicFile, NothingButTheFileEverLiesBesideItAndItKeepsItsPermissionsAndLinks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file.dat");
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    // This is mode 0640. A new file under the common umask 022 would get 0644, so the check below
    // notices a replacement that did not take over the old permissions.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Written through a link, the link stays and its target changes.
    ASSERT_TRUE(QFile::link(path, dir.filePath("link.dat")));
    QStringList steps;
    // Runs inside Write at each step, and so catches a temporary that lies beside the file for a
    // moment and is gone when Write returns.
    StepHook::Set(
        [&](const char* step)
        {
            steps << step;
            EXPECT_EQ(Entries(dir.path()), QStringList({"file.dat", "link.dat"})) << step;
        });
    EXPECT_TRUE(AtomicFile::Write(dir.filePath("link.dat"), "new"));
    // The hook refers to local variables of this test and must be taken off before they go out of
    // scope.
    StepHook::Set({});
    EXPECT_EQ(steps, QStringList({"staged", "written", "placed"}));
    EXPECT_EQ(TestSupport::ReadAll(path), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(dir.filePath("link.dat")).isSymLink());
    struct stat info = {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_TRUE(Entries(WorkFolder::Path()).isEmpty());
}

TEST(AtomicFile, AKilledWriteOfADataFileLeavesItWholeAndNothingTheNextStartKeeps)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/Sources.dat");
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    // Started after the first write, so the three snapshots all belong to the second.
    TestSupport::KillSnapshots kills;
    ASSERT_TRUE(AtomicFile::Write(path, "new"));
    kills.Stop();
    ASSERT_EQ(kills.All().size(), 3u);
    for (const TestSupport::KillSnapshots::Snapshot& kill : kills.All())
    {
        SCOPED_TRACE(kill.step.toStdString());
        // Until the end of this turn of the loop the data paths lead to the snapshot, so the
        // cleanup works on what the kill left.
        TestSupport::ScopedDataHome atKill(kill.dataHome);
        // At "staged" and "written" the temporary is in the work folder. Placing moves it over the
        // target, which leaves none.
        EXPECT_EQ(Entries(WorkFolder::Path()).size(), kill.step == "placed" ? 0 : 1);
        WorkFolder::RemoveStale(root.Path("Data Files"));
        EXPECT_TRUE(Entries(WorkFolder::Path()).isEmpty());
        EXPECT_EQ(TestSupport::ReadAll(root.Path("Data Files/Sources.dat")),
                  kill.step == "placed" ? "new" : "old");
    }
}

TEST(AtomicFile, OnAnotherDiskTheTemporaryBesideTheFileIsRecordedAndAKilledOneGoes)
{
    TestSupport::ScopedDataRoot root;
    // A rename cannot cross file systems, so here the temporary has to lie beside the target
    // instead of in the work folder.
    const std::unique_ptr<QTemporaryDir> other = TestSupport::FolderOnAnotherDisk();
    if (!other)
        GTEST_SKIP() << "no second disk";
    const QString folder = other->path();
    const QString path = folder + "/file.dat";
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    // The user's own, one named as the program names its temporaries there.
    for (const char* name : {"file.dat.backup", ".file.dat.tw-UserUser.tmp"})
        ASSERT_TRUE(TestSupport::WriteAll(folder + "/" + name, "mine"));
    // Taken while file.dat holds "old": three files in all. The cleanup must tell its own
    // temporary from the user's file with a similar name, so the name alone cannot decide.
    const std::map<QString, QByteArray> users = TestSupport::FilesBelow(folder);

    TestSupport::KillSnapshots kills(folder);
    ASSERT_TRUE(AtomicFile::Write(path, "new"));
    kills.Stop();
    ASSERT_EQ(kills.All().size(), 5u); // recorded, staged, written, placed, record closed
    for (const TestSupport::KillSnapshots::Snapshot& kill : kills.All())
    {
        SCOPED_TRACE(kill.step.toStdString());
        // The other disk as the kill left it.
        for (const auto& [file, bytes] : TestSupport::FilesBelow(folder))
            QFile::remove(file);
        for (const auto& [file, bytes] : kill.outside)
            ASSERT_TRUE(TestSupport::WriteAll(file, bytes));
        const bool placed = kill.step == "placed" || kill.step == "record closed";
        // With three files to start from, the steps leave 3, 4, 4, 3 and 3: the record is made
        // before the temporary exists and closed after it is gone.
        EXPECT_EQ(kill.outside.size(), users.size() + (kill.step == "recorded" || placed ? 0 : 1));
        TestSupport::ScopedDataHome atKill(kill.dataHome);
        // Given just the data folder, the cleanup must still find the temporary on the other disk,
        // which it can do through the record.
        WorkFolder::RemoveStale(AppPaths::GetFullPath("Data Files"));
        std::map<QString, QByteArray> expected = users;
        expected[path] = placed ? "new" : "old";
        EXPECT_EQ(TestSupport::FilesBelow(folder), expected);
        EXPECT_TRUE(Entries(WorkFolder::Path()).isEmpty());
    }
}

TEST(AtomicFile, AWorkFolderThatCannotBeUsedLeavesFilesWritableAndIsLeftAsItIs)
{
    TestSupport::ScopedDataRoot root;
    // The user's own file where the work folder would be.
    const QString work = root.Path("Data Files/Temp");
    ASSERT_TRUE(TestSupport::WriteAll(work, "mine"));
    // An empty path means there is no usable work folder. Writing has to manage without one, and
    // the cleanup must leave the user's file alone.
    EXPECT_TRUE(WorkFolder::Path().isEmpty());
    const QString path = root.Path("Data Files/Sources.dat");
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    ASSERT_TRUE(AtomicFile::Write(path, "new"));
    EXPECT_EQ(TestSupport::ReadAll(path), "new");
    EXPECT_TRUE(WorkFolder::RemoveStale(root.Path("Data Files")).isEmpty());
    EXPECT_EQ(TestSupport::ReadAll(work), "mine");
    // Writing the other way leaves no temporary behind either.
    EXPECT_EQ(Entries(root.Path("Data Files")), QStringList({"Sources.dat", "Temp"}));
}
