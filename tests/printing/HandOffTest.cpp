/*
 * Checks the files that hand notes and bibliographies over for printing, by writing them with
 * CNoteList and CSourceList and reading them back with CPrintNoteList. Where the bytes must be
 * damaged or exact, the records are put together by hand with FieldBytes and AppendHandOffSource.
 * A note's source is looked up in Sources.dat at writing, so that file has to be saved before a
 * note with a source is handed over. The tests set up a ScopedDataRoot first, because the paths
 * are resolved under it.
 */
#include "PrintFixtures.h"

#include "common/FieldBytes.h"
#include "common/TestSupport.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "printing/PrintNoteList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace PrintFixtures;

namespace
{
// One formatted stretch of a citation. Positions count from 0 and last is inside the run: "Ethics"
// in "Ethics. " goes from 0 to 5.
struct Run
{
    int kind, first, last;
};

// A hand-off source record written field by field.
FieldBytes& AppendHandOffSource(FieldBytes& f, int id, const QByteArray& citation, QList<Run> runs = {},
                                int indent = 3)
{
    f.S("{GUID}").I(id).S("Smith J.").I(1).I(1).I(indent).I(6);
    f.I(1).I(1);                     // author ids
    f.I(2).S("Ethics").S("Penguin"); // two of the fifteen fields: the rest read as empty
    f.S(citation);
    // The runs are stored by column, with their number before each column: {1, 9, 14} and {2, 0,
    // 7} become 2 1 2, then 2 9 0, then 2 14 7.
    f.I(int(runs.size()));
    for (const Run& r : runs)
        f.I(r.kind);
    f.I(int(runs.size()));
    for (const Run& r : runs)
        f.I(r.first);
    f.I(int(runs.size()));
    for (const Run& r : runs)
        f.I(r.last);
    return f;
}

QString WriteFile(const TestSupport::ScopedDataRoot& root, const QString& name, const QByteArray& bytes)
{
    const QString path = root.Path(QStringLiteral("Data Files/") + name);
    EXPECT_TRUE(TestSupport::WriteAll(path, bytes));
    return path;
}

// The file name is relative, so a ScopedDataRoot must already be in place. A failed ASSERT leaves
// this helper alone; the calling test runs on.
void SaveSources(std::initializer_list<CSource> sources)
{
    CSourceList list;
    for (const CSource& s : sources)
        list.AddSource(s);
    ASSERT_TRUE(list.SaveFile(QStringLiteral("Data Files/Sources.dat"), CAuthorList()));
}
} // namespace

TEST(PrintHandOffTest, EmptyListLeavesAnEmptyFile)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path(QStringLiteral("Data Files/PrintPreview.rkf"));
    // Old content is put there first: with no notes to write, the file must be emptied, not left
    // as it was or removed.
    ASSERT_TRUE(TestSupport::WriteAll(path, "old hand-off"));
    EXPECT_TRUE(CNoteList().WritePrintPreviewFile(path, CAuthorList()));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(PrintHandOffTest, NotesTakeTheirSourcesFromSourcesDat)
{
    TestSupport::ScopedDataRoot root;
    // Sources.dat gets 1001 alone, so the 1005 of the second note below cannot be found in it.
    SaveSources({TitledBook(1001, QStringLiteral("Ethics"))});
    CNoteList notes;
    CNote first = MakeNote(5, QStringLiteral("First"), 1001);
    first.m_Source.m_Fields.SetAt(0, QStringLiteral("An older title")); // the embedded copy is not used
    notes.AddNote(first);
    notes.AddNote(MakeNote(6, QStringLiteral("Deleted source"), 1005));
    notes.AddNote(MakeNote(7, QStringLiteral("Same source"), 1001));
    CNote pictured = MakeNote(8, QStringLiteral("No source"));
    pictured.m_Attachments.Add(Picture(QStringLiteral("Chart"), QStringLiteral("0000012.bmp")));
    Assign(pictured, 0, QStringLiteral("Science"));
    notes.AddNote(pictured);
    const QString path = root.Path(QStringLiteral("Data Files/PrintPreview.rkf"));
    ASSERT_TRUE(notes.WritePrintPreviewFile(path, CAuthorList()));

    // Two padded numbers stand round the text 1.34. Both read 4, as the text has four characters
    // and the list four notes.
    EXPECT_TRUE(TestSupport::ReadAll(path).startsWith("00000000000000041.340000000000000004"));
    CPrintNoteList read;
    read.ReadPrintPreviewFile(path);
    ASSERT_EQ(read.GetCount(), 4);
    // Notes 5 and 7 share a source, and both come back with the whole of it.
    for (int i : {0, 2})
    {
        const CSource& s = read.GetAt(i)->m_Source;
        EXPECT_EQ(s.m_nId, 1001) << i;
        EXPECT_EQ(s.m_strCitation, QStringLiteral("Ethics. ")) << i;
        EXPECT_EQ(s.m_RunKinds.Ids(), QList<quint32>({1})) << i;
        EXPECT_EQ(s.m_RunStarts.Ids(), QList<quint32>({0})) << i;
        EXPECT_EQ(s.m_RunEnds.Ids(), QList<quint32>({5})) << i;
        EXPECT_EQ(s.m_Fields.GetAt(0), QStringLiteral("Ethics")) << i;
    }
    // A source that is not found reads as -1, just like no source at all; the note itself is kept.
    EXPECT_EQ(read.GetAt(1)->m_Source.m_nId, -1);
    EXPECT_EQ(read.GetAt(3)->m_Source.m_nId, -1);
    const CNote& last = *read.GetAt(3);
    EXPECT_EQ(last.m_nId, 8);
    EXPECT_EQ(last.m_strRtf, BodyRtf(QStringLiteral("No source")));
    ASSERT_EQ(last.m_Attachments.GetCount(), 1);
    EXPECT_EQ(last.m_Attachments.GetAt(0)->m_strTitle, QStringLiteral("Chart"));
    EXPECT_EQ(last.m_Categories.LevelName(0), QStringLiteral("Science"));
}

