/*
 * Packs folders and unpacks archives with CZipHelper inside a temporary folder, then compares file
 * names and bytes on both sides. Archives it writes are read back through libzip directly, through
 * the unzip program and through the helper itself. The two-argument UnzipToDirectory stops at the
 * first faulty item and reports in a message box, while the form with a skipped list and an error
 * string goes on past many faults and shows no box. A test that expects a box must queue its
 * answer with AnswerBox before the call that fails. Faulty input is made either by writing odd
 * entries or by altering the bytes of a finished archive.
 */
#include "platform/zip/ZipHelper.h"
#include "common/ScriptedPrompts.h"
#include "common/TestArchive.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <zip.h>

namespace
{
using TestSupport::ReadAll;
using TestSupport::WriteAll;

using Files = std::map<QString, QByteArray>; // relative path -> bytes

// Gives every test its own folder, its own record of prompts and its own helper, so nothing
// carries over from one test to the next.
class ZipHelperTest : public testing::Test
{
protected:
    // The "Archiving Error" boxes shown so far, each checked for its caption
    // and its single OK button.
    QStringList ErrorBoxes() const
    {
        // The recorded calls are not cleared here, so the result grows over a test. A test that
        // counts boxes per step clears m_prompts.calls first.
        QStringList texts;
        for (const ScriptedPrompts::Call& call : m_prompts.calls)
        {
            EXPECT_EQ(call.caption, "Archiving Error");
            EXPECT_EQ(call.buttons, PromptButtons::Ok);
            texts << call.text;
        }
        return texts;
    }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }

    // Names may contain subfolders such as "sub/b.txt"; the tests rely on WriteAll to create the
    // folders in between. A failed ASSERT leaves only this helper, and the calling test runs on,
    // marked as failed.
    void WriteFiles(const QString& folder, const Files& files) const
    {
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(WriteAll(Path(folder + "/" + name), bytes));
    }

    // Returns what lies below the folder, keyed by relative path, so that two trees compare with a
    // single ==. Hidden files are included, but empty folders leave no trace in the result.
    Files ReadFiles(const QString& folder) const
    {
        Files files;
        const QString base = Path(folder) + "/";
        QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString path = it.next();
            // The base ends in a slash, so cutting off its length leaves "sub/b.txt" and not
            // "/sub/b.txt".
            files[path.mid(base.size())] = ReadAll(path);
        }
        return files;
    }

    // The entry names of an archive, in archive order, as libzip reads them.
    QStringList Entries(const QString& archive) const
    {
        // A file that cannot be opened as an archive yields a marker text instead of an empty
        // list. Otherwise a broken archive would pass for one without entries.
        QStringList names;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
        if (!za)
            return {"<not an archive>"};
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
            names << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        // Closes the archive without writing anything back, so reading the names cannot change the
        // file under test.
        zip_discard(za);
        return names;
    }

    using Entry = TestSupport::ArchiveEntry;

    void MakeArchive(const QString& archive, const std::vector<Entry>& entries) const
    {
        ASSERT_TRUE(TestSupport::MakeArchive(archive, entries));
    }

    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    CZipHelper m_zip;
};

// What an export folder holds: a notes file with CR LF and odd bytes, attachments.
Files ExportFiles()
{
    // Random bytes, 200 KiB of them, from a fixed seed: the content is the same on each run, so a
    // failure can be repeated.
    QByteArray binary(200 * 1024, '\0');
    QRandomGenerator generator(2112);
    for (char& c : binary)
        c = char(generator.bounded(256));
    // The explicit length is needed because the text contains a zero byte, where the constructor
    // would otherwise stop. The set also has an empty file, a name with spaces and a name outside
    // ASCII.
    return {{"_ExpNotes.dat", QByteArray("0000000000000001.340000000\r\nline\x1a\0end", 36)},
            {"0000001.bmp", binary},
            {"0000002.txt", QByteArray()},
            {"name with spaces.rtf", "{\\rtf1 x}"},
            {QString::fromUtf8("Gr\u00fc\u00dfe.txt"), "umlaut"}};
}

