/*
 * Checks how a note's category labels are laid out and painted. The layout tests give a block a
 * top, left and right edge and compare the panel and label rectangles it ends up with; the drawing
 * tests paint it into an image and probe pixels at those rectangles, so layout has to come first.
 * The fixture installs a fixed text measurer, zoom 1.0 and a provider of plain coloured bitmaps,
 * which makes the numbers independent of fonts and artwork. These settings are shared by the whole
 * program, so TearDown clears them again.
 */
#include "CategoryTestSupport.h"

#include "notesdb/CategoryPanelStyle.h"
#include "notesdb/CategorySkin.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QSet>

namespace
{
// Ten pixels per character, whatever the font: layouts can be worked out by hand.
class TenPerChar final : public ICategoryTextMeasurer
{
public:
    int TextWidth(const QFont&, const QString& text) const override { return int(text.size()) * 10; }
};

const QColor ICON_COLOUR(0, 200, 0);
const QColor SKIN_COLOUR(0, 0, 128);

QImage Solid(int w, int h, const QColor& c)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(c);
    return image;
}

class CategoryPanel : public ::testing::Test
{
protected:
    // The measurer is a member and the provider captures this, so both depend on the fixture
    // object and must be uninstalled before it is destroyed.
    void SetUp() override
    {
        CCategoryPanelStyle::SetMeasurer(&m_measurer);
        CCategoryPanelStyle::SetZoom(1.0);
        // Level icons 20 x 16; the panel ends only when a test asks for them.
        SetCategorySkinProvider(
            [this](int id)
            {
                // Both members are read when the provider is called, so a test can change them
                // after SetUp. Missing ids are tested first and override the icons below.
                if (m_missing.contains(id))
                    return QImage();
                if ((id >= 136 && id <= 139) || (id >= 141 && id <= 144))
                    return Solid(20, 16, ICON_COLOUR);
                if (m_panelSkin && id >= 149 && id <= 151)
                    return Solid(id == 149 ? 1 : 6, 10, SKIN_COLOUR);
                return QImage();
            });
    }
    void TearDown() override
    {
        CCategoryPanelStyle::SetMeasurer(nullptr);
        CCategoryPanelStyle::SetZoom(1.0);
        SetCategorySkinProvider({});
    }

    static CNoteCategories Laid(const QStringList& names, int top, int left, int right)
    {
        CNoteCategories block = Block(names);
        block.CalcLayout(top, left, right);
        return block;
    }

    TenPerChar m_measurer;
    QSet<int> m_missing;
    bool m_panelSkin = false;
};

// expected must hold four entries, one for each level; CRect() stands for a level without a label.
void ExpectLabels(const CNoteCategories& block, const QList<CRect>& expected)
{
    for (int i = 0; i < 4; ++i)
    {
        const CRect& r = block.m_rcLabels[i];
        EXPECT_EQ(r, expected[i]) << "level " << i + 1 << ": got " << r.left << "," << r.top << "," << r.right
                                  << "," << r.bottom;
    }
}
} // namespace

TEST_F(CategoryPanel, FontFollowsTheZoom)
{
    // The half pixel is dropped: 15 * 1.5 = 22.5 gives 22. The zoom is an argument here, so
    // SetZoom plays no part.
    EXPECT_EQ(CCategoryPanelStyle::FontHeight(1.0), 15);
    EXPECT_EQ(CCategoryPanelStyle::FontWeight(1.0), 560);
    EXPECT_EQ(CCategoryPanelStyle::FontHeight(1.5), 22);
    EXPECT_EQ(CCategoryPanelStyle::FontWeight(1.5), 590);
    const QFont font = CCategoryPanelStyle::Font(1.0);
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.weight(), 560);
    EXPECT_NEAR(QFontMetrics(font).height(), 15, 1) << "15 is the cell height";
}

