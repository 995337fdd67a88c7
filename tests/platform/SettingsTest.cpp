/*
 * Checks what typed settings give back when the stored text is out of range, malformed or changed
 * behind the program's back. The tests put raw text or unchecked values into the profile and read
 * them through CSettings, where the ranges are applied. Later ones alter the profile file
 * directly, to pin down when the parsed copy in memory is used and when it is read again. The last
 * covers batches, which hold values back and write them together. The profile is shared by the
 * process, so the fixture clears it before and after each test.
 */
#include "platform/Settings.h"
#include "common/TestSupport.h"
#include "platform/Profile.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace
{
class SettingsValues : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }

    // Stores plain text, past the typed settings, so that values such as "fifty" can get in. A
    // failed assertion here leaves this helper only; the calling test goes on.
    static void Store(const char* entry, const QString& text)
    {
        ASSERT_TRUE(Profile::WriteProfileString(QStringLiteral("Options"), QLatin1String(entry), text));
    }
    static QString FileName() { return Profile::Open()->fileName(); }
};
} // namespace

TEST_F(SettingsValues, EveryNumberIsHeldToItsRange)
{
    // The ranges are tried at their edges: ZoomLvl takes 10 and 200, but 9 and 201 read as the
    // default 100. A value outside is replaced by the default, not moved to the nearest bound. A
    // negative number may also be stored as unsigned 32 bits: 4294967246 is 2^32 - 50.
    const struct
    {
        const IntSetting& setting;
        const char* stored;
        int read;
    } cases[] = {
        {CSettings::ZoomLvl, "-50", 100},
        {CSettings::ZoomLvl, "100000", 100},
        {CSettings::ZoomLvl, "4294967246", 100}, // -50 as a DWORD
        {CSettings::ZoomLvl, "9", 100},
        {CSettings::ZoomLvl, "10", 10},
        {CSettings::ZoomLvl, "29", 29},
        {CSettings::ZoomLvl, "200", 200},
        {CSettings::ZoomLvl, "201", 100},
        {CSettings::SourceSize, "100000", 15},
        {CSettings::SourceSize, "4", 15},
        {CSettings::SourceSize, "5", 5},
        {CSettings::SourceSize, "100", 100},
        {CSettings::SourceFormat, "13", 13},
        {CSettings::SourceFormat, "14", 1},
        {CSettings::SourceFormat, "-1", 1},
        {CSettings::NoteSortID, "701", 701},
        {CSettings::NoteSortID, "706", 805},
        {CSettings::NoteSortID, "-1", 805},
        {CSettings::CtrlBarSortSrc, "20", 20},
        {CSettings::CtrlBarSortSrc, "15", 30},
        {CSettings::ActIndCtrlBar, "2", 2},
        {CSettings::ActIndCtrlBar, "3", 0},
        {CSettings::MarkSelColor, "16", 9},
        {CSettings::MaxNoteID, "0", 0},
        {CSettings::MaxNoteID, "2147483647", INT_MAX},
        {CSettings::MaxNoteID, "-5", 1000},
        {CSettings::MaxAuthorID, "4294967295", 1}, // -1 as a DWORD
        // Flags take every value: the programs test them against 0 or 1.
        {CSettings::CheckForUpdates, "-1", -1},
        {CSettings::Maximized, "7", 7},
        // Not a number, or beyond a DWORD: the default.
        {CSettings::ZoomLvl, "fifty", 100},
        {CSettings::MaxNoteID, "99999999999", 1000},
    };
    for (const auto& c : cases)
    {
        Store(c.setting.entry, QString::fromLatin1(c.stored));
        EXPECT_EQ(CSettings::Read(c.setting), c.read) << c.setting.entry << "=" << c.stored;
    }
}

TEST_F(SettingsValues, ACounterOutOfRangeIsToldApartFromAMissingOne)
{
    // The second argument is the answer for a stored value that is out of range. A missing one
    // still gives the default: nothing stored reads 1000, "-5" reads -1 and "57" reads 57. A
    // caller can so tell a damaged counter from a new profile.
    EXPECT_EQ(CSettings::Read(CSettings::MaxNoteID, -1), 1000);
    Store("MaxNoteID", QStringLiteral("-5"));
    EXPECT_EQ(CSettings::Read(CSettings::MaxNoteID, -1), -1);
    Store("MaxNoteID", QStringLiteral("57"));
    EXPECT_EQ(CSettings::Read(CSettings::MaxNoteID, -1), 57);
}