TEST_F(ZipHelperTest, RoundTripKeepsEveryFileAndByteUnderBareNames)
{
    const Files files = ExportFiles();
    WriteFiles("ExportTemp", files);
    ASSERT_TRUE(m_zip.ZipDirectory(Path("out.wqe"), Path("ExportTemp"), false));
    QStringList names;
    for (const auto& entry : files)
        names << entry.first;
    // Entries returns archive order, so this comparison also demands that ZipDirectory writes its
    // entries sorted by name. Sorting goes by character code: "0000001.bmp" comes first, then the
    // name with G, then "_ExpNotes.dat", and "name with spaces.rtf" last.
    names.sort();
    EXPECT_EQ(Entries(Path("out.wqe")), names);

    ASSERT_TRUE(QDir().mkpath(Path("ImportTemp")));
    ASSERT_TRUE(m_zip.UnzipToDirectory(Path("out.wqe"), Path("ImportTemp")));
    EXPECT_EQ(ReadFiles("ImportTemp"), files);
    // No answer was queued; packing and unpacking that succeed must not show a box.
    EXPECT_TRUE(m_prompts.calls.isEmpty());
}

TEST_F(ZipHelperTest, TheUnzipProgramListsAndExtractsOurArchives)
{
    const Files files = ExportFiles();
    WriteFiles("ExportTemp", files);
    ASSERT_TRUE(m_zip.ZipDirectory(Path("out.wqe"), Path("ExportTemp"), false));

    QProcess list;
    list.start("unzip", {"-Z1", Path("out.wqe")});
    // Also fails when the program cannot be started, so this test needs unzip to be installed.
    ASSERT_TRUE(list.waitForFinished());
    EXPECT_EQ(list.exitCode(), 0);
    QStringList listed = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Both lists are sorted here, so this test checks the set of names and leaves their order to
    // the round trip.
    listed.sort();
    QStringList names;
    for (const auto& entry : files)
        names << entry.first;
    names.sort();
    EXPECT_EQ(listed, names);

    // The -t option unpacks in memory and compares checksums, and a zero exit code means no error
    // or warning. The next line then extracts to disk for a comparison of the bytes.
    EXPECT_EQ(QProcess::execute("unzip", {"-q", "-t", Path("out.wqe")}), 0);
    EXPECT_EQ(QProcess::execute("unzip", {"-q", Path("out.wqe"), "-d", Path("unzipped")}), 0);
    EXPECT_EQ(ReadFiles("unzipped"), files);
}

TEST_F(ZipHelperTest, KeepingTheFolderNamePrefixesEveryEntryWithIt)
{
    // The extra level "stage" shows that only the last folder name becomes the prefix and not the
    // path leading to it.
    WriteFiles("stage/ExportTemp", {{"a.txt", "a"}, {"sub/b.txt", "b"}, {".hidden", "h"}});
    // The trailing slash must not turn the folder name into an empty one.
    ASSERT_TRUE(m_zip.ZipDirectory(Path("kept.zip"), Path("stage/ExportTemp/"), true));
    EXPECT_EQ(Entries(Path("kept.zip")),
              QStringList({"ExportTemp/.hidden", "ExportTemp/a.txt", "ExportTemp/sub/b.txt"}));
    // A backslash in the folder path is taken as a separator, even on systems where it may be part
    // of a name.
    ASSERT_TRUE(m_zip.ZipDirectory(Path("bare.zip"), Path("stage\\ExportTemp"), false));
    EXPECT_EQ(Entries(Path("bare.zip")), QStringList({".hidden", "a.txt", "sub/b.txt"}));
}