TEST_F(CategoryPanel, NoAssignedLevelOrNoIconMeansNoPanel)
{
    // Three blocks come to the same result: four unassigned records, no records, and a record
    // whose level 9 has no place among the four labels.
    EXPECT_TRUE(Laid({}, 100, 0, 400).m_rcPanel.IsRectEmpty());
    CNoteCategories none;
    none.CalcLayout(100, 0, 400);
    EXPECT_TRUE(none.m_rcPanel.IsRectEmpty());
    CNoteCategories outOfRange;
    outOfRange.m_Levels.append(CCategoryLevel(9, "Stray", ""));
    outOfRange.CalcLayout(100, 0, 400);
    EXPECT_TRUE(outOfRange.m_rcPanel.IsRectEmpty());

    // Level 1 is assigned here, but without its icon there is still no panel.
    m_missing.insert(136);
    EXPECT_TRUE(Laid({"Art"}, 100, 0, 400).m_rcPanel.IsRectEmpty());
}

TEST_F(CategoryPanel, SpareRoomIsSpreadBetweenTheLabels)
{
    // Label width = name + icon 20 + 37. Art 87, Music 107: A = 400 - 34, S = 172.
    CNoteCategories two = Laid({"Art", "Music"}, 100, 0, 400);
    // Two labels get half of the spare 172 between them: 103 + 86 = 189. The height is the icon's
    // 16 plus 4 above and 4 below.
    EXPECT_EQ(two.m_rcPanel, CRect(0, 100, 400, 124));
    ExpectLabels(two, {CRect(16, 104, 103, 120), CRect(189, 104, 296, 120), CRect(), CRect()});

    // A: 67, BB: 77, CCC: 87; A = 399, S = 168, d = 84.
    CNoteCategories three = Laid({"A", "BB", "CCC"}, 100, 0, 400);
    ExpectLabels(three,
                 {CRect(16, 104, 83, 120), CRect(167, 104, 244, 120), CRect(328, 104, 415, 120), CRect()});

    CNoteCategories one = Laid({"Art"}, 100, 0, 400);
    ExpectLabels(one, {CRect(16, 104, 103, 120), CRect(), CRect(), CRect()});
}

TEST_F(CategoryPanel, LabelsThatDoNotFitShareThePanel)
{
    // 67, 107, 67, 307 in A = 399: share 99, the narrow ones free 64 -> 131;
    // level 2 (107) then hands on 24 -> 155; the last ends at 400 - 18.
    CNoteCategories four = Laid({"A", "Bbbbb", "C", QString(25, 'x')}, 100, 0, 400);
    // Levels 1 to 3 keep their full widths and touch each other. Level 4 wants 307 and may have
    // 155, but 257 + 155 = 412 passes the limit, so it is cut at 382.
    ExpectLabels(four, {CRect(16, 104, 83, 120), CRect(83, 104, 190, 120), CRect(190, 104, 257, 120),
                        CRect(257, 104, 382, 120)});

    // 157 and 107 in A = 250 - 34: share 108, 107 frees 1 -> 109.
    CNoteCategories two = Laid({QString(10, 'x'), "Bbbbb"}, 0, 0, 250);
    ExpectLabels(two, {CRect(16, 4, 125, 20), CRect(125, 4, 232, 20), CRect(), CRect()});
}

TEST_F(CategoryPanel, AGapOrMissingRecordsNeverBreakTheLayout)
{
    CNoteCategories gap = Block({"Art", UNASSIGNED_NAME, "Music"});
    gap.CalcLayout(100, 0, 400);
    // Music is on level 3 yet lies where the second of two labels goes: the spare room is shared
    // by the labels shown, not by level number.
    ExpectLabels(gap, {CRect(16, 104, 103, 120), CRect(), CRect(189, 104, 296, 120), CRect()});

    // Records are cut from the end to give blocks short of levels. Labels may shrink to nothing in
    // this width, but a negative width would be an error.
    for (int records = 0; records <= 4; ++records)
    {
        CNoteCategories block = Block({"Art", "Music", "Baroque", "Bach"});
        block.m_Levels = block.m_Levels.mid(0, records);
        block.CalcLayout(0, 0, 60); // narrower than the labels
        EXPECT_EQ(block.m_rcPanel.IsRectEmpty(), records == 0);
        for (const CRect& r : block.m_rcLabels)
            EXPECT_GE(r.Width(), 0);
    }
}

TEST_F(CategoryPanel, ZoomScalesTheIconAndPanel)
{
    CCategoryPanelStyle::SetZoom(1.5);
    CNoteCategories block = Laid({"Art"}, 0, 0, 400);
    // Only the icon scales here: the height is 24 + 8 = 32, and the label is 30 of text + 30 of
    // icon + 37 = 97 wide, from 16 to 113.
    EXPECT_EQ(block.m_rcPanel, CRect(0, 0, 400, 32)); // icon 30 x 24
    ExpectLabels(block, {CRect(16, 4, 113, 28), CRect(), CRect(), CRect()});
}

