/*
 * Checks the folder that holds the stored copies: how numbers are handed out, how files and
 * pictures get in, and how a failed or interrupted store is cleaned up. CAttachmentStore picks a
 * number from the folder and a counter kept there, then makes the file under that number without
 * replacing an existing one. StoreFiles runs a whole list through this, converts pictures to BMP
 * and fills in the stored names, or takes everything back when one record fails. Its result is
 * what UndoStore needs later. A CStoreRecord set on the store lets Leftovers clear up after a
 * killed process.
 */
#include "notesdb/AttachmentStore.h"
#include "AttachmentTestSupport.h"
#include "common/KillSnapshots.h"
#include "common/TestSupport.h"
#include "notesdb/Leftovers.h"
#include "notesdb/StoreRecord.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// googletest builds a new fixture for each test, so root is made anew and numbering starts from an
// empty folder. Source puts its files under outside, next to the store and not in it, so they do
// not affect the numbers.
class AttachmentStoreTest : public ::testing::Test
{
protected:
    QString Store() const { return root.Path("Data Files/Images"); }
    QString Source(const QString& name, const QByteArray& bytes = "content") const
    {
        const QString path = root.Path("outside/" + name);
        EXPECT_TRUE(TestSupport::WriteAll(path, bytes));
        return path;
    }
    QStringList StoredNames() const
    {
        return QDir(Store()).entryList({QStringLiteral("0*")}, QDir::Files, QDir::Name);
    }

    TestSupport::ScopedDataRoot root;
};

QByteArray PngBytes(int width, int height, QColor color)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so PNG is named. It keeps colours
    // exactly, which allows pixels to be compared after the conversion to BMP.
    SolidPicture(width, height, color).save(&buffer, "PNG");
    return bytes;
}
} // namespace

TEST_F(AttachmentStoreTest, NumbersContinueAboveTheHighestInTheFolder)
{
    EXPECT_EQ(CAttachmentStore::GetHighestStoredNumber(Store() + "/none"), 0);
    for (const char* name : {"0000007.bmp", "0000012.pdf", "notes.txt", "99", " 0000003.x.y"})
        ASSERT_TRUE(TestSupport::WriteAll(Store() + "/" + name, "x"));
    ASSERT_TRUE(QDir().mkpath(Store() + "/0000050.dir"));
    // 0000012.pdf wins: 99 is larger but not in the stored form, and 0000050.dir is a folder, so
    // the next number is 13.
    EXPECT_EQ(CAttachmentStore::GetHighestStoredNumber(Store()), 12);

    CAttachmentStore store(Store());
    EXPECT_EQ(store.StoreBitmap(SolidPicture(4, 3, Qt::red)).storedName, QStringLiteral("0000013.bmp"));
    EXPECT_EQ(store.StoreCopy(Source("letter.doc"), "doc").storedName, QStringLiteral("0000014.doc"));
    // Another store of the same folder, later: from the counter on.
    EXPECT_EQ(CAttachmentStore(Store()).StoreCopy(Source("a.txt"), "txt").storedName,
              QStringLiteral("0000015.txt"));
}

TEST_F(AttachmentStoreTest, AnEmptyStoreStartsAtOne)
{
    CAttachmentStore store(Store());
    EXPECT_EQ(store.StoreCopy(Source("README"), CAttachmentStore::ExtensionOf("/x/README")).storedName,
              QStringLiteral("0000001."));
}

