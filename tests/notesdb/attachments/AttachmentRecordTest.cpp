/*
 * Checks a single attachment record: how its type follows from the file name, how it is read from
 * and written to a data stream, where its stored copy lives and how that copy is saved elsewhere.
 * FileRecord sets the attached name and then classifies, so its records start with a type and show
 * flag that agree. Reading old data classifies in the same way and cuts the stored name down to a
 * bare one, which the path and copy methods depend on.
 */
#include "AttachmentTestSupport.h"
#include "common/FieldBytes.h"
#include "common/TestSupport.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(AttachmentRecord, ClassifiesByASubstringOfTheExtensionLists)
{
    const struct
    {
        const char* name;
        int type;
        const char* typeName;
        int icon;
    } cases[] = {
        {"report.PDF", 4, "Adobe PDF File", 348},
        {"notes.txt", 2, "Text File", 341},
        {"clip.asx", 6, "Music File", 340},  // also in the video list, which comes later
        {"main.c", 3, "Document File", 342}, // inside "doc"
        {"main.h", 8, "HTML File", 344},     // inside "htm"
        {"main.cpp", 9, "Code File", 343},
        {"table.cs", 5, "Spreadsheet File", 345}, // inside "csv"
        {"scan.jpeg", 1, "Image File", 346},
        {"odd.p", 1, "Image File", 346}, // inside "bmp"
        {"film.mp4", 7, "Video File", 339},
        {"pack.tar", 11, "Compressed File", 349},
        {"README", 10, "Unknown File", 347},
        {".profile", 10, "Unknown File", 347}, // the only dot is the first character
        {"data.xyz", 10, "Unknown File", 347},
    };
    const FixedAttachmentStyle style;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAttachment a = FileRecord(QString::fromLatin1(c.name));
        EXPECT_EQ(a.GetType(), c.type);
        EXPECT_EQ(a.GetTypeName(), QString::fromLatin1(c.typeName));
        EXPECT_EQ(a.GetTypeIconId(), c.icon);
        // ColorOf gives each icon its own colour, so one pixel tells which bitmap was asked for:
        // 348 gives 348 % 256 = 92 red, 2436 % 256 = 132 green and 4524 % 256 = 172 blue.
        EXPECT_EQ(a.GetTypeIcon(style).pixel(0, 0), FixedAttachmentStyle::ColorOf(c.icon).rgb());
        // Only an image keeps the show-as-image flag it starts with.
        EXPECT_EQ(a.m_bShowAsImage, c.type == 1);
    }
    CAttachment odd;
    // Written straight to the field, 12 bypasses SetType. Outside the known types the name is
    // empty and the icon null, with no fallback to Unknown.
    odd.m_nType = 12;
    EXPECT_TRUE(odd.GetTypeName().isEmpty());
    EXPECT_TRUE(odd.GetTypeIcon(style).isNull());
}

TEST(AttachmentRecord, SetTypeKeepsTheShowFlagOnlyForImages)
{
    CAttachment a = FileRecord(QStringLiteral("scan.jpg"));
    ASSERT_TRUE(a.m_bShowAsImage);
    a.SetType(7);
    EXPECT_EQ(a.GetType(), 7);
    EXPECT_FALSE(a.m_bShowAsImage);
    a.SetType(1); // the flag is not touched: it stays off
    EXPECT_EQ(a.GetType(), 1);
    EXPECT_FALSE(a.m_bShowAsImage);
    a.m_bShowAsImage = true;
    a.SetType(1);
    EXPECT_TRUE(a.m_bShowAsImage);
    // -1 asks for classification from the attached name, here scan.jpg, which gives 1 again.
    a.SetType(-1); // classified again from the name
    EXPECT_EQ(a.GetType(), 1);
}

TEST(AttachmentRecord, OldRecordsClassifyFromTheirNameAndKeepBareStoredNames)
{
    const struct
    {
        QByteArray stored;
        QByteArray attached;
        QString readStored;
        int type;
        bool shown;
    } cases[] = {
        {"C:\\Data Files\\Images\\0000004.bmp", "scan.jpg", "0000004.bmp", 1, true},
        {"0000005.doc", "letter.doc", "0000005.doc", 3, false},
        {"..", "a.txt", "", 2, false},
        {"Images/..", "a.txt", "", 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attached.constData());
        FieldBytes f;
        f.I(3).D(1.0).S("Title").S(c.stored).S(c.attached); // version 1.02: no type, no flag
        DatStream s;
        s.OpenBytes(f.b);
        CAttachment a;
        // The version decides which fields Read expects. With 1.02 it must stop after the attached
        // name, or AtEnd fails.
        a.Read(&s, 1.02);
        EXPECT_TRUE(s.AtEnd());
        EXPECT_EQ(a.m_strStoredFileName, c.readStored);
        EXPECT_EQ(a.IsNotStored(), c.readStored.isEmpty());
        EXPECT_EQ(a.GetType(), c.type);
        EXPECT_EQ(a.m_bShowAsImage, c.shown);
        // The leading 3 does not become the list number, which is given by Renumber in the list.
        EXPECT_EQ(a.m_nListNumber, -1);
    }
}

