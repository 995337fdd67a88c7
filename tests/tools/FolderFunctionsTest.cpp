/*
 * Exercises the folder copy, folder delete and file-name functions on real files. The folder tests
 * build a small tree in a temporary directory that is also the current one, call a function, then
 * check both its number and what is left on disk. Deletes and name extractions that go through are
 * expected to return 2112 and copies 1, while the refused or missing cases give 0 or -1.
 */
#include "tools/FolderFunctions.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{
using TestSupport::ReadAll;
using TestSupport::WriteAll;

// A temporary folder that is also the current folder, for short relative paths.
class Folders : public testing::Test
{
protected:
    void SetUp() override
    {
        // The current folder belongs to the whole process, so it is saved before the switch and
        // put back for the tests that follow.
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    // Runs before the fixture's members are destroyed, so the process has left the folder by the
    // time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(m_oldCurrent); }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    bool Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        // A failed ASSERT returns from this helper only: the test is marked as failed, but its
        // body goes on.
        ASSERT_TRUE(WriteAll(Path(relative), bytes));
    }
    void Link(const QString& target, const QString& relative) const
    {
        // The first argument is what the link points at, the second is the link itself.
        ASSERT_TRUE(QFile::link(Path(target), Path(relative)));
    }

private:
    QTemporaryDir m_dir;
    QString m_oldCurrent;
};

