/*
 * Damages the bytes of three kinds of data file and checks that loading reports it, keeps the
 * records that were still whole, and that a later save leaves the file as it was. Two tables drive
 * this: one says how to build, load and rewrite each kind of file, the other how to break it, and
 * the first test runs every pairing. The same records undamaged serve as the counterpart, and must
 * load cleanly and be written. A last test covers a text that is too long, which is cut rather
 * than lost but still blocks rewriting.
 */
#include "common/FieldBytes.h"
#include "common/TestSupport.h"
#include "notesdb/AuthorList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// One kind of data file of the layout version, count, records: how to make
// one of its records, where a length field sits in it, and how the program
// loads the file and writes it back.
struct FileKind
{
    const char* name;
    const char* relativePath;
    std::function<QByteArray(int id)> record;
    // Counted from the start of the record. An author begins with its id, a field of 16
    // characters, so the length of the first name stands at 16; a source begins with a string, so
    // its first length stands at 0.
    int lengthFieldOffset;
    // Loads the file; the status and the ids of the records kept.
    std::function<std::pair<NoteFileStatus, QList<int>>()> load;
    // Loads the file and writes it back as the program does; true when written.
    std::function<bool()> rewrite;
};

QByteArray NoteRecord(int id)
{
    FieldBytes f;
    AppendNoteRecord(f, 1.34, id, 0, "a.txt");
    return f.b;
}

QByteArray SourceRecord(int id)
{
    FieldBytes f;
    f.S(QStringLiteral("{G%1}").arg(id).toLatin1()).I(id).S("").I(1).I(0).I(3).I(6).I(0).I(15).S("Title");
    // With "Title" these fourteen empty strings make fifteen, the number written just ahead of
    // them.
    for (int i = 1; i < 15; ++i)
        f.S("");
    f.I(0).I(2112).S("2004-05-12-08-30-00");
    return f.b;
}

QByteArray AuthorRecord(int id)
{
    FieldBytes f;
    f.I(id).S("Ida").S("").S("Brenn").S("").S("");
    return f.b;
}

// The note entry in kKinds repeats this path as its relativePath. The test writes the file there
// while the load function reads from here, so the two must stay the same.
const QString kNotePath = QStringLiteral("Data Files/Notes/DAY03152006.dat");

const FileKind kKinds[] = {
    {"note file", "Data Files/Notes/DAY03152006.dat", NoteRecord, 32,
     []
     {
         CNoteList list;
         const NoteFileStatus status = list.ReadNoteFile(AppPaths::GetFullPath(kNotePath));
         QList<int> ids;
         for (int i = 0; i < list.GetCount(); ++i)
             ids.append(list.GetAt(i)->m_nId);
         return std::make_pair(status, ids);
     },
     [] { return CNoteList::SetModifiedDateInAllFiles(1, -1, OleDate(2010, 1, 1, 0, 0, 0)).isEmpty(); }},
    {"Sources.dat", "Data Files/Sources.dat", SourceRecord, 0,
     []
     {
         CSourceList list;
         const NoteFileStatus status = list.LoadFile("Data Files/Sources.dat", CAuthorList());
         QList<int> ids;
         for (int i = 0; i < list.GetCount(); ++i)
             ids.append(list.GetSource(i, true)->m_nId);
         return std::make_pair(status, ids);
     },
     []
     {
         // The status of the load is not looked at, so the false that the test expects for a
         // damaged file has to come from SaveFile.
         CSourceList list;
         list.LoadFile("Data Files/Sources.dat", CAuthorList());
         return list.SaveFile("Data Files/Sources.dat", CAuthorList());
     }},
    {"Authors.dat", "Data Files/Authors.dat", AuthorRecord, 16,
     []
     {
         CAuthorList list;
         const NoteFileStatus status = list.LoadFile("Data Files/Authors.dat");
         QList<int> ids;
         for (int i = 0; i < list.GetCount(); ++i)
             ids.append(list.GetAt(i)->m_nId);
         return std::make_pair(status, ids);
     },
     []
     {
         CAuthorList list;
         list.LoadFile("Data Files/Authors.dat");
         return list.SaveFile("Data Files/Authors.dat");
     }},
};

QByteArray Header(int count)
{
    FieldBytes f;
    f.D(1.34).I(count);
    return f.b;
}

// Overwrites the 16 characters of the length in a copy of the record and leaves the text behind it
// alone, so the record keeps its size but its length no longer matches its text.
QByteArray SetLength(QByteArray record, int offset, int length)
{
    FieldBytes f;
    f.I(length);
    return record.replace(offset, 16, f.b);
}

// A damage that interrupted saves and old copies leave, and the records that
// were whole before it.
struct Damage
{
    const char* name;
    std::function<QByteArray(const FileKind&)> bytes;
    QList<int> kept;
};