TEST_F(AttachmentStoreTest, ANumberIsNeverHandedOutTwice)
{
    CAttachmentStore first(Store());
    const QString one = first.StoreCopy(Source("a.txt", "first"), "txt").storedName;
    ASSERT_EQ(one, QStringLiteral("0000001.txt"));
    // Deleted since: its number stays used.
    ASSERT_TRUE(first.Remove(one));
    // The folder holds no copy at this point, so looking at files alone would give 1. The counter
    // on disk, shared by both store objects, gives 2.
    EXPECT_EQ(CAttachmentStore(Store()).StoreCopy(Source("b.txt"), "txt").storedName,
              QStringLiteral("0000002.txt"));

    // Another program created the next file meanwhile: it is never replaced.
    ASSERT_TRUE(TestSupport::WriteAll(Store() + "/0000003.txt", "theirs"));
    // This object last handed out 1 itself. It still passes over 2, given by the other object, and
    // 3, whose file exists, to reach 4.
    EXPECT_EQ(first.StoreCopy(Source("c.txt"), "txt").storedName, QStringLiteral("0000004.txt"));
    EXPECT_EQ(TestSupport::ReadAll(Store() + "/0000003.txt"), QByteArray("theirs"));

    // A copy that failed on a full disk leaves no file and uses up its number.
    const QString big = Source("big.txt", QByteArray(5000, 'b'));
    {
        TestSupport::ScopedFileSizeLimit full(100);
        const CAttachmentStore::Result failed = first.StoreCopy(big, "txt");
        EXPECT_FALSE(failed.Ok());
        EXPECT_FALSE(failed.error.isEmpty());
    }
    // Number 5 went to the failed copy: no file remains, but the next copy gets 6. The limit ends
    // with the block, so that copy can be written.
    EXPECT_FALSE(QFile::exists(Store() + "/0000005.txt"));
    EXPECT_EQ(CAttachmentStore(Store()).StoreCopy(Source("d.txt"), "txt").storedName,
              QStringLiteral("0000006.txt"));

    // A source that cannot be read uses up nothing.
    EXPECT_FALSE(first.StoreCopy(root.Path("outside/missing.txt"), "txt").Ok());
    EXPECT_EQ(first.StoreCopy(Source("e.txt"), "txt").storedName, QStringLiteral("0000007.txt"));
}

TEST_F(AttachmentStoreTest, CopiesAreWholeAndNeverExecutable)
{
    const QString script = Source("run.sh", "#!/bin/sh\necho hi\n");
    // The source is executable for owner, group and others, so a copy that took over its
    // permissions would fail below.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                      QFile::ExeOther | QFile::ReadOther);
    CAttachmentStore store(Store());
    const QString name = store.StoreCopy(script, CAttachmentStore::ExtensionOf(script)).storedName;
    ASSERT_EQ(name, QStringLiteral("0000001.sh"));
    EXPECT_EQ(TestSupport::ReadAll(store.PathOf(name)), QByteArray("#!/bin/sh\necho hi\n"));
    const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(store.PathOf(name)) & exec, QFile::Permissions());
}

TEST_F(AttachmentStoreTest, ExtensionsAndNamesStayBare)
{
    // Only the last path component is searched for a dot: a.b in the folder name must not supply
    // an extension, as README shows.
    EXPECT_EQ(CAttachmentStore::ExtensionOf("/home/a.b/Report.PDF"), QStringLiteral("pdf"));
    EXPECT_EQ(CAttachmentStore::ExtensionOf("/home/a.b/README"), QString());
    EXPECT_EQ(CAttachmentStore::ExtensionOf("/home/x/odd.a\\b"), QString());
    EXPECT_EQ(CAttachmentStore::StoredName(13, "bmp"), QStringLiteral("0000013.bmp"));
    const CAttachmentStore store(Store());
    for (const char* name : {"..", ".", "a/b", "a\\b", ""})
    {
        EXPECT_TRUE(store.PathOf(QString::fromLatin1(name)).isEmpty()) << name;
        EXPECT_FALSE(store.Remove(QString::fromLatin1(name))) << name;
    }
}

