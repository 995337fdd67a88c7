#include "notesdb/Leftovers.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace
{
using TestSupport::WriteAll;

// What a kill leaves, beside what a user or another program may keep there.
struct Entry
{
    const char* path; // below "Data Files"; a trailing '/' makes a folder
    bool stale;
};

const Entry kEntries[] = {
    {"ImportTemp-AbCdEf/", true},
    {"ImportTemp-xyzXYZ/", true},
    {"Sources.dat.QwErTy", true},
    {"Authors.dat.abcdef", true},
    {"LastViewList.dat.ZZZZZZ", true},
    {"PrintPreview.rkf.aBcDeF", true},
    {"Bib.dat.GhIjKl", true},
    {"Notes/DAY03152024.dat.MnOpQr", true},
    {"Notes/SRC0000001001.dat.StUvWx", true},
    {"Images/0000012.jpg.YzAbCd", true},
    {"Images/0000013..EfGhIj", true},
    {"Images/.counter.KlMnOp", true},
    // Names of the program's own files, and names close to a leftover's.
    {"ImportTemp-old stuff/", false},
    {"ImportTemp-AbCdE/", false},
    {"ImportTemp-AbCdEfG/", false},
    {"ImportTemp/", false},
    {"ExportTemp-AbCdEf/", false},
    {"ImportTemp-AbC1Ef/", false},
    {"Sources.dat", false},
    {"Notes.dat.backup", false},
    {"Sources.dat.old", false},
    {"Sources.dat.backup1", false},
    {"Sources.dat.AbCdE1", false},
    {"Mine.txt.AbCdEf", false},
    {"Notes/DAY03152024.dat", false},
    {"Notes/DAY315.dat.AbCdEf", false},
    {"Notes/notes.dat.AbCdEf", false},
    {"Images/0000012.jpg", false},
    {"Images/0000012.abcdef", false},
    {"Images/12.jpg.AbCdEf", false},
    {"Images/.counter", false},
    {"Lexicons/Sources.dat.AbCdEf", false},
    {"Other/Sources.dat.AbCdEf", false},
};

TEST(Leftovers, StartUpRemovesExactlyWhatAKillLeaves)
{
    TestSupport::ScopedDataRoot root;
    const QString dataFiles = root.Path("Data Files");
    for (const Entry& e : kEntries)
    {
        const QString path = dataFiles + "/" + e.path;
        if (path.endsWith('/'))
            ASSERT_TRUE(WriteAll(path + "inside/file.txt", "unpacked"));
        else
            ASSERT_TRUE(WriteAll(path, "bytes"));
    }
    // A link named as a leftover is not the program's: neither it nor what it
    // leads to is touched.
    ASSERT_TRUE(WriteAll(root.Path("outside/keep.txt"), "keep"));
    ASSERT_TRUE(QDir().mkpath(root.Path("outside/folder")));
    ASSERT_TRUE(QFile::link(root.Path("outside/keep.txt"), dataFiles + "/Authors.dat.LiNkEd"));
    ASSERT_TRUE(QFile::link(root.Path("outside/folder"), dataFiles + "/ImportTemp-LiNkEd"));

    QStringList expected;
    for (const Entry& e : kEntries)
        if (e.stale)
            expected << QDir::cleanPath(dataFiles + "/" + e.path);
    QStringList removed = Leftovers::RemoveStale(dataFiles);
    for (QString& path : removed)
        path = QDir::cleanPath(path);
    removed.sort();
    expected.sort();
    EXPECT_EQ(removed, expected);

    for (const Entry& e : kEntries)
        EXPECT_EQ(QFileInfo::exists(dataFiles + "/" + e.path), !e.stale) << e.path;
    EXPECT_TRUE(QFileInfo(dataFiles + "/Authors.dat.LiNkEd").isSymLink());
    EXPECT_TRUE(QFileInfo(dataFiles + "/ImportTemp-LiNkEd").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(root.Path("outside/keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(root.Path("outside/folder")));
    EXPECT_TRUE(Leftovers::RemoveStale(dataFiles).isEmpty());
}

TEST(Leftovers, TheNamesQtGivesTemporariesAreTheOnesRemoved)
{
    // A real import folder and a named temporary of the kind a write makes
    // beside its file, kept as a kill would leave them.
    TestSupport::ScopedDataRoot root;
    const QString dataFiles = root.Path("Data Files");
    ASSERT_TRUE(QDir().mkpath(dataFiles + "/Notes"));
    QTemporaryDir import(dataFiles + "/ImportTemp-XXXXXX");
    ASSERT_TRUE(import.isValid());
    import.setAutoRemove(false);
    QTemporaryFile temporary(dataFiles + "/Notes/DAY03152024.dat");
    temporary.setAutoRemove(false);
    ASSERT_TRUE(temporary.open());
    // Asking for its name gives the file one, as the rename of a write does.
    const QString temporaryName = temporary.fileName();
    temporary.close();
    QStringList removed = Leftovers::RemoveStale(dataFiles);
    removed.sort();
    EXPECT_EQ(removed, QStringList({import.path(), temporaryName}));
    EXPECT_FALSE(QFileInfo::exists(import.path()));
    EXPECT_FALSE(QFileInfo::exists(temporaryName));
}
} // namespace