TEST_F(ZipHelperTest, LinksInTheFolderAreLeftOut)
{
    // The link targets lie outside the packed folder. Following either link would bring secret.txt
    // into the archive, once as a file and once through a folder.
    WriteFiles("outside", {{"secret.txt", "secret"}});
    WriteFiles("ExportTemp", {{"a.txt", "a"}});
    ASSERT_TRUE(QFile::link(Path("outside/secret.txt"), Path("ExportTemp/file-link")));
    ASSERT_TRUE(QFile::link(Path("outside"), Path("ExportTemp/folder-link")));
    ASSERT_TRUE(m_zip.ZipDirectory(Path("out.zip"), Path("ExportTemp"), false));
    EXPECT_EQ(Entries(Path("out.zip")), QStringList{"a.txt"});
}

TEST_F(ZipHelperTest, AFailedZipReportsAndLeavesTheOldArchive)
{
    ASSERT_TRUE(WriteAll(Path("old.wqe"), "old archive"));
    m_prompts.AnswerBox(IDOK);
    // The source folder does not exist. The old archive must survive, so it may not be emptied or
    // removed before the new one is complete.
    EXPECT_FALSE(m_zip.ZipDirectory(Path("old.wqe"), Path("missing"), false));
    EXPECT_EQ(ReadAll(Path("old.wqe")), "old archive");

    WriteFiles("ExportTemp", {{"a.txt", "a"}});
    m_prompts.AnswerBox(IDOK);
    // Here the source is fine but the folder of the target is missing, so the failure comes from
    // the writing side.
    EXPECT_FALSE(m_zip.ZipDirectory(Path("no/such/folder/out.wqe"), Path("ExportTemp"), false));

    const QStringList boxes = ErrorBoxes();
    // One box for each of the two failed calls, since the record was not cleared between them.
    ASSERT_EQ(boxes.size(), 2);
    for (const QString& text : boxes)
        EXPECT_FALSE(text.isEmpty());
}

TEST_F(ZipHelperTest, AFullDiskReportsAndLeavesTheOldArchive)
{
    ASSERT_TRUE(WriteAll(Path("old.wqe"), "old archive"));
    // Random bytes do not compress below the limit.
    QByteArray noise(64 * 1024, '\0');
    for (char& c : noise)
        c = char(QRandomGenerator::global()->bounded(256));
    // Written before the limit applies, because this 64 KiB source would itself exceed the 16 KiB
    // allowed below.
    WriteFiles("ExportTemp", {{"a.bin", noise}});
    m_prompts.AnswerBox(IDOK);
    {
        // The limit lasts as long as this object, so the braces end it before the results are read
        // and compared.
        TestSupport::ScopedFileSizeLimit full(16 * 1024);
        EXPECT_FALSE(m_zip.ZipDirectory(Path("old.wqe"), Path("ExportTemp"), false));
    }
    EXPECT_EQ(ReadAll(Path("old.wqe")), "old archive");
    EXPECT_EQ(ErrorBoxes().size(), 1);
    EXPECT_EQ(QDir(Path(".")).entryList(QDir::Files), QStringList{"old.wqe"}); // no temporary file left
}

TEST_F(ZipHelperTest, AnEmptyFolderReplacesTheArchiveWithAnEmptyOne)
{
    ASSERT_TRUE(WriteAll(Path("old.wqe"), "old archive"));
    ASSERT_TRUE(QDir().mkpath(Path("ExportTemp")));
    ASSERT_TRUE(m_zip.ZipDirectory(Path("old.wqe"), Path("ExportTemp"), false));
    // An empty list here means a readable archive with no entries, as an unreadable file would
    // give the marker text. The case needs care because libzip by default writes no file when an
    // archive has no entries.
    EXPECT_EQ(Entries(Path("old.wqe")), QStringList());
    ASSERT_TRUE(QDir().mkpath(Path("ImportTemp")));
    EXPECT_TRUE(m_zip.UnzipToDirectory(Path("old.wqe"), Path("ImportTemp")));
    EXPECT_TRUE(ReadFiles("ImportTemp").empty());
}