TEST_F(AttachmentStoreTest, StoreFilesConvertsPicturesAndKeepsEverythingElseAsItIs)
{
    CAttachmentList list;
    const auto attach = [&](const QString& name, const QByteArray& bytes)
    {
        CAttachment a = FileRecord(name, name);
        a.m_strSourcePath = Source(name, bytes);
        list.Add(a);
    };
    attach("photo.jpg", PngBytes(30, 20, Qt::green)); // decodes by its content
    attach("broken.jpg", "not a picture");
    attach("paper.pdf", "%PDF-1.4");
    CAttachment stored = FileRecord("old.txt");
    // No such file is written to the folder, and numbers come from the folder and its counter, not
    // from the list, so the photo can still get 0000001.
    stored.m_strStoredFileName = "0000001.txt";
    list.Add(stored);

    const CAttachmentList::StoreResult result = list.StoreFiles(Store());
    ASSERT_TRUE(result.Ok()) << result.error.toStdString();
    const CAttachment* photo = list.GetAt(0);
    EXPECT_EQ(photo->m_strStoredFileName, QStringLiteral("0000001.bmp"));
    EXPECT_TRUE(photo->m_strSourcePath.isEmpty());
    EXPECT_TRUE(photo->m_bShowAsImage);
    QImageReader reader(Store() + "/0000001.bmp");
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.read().pixel(5, 5), QColor(Qt::green).rgb());

    // An image that does not decode is kept unchanged and listed as a file.
    const CAttachment* broken = list.GetAt(1);
    // The failed decode uses up no number: the broken picture gets 2 and the PDF after it 3.
    EXPECT_EQ(broken->m_strStoredFileName, QStringLiteral("0000002.jpg"));
    EXPECT_EQ(broken->GetType(), 1);
    EXPECT_FALSE(broken->m_bShowAsImage);
    EXPECT_EQ(TestSupport::ReadAll(Store() + "/0000002.jpg"), QByteArray("not a picture"));

    EXPECT_EQ(list.GetAt(2)->m_strStoredFileName, QStringLiteral("0000003.pdf"));
    EXPECT_EQ(list.GetAt(3)->m_strStoredFileName, QStringLiteral("0000001.txt")); // stored before: untouched
    // Three of four records: the result lists what this call stored, and old.txt is not part of
    // it.
    EXPECT_EQ(result.stored.size(), 3);
}

TEST_F(AttachmentStoreTest, AFileThatCannotBeStoredTakesBackTheWholeStore)
{
    CAttachmentList list;
    CAttachment good = FileRecord("a.txt");
    good.m_strSourcePath = Source("a.txt");
    // The good file comes first, so a copy can already exist when the missing one fails and there
    // is something to take back.
    list.Add(good);
    CAttachment gone = FileRecord("gone.pdf");
    gone.m_strSourcePath = root.Path("outside/gone.pdf"); // deleted since it was attached
    list.Add(gone);

    const CAttachmentList before = list;
    const CAttachmentList::StoreResult result = list.StoreFiles(Store());
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.failedFile, gone.m_strSourcePath);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(StoredNames().isEmpty());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(list.GetAt(i)->IsNotStored());
        EXPECT_EQ(list.GetAt(i)->m_strSourcePath, before.GetAt(i)->m_strSourcePath);
    }

    // Stored, then the note could not be written: the copies go again.
    list.m_Items.removeLast();
    // With the missing file's record removed, the rest can be stored. The result must be kept, as
    // UndoStore takes it to delete the copies and put the source path back.
    const CAttachmentList::StoreResult stored = list.StoreFiles(Store());
    ASSERT_TRUE(stored.Ok());
    ASSERT_EQ(StoredNames().size(), 1);
    list.UndoStore(stored, Store());
    EXPECT_TRUE(StoredNames().isEmpty());
    EXPECT_TRUE(list.GetAt(0)->IsNotStored());
    EXPECT_EQ(list.GetAt(0)->m_strSourcePath, good.m_strSourcePath);
}