// Each entry lists the ids that must survive. With a bad length in record 2 only record 1 is kept,
// since the start of record 3 can no longer be relied on: an author's "Ida" read with length 2
// leaves its "a" at the front of the next length field. A wrong count loses nothing, because the
// record boundaries are intact. The header is 36 characters, 20 for the version and 16 for the
// count, so a cut at 25 falls inside the count.
const Damage kDamages[] = {
    {"length field grown over the next record",
     [](const FileKind& k)
     { return Header(3) + k.record(1) + SetLength(k.record(2), k.lengthFieldOffset, 60) + k.record(3); },
     {1}},
    {"length field shrunk",
     [](const FileKind& k)
     { return Header(3) + k.record(1) + SetLength(k.record(2), k.lengthFieldOffset, 2) + k.record(3); },
     {1}},
    {"huge length field",
     [](const FileKind& k) {
         return Header(3) + k.record(1) + SetLength(k.record(2), k.lengthFieldOffset, 99999999) + k.record(3);
     },
     {1}},
    {"count of -1 ahead of whole records",
     [](const FileKind& k) { return Header(-1) + k.record(1) + k.record(2) + k.record(3); },
     {1, 2, 3}},
    {"count of 0 ahead of whole records",
     [](const FileKind& k) { return Header(0) + k.record(1) + k.record(2) + k.record(3); },
     {1, 2, 3}},
    {"count beyond the records",
     [](const FileKind& k) { return Header(5) + k.record(1) + k.record(2); },
     {1, 2}},
    {"cut inside a record",
     [](const FileKind& k) { return Header(3) + k.record(1) + k.record(2) + k.record(3).chopped(10); },
     {1, 2}},
    {"cut inside the header", [](const FileKind&) { return Header(3).left(25); }, {}},
    {"empty", [](const FileKind&) { return QByteArray(); }, {}},
};
} // namespace

TEST(DamagedFiles, AreReportedKeepTheirWholeRecordsAndAreNeverRewritten)
{
    for (const FileKind& kind : kKinds)
    {
        for (const Damage& damage : kDamages)
        {
            SCOPED_TRACE(std::string(kind.name) + ": " + damage.name);
            // Each pairing gets its own data root, so no file from an earlier one is there to be
            // loaded. It has to exist before the load functions run, as they take relative paths.
            TestSupport::ScopedDataRoot root;
            const QString path = root.Path(kind.relativePath);
            const QByteArray bytes = damage.bytes(kind);
            ASSERT_TRUE(TestSupport::WriteAll(path, bytes));

            const auto [status, ids] = kind.load();
            EXPECT_EQ(status, NoteFileStatus::Damaged);
            EXPECT_EQ(ids, damage.kept);
            // The refusal alone is not enough: the bytes are compared as well, in case a save
            // fails only after it has touched the file.
            EXPECT_FALSE(kind.rewrite());
            EXPECT_TRUE(TestSupport::ReadAll(path) == bytes) << "the file was changed";
        }
    }
}

// Shows that the records built here are sound, so that the results in the test above come from the
// damage and not from the records. A rewrite that always refused would fail here.
TEST(DamagedFiles, WholeFilesAreRewritten)
{
    for (const FileKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.name);
        TestSupport::ScopedDataRoot root;
        const QString path = root.Path(kind.relativePath);
        ASSERT_TRUE(TestSupport::WriteAll(path, Header(2) + kind.record(1) + kind.record(2)));
        const auto [status, ids] = kind.load();
        EXPECT_EQ(status, NoteFileStatus::Ok);
        EXPECT_EQ(ids, QList<int>({1, 2}));
        EXPECT_TRUE(kind.rewrite());

        // A whole file without records is an empty list, not damage.
        ASSERT_TRUE(TestSupport::WriteAll(path, Header(0)));
        EXPECT_EQ(kind.load(), std::make_pair(NoteFileStatus::Ok, QList<int>()));
    }
}

TEST(DamagedFiles, ANoteWithATextBeyondTheLimitIsKeptCutAtTheLimitFoundAndNeverRewritten)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path(kNotePath);
    CNote longNote;
    longNote.m_nId = 1;
    // The first word lies inside the part that is kept and the last one beyond the limit, so the
    // searches below can tell the two parts apart.
    longNote.m_strPlainText = "needle " + QString(120000, u'x') + " tailword";
    longNote.m_strRtf = "{\\rtf1 needle " + QString(120000, u'x') + " tailword}";
    CNote after;
    after.m_nId = 2;
    after.m_strPlainText = "the note after it";
    // Written as the field's limit would never let the program write it.
    DatStream bytes;
    // The stream is never committed, because it would refuse a text this long. StoredBytes still
    // hands out what was written, and the test puts that into the file itself.
    bytes.OpenWrite(QString());
    WriteDoubleField(DATA_VERSION, &bytes);
    WriteIntField(2, &bytes);
    longNote.Write(&bytes);
    after.Write(&bytes);
    ASSERT_TRUE(TestSupport::WriteAll(path, bytes.StoredBytes()));

    CNoteList file;
    // Cutting a text makes the whole file count as damaged even though both records are kept. The
    // second note shows that the reader skipped the rest of the long text and went on at the right
    // place.
    EXPECT_EQ(file.ReadNoteFile(path), NoteFileStatus::Damaged);
    ASSERT_EQ(file.GetCount(), 2);
    EXPECT_EQ(file.GetAt(0)->m_strPlainText.ToString(),
              longNote.m_strPlainText.ToString().left(STRING_FIELD_LIMIT));
    EXPECT_EQ(file.GetAt(0)->m_strRtf.ToString(), longNote.m_strRtf.ToString().left(STRING_FIELD_LIMIT));
    EXPECT_EQ(file.GetAt(1)->m_strPlainText.ToString(), QString("the note after it"));

    // Search finds what was kept, and not what was cut off.
    for (const auto& [query, found] : {std::pair<QString, int>("needle", 1), {"tailword", 0}})
    {
        // A new list for each query, so the count holds the hits of that query alone.
        CNoteList search;
        ASSERT_TRUE(search.ParseSearchString(query, false));
        search.SearchAllNoteFiles();
        EXPECT_EQ(search.GetCount(), found) << query.toStdString();
    }
    // The result is empty on success, so a file that could not be rewritten must show up in it.
    EXPECT_FALSE(CNoteList::SetModifiedDateInAllFiles(1, -1, OleDate(2010, 1, 1, 0, 0, 0)).isEmpty());
    EXPECT_TRUE(TestSupport::ReadAll(path) == bytes.StoredBytes()) << "the file was changed";
}
