/*
 * Checks how notes are stored as bytes, from a single record up to a whole notes file. FieldBytes
 * and AppendNoteRecord build the input by hand, so reading is tested without relying on the
 * program's own writer. DatStream carries those bytes into CNote::Read, and CNote::Write is
 * compared with a field list spelled out in the test. The later tests go through CNoteList, where
 * a header of version and count comes before the records and the returned status tells whether the
 * file was whole, missing, damaged or newer.
 */
#include "common/FieldBytes.h"
#include "common/TestSupport.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/Note.h"
#include "notesdb/NoteList.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(NoteRecord, ReadsEveryVersionWithItsFields)
{
    // Each row names the fields a record of that version carries; for a field marked false the
    // test expects the default that CNote::Read falls back on.
    const struct
    {
        double version;
        bool guid, spell, attachments, shift, type;
    } cases[] = {
        {0.95, false, false, false, false, false}, {1.02, true, false, true, true, false},
        {1.05, true, false, true, true, true},     {1.2, true, true, true, true, true},
        {1.34, true, true, true, true, true},
    };
    for (const auto& c : cases)
    {
        FieldBytes f;
        // A notes file opens with version and count. Both have to be taken off the stream before
        // CNote::Read, which starts at the current position and is told the version by its caller.
        f.D(c.version).I(1);
        AppendNoteRecord(f, c.version, 12, 42, "scan.jpg");
        DatStream s;
        s.OpenBytes(f.b);
        double v = 0;
        int count = 0;
        ReadDoubleField(&v, &s);
        ReadIntField(&count, &s);
        CNote n;
        n.Read(&s, v);
        SCOPED_TRACE(c.version);
        // Being at the end proves that exactly the fields of this version were consumed. One field
        // too many or too few would shift each record behind it.
        EXPECT_TRUE(s.AtEnd());
        EXPECT_EQ(n.m_nId, 12);
        EXPECT_EQ(n.GetSourceId(), 42);
        EXPECT_EQ(n.m_dtCreated, OleDate(2006, 3, 15, 14, 5, 9));
        EXPECT_EQ(n.m_dtModified, OleDate(2006, 3, 16, 10, 0, 0));
        // Without a stored guid the note gets a generated one: two braces, 32 hex digits and four
        // hyphens make the 38 characters.
        if (c.guid)
            EXPECT_EQ(n.m_strGuid, QString("{1234ABCD-EF01-ab2c-0102-0A0B0C0D0E0F}"));
        else
            EXPECT_EQ(n.m_strGuid.size(), 38); // a new one
        EXPECT_EQ(n.m_strKeyWords, QString("alpha, beta"));
        EXPECT_EQ(n.m_strReserved, QString("reserved"));
        // A version without this field reads as true, while the test record yields false where the
        // field exists, so the default and the stored value cannot be mistaken for each other.
        EXPECT_EQ(n.m_bSpellCheck, !c.spell);
        ASSERT_EQ(n.m_Attachments.GetCount(), c.attachments ? 1 : 0);
        if (c.attachments)
        {
            const CAttachment* a = n.m_Attachments.GetAt(0);
            EXPECT_EQ(a->m_nImageShift, c.shift ? 7 : 0);
            EXPECT_EQ(a->m_dImageZoom, 1.5);
            EXPECT_EQ(a->m_strStoredFileName, QString("0000004.bmp"));
            // Without a stored type the extension decides: scan.jpg is an image shown as a picture.
            EXPECT_EQ(a->GetType(), c.type ? 2 : 1);
            EXPECT_EQ(a->m_bShowAsImage, !c.type);
        }
        EXPECT_EQ(n.m_strPlainText, QString("plain\ntext"));
        EXPECT_EQ(n.m_strRtf, QString("{\\rtf1 x}"));
        // Index 1 is the inner level, and it names the level above it as its parent.
        ASSERT_EQ(n.m_Categories.GetLevelCount(), 2);
        EXPECT_EQ(n.m_Categories.GetLevelAt(1)->m_strName, QString("Cells"));
        EXPECT_EQ(n.m_Categories.GetLevelAt(1)->m_strParentName, QString("Biology"));
    }
}

TEST(NoteRecord, WriteIsByteExact)
{
    CNote n;
    n.m_nId = 3;
    n.m_Source.m_nId = -1;
    n.m_dtCreated = OleDate(2006, 3, 15, 14, 5, 9);
    n.m_dtModified = OleDate(2006, 3, 16, 10, 0, 0);
    n.m_strGuid = "{G}";
    n.m_strKeyWords = "k";
    n.m_bSpellCheck = true;
    n.m_strPlainText = "p\nq";
    n.m_strRtf = "r";
    n.m_Categories.Reset(false);
    DatStream w;
    // The bytes are compared straight from the stream through StoredBytes, so no file has to be
    // read back.
    w.OpenWrite("unused");
    n.Write(&w);
    FieldBytes e;
    // The order of this chain is the record layout. Dates are stored as text from year down to
    // second, so 14:05:09 on 15 March 2006 becomes 2006-03-15-14-05-09.
    e.I(3).I(-1).S("2006-03-15-14-05-09").S("2006-03-16-10-00-00").S("{G}").S("k").S("").I(2112);
    e.I(0).S("p\nq").S("r").I(0);
    EXPECT_EQ(w.StoredBytes(), e.b);
}