TEST(AttachmentRecord, StoredPathIsInTheStoreAndOnlyForBareNames)
{
    const TestSupport::ScopedDataRoot root;
    CAttachment a;
    a.m_strStoredFileName = QStringLiteral("0000004.bmp");
    EXPECT_EQ(a.GetStoredFilePath(), root.Path(QStringLiteral("Data Files/Images/0000004.bmp")));
    // A backslash is refused too, although Linux allows it within a file name.
    for (const char* name : {"..", ".", "../0000004.bmp", "a\\b.bmp", ""})
    {
        a.m_strStoredFileName = QString::fromLatin1(name);
        EXPECT_TRUE(a.GetStoredFilePath().isEmpty()) << name;
    }
}

TEST(AttachmentRecord, SaveCopyAsReplacesTheTargetOrSaysWhyNot)
{
    const TestSupport::ScopedDataRoot root;
    ASSERT_TRUE(TestSupport::WriteAll(root.Path("Data Files/Images/0000003.pdf"), "%PDF stored"));
    const QString target = root.Path("extracted.pdf");
    // The old text is longer than the new 11 bytes, so a target overwritten without being cut
    // short would show a leftover tail.
    ASSERT_TRUE(TestSupport::WriteAll(target, "older and longer text"));
    CAttachment a = FileRecord(QStringLiteral("paper.pdf"));
    a.m_strStoredFileName = QStringLiteral("0000003.pdf");
    QString error;
    ASSERT_TRUE(a.SaveCopyAs(target, &error)) << error.toStdString();
    EXPECT_EQ(TestSupport::ReadAll(target), QByteArray("%PDF stored"));

    // A stored copy that is gone, or an attachment not stored yet, copies
    // nothing and leaves the target alone.
    a.m_strStoredFileName = QStringLiteral("0000009.pdf");
    EXPECT_FALSE(a.SaveCopyAs(target, &error));
    EXPECT_FALSE(error.isEmpty());
    a.m_strStoredFileName.clear();
    EXPECT_FALSE(a.SaveCopyAs(target));
    EXPECT_EQ(TestSupport::ReadAll(target), QByteArray("%PDF stored"));

    // A full disk: the old target stays whole.
    a.m_strStoredFileName = QStringLiteral("0000003.pdf");
    // 4096 bytes cannot fit under the limit of 1000 set next. The file is written first because
    // the limit would stop this write as well.
    ASSERT_TRUE(TestSupport::WriteAll(root.Path("Data Files/Images/0000003.pdf"), QByteArray(4096, 'x')));
    {
        TestSupport::ScopedFileSizeLimit full(1000);
        EXPECT_FALSE(a.SaveCopyAs(target, &error));
    }
    // This holds only if SaveCopyAs leaves the target alone until the new copy is complete.
    EXPECT_EQ(TestSupport::ReadAll(target), QByteArray("%PDF stored"));
}

TEST(AttachmentRecord, APictureZoomStaysInItsRangeOnReadingAndWriting)
{
    const struct
    {
        double stored;
        double zoom;
    } cases[] = {{1.5, 1.5},   {0.05, 0.05},  {0.0, 0.05},         {-3.0, 0.05},
                 {10.0, 10.0}, {250.0, 10.0}, {9999999999.0, 10.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        FieldBytes f;
        f.I(0).D(c.stored).S("Title").S("0000001.png").S("a.png").I(1).I(2112);
        DatStream in;
        in.OpenBytes(f.b);
        CAttachment a;
        a.Read(&in, DATA_VERSION);
        // A zoom out of range is clamped, not taken as damage: 250 reads as 10 and -3 as 0.05.
        EXPECT_FALSE(in.IsDamaged());
        EXPECT_DOUBLE_EQ(a.m_dImageZoom, c.zoom);

        // Zoomed far in (or out) in memory, written within the range.
        a.m_dImageZoom = c.stored;
        // The round trip goes through bytes in memory, and AtEnd then shows that Write and Read
        // agree on the fields.
        DatStream out;
        out.OpenWrite(QString());
        a.Write(&out);
        DatStream back;
        back.OpenBytes(out.StoredBytes());
        CAttachment b;
        b.Read(&back, DATA_VERSION);
        EXPECT_TRUE(back.AtEnd());
        EXPECT_DOUBLE_EQ(b.m_dImageZoom, c.zoom);
    }
}