TEST_F(AttachmentStoreTest, EveryImageExtensionDecodesTiffIncluded)
{
    // A 1 x 1 GIF: Qt reads the format but does not write it.
    static const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                         0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                         0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                         0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    struct Case
    {
        const char* name;
        const char* format; // null: the GIF above
    };
    const Case cases[] = {{"a.bmp", "BMP"},   {"b.dib", "BMP"},  {"c.jpg", "JPEG"},  {"d.jpeg", "JPEG"},
                          {"e.jfif", "JPEG"}, {"f.tif", "TIFF"}, {"g.tiff", "TIFF"}, {"h.gif", nullptr}};
    CAttachmentList list;
    for (const Case& c : cases)
    {
        QByteArray bytes(reinterpret_cast<const char*>(kGif), sizeof kGif);
        if (c.format)
        {
            bytes.clear();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(SolidPicture(8, 6, Qt::blue).save(&buffer, c.format)) << c.name;
        }
        CAttachment a = FileRecord(c.name, c.name);
        ASSERT_EQ(a.GetType(), CAttachment::TypeImage) << c.name;
        a.m_strSourcePath = Source(c.name, bytes);
        list.Add(a);
    }
    ASSERT_TRUE(list.StoreFiles(Store()).Ok());
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CAttachment& a = *list.GetAt(i);
        EXPECT_TRUE(a.m_strStoredFileName.endsWith(".bmp")) << cases[i].name;
        EXPECT_TRUE(a.m_bShowAsImage) << cases[i].name;
        // GetStoredFilePath works from the data root while StoreFiles was given Store(); the
        // picture loads only if both mean the same folder.
        EXPECT_FALSE(QImage(a.GetStoredFilePath()).isNull()) << cases[i].name;
    }
}

TEST_F(AttachmentStoreTest, StrayNamesAndAStrayCounterNeverStopTheNumbers)
{
    // Not the store's seven-digit form: a ten-digit number would otherwise
    // push the next number past the int range.
    for (const char* name : {"0000007.bmp", "1234567890.jpg", "12345678.png", "0000009", "0000011.tar.gz",
                             "+000012.x", " 000013.x", "00000a4.x"})
        ASSERT_TRUE(TestSupport::WriteAll(Store() + "/" + name, "x"));
    // Only 0000007.bmp has exactly seven digits, one dot and an extension. The names with a plus
    // sign or a leading space also have seven characters before the dot, and a plain number
    // conversion would accept them.
    EXPECT_EQ(CAttachmentStore::GetHighestStoredNumber(Store()), 7);
    ASSERT_TRUE(TestSupport::WriteAll(Store() + "/" + CAttachmentStore::kCounterName, "2147483647"));
    // The counter holds the largest 32-bit int, so adding one would overflow. It is disregarded
    // and the folder's 7 gives 8, after which the next store gets 9.
    EXPECT_EQ(CAttachmentStore(Store()).StoreCopy(Source("a.txt"), "txt").storedName,
              QStringLiteral("0000008.txt"));
    EXPECT_EQ(CAttachmentStore(Store()).StoreCopy(Source("b.txt"), "txt").storedName,
              QStringLiteral("0000009.txt"));
}