TEST_F(CategoryPanel, SetLayoutTopMovesPanelAndLabels)
{
    CNoteCategories block = Laid({"Art", "Music"}, 100, 0, 400);
    block.SetLayoutTop(300);
    EXPECT_EQ(block.m_rcPanel, CRect(0, 300, 400, 324));
    ExpectLabels(block, {CRect(16, 304, 103, 320), CRect(189, 304, 296, 320), CRect(), CRect()});

    CNoteCategories empty = Laid({}, 100, 0, 400);
    empty.SetLayoutTop(300);
    EXPECT_TRUE(empty.m_rcPanel.IsRectEmpty());
}

namespace
{
bool HasWhiteIn(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                return true;
        }
    return false;
}

QImage Render(const CNoteCategories& block)
{
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Without a pen on entry, names become visible only if Draw sets its own pen.
    painter.setPen(Qt::NoPen);
    block.Draw(painter);
    return image;
}
} // namespace

TEST_F(CategoryPanel, DrawsABluePanelWithIconsAndWhiteNames)
{
    CCategoryPanelStyle::SetMeasurer(nullptr); // real text for real drawing
    CNoteCategories block = Laid({"Art", "Music"}, 4, 0, 400);
    const QImage image = Render(block);
    const CRect& l1 = block.m_rcLabels[0];
    const CRect& l2 = block.m_rcLabels[1];
    // Row 6 lies between the panel's top at 4 and the labels' top at 8, so it shows the bare
    // panel.
    EXPECT_EQ(image.pixelColor(block.m_rcPanel.right - 2, 6), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(l1.left + 10, l1.top + 8), ICON_COLOUR);
    EXPECT_EQ(image.pixelColor(l2.left + 10, l2.top + 8), ICON_COLOUR);
    EXPECT_TRUE(HasWhiteIn(image, QRect(l1.left + 24, l1.top, l1.Width() - 24 - 32, l1.Height())));
    EXPECT_TRUE(HasWhiteIn(image, QRect(l2.left + 24, l2.top, l2.right - l2.left - 24, l2.Height())));
    EXPECT_EQ(image.pixelColor(10, block.m_rcPanel.bottom + 2), QColor(Qt::black))
        << "nothing below the panel";
}

TEST_F(CategoryPanel, SkinCoversThePanelAndMissingLevelBitmapsHideTheLabel)
{
    m_panelSkin = true;
    m_missing.insert(142); // level 2 without its empty-level bitmap
    CNoteCategories block = Laid({"Art", "Music"}, 4, 0, 400);
    const QImage image = Render(block);
    const CRect& l2 = block.m_rcLabels[1];
    // The skin pieces share one colour, so these probes prove that the panel is covered, not which
    // piece lies where.
    EXPECT_EQ(image.pixelColor(block.m_rcPanel.right - 2, 6), SKIN_COLOUR);
    EXPECT_EQ(image.pixelColor(200, 6), SKIN_COLOUR);
    EXPECT_EQ(image.pixelColor(block.m_rcLabels[0].left + 10, 16), ICON_COLOUR);
    // The provider still has the icon of level 2, but without bitmap 142 neither icon nor name may
    // be painted, and the skin shows through.
    EXPECT_EQ(image.pixelColor(l2.left + 10, l2.top + 8), SKIN_COLOUR);
    EXPECT_FALSE(HasWhiteIn(image, l2.ToQRect()));
}

// Runs outside the fixture, so the test provider is not installed and the bitmaps are the
// program's own.
TEST(CategorySkin, OurArtworkCoversTheCategoryIds)
{
    for (int id : {136, 137, 138, 139, 141, 142, 143, 144})
    {
        EXPECT_EQ(CategorySkinBitmap(id).size(), QSize(19, 20)) << id;
    }
    for (int id : {149, 150, 151})
        EXPECT_FALSE(CategorySkinBitmap(id).isNull()) << id;
    EXPECT_TRUE(CategorySkinBitmap(140).isNull());
}
