/*
 * Checks how CNotesApp takes its options from the profile and writes them back: the defaults used
 * for missing or unusable values, the limits, and the messages when a write fails. The tests store
 * raw values, call LoadSettings on an app that has not been started, and look at its members;
 * others call SaveSettings and read the profile or LastViewList.dat again. Values have to be
 * stored before LoadSettings runs. The profile is shared, so the fixture empties it before and
 * after each test.
 */
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "platform/Colorref.h"
#include "platform/Profile.h"
#include "platform/RegistryKey.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <climits>
#include <gtest/gtest.h>

namespace
{
class Settings : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }
    TestSupport::ScopedDataRoot m_root;
};
} // namespace

TEST_F(Settings, DefaultsWhenMissingOrOfAnotherType)
{
    {
        // The block gives up this settings handle before the app reads the same profile.
        auto s = Profile::Open();
        s->setValue("Options/SourceSize", "not a number");
        s->setValue("Options/NoteSortID", QByteArray("\x01\x02"));
    }
    CNotesApp app;
    app.LoadSettings();
    EXPECT_EQ(app.m_nMaximized, 1);
    EXPECT_EQ(app.m_nSourceSize, 15);
    EXPECT_EQ(app.m_nNoteSortID, 805);
    EXPECT_EQ(app.m_nMaxNoteID, 1000);
    EXPECT_EQ(app.m_nCtrlBarSortSrc, 30);
    EXPECT_EQ(app.m_strListSelection, QString("<SAVE_NEW_LIST>"));
    EXPECT_EQ(app.m_dProgVersion, -1.0); // first run
    EXPECT_EQ(app.m_dZoom, 1.0);
    EXPECT_EQ(app.m_rcFrame, CRect());
    EXPECT_EQ(app.m_nRunAgent, 0);
    // The flags are separate bits, so the sum stands for a combination; the default is 13.
    EXPECT_EQ(app.m_nSpellMarkFlags, 1 + 4 + 8);
    EXPECT_EQ(app.m_crSpellMarkColor, RGB(254, 2, 1));
}