TEST_F(ZipHelperTest, ItemsThatAreNotPlainFilesUnderBareNamesStopTheUnpack)
{
    const QByteArray absolute = QFile::encodeName(Path("abs.txt"));
    // The third value marks a link, whose content is then its target. Any separator is enough for
    // a refusal, even in "sub/evil.txt", which would stay inside the folder; a backslash counts as
    // one as well.
    const std::vector<Entry> refused = {
        {"../evil.txt", "x"}, {"sub/evil.txt", "x"},
        {absolute, "x"},      {"a\\evil.txt", "x"},
        {"..", "x"},          {".", "x"},
        {"dir/", ""},         {"link", "../outside", true},
    };
    for (const Entry& bad : refused)
    {
        SCOPED_TRACE(bad.name.constData());
        // Cleared for each round so that the box count below covers this item alone.
        m_prompts.calls.clear();
        m_prompts.AnswerBox(IDOK);
        // Starts each round with an empty tree, or first.txt from the round before could hide a
        // missing extraction.
        QDir(Path("stage")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Path("stage/ImportTemp")));
        // The refused item stands between two good ones: first.txt proves that items before it are
        // kept, and the absence of after.txt proves that the unpack stopped there.
        MakeArchive(Path("bad.zip"), {{"first.txt", "1"}, bad, {"after.txt", "2"}});

        EXPECT_FALSE(m_zip.UnzipToDirectory(Path("bad.zip"), Path("stage/ImportTemp")));
        // Reads from one level above the target folder, so that a file written through "../" would
        // show up as well.
        EXPECT_EQ(ReadFiles("stage"), Files({{"ImportTemp/first.txt", "1"}}));
        EXPECT_FALSE(QFileInfo::exists(Path("abs.txt")));
        EXPECT_FALSE(QFileInfo::exists(Path("evil.txt")));
        const QStringList boxes = ErrorBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith("Not a plain file, refused: ")) << boxes[0].toStdString();
    }

    m_prompts.calls.clear();
    m_prompts.AnswerBox(IDOK);
    // The name has 152 characters and the words before it 27, so the full message would be at
    // least 179 long. The box text is cut to 100.
    MakeArchive(Path("long.zip"), {{QByteArray(150, 'n') + "/x", "x"}});
    EXPECT_FALSE(m_zip.UnzipToDirectory(Path("long.zip"), Path("stage/ImportTemp")));
    const QStringList boxes = ErrorBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].size(), 100);
}

TEST_F(ZipHelperTest, ExtractionNeverWritesThroughALinkInTheFolder)
{
    WriteFiles("outside", {{"secret.txt", "secret"}});
    ASSERT_TRUE(QDir().mkpath(Path("ImportTemp")));
    // The link has the same name as the archive item. Simply opening a.txt for writing would
    // follow it and overwrite secret.txt outside the folder.
    ASSERT_TRUE(QFile::link(Path("outside/secret.txt"), Path("ImportTemp/a.txt")));
    MakeArchive(Path("in.zip"), {{"a.txt", "overwritten"}});
    m_prompts.AnswerBox(IDOK);
    EXPECT_FALSE(m_zip.UnzipToDirectory(Path("in.zip"), Path("ImportTemp")));
    EXPECT_EQ(ReadAll(Path("outside/secret.txt")), "secret");
    EXPECT_EQ(ErrorBoxes().size(), 1);
}