TEST(PrintHandOffTest, WriteFailuresAreReported)
{
    TestSupport::ScopedDataRoot root;
    CNoteList notes;
    notes.AddNote(MakeNote(5, QStringLiteral("First")));
    // A folder where the file should be.
    const QString folder = root.Path(QStringLiteral("Data Files/PrintPreview.rkf"));
    // A folder cannot be opened as a file even by an administrator, so this failure does not
    // depend on the rights the test runs with.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(notes.WritePrintPreviewFile(folder, CAuthorList()));

    // Sources.dat that cannot be read: the notes would lose their sources.
    ASSERT_TRUE(QDir().mkpath(root.Path(QStringLiteral("Data Files/Sources.dat"))));
    const QString path = root.Path(QStringLiteral("Data Files/Other.rkf"));
    EXPECT_FALSE(notes.WritePrintPreviewFile(path, CAuthorList()));
    // A refused hand-off must leave nothing behind, not even an empty file, which would read as a
    // list without notes.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrintHandOffTest, DamagedPrintPreviewFiles)
{
    TestSupport::ScopedDataRoot root;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QList<int> ids;
    };
    FieldBytes twoNotes;
    twoNotes.S("1.34").I(2);
    // The record with id -1 is dropped, but it still has to be read to its end, source included,
    // or note 9 after it would be read from the wrong place.
    AppendNoteRecord(twoNotes, 1.34, -1, 1001, "a.txt");
    AppendHandOffSource(twoNotes, 1001, "Ethics. ");
    AppendNoteRecord(twoNotes, 1.34, 9, 1001, "b.txt");
    AppendHandOffSource(twoNotes, 1001, "Ethics. ");

    FieldBytes countBeyond;
    // Two billion records are announced and one is there: reading has to end with the bytes, not
    // with the count.
    countBeyond.S("1.34").I(2000000000);
    AppendNoteRecord(countBeyond, 1.34, 4, -1, "a.txt");
    AppendHandOffSource(countBeyond, -1, "");

    FieldBytes negative;
    // A count below zero reads as no notes, although a note record follows it.
    negative.S("1.34").I(-5);
    AppendNoteRecord(negative, 1.34, 4, -1, "a.txt");

    // The 40 bytes come off the source record of note 9. Its note record is whole, so the note is
    // still expected.
    const QByteArray cut = twoNotes.b.left(twoNotes.b.size() - 40);
    const Case cases[] = {
        {"first record id -1", twoNotes.b, {9}},
        {"count beyond the records", countBeyond.b, {4}},
        {"negative count", negative.b, {}},
        {"cut short", cut, {9}},
        {"empty", QByteArray(), {}},
        {"not a hand-off", QByteArray(5000, '\xff'), {}},
        {"digits only", QByteArray(100000, '9'), {}},
    };
    for (const Case& c : cases)
    {
        const QString path = WriteFile(root, QStringLiteral("PrintPreview.rkf"), c.bytes);
        CPrintNoteList read;
        read.ReadPrintPreviewFile(path);
        QList<int> ids;
        for (int i = 0; i < read.GetCount(); ++i)
            ids.append(read.GetAt(i)->m_nId);
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    CPrintNoteList missing;
    // The note put in beforehand shows that reading clears the list even when there is no file.
    missing.AddNote(MakeNote(1, QStringLiteral("stale")));
    missing.ReadPrintPreviewFile(root.Path(QStringLiteral("Data Files/Nothing.rkf")));
    EXPECT_EQ(missing.GetCount(), 0);
}

TEST(PrintHandOffTest, HandOffSourceRecordFields)
{
    TestSupport::ScopedDataRoot root;
    FieldBytes f;
    f.S("1.34").I(1);
    AppendNoteRecord(f, 1.34, 3, 1001, "a.txt");
    // The runs are out of order on purpose and must come back as written: 9 to 14 is "Ethics", 0
    // to 7 is "Smith J.".
    AppendHandOffSource(f, 1002, "Smith J. Ethics. Penguin.", {{1, 9, 14}, {2, 0, 7}}, 4);
    const QString path = WriteFile(root, QStringLiteral("PrintPreview.rkf"), f.b);
    CPrintNoteList read;
    read.ReadPrintPreviewFile(path);
    ASSERT_EQ(read.GetCount(), 1);
    const CSource& s = read.GetAt(0)->m_Source;
    EXPECT_EQ(s.m_strGuidKey, QStringLiteral("{GUID}"));
    EXPECT_EQ(s.m_nId, 1002); // the hand-off record's id replaces the note record's
    EXPECT_EQ(s.m_strAuthorList, QStringLiteral("Smith J."));
    EXPECT_EQ(s.m_nIndent, 4);
    EXPECT_EQ(s.m_nEtAlLimit, 6);
    EXPECT_EQ(s.m_AuthorIds.Ids(), QList<quint32>({1}));
    EXPECT_EQ(s.m_Fields.GetCount(), 15);
    EXPECT_EQ(s.m_Fields.GetAt(1), QStringLiteral("Penguin"));
    EXPECT_EQ(s.m_strCitation, QStringLiteral("Smith J. Ethics. Penguin."));
    EXPECT_EQ(s.m_RunKinds.Ids(), QList<quint32>({1, 2}));
    EXPECT_EQ(s.m_RunStarts.Ids(), QList<quint32>({9, 0}));
    EXPECT_EQ(s.m_RunEnds.Ids(), QList<quint32>({14, 7}));
}

TEST(PrintHandOffTest, BibliographyFile)
{
    TestSupport::ScopedDataRoot root;
    CSourceList sources;
    sources.AddSource(TitledBook(1001, QStringLiteral("Ethics")));
    sources.AddSource(TitledBook(1002, QStringLiteral("Logic")));
    const QString path = root.Path(QStringLiteral("Data Files/Bib.dat"));
    ASSERT_TRUE(sources.WriteBibliographyFile(path, CAuthorList()));
    CPrintNoteList read;
    // A bibliography is read into a note list too, one note for a source, with the source in its
    // m_Source.
    read.ReadBibliographyFile(path);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->m_Source.m_strCitation, QStringLiteral("Ethics. "));
    EXPECT_EQ(read.GetAt(1)->m_Source.m_strCitation, QStringLiteral("Logic. "));
    EXPECT_EQ(read.GetAt(1)->m_Source.m_nId, 1002);

    // A count beyond the records, and one record with its run lists cut off.
    FieldBytes f;
    f.S("1.34").I(900000000);
    AppendHandOffSource(f, 1003, "Rhetoric. ", {{1, 0, 7}});
    AppendHandOffSource(f, 1004, "Poetics. ", {{1, 0, 6}});
    // The 20 bytes reach into the run lists of the second record but not into its citation, so
    // both citations must survive.
    const QString damaged = WriteFile(root, QStringLiteral("Bib.dat"), f.b.left(f.b.size() - 20));
    read.ReadBibliographyFile(damaged);
    // The same list was read into before: two entries, not four, show that the earlier ones are
    // gone.
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->m_Source.m_strCitation, QStringLiteral("Rhetoric. "));
    EXPECT_EQ(read.GetAt(1)->m_Source.m_strCitation, QStringLiteral("Poetics. "));
}