TEST(ExtractFileName, TakesTheNameAfterTheLastSeparatorOfEitherKind)
{
    // A separator counts only past the first character: "/a.bmp" has it at index 0 and is treated
    // as having none. "C:\\Data\\" does have one, so it succeeds with an empty name.
    const struct
    {
        const char* path;
        int result;
        const char* name; // "unchanged" when the name is left alone
    } cases[] = {
        {"C:\\Data\\a.bmp", 2112, "a.bmp"},
        {"C:/Data/sub\\b.txt", 2112, "b.txt"},
        {"C:\\Data/sub/c.txt", 2112, "c.txt"},
        {"a.bmp", -1, "unchanged"},
        {"\\a.bmp", -1, "unchanged"},
        {"/a.bmp", -1, "unchanged"},
        {"C:\\Data\\", 2112, ""},
        {"", -1, "unchanged"},
    };
    for (const auto& c : cases)
    {
        // Set afresh for each case, so that an output left alone shows up as this text and not as
        // the previous case's name.
        QString name = "unchanged";
        EXPECT_EQ(ExtractFileName_DLL(c.path, name), c.result) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(ExportedFunctions, HavePlainNames)
{
    // dlsym compares plain strings, so a function exported under a mangled C++ name would not be
    // found.
    for (const char* name : {"CopyDirectory_DLL", "DeleteDirectory_DLL", "ExtractFileName_DLL",
                             "RunContinuousProgressBar_DLL", "QuitContinuousProgressBar_DLL"})
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
}

TEST_F(Folders, DeleteRefusesPathsOfSevenCharactersOrFewer)
{
    Write("ab/Temp/x.txt", "x");
    Write("ab/Temp1/x.txt", "x");
    // "ab\\Temp" has 7 characters and is refused; "ab\\Temp1" has 8 and goes through. An absolute
    // path would be too long to reach this limit.
    EXPECT_EQ(DeleteDirectory_DLL("ab\\Temp", true), 0);
    EXPECT_TRUE(Exists("ab/Temp/x.txt"));
    // With false the contents go but the folder itself stays.
    EXPECT_EQ(DeleteDirectory_DLL("ab\\Temp1", false), 2112);
    EXPECT_FALSE(Exists("ab/Temp1/x.txt"));
    EXPECT_TRUE(QFileInfo(Path("ab/Temp1")).isDir());
}

TEST_F(Folders, DeleteEmptiesOrRemovesTheFolderButSparesDotFolders)
{
    for (const char* folder : {"plain/", "dotted/"})
    {
        Write(QString(folder) + "a.txt", "a");
        Write(QString(folder) + ".profile", "p");
        Write(QString(folder) + "sub/deeper/b.txt", "b");
    }
    // Both trees have a dot file, but only this one has a dot folder, so any difference in the
    // outcome comes from the folder.
    Write("dotted/.keep/c.txt", "c");

    EXPECT_EQ(DeleteDirectory_DLL(Path("plain"), true), 2112);
    EXPECT_FALSE(Exists("plain"));

    // The result is 2112 even though the folder stays behind with .keep in it. The dot file
    // .profile is not spared.
    EXPECT_EQ(DeleteDirectory_DLL(Path("dotted"), true), 2112);
    EXPECT_EQ(QDir(Path("dotted")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{".keep"});
    EXPECT_EQ(ReadAll(Path("dotted/.keep/c.txt")), "c");

    EXPECT_EQ(DeleteDirectory_DLL(Path("missing"), true), 0);
}

TEST_F(Folders, DeleteRemovesLinksButNothingTheyPointAt)
{
    Write("outside/kept.txt", "kept");
    Write("victim/own.txt", "own");
    Link("outside", "victim/folder-link");
    Link("outside/kept.txt", "victim/file-link");
    Link("victim", "victim-link");

    EXPECT_EQ(DeleteDirectory_DLL(Path("victim-link"), true), 0); // a link is not listed
    EXPECT_TRUE(Exists("victim/own.txt"));

    EXPECT_EQ(DeleteDirectory_DLL(Path("victim"), true), 2112);
    EXPECT_FALSE(Exists("victim"));
    EXPECT_EQ(ReadAll(Path("outside/kept.txt")), "kept");
}

TEST_F(Folders, CopyOverwritesAndClearsTheTargetFirstWhenAsked)
{
    Write("src/a.txt", "new a");
    Write("src/sub/b.txt", "b");
    Write("src/.hidden/h.txt", "h");
    Write("dst/a.txt", "old a");
    Write("dst/other.txt", "other");

    EXPECT_EQ(CopyDirectory_DLL(Path("src"), Path("dst"), false), 1);
    EXPECT_EQ(ReadAll(Path("dst/a.txt")), "new a");
    EXPECT_EQ(ReadAll(Path("dst/sub/b.txt")), "b");
    EXPECT_TRUE(Exists("dst/other.txt"));
    EXPECT_FALSE(Exists("dst/.hidden"));

    EXPECT_EQ(CopyDirectory_DLL(Path("src"), Path("dst"), true), 1);
    EXPECT_FALSE(Exists("dst/other.txt"));
    EXPECT_EQ(ReadAll(Path("dst/a.txt")), "new a");
}

TEST_F(Folders, CopyNeverDescendsIntoATargetInsideTheSource)
{
    Write("src/f.txt", "f");
    Write("src/x/y/g.txt", "g");
    EXPECT_EQ(CopyDirectory_DLL(Path("src"), Path("src/t"), false), 1);
    EXPECT_EQ(ReadAll(Path("src/t/f.txt")), "f");
    // The target is itself an entry of the source. A copy that took it along would make src/t/t,
    // then src/t/t/t, and so on.
    EXPECT_FALSE(Exists("src/t/t"));

    // Now the target lies three levels down. Its parents x and x/y are copied as usual and only
    // deep is left out, so g.txt arrives under deep/x/y without another deep beside it.
    EXPECT_EQ(CopyDirectory_DLL(Path("src"), Path("src/x/y/deep"), false), 1);
    EXPECT_EQ(ReadAll(Path("src/x/y/deep/x/y/g.txt")), "g");
    EXPECT_FALSE(Exists("src/x/y/deep/x/y/deep"));
}

TEST_F(Folders, CopyOfAMissingSourceCreatesTheTargetAndReturnsZero)
{
    EXPECT_EQ(CopyDirectory_DLL(Path("missing"), Path("made"), false), 0);
    EXPECT_TRUE(QFileInfo(Path("made")).isDir());
}

TEST_F(Folders, CopyLeavesLinksOutAndNeverEmptiesAFileOntoItself)
{
    Write("outside/secret.txt", "secret");
    Write("src/a.txt", "a");
    Link("outside", "src/folder-link");
    Link("outside/secret.txt", "src/file-link");
    Write("dst/placeholder.txt", "p");
    Link("outside/secret.txt", "dst/a.txt"); // a link under a copied name is not written through

    EXPECT_EQ(CopyDirectory_DLL(Path("src"), Path("dst"), false), 1);
    // QFileInfo::exists follows links, and what these point at is there, so a copied link would be
    // noticed just as a copied file or folder would.
    EXPECT_FALSE(Exists("dst/folder-link"));
    EXPECT_FALSE(Exists("dst/file-link"));
    EXPECT_EQ(ReadAll(Path("outside/secret.txt")), "secret");

    // With one folder as source and target, opening a.txt for writing could cut it to nothing
    // before it is read.
    EXPECT_EQ(CopyDirectory_DLL(Path("src"), Path("src"), false), 1);
    EXPECT_EQ(ReadAll(Path("src/a.txt")), "a");
}
} // namespace