TEST_F(SettingsValues, TheProgramVersionIsANumberWithinItsRange)
{
    // The leading number counts and the rest is ignored, so " 1.34abc" is 1.34 and text without a
    // number is 0. Beyond 100 or below -1 the answer is -1. "nan" compares false with any bound,
    // so a check that just looks for values too low or too high would let it through.
    const struct
    {
        const char* stored;
        double read;
    } cases[] = {{"1.2", 1.2},    {" 1.34abc", 1.34}, {"junk", 0.0}, {"-1", -1.0},   {"-2", -1.0},
                 {"1e308", -1.0}, {"nan", -1.0},      {"inf", -1.0}, {"100", 100.0}, {"100.5", -1.0}};
    for (const auto& c : cases)
    {
        Store("ProgVersion", QString::fromLatin1(c.stored));
        EXPECT_DOUBLE_EQ(CSettings::Read(CSettings::ProgVersion), c.read) << c.stored;
    }
}

TEST_F(SettingsValues, ARectangleBeyondTheDisplayOrTheWrongWayRoundIsForgotten)
{
    // Each edge has to fit in 16 signed bits, which 40000 does not, and right and bottom may not
    // lie before left and top. One bad edge discards the whole rectangle. With INT_MIN as the left
    // edge the width would overflow an int, so the edges must be checked before any width is
    // worked out.
    const struct
    {
        CRect stored;
        CRect read;
    } cases[] = {
        {CRect(10, 20, 810, 620), CRect(10, 20, 810, 620)},
        {CRect(-32768, -32768, 32767, 32767), CRect(-32768, -32768, 32767, 32767)},
        {CRect(0, 0, INT_MAX, 500), CRect()},
        {CRect(INT_MIN, 0, 100, 500), CRect()},
        {CRect(0, 0, 40000, 500), CRect()},
        {CRect(500, 0, 100, 500), CRect()},
        {CRect(0, 500, 100, 400), CRect()},
    };
    for (const auto& c : cases)
    {
        // Writing accepts the bad rectangles; it is the reading that drops them.
        ASSERT_TRUE(CSettings::Write(CSettings::EditNoteRect, c.stored));
        EXPECT_EQ(CSettings::Read(CSettings::EditNoteRect), c.read);
    }
}

TEST_F(SettingsValues, TheAgentsValuesAndFontValuesAreHeldToTheirRanges)
{
    // Hotkey and HotkeyMod fall back to 83 and 6 when out of range, while RunAgent and TrayIcon
    // give back what was stored, up to the largest unsigned value.
    const struct
    {
        const RawSetting& setting;
        std::uint32_t stored;
        std::uint32_t read;
    } raw[] = {{CSettings::Hotkey, 65, 65},   {CSettings::Hotkey, 0, 83},
               {CSettings::Hotkey, 300, 83},  {CSettings::HotkeyMod, 3, 3},
               {CSettings::HotkeyMod, 16, 6}, {CSettings::RunAgent, 2112, 2112},
               {CSettings::RunAgent, 7, 7},   {CSettings::TrayIcon, UINT32_MAX, UINT32_MAX}};
    for (const auto& c : raw)
    {
        ASSERT_TRUE(CSettings::Write(c.setting, c.stored));
        // None of the expected values is 0, so a Query that left this untouched would be noticed.
        std::uint32_t value = 0;
        // Out of range is still present: the agent does not write the default over it.
        EXPECT_TRUE(CSettings::Query(c.setting, value));
        EXPECT_EQ(value, c.read) << c.setting.entry << "=" << c.stored;
    }

    const QString section = QStringLiteral("ImgTitleFont");
    // Font values have no default of their own here: the caller passes one, 20, and gets it for a
    // value out of range. Heights may be negative, so -24 is kept while -1001 is not.
    const struct
    {
        const FontValue& value;
        int stored;
        int read;
    } font[] = {{CSettings::FontHeight, INT_MAX, 20}, {CSettings::FontHeight, -1001, 20},
                {CSettings::FontHeight, -24, -24},    {CSettings::FontHeight, 1000, 1000},
                {CSettings::FontWeight, 5000, 20},    {CSettings::FontWeight, -1, 20},
                {CSettings::FontWeight, 700, 700},    {CSettings::FontUnderline, 256, 20},
                {CSettings::FontRed, 255, 255},       {CSettings::FontGreen, 300, 20}};
    for (const auto& c : font)
    {
        ASSERT_TRUE(CSettings::Write(section, c.value, c.stored));
        EXPECT_EQ(CSettings::Read(section, c.value, 20), c.read) << c.value.entry << "=" << c.stored;
    }
}