TEST(PrintHandOffTest, PicturesAreReloadedFromTheAttachmentStore)
{
    TestSupport::ScopedDataRoot root;
    const QString store = root.Path(QStringLiteral("Data Files/Images/"));
    ASSERT_TRUE(QDir().mkpath(store));
    // The two pictures differ in size, so a reloaded one tells which file it came from.
    ASSERT_TRUE(SamplePicture(12, 8, Qt::green).save(store + QStringLiteral("/0000012.bmp")));
    ASSERT_TRUE(SamplePicture(5, 5, Qt::blue).save(store + QStringLiteral("/0000013.png")));
    ASSERT_TRUE(TestSupport::WriteAll(store + QStringLiteral("/0000014.png"), QByteArray(300, 'x')));
    // A bitmap whose header claims 30000 x 30000 pixels.
    QByteArray huge("BM");
    // Appends a number lowest byte first, as bitmap headers need it: 30000, or 0x7530, becomes 30
    // 75 00 00.
    auto le32 = [&huge](quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            huge.append(char((v >> (8 * i)) & 0xFF));
    };
    // File header (14 bytes) and info header (40) put the pixels at 54, and 16 bytes follow. At 24
    // bits a pixel the claimed size would take 30000 x 30000 x 3 = 2.7 billion bytes.
    le32(54 + 16);
    le32(0);
    le32(54);
    le32(40);
    le32(30000);
    le32(30000);
    // The length is given because the text holds zero bytes, and append would stop at the first of
    // them.
    huge.append("\x01\x00\x18\x00", 4);
    for (int i = 0; i < 6; ++i)
        le32(0);
    huge.append(QByteArray(16, '\0'));
    ASSERT_TRUE(TestSupport::WriteAll(store + QStringLiteral("/0000015.bmp"), huge));

    CNote note = MakeNote(1, QStringLiteral("Pictures"));
    const char* const stored[] = {"0000012.bmp", "C:\\Old Folder\\0000013.png", "0000014.png", "0000015.bmp",
                                  "0000016.png"};
    for (const char* name : stored)
        note.m_Attachments.Add(Picture(QStringLiteral("P"), QString::fromLatin1(name)));
    // This is the file of the first attachment again, so m_bShowAsImage alone makes the
    // difference.
    CAttachment listed = Picture(QStringLiteral("Listed"), QStringLiteral("0000012.bmp"));
    listed.m_bShowAsImage = false;
    note.m_Attachments.Add(listed);
    CNoteList notes;
    notes.AddNote(note);
    const QString path = root.Path(QStringLiteral("Data Files/PrintPreview.rkf"));
    ASSERT_TRUE(notes.WritePrintPreviewFile(path, CAuthorList()));

    CPrintNoteList read;
    read.ReadPrintPreviewFile(path);
    ASSERT_EQ(read.GetCount(), 1);
    read.ReloadImages();
    const CAttachmentList& a = read.GetAt(0)->m_Attachments;
    ASSERT_EQ(a.GetCount(), 6);
    EXPECT_EQ(a.GetAt(0)->m_Picture.size(), QSize(12, 8));
    EXPECT_EQ(a.GetAt(1)->m_Picture.size(), QSize(5, 5)); // the old folder is not looked in
    EXPECT_TRUE(a.GetAt(2)->m_Picture.isNull());          // does not decode
    EXPECT_TRUE(a.GetAt(3)->m_Picture.isNull());          // refused before decoding
    EXPECT_TRUE(a.GetAt(4)->m_Picture.isNull());          // missing
    EXPECT_TRUE(a.GetAt(5)->m_Picture.isNull());          // listed as a file, not shown
    // ReloadImages also turns the bare stored name into a full path. Separators are normalized so
    // that their style does not decide the comparison.
    EXPECT_EQ(AppPaths::NormalizeSeparators(a.GetAt(0)->m_strStoredFileName),
              AppPaths::JoinPath(store, QStringLiteral("0000012.bmp")));
}
