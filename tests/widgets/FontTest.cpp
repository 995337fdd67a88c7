/*
 * Follows a font description from its LOGFONT values to a Qt font, to the profile and back, and
 * through the font dialog. The LogFont tests check the conversion of heights, faces and flags. The
 * profile tests write a section with SaveProfile or single entries and read it with LoadProfile or
 * LoadSetting, which take what is absent from the given defaults. The dialog tests run ChooseFont
 * with a callback that works the controls, since the call does not return until the dialog is
 * closed.
 */
#include "WidgetTestSupport.h"

#include "platform/Profile.h"
#include "platform/Prompts.h"
#include "widgets/FontChooserDlg.h"
#include "widgets/FontInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>

namespace
{
// The profile outlives a single test, so it is emptied both before and after each one. Values left
// behind would otherwise pass for stored settings where a test expects defaults.
class FontProfile : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }
};

// Sets just height, weight and face; the other members keep the defaults of LOGFONT, and tests set
// them one by one where needed.
LOGFONT Font(int height, int weight, const QString& face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfFaceName = face;
    return lf;
}
} // namespace

// Expected sizes from the fonts' own metrics: 2048 units per em, ascent +
// descent 1854 + 434 (Liberation Sans), 1825 + 443 (Serif), 1705 + 615 (Mono).
TEST(LogFont, HeightToPixelSize)
{
    // A positive height is ascent plus descent and is scaled down to the em size, rounded to the
    // nearest pixel. Only the last row tells rounding from cutting off: 12 * 2048 / 2288 = 10.74
    // gives 11.
    const struct
    {
        const char* face;
        int height;
        int pixels;
    } cases[] = {
        {"Arial", -16, 16}, // a negative height is the em size
        {"Times New Roman", -1, 1},
        {"Arial", 15, 13},           // 15 * 2048 / 2288 = 13.43
        {"Arial", 17, 15},           // 15.22
        {"Times New Roman", 20, 18}, // 20 * 2048 / 2268 = 18.06
        {"Times New Roman", 18, 16}, // 16.25
        {"Courier New", 17, 15},     // 17 * 2048 / 2320 = 15.01
        {"Courier New", 15, 13},     // 13.24
        {"Arial", 0, 11},            // taken as 12: 10.74
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogFont::PixelSizeForHeight(QString::fromLatin1(c.face), c.height), c.pixels)
            << c.face << " " << c.height;
}