TEST_F(ZipHelperTest, DamagedOrMissingArchivesShowTheLibrarysMessage)
{
    ASSERT_TRUE(QDir().mkpath(Path("ImportTemp")));
    ASSERT_TRUE(WriteAll(Path("foreign.wqe"), "not an archive at all, just text"));
    // One answer for each of the three failing calls below.
    for (int i = 0; i < 3; ++i)
        m_prompts.AnswerBox(IDOK);
    EXPECT_FALSE(m_zip.UnzipToDirectory(Path("foreign.wqe"), Path("ImportTemp")));
    EXPECT_FALSE(m_zip.UnzipToDirectory(Path("missing.wqe"), Path("ImportTemp")));

    // A stored item whose bytes changed after writing fails its check; the
    // half-written file does not stay.
    MakeArchive(Path("crc.wqe"), {{"good.txt", "good"}, {"bad.txt", "MARKER-0123456789"}});
    QByteArray bytes = ReadAll(Path("crc.wqe"));
    const qsizetype at = bytes.indexOf("MARKER");
    // Guards the index used next: had the marker not been found in the raw bytes, the position
    // would be -1.
    ASSERT_GE(at, 0);
    // Changes one byte and keeps the length, so the archive structure stays valid and only the
    // checksum of bad.txt no longer fits.
    bytes[at] = 'X';
    ASSERT_TRUE(WriteAll(Path("crc.wqe"), bytes));
    EXPECT_FALSE(m_zip.UnzipToDirectory(Path("crc.wqe"), Path("ImportTemp")));
    EXPECT_EQ(ReadFiles("ImportTemp"), Files({{"good.txt", "good"}}));

    // The order of the texts follows the order of the three calls.
    EXPECT_EQ(ErrorBoxes(), QStringList({"Not a zip archive", "No such file", "CRC error"}));
}
} // namespace