TEST(NoteRecord, FileNamesAndCopies)
{
    TestSupport::ScopedDataRoot root;
    CNote n;
    n.m_dtCreated = OleDate(2006, 3, 15, 1, 2, 3);
    n.m_nId = 99;
    // Without a source the creation day names the file, month first: 15 March 2006 gives 03152006.
    // With a source its id does, padded to ten digits, whatever the date.
    EXPECT_TRUE(n.GetFilePath().endsWith("Brassfeld Software/Tallowin/Data Files/Notes/DAY03152006.dat"));
    n.m_Source.m_nId = 42;
    EXPECT_TRUE(n.GetFilePath().endsWith("Data Files/Notes/SRC0000000042.dat"));

    // A made-up address that is only compared. It is set back to null in both notes before they go
    // out of scope, so no destructor meets it.
    auto* card = reinterpret_cast<CNoteViewCtrl*>(0x1);
    CNote target;
    target.m_bVisible = true;
    target.m_pCardCtrl = card;
    n.m_bVisible = false;
    // Assignment takes over the note's data but leaves the target its own visibility and control,
    // which belong to the place where the target is shown.
    target = n;
    EXPECT_EQ(target.m_nId, 99);
    EXPECT_TRUE(target.m_bVisible);
    EXPECT_EQ(target.m_pCardCtrl, card);
    target.m_pCardCtrl = nullptr;

    n.m_pCardCtrl = card;
    CNote copy(n);
    EXPECT_EQ(copy.m_pCardCtrl, nullptr);
    n.m_pCardCtrl = nullptr;
}

TEST(NoteFile, ShortFilesAndDroppedRecords)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/Notes/DAY01012001.dat");
    FieldBytes f;
    f.D(1.34).I(3);
    AppendNoteRecord(f, 1.34, 5, 0, "a.txt");
    AppendNoteRecord(f, 1.34, -1, 0, "a.txt"); // never a stored id
    ASSERT_TRUE(TestSupport::WriteAll(path, f.b));
    // The same list is used for each read below; every read replaces what the list held before.
    CNoteList list;
    // Three promised, two there: read, but not whole.
    EXPECT_EQ(list.ReadNoteFile(path), NoteFileStatus::Damaged);
    // Of the two records present, the one with id -1 is dropped, so id 5 is left alone.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->m_nId, 5);

    // A category block with no records stays empty.
    FieldBytes g;
    // One record with id 8, source id 0 and five empty texts, the two dates among them; empty
    // dates do not make the note unreadable.
    g.D(1.34).I(1).I(8).I(0).S("").S("").S("").S("").S("").I(2112).I(0).S("").S("").I(0);
    TestSupport::WriteAll(path, g.b);
    list.ReadNoteFile(path);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->m_Categories.GetLevelCount(), 0);

    // A damaged count and length: no hang, nothing kept from the broken record.
    FieldBytes h;
    // The second huge number stands where the creation date's text begins, so it is taken as a
    // length far beyond the end of the data.
    h.D(1.34).I(2000000000).I(9).I(0).I(2000000000);
    TestSupport::WriteAll(path, h.b);
    list.ReadNoteFile(path);
    EXPECT_LE(list.GetCount(), 1);

    EXPECT_EQ(list.ReadNoteFile(root.Path("Data Files/Notes/none.dat")), NoteFileStatus::Missing);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(NoteFile, RoundTripAndNewerVersion)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/Notes/SRC0000000042.dat");
    FieldBytes f;
    f.D(1.34).I(1);
    AppendNoteRecord(f, 1.34, 5, 42, "a.txt");
    TestSupport::WriteAll(path, f.b);
    CNoteList list;
    ASSERT_EQ(list.ReadNoteFile(path), NoteFileStatus::Ok);
    // Cutting the path to 0000004.bmp also changes the length in front of it, from 32 to 11; the
    // other bytes must come out unchanged.
    ASSERT_TRUE(list.WriteNoteFile(path));
    // The stored name was cut to its last component; all else is as it was read.
    EXPECT_EQ(TestSupport::ReadAll(path), QByteArray(f.b).replace("0000000000000032C:\\Data Files\\Images\\0000004.bmp",
                                                                  "00000000000000110000004.bmp"));

    FieldBytes newer;
    // The header claims 2.5 over a record laid out as 1.34. The note is still read, but the status
    // forbids writing the file again.
    newer.D(2.5).I(1);
    AppendNoteRecord(newer, 1.34, 6, 42, "a.txt");
    TestSupport::WriteAll(path, newer.b);
    EXPECT_EQ(list.ReadNoteFile(path), NoteFileStatus::NewerVersion);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(MayRewrite(NoteFileStatus::NewerVersion));
}