TEST(LogFont, FacesAndFlags)
{
    EXPECT_EQ(LogFont::FamilyForFace("Arial"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(LogFont::FamilyForFace("Times New Roman"), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(LogFont::FamilyForFace("Courier New"), QStringLiteral("Liberation Mono"));
    // A face without a substitute is passed through unchanged.
    EXPECT_EQ(LogFont::FamilyForFace("Verdana"), QStringLiteral("Verdana"));

    LOGFONT lf = Font(20, 700, "Times New Roman");
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    const QFont font = LogFont::ToQFont(lf);
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Serif"));
    // 20 is a positive height, so it is converted: 20 * 2048 / 2268 = 18.06.
    EXPECT_EQ(font.pixelSize(), 18);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    // Weight 0 means that none was asked for and gives the normal weight.
    EXPECT_EQ(LogFont::ToQFont(Font(-12, 0, "Arial")).weight(), QFont::Normal);
}

TEST_F(FontProfile, CreateAndSaveWritesTheTenValues)
{
    CFontInfo font;
    EXPECT_EQ(font.m_lf.lfHeight, 0);
    EXPECT_EQ(font.m_crText, 0u);
    EXPECT_FALSE(font.HasFont());

    font.Create(0, 700, QStringLiteral("Arial"), RGB(10, 20, 30));
    EXPECT_TRUE(font.HasFont());
    // Create keeps the height of 0 as given. It is SaveProfile that turns it into 12, in the
    // object as well as in the profile.
    EXPECT_EQ(font.m_lf, Font(0, 700, "Arial"));
    font.m_lf.lfItalic = 1;
    font.m_lf.lfPitchAndFamily = 34;
    font.SaveProfile(QStringLiteral("TestFont"));
    EXPECT_EQ(font.m_lf.lfHeight, 12);

    // Nine numbers and the face name make the ten values; the colour is stored as three separate
    // entries.
    const struct
    {
        const char* entry;
        int value;
    } values[] = {{"Height", 12}, {"Weight", 700}, {"Italic", 1}, {"Underline", 0}, {"PitchAndFamily", 34},
                  {"CharSet", 0}, {"Red", 10},     {"Blue", 30},  {"Green", 20}};
    // None of the expected values is -99, so an entry that was not written shows up as a failure.
    for (const auto& v : values)
        EXPECT_EQ(Profile::GetProfileInt("TestFont", v.entry, -99), v.value) << v.entry;
    EXPECT_EQ(Profile::GetProfileString("TestFont", "FaceName", QString()), QStringLiteral("Arial"));
}

TEST_F(FontProfile, LoadRoundTripsAndMissingSectionGivesTheDefaults)
{
    CFontInfo saved;
    saved.Create(-15, 400, QStringLiteral("Courier New"), RGB(200, 100, 50));
    saved.m_lf.lfUnderline = 1;
    saved.m_lf.lfCharSet = 2;
    saved.SaveProfile(QStringLiteral("RoundTrip"));

    CFontInfo loaded;
    // The colour default of 0 differs from the saved one, so a match has to come from the profile.
    loaded.LoadProfile(QStringLiteral("RoundTrip"), LOGFONT(), 0);
    EXPECT_EQ(loaded.m_lf, saved.m_lf);
    EXPECT_EQ(loaded.m_crText, RGB(200, 100, 50));
    EXPECT_FALSE(loaded.HasFont()); // callers rebuild it

    LOGFONT defaults = Font(20, 700, "Times New Roman");
    defaults.lfUnderline = 1;
    defaults.lfWidth = 5; // not a profile value: never read
    CFontInfo missing;
    // The width is set to 3 beforehand and the defaults say 5. It must still be 3 afterwards, as
    // loading touches only the members the profile holds.
    missing.m_lf.lfWidth = 3;
    missing.LoadProfile(QStringLiteral("NoSuchSection"), defaults, RGB(1, 2, 3));
    LOGFONT expected = defaults;
    expected.lfWidth = 3;
    EXPECT_EQ(missing.m_lf, expected);
    EXPECT_EQ(missing.m_crText, RGB(1, 2, 3));
}

// Both programs take their caption font from one setting: the setting's font
// where the section is silent, the section's values where it speaks.
TEST_F(FontProfile, SettingGivesTheFontTheSectionOverlays)
{
    const FontSetting setting{"CaptionSection", 20, 700, "Times New Roman", true, RGB(0, 0, 128)};
    CFontInfo absent;
    absent.LoadSetting(setting);
    LOGFONT expected = Font(20, 700, "Times New Roman");
    expected.lfUnderline = 1;
    EXPECT_EQ(absent.m_lf, expected);
    EXPECT_EQ(absent.m_crText, RGB(0, 0, 128));
    // Unlike LoadProfile, LoadSetting also builds the font, so it can be used straight away.
    EXPECT_TRUE(absent.HasFont());
    EXPECT_TRUE(absent.Font().underline());

    // Only two entries are written. Weight, green and blue still come from the setting, so the
    // overlay works entry by entry, even within one colour: (0, 0, 128) with red 255 gives (255,
    // 0, 128).
    Profile::WriteProfileInt("CaptionSection", "Underline", 0);
    Profile::WriteProfileInt("CaptionSection", "Red", 255);
    CFontInfo present;
    present.LoadSetting(setting);
    EXPECT_EQ(present.m_lf.lfUnderline, 0);
    EXPECT_EQ(present.m_lf.lfWeight, 700);
    EXPECT_EQ(present.m_crText, RGB(255, 0, 128));
    EXPECT_FALSE(present.Font().underline());
}

TEST_F(FontProfile, LongFaceNameIsCutTo31Characters)
{
    // 36 characters, five more than fit: the Windows LOGFONT has room for 32, the closing zero
    // included. Loading and Create must both cut.
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    Profile::WriteProfileString("LongFace", "FaceName", longName);
    CFontInfo font;
    font.LoadProfile(QStringLiteral("LongFace"), Font(12, 400, "Arial"), 0);
    EXPECT_EQ(font.m_lf.lfFaceName, longName.left(31));
    font.Create(10, 400, longName, 0);
    EXPECT_EQ(font.m_lf.lfFaceName.size(), 31);
}

TEST(FontInfo, CancellingTheFontDialogChangesNothing)
{
    CFontInfo font;
    font.Create(20, 700, QStringLiteral("Times New Roman"), RGB(0, 0, 128));
    font.m_lf.lfUnderline = 1;
    const LOGFONT before = font.m_lf;
    // The callback has to be registered before ChooseFont, which blocks until the dialog is
    // closed. It changes three controls first, so that cancelling has something to discard.
    WidgetTest::OnNextModal<CFontChooserDlg>(
        [](CFontChooserDlg* dialog)
        {
            dialog->UnderlineBox()->setChecked(false);
            dialog->ColorBox()->setCurrentIndex(9);
            dialog->SizeBox()->setCurrentText("36");
            dialog->reject();
        });
    EXPECT_EQ(font.ChooseFont(true), IDCANCEL);
    EXPECT_EQ(font.m_lf, before);
    EXPECT_EQ(font.m_crText, RGB(0, 0, 128));
}

TEST(FontInfo, FontDialogReturnsWhatWasChanged)
{
    CFontInfo font;
    font.Create(20, 700, QStringLiteral("Times New Roman"), RGB(0, 0, 128));
    WidgetTest::OnNextModal<CFontChooserDlg>(
        [](CFontChooserDlg* dialog)
        {
            EXPECT_TRUE(dialog->ColorBox()->isVisibleTo(dialog));
            EXPECT_EQ(dialog->ColorBox()->currentText(), QStringLiteral("Navy"));
            // 20 converts to 18 pixels, and 18 * 72 / 96 = 13.5 is shown as 14 points.
            EXPECT_EQ(dialog->SizeBox()->currentText(), QStringLiteral("14")); // 18 pixels
            dialog->UnderlineBox()->setChecked(true);
            dialog->ColorBox()->setCurrentIndex(9);
            dialog->accept();
        });
    ASSERT_EQ(font.ChooseFont(true), IDOK);
    // The height stays 20 because the size box was not changed. Reading the rounded 14 points back
    // would give about 19 pixels and alter the font merely by opening the dialog.
    LOGFONT expected = Font(20, 700, "Times New Roman"); // untouched values stay exactly
    expected.lfUnderline = 1;
    EXPECT_EQ(font.m_lf, expected);
    // Index 9 gives pure red here, not the (254, 2, 1) that CColorComboBox::ColorFromIndex returns
    // for it.
    EXPECT_EQ(font.m_crText, RGB(255, 0, 0));

    // Without effects the colour stays; a new size becomes an em height.
    WidgetTest::OnNextModal<CFontChooserDlg>(
        [](CFontChooserDlg* dialog)
        {
            EXPECT_FALSE(dialog->ColorBox()->isVisibleTo(dialog));
            // The colour box is hidden in this mode, so choosing black in it must have no effect.
            dialog->ColorBox()->setCurrentIndex(0);
            dialog->SizeBox()->setCurrentText("24");
            dialog->StyleBox()->setCurrentIndex(1);
            dialog->accept();
        });
    ASSERT_EQ(font.ChooseFont(false), IDOK);
    // 24 points are 24 * 96 / 72 = 32 pixels, stored as a negative number because it is an em
    // size.
    EXPECT_EQ(font.m_lf.lfHeight, -32);
    EXPECT_EQ(font.m_lf.lfWeight, 400);
    // Style 1 changes both weight and slant: 700 becomes 400 and italic is switched on. The
    // underline is left from the first round.
    EXPECT_EQ(font.m_lf.lfItalic, 1);
    EXPECT_EQ(font.m_lf.lfUnderline, 1);
    EXPECT_EQ(font.m_crText, RGB(255, 0, 0));
}