TEST_F(Settings, FrameRectMustShowTenByTenPixels)
{
    // The rectangle is judged as a whole. One that shows enough comes back unchanged, even where
    // it runs off the screen: the second case keeps 3000 and 2000. One that shows too little
    // becomes the empty CRect, the same value as when nothing is stored.
    const struct
    {
        CRect stored;
        CRect expected;
    } cases[] = {
        {CRect(-2000, -2000, -1000, -1000), CRect()},
        {CRect(1000, 700, 3000, 2000), CRect(1000, 700, 3000, 2000)}, // 24 x 68 on 1024 x 768
        {CRect(1015, 0, 1100, 500), CRect()},                         // 9 pixels wide
        {CRect(10, 10, 500, 400), CRect(10, 10, 500, 400)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CNotesApp::ClampFrameRect(c.stored, QSize(1024, 768)), c.expected);
}

TEST_F(Settings, ZoomIsCutAndValuesRoundTrip)
{
    // Chosen for its rounding: 29 is read as 0.29, and 0.29 * 100 is 28.999999999999996 in a
    // double, which is cut to 28 on saving.
    Profile::WriteProfileInt("Options", "ZoomLvl", 29);
    Profile::WriteProfileString("Options", "ProgVersion", "1.2");
    Profile::WriteProfileInt("Options", "MarkBold", 1);
    Profile::WriteProfileInt("Options", "MarkStrike", 1);
    Profile::WriteProfileInt("Options", "MarkItalics", 0);
    Profile::WriteProfileInt("Options", "MarkUnderline", 0);
    Profile::WriteProfileInt("Options", "MarkSelColor", 40);
    CNotesApp app;
    app.LoadSettings();
    EXPECT_DOUBLE_EQ(app.m_dZoom, 0.29);
    EXPECT_DOUBLE_EQ(app.m_dProgVersion, 1.2);
    EXPECT_EQ(app.m_nSpellMarkFlags, 67);
    EXPECT_EQ(app.m_crSpellMarkColor, RGB(254, 2, 1)); // beyond 15 means red
    app.m_rcEditNote = CRect(1, 2, 300, 400);
    app.SaveSettings();
    EXPECT_EQ(Profile::GetProfileInt("Options", "ZoomLvl", 0), 28);
    // Saving stores the program's own version, not the 1.2 that was loaded.
    EXPECT_EQ(Profile::GetProfileString("Options", "ProgVersion", ""), QString("1.34"));

    // The zooms in steps of ten must survive loading and saving without the loss that 29 suffers
    // above.
    for (int zoom = 10; zoom <= 200; zoom += 10)
    {
        Profile::WriteProfileInt("Options", "ZoomLvl", zoom);
        CNotesApp z;
        z.LoadSettings();
        z.SaveSettings();
        EXPECT_EQ(Profile::GetProfileInt("Options", "ZoomLvl", 0), zoom);
    }
    CNotesApp again;
    again.LoadSettings();
    // Each app in the loop loaded and saved the settings as well, so the rectangle has come
    // through those rounds unchanged.
    EXPECT_EQ(again.m_rcEditNote, CRect(1, 2, 300, 400));
}

TEST_F(Settings, ValuesOutOfRangeAreReadAndWrittenBackAsTheirDefaults)
{
    // A value out of range is replaced by its default, not drawn to the nearest limit: a zoom of
    // 100000 reads as 1.0 and is stored as 100, and source sizes 100000 and 4 both read as 15. The
    // last row is within the limits and passes as it is.
    const struct
    {
        int zoom;
        int sourceSize;
        double readZoom;
        int storedZoom;
        int readSourceSize;
    } cases[] = {
        {-50, 100000, 1.0, 100, 15},
        {100000, 4, 1.0, 100, 15},
        {150, 100, 1.5, 150, 100},
    };
    for (const auto& c : cases)
    {
        Profile::WriteProfileInt("Options", "ZoomLvl", c.zoom);
        Profile::WriteProfileInt("Options", "SourceSize", c.sourceSize);
        Profile::WriteProfileInt("ImgTitleFont", "Height", INT_MAX);
        CNotesApp app;
        app.LoadSettings();
        EXPECT_DOUBLE_EQ(app.m_dZoom, c.readZoom) << c.zoom;
        EXPECT_EQ(app.m_nSourceSize, c.readSourceSize) << c.sourceSize;
        EXPECT_EQ(app.m_fontImgTitle.m_lf.lfHeight, 20);
        // Saving replaces the bad entries in the profile too, so the next load finds valid ones.
        ASSERT_TRUE(app.SaveSettings());
        EXPECT_EQ(Profile::GetProfileInt("Options", "ZoomLvl", 0), c.storedZoom);
        EXPECT_EQ(Profile::GetProfileInt("Options", "SourceSize", 0), c.readSourceSize);
    }
}

TEST_F(Settings, RawAgentValues)
{
    // Raw bytes count as a little-endian 32-bit number: 0x40 + 0x08 * 256 = 2112. Two bytes are
    // too few and give 0; of five, the first four are used. The lengths are passed explicitly
    // because the text constructor would stop at the first zero byte.
    const struct
    {
        QVariant stored;
        int expected;
    } cases[] = {
        {2112, 2112}, {1, 1}, {QByteArray("\x40\x08", 2), 0}, {QByteArray("\x40\x08\0\0\x01", 5), 2112}};
    for (const auto& c : cases)
    {
        Profile::Open()->setValue("Options/RunAgent", c.stored);
        CNotesApp app;
        app.LoadSettings();
        EXPECT_EQ(app.m_nRunAgent, c.expected);
        // Only 2112 means that the agent runs with the program. A stored 1 is read as 1 but does
        // not count.
        EXPECT_EQ(app.AgentRunsWithProgram(), c.expected == 2112);
    }
    CRegistryKey key;
    ASSERT_EQ(key.Open(AGENT_OPTIONS_KEY), CRegistryKey::ERROR_SUCCESS);
    CRegistryValue v;
    // Asked before anything is stored, to show that a missing value is told apart from one that is
    // there.
    EXPECT_EQ(key.QueryValue("Hotkey", v), CRegistryKey::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.SetDwordValue("Hotkey", 83), CRegistryKey::ERROR_SUCCESS);
    ASSERT_EQ(key.QueryValue("Hotkey", v), CRegistryKey::ERROR_SUCCESS);
    EXPECT_EQ(v.m_nType, CRegistryValue::REG_DWORD);
    EXPECT_EQ(v.AsDword(), 83u);
}

TEST_F(Settings, SaveWritesTheLastViewedList)
{
    CNotesApp app;
    app.SaveSettings();
    // The file is a count of 16 digits followed by 16 digits for each note id, so an empty list is
    // a lone zero count. With note 17 it becomes a count of 1 and then 17.
    EXPECT_EQ(TestSupport::ReadAll(m_root.Path("Data Files/LastViewList.dat")),
              QByteArray("0000000000000000"));
    CNote n;
    n.m_nId = 17;
    app.m_CurrentNotes.AddNote(n);
    app.SaveSettings();
    EXPECT_EQ(TestSupport::ReadAll(m_root.Path("Data Files/LastViewList.dat")),
              QByteArray("00000000000000010000000000000017"));
}

TEST_F(Settings, WritesThatFailAreReported)
{
    CNotesApp app;
    CNote n;
    n.m_nId = 17;
    app.m_CurrentNotes.AddNote(n);
    const QString lastViewed = m_root.Path("Data Files/LastViewList.dat");
    ASSERT_TRUE(TestSupport::WriteAll(lastViewed, "0000000000000000"));
    // A save that works first shows that the failure below comes from the folder put in the file's
    // place.
    ASSERT_TRUE(app.SaveSettings());

    // The last viewed list cannot be written: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(lastViewed));
    ASSERT_TRUE(QDir().mkpath(lastViewed));
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        EXPECT_FALSE(app.SaveSettings());
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].caption, QString("Last Viewed List Not Saved"));
        EXPECT_TRUE(prompts.calls[0].text.contains(lastViewed));
    }
    ASSERT_TRUE(QDir(lastViewed).removeRecursively());

    // A full disk: the settings file keeps what it held, and one message says so.
    const QString profile = Profile::Open()->fileName();
    // Taken after the last save, so that it is what the failing one must leave in place.
    const QByteArray before = TestSupport::ReadAll(profile);
    // Makes the new settings about 485 bytes longer than with the 15 characters of
    // "<SAVE_NEW_LIST>", well past the 100 bytes of growth allowed below. The last viewed list
    // needs 32 bytes and still fits, hence a single message.
    app.m_strListSelection = QString(500, u'x');
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        TestSupport::ScopedFileSizeLimit full(before.size() + 100);
        EXPECT_FALSE(app.SaveSettings());
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].caption, QString("Settings Not Saved"));
    }
    EXPECT_EQ(TestSupport::ReadAll(profile), before);
}

TEST(NotesAppScale, LayoutsScaleByTheScreensPixelsPerInch)
{
    // The scale is dpi / 96 to two decimals: 120 / 96 = 1.25, and 100 / 96 = 1.0417 gives 1.04. At
    // 96 the result is 0.0 and not 1.0, so a caller cannot multiply by it without checking.
    const struct
    {
        int dpi;
        double scale;
    } cases[] = {{96, 0.0}, {120, 1.25}, {144, 1.5}, {100, 1.04}, {192, 2.0}, {72, 0.75}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CNotesApp::DpiScaleFor(c.dpi), c.scale) << c.dpi;
}