// A file of many keys is parsed once; a handle reads it again only when it
// changed on disk, as another program's write changes it.
TEST_F(SettingsValues, TheFileIsParsedOnceAndAgainOnlyWhenItChangesOnDisk)
{
    {
        // The batch ends with this block and writes the keys together, so the file is complete
        // before the first read below.
        const CSettings::Batch batch;
        // Enough keys that Qt alone would drop the parsed file between handles.
        for (int i = 0; i < 2000; ++i)
            Profile::WriteProfileString(QStringLiteral("Junk"), QStringLiteral("Key%1").arg(i), "x");
        CSettings::Write(CSettings::ZoomLvl, 50);
    }
    ASSERT_EQ(CSettings::Read(CSettings::ZoomLvl), 50);

    // The same bytes but one, and the same time: nothing tells a reader that the file changed.
    const QString path = FileName();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("ZoomLvl=50");
    ASSERT_GE(at, 0);
    // "ZoomLvl=" is eight characters long, so this is the first digit: 50 becomes 60 and the
    // length stays the same.
    bytes[at + 8] = '6';
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    // The time is set on a freshly opened file, after the changed bytes were flushed by close; a
    // later flush would move it again.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    // The file says 60 by now. Reading 50 shows that the answer comes from the copy parsed
    // earlier.
    EXPECT_EQ(CSettings::Read(CSettings::ZoomLvl), 50);

    // Another program's write changes the time: the value it wrote is read.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Five seconds is a difference that shows even where file times are coarse. The content is not
    // touched again, so the time alone must cause the new reading.
    ASSERT_TRUE(file.setFileTime(written.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(CSettings::Read(CSettings::ZoomLvl), 60);
}

// Another program put a new file in place while this one read the old, so
// the size and time this one noted are the new file's: it is read again.
TEST_F(SettingsValues, AFilePutInPlaceWithTheSizeAndTimeOfTheOneReadIsReadAgain)
{
    ASSERT_TRUE(CSettings::Write(CSettings::ZoomLvl, 50));
    ASSERT_EQ(CSettings::Read(CSettings::ZoomLvl), 50);
    const QString path = FileName();
    struct stat old = {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &old), 0);

    QByteArray bytes = TestSupport::ReadAll(path);
    const qsizetype at = bytes.indexOf("ZoomLvl=50");
    ASSERT_GE(at, 0);
    bytes[at + 8] = '6';
    // Made in the same folder so that the rename stays within one file system and replaces the old
    // file in one step.
    const QString placed = path + ".new";
    ASSERT_TRUE(TestSupport::WriteAll(placed, bytes));
    // Copied from stat as they are, to the nanosecond, because a rounded time would differ and
    // give the change away.
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(placed).constData(), times, 0), 0);
    ASSERT_EQ(rename(QFile::encodeName(placed).constData(), QFile::encodeName(path).constData()), 0);

    // Size and modification time match the old file, so the reader must also look at something
    // that tells the two files apart, such as the inode number.
    EXPECT_EQ(CSettings::Read(CSettings::ZoomLvl), 60);
    // Read whole again, not changed by the reading.
    EXPECT_EQ(TestSupport::ReadAll(path), bytes);
}

TEST_F(SettingsValues, ABatchWritesItsValuesTogetherAndSaysWhenItCouldNot)
{
    {
        CSettings::Batch batch;
        CSettings::Write(CSettings::SourceSize, 20);
        CSettings::Write(CSettings::ZoomLvl, 150);
        // Values set within a batch stay off the disk until the outermost one commits.
        EXPECT_FALSE(TestSupport::ReadAll(FileName()).contains("ZoomLvl"));
        {
            // A batch inside another joins it.
            CSettings::Batch inner;
            CSettings::Write(CSettings::SourceTop, 1);
            // The inner commit reports success without writing; SourceTop reaches the file with
            // the outer commit.
            EXPECT_TRUE(inner.Commit());
            EXPECT_FALSE(TestSupport::ReadAll(FileName()).contains("SourceTop"));
        }
        EXPECT_TRUE(batch.Commit());
    }
    const QByteArray stored = TestSupport::ReadAll(FileName());
    EXPECT_TRUE(stored.contains("SourceSize=20"));
    EXPECT_TRUE(stored.contains("ZoomLvl=150"));
    EXPECT_TRUE(stored.contains("SourceTop=1"));

    QTemporaryDir scratch;
    // Starts as true so that the check after the block passes only if Commit really returned
    // false.
    bool committed = true;
    {
        // Declared before the batch, so it is destroyed after it and the profile is still
        // unwritable when the batch ends.
        const TestSupport::ScopedUnwritableProfile unwritable(scratch.path());
        CSettings::Batch batch;
        CSettings::Write(CSettings::SourceSize, 30);
        committed = batch.Commit();
        // What could not be written is not taken for stored either.
        EXPECT_EQ(CSettings::Read(CSettings::SourceSize), 15);
    }
    EXPECT_FALSE(committed);
    // Back on the writable profile, the 20 from the first batch is still there and the failed 30
    // has not leaked into it.
    EXPECT_EQ(CSettings::Read(CSettings::SourceSize), 20);
}