namespace
{
TEST_F(ZipHelperTest, TheLenientUnpackLeavesOutFaultyItemsAndKeepsTheSizeCap)
{
    const QByteArray absolute = QFile::encodeName(Path("abs.txt"));
    // Mixes five faulty items with two good ones. The good ones stand first and last, so after.txt
    // arrives only if the unpack goes on past every fault in between.
    MakeArchive(Path("mixed.zip"), {{"first.txt", "1"},
                                    {"../evil.txt", "x"},
                                    {absolute, "x"},
                                    {"sub/evil.txt", "x"},
                                    {"link", "../outside", true},
                                    {"bad.txt", "MARKER-0123456789"},
                                    {"after.txt", "2"}});
    QByteArray bytes = ReadAll(Path("mixed.zip"));
    // Gives bad.txt a wrong checksum, so one of the five faults shows up only while the data is
    // being read.
    bytes[bytes.indexOf("MARKER")] = 'X';
    ASSERT_TRUE(WriteAll(Path("mixed.zip"), bytes));
    ASSERT_TRUE(QDir().mkpath(Path("stage/ImportTemp")));

    QStringList skipped;
    QString error;
    EXPECT_TRUE(m_zip.UnzipToDirectory(Path("mixed.zip"), Path("stage/ImportTemp"), skipped, error));
    EXPECT_EQ(ReadFiles("stage"), Files({{"ImportTemp/first.txt", "1"}, {"ImportTemp/after.txt", "2"}}));
    EXPECT_FALSE(QFileInfo::exists(Path("abs.txt")));
    // Four items are refused for their name or kind and one for its checksum. The loop below looks
    // for four of them by name; the item with the absolute path is covered by this count.
    ASSERT_EQ(skipped.size(), 5);
    for (const char* name : {"../evil.txt", "sub/evil.txt", "link", "bad.txt"})
        EXPECT_EQ(skipped.filter(name).size(), 1) << name;

    // More bytes than allowed stop the unpack; the reason goes to the caller.
    MakeArchive(Path("big.zip"), {{"a.txt", QByteArray(600, 'a')}, {"b.txt", QByteArray(600, 'b')}});
    skipped.clear();
    ASSERT_TRUE(QDir().mkpath(Path("stage/Big")));
    EXPECT_FALSE(m_zip.UnzipToDirectory(Path("big.zip"), Path("stage/Big"), skipped, error, 1000));
    EXPECT_TRUE(error.contains("more than")) << error.toStdString();
    // Nothing in this test may open a box, neither the skipped items nor the cap.
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}

TEST_F(ZipHelperTest, ANameThisDiskCannotHoldIsLeftOutAndNamed)
{
    // With its extension the name is 304 bytes long, while common file systems allow 255. The
    // fault appears only when the file is created, and it must still count as a skipped item and
    // not end the unpack.
    const QByteArray tooLong(300, 'n');
    MakeArchive(Path("long.zip"), {{"first.txt", "1"}, {tooLong + ".txt", "x"}, {"after.txt", "2"}});
    ASSERT_TRUE(QDir().mkpath(Path("stage")));
    QStringList skipped;
    QString error;
    EXPECT_TRUE(m_zip.UnzipToDirectory(Path("long.zip"), Path("stage"), skipped, error))
        << error.toStdString();
    EXPECT_EQ(ReadFiles("stage"), Files({{"first.txt", "1"}, {"after.txt", "2"}}));
    ASSERT_EQ(skipped.size(), 1);
    // A skipped entry begins with the item's name and also gives the system's reason.
    EXPECT_TRUE(skipped[0].startsWith(tooLong)) << skipped[0].toStdString();
    EXPECT_TRUE(skipped[0].contains("File name too long")) << skipped[0].toStdString();
}

TEST_F(ZipHelperTest, AnItemThatUnpacksToMoreThanItDeclaresStopsTheUnpack)
{
    MakeArchive(
        Path("grows.zip"),
        {{"first.txt", "1"}, {"zeros.bin", QByteArray(4 << 20, '\0'), false, true}, {"after.txt", "2"}});
    QByteArray bytes = ReadAll(Path("grows.zip"));
    // The 4 MiB of zeros now claim to be 1000 bytes, so a check that trusts the declared sizes
    // would let them through.
    TestSupport::DeclareSize(bytes, "zeros.bin", 1000);
    ASSERT_TRUE(WriteAll(Path("grows.zip"), bytes));

    qint64 declared = 0;
    QString error;
    ASSERT_TRUE(CZipHelper::DeclaredSize(Path("grows.zip"), declared, error));
    // The sum of what the items claim: 1 + 1000 + 1. The real content is not counted.
    EXPECT_EQ(declared, 1002);

    ASSERT_TRUE(QDir().mkpath(Path("stage")));
    QStringList skipped;
    // No cap is passed, so the stop comes from the item exceeding its own declared size. Unlike a
    // wrong checksum, this ends the unpack in the lenient form too.
    EXPECT_FALSE(m_zip.UnzipToDirectory(Path("grows.zip"), Path("stage"), skipped, error));
    EXPECT_TRUE(error.contains("zeros.bin unpacks to more than the 1000 bytes it declares"))
        << error.toStdString();
    // The part of zeros.bin already unpacked must be gone, and after.txt is not reached.
    EXPECT_EQ(ReadFiles("stage"), Files({{"first.txt", "1"}}));
}

TEST_F(ZipHelperTest, WhatIsNoArchiveFileIsSaidInWordsWithoutBlocking)
{
    ASSERT_TRUE(QDir().mkpath(Path("folder.wqe")));
    // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does
    // here, so the kind of file must be found out without such an open, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.wqe")).constData(), 0600), 0);
    ASSERT_TRUE(WriteAll(Path("empty.wqe"), QByteArray()));
    const struct
    {
        const char* name;
        const char* said;
    } cases[] = {{"missing.wqe", "No such file"},
                 {"folder.wqe", "Is a directory"},
                 {"fifo.wqe", "Not a file that can hold an archive"},
                 {"empty.wqe", "Not a zip archive"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QString error;
        qint64 declared = 0;
        EXPECT_FALSE(CZipHelper::DeclaredSize(Path(c.name), declared, error));
        EXPECT_TRUE(error.contains(c.said)) << error.toStdString();
        QStringList skipped;
        // Without this, text left over from DeclaredSize could satisfy the check after the second
        // call.
        error.clear();
        EXPECT_FALSE(m_zip.UnzipToDirectory(Path(c.name), Path("stage"), skipped, error));
        EXPECT_TRUE(error.contains(c.said)) << error.toStdString();
        // "Success" is the system's text for error number 0; it would appear if a message were
        // built although no system call had failed.
        EXPECT_FALSE(error.contains("Success"));
    }
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}
} // namespace