TEST_F(AttachmentStoreTest, OnlyRegularFilesAreCopiedAndNothingWaitsOnThem)
{
    // What may have taken an attached file's place before the note is saved.
    QTemporaryDir scratch;
    const QString fifo = scratch.filePath("pipe.txt");
    const QString folder = scratch.filePath("folder.txt");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Opening a pipe for reading waits for a writer, and none exists here, so a store that simply
    // opened the path would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = scratch.filePath("socket.txt");
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // sun_path is a small fixed array. Strictly less leaves room for the closing zero, which the
    // {} above already supplies.
    ASSERT_LT(size_t(encoded.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // /dev/zero never ends, so copying it to its end would fill the disk. The wording of the error
    // is checked to show that the file's kind stopped the copy, not some other failure.
    for (const QString& path : {fifo, folder, QStringLiteral("/dev/zero"), socketPath})
    {
        SCOPED_TRACE(path.toStdString());
        const CAttachmentStore::Result copy = CAttachmentStore(Store()).StoreCopy(path, "txt");
        EXPECT_FALSE(copy.Ok());
        EXPECT_TRUE(copy.error.contains("not a regular file")) << copy.error.toStdString();

        // As an attachment of a note being saved, a picture included.
        for (const char* name : {"a.txt", "a.png"})
        {
            CAttachmentList list;
            // The name decides the route: a.txt is copied as it is, while a.png counts as a
            // picture to be decoded, so both routes have to refuse the path.
            CAttachment a = FileRecord(name, name);
            a.m_strSourcePath = path;
            list.Add(a);
            const CAttachmentList::StoreResult result = list.StoreFiles(Store());
            EXPECT_FALSE(result.Ok());
            EXPECT_EQ(result.failedFile, path);
            EXPECT_TRUE(result.error.contains("not a regular file")) << result.error.toStdString();
        }
    }
    close(listening);
    EXPECT_TRUE(StoredNames().isEmpty());
}

TEST_F(AttachmentStoreTest, ADiskThatFillsWhileACopyIsWrittenIsNamedAndNoCopyStays)
{
    // The limit lets part of the file through, as a filling disk does: the
    // reason is the system's for the write that failed, never "Unknown error".
    const QString expected = QString::fromLocal8Bit(strerror(EFBIG));
    const QString big = Source("big.txt", QByteArray(5000, 'b'));
    CAttachmentList list;
    CAttachment a = FileRecord("big.txt");
    a.m_strSourcePath = big;
    list.Add(a);
    CAttachmentStore::Result copy;
    CAttachmentList::StoreResult stored;
    {
        TestSupport::ScopedFileSizeLimit full(1000);
        copy = CAttachmentStore(Store()).StoreCopy(big, "txt");
        stored = list.StoreFiles(Store());
    }
    // A write past a file size limit fails with EFBIG, where a full disk gives ENOSPC, so the
    // expected text is made from EFBIG. Of the 5000 bytes only the first 1000 fit.
    EXPECT_EQ(copy.error, expected);
    EXPECT_EQ(stored.error, expected);
    EXPECT_TRUE(StoredNames().isEmpty());
}

TEST_F(AttachmentStoreTest, AKilledStoreLeavesNoReservedFileAndNeverTakesAnothersFile)
{
    // Created before the store so that it can take snapshots of its steps, and stopped inside the
    // block, so what the destructors of store and record do is in no snapshot.
    TestSupport::KillSnapshots kills;
    {
        CStoreRecord record;
        CAttachmentStore store(Store());
        store.SetRecord(&record);
        ASSERT_EQ(store.StoreCopy(Source("a.txt"), "txt").storedName, QStringLiteral("0000001.txt"));
        // Another program made the next number's file meanwhile.
        ASSERT_TRUE(TestSupport::WriteAll(Store() + "/0000002.txt", "theirs"));
        ASSERT_EQ(store.StoreCopy(Source("b.txt", QByteArray(3000, 'b')), "txt").storedName,
                  QStringLiteral("0000003.txt"));
        // Killed before the note that would name them was written.
        kills.Stop();
    }
    int reservedAt = 0;
    for (const TestSupport::KillSnapshots::Snapshot& kill : kills.All())
    {
        SCOPED_TRACE(kill.step.toStdString());
        reservedAt += kill.step == "reserved" ? 1 : 0;
        // Switches to the snapshot's data home, so it has to come before Store() and root.Path are
        // used below.
        TestSupport::ScopedDataHome atKill(kill.dataHome);
        // No note was written: what the store made goes, theirs stays.
        QStringList expected;
        // Early snapshots were taken before the other program's file existed, so the expected list
        // depends on the snapshot.
        if (QFile::exists(Store() + "/0000002.txt"))
            expected << "0000002.txt";
        Leftovers::RemoveStale(root.Path("Data Files"));
        EXPECT_EQ(StoredNames(), expected);
        EXPECT_TRUE(expected.isEmpty() || TestSupport::ReadAll(Store() + "/0000002.txt") == "theirs");
    }
    // Once for each of the two copies made; number 2, already taken, adds none. It also proves
    // that the loop saw the moment when a file was reserved.
    EXPECT_EQ(reservedAt, 2);
}
