/*
 * Checks where CDibBitmap places and crops an image when it draws. The images are made so that
 * each pixel's colour tells its own coordinates; Save writes one to a temporary folder, the bitmap
 * loads it, and the colour found on the grey canvas tells which source pixel landed there.
 * Centred, stretched and fitted drawing are checked this way. The other tests cover transparency
 * for black, the empty state and copying.
 */
#include "WidgetTestSupport.h"

#include "widgets/DibBitmap.h"

#include <QPainter>
#include <QTemporaryDir>

namespace
{
// The test patterns have blue 7, so this grey never occurs in them and marks an unpainted pixel.
const QRgb kGrey = qRgb(100, 100, 100);

// An image whose pixel (x, y) is (x, y, 7), saved so that it can be loaded.
class DibBitmapTest : public ::testing::Test
{
protected:
    // Coordinates are stored in colour bytes, so neither side may exceed 256. PNG keeps the values
    // exactly; a lossy format would blur them. The size is the file name, so saving the same size
    // again rewrites the same picture.
    QString Save(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x, y, 7));
        const QString path = m_dir.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height));
        image.save(path);
        return path;
    }

    // The right and bottom edges of the rectangle are exclusive: CRect(10, 20, 60, 50) covers
    // columns 10 to 59 and rows 20 to 49.
    QImage DrawOn(const CDibBitmap& dib, const CRect& rect, int mode, int width = 80, int height = 80)
    {
        QImage canvas = WidgetTest::Canvas(width, height, kGrey);
        QPainter p(&canvas);
        dib.Draw(p, rect, mode);
        return canvas;
    }

    // The folder and the saved images are deleted with the fixture, after each test.
    QTemporaryDir m_dir;
};
} // namespace

TEST_F(DibBitmapTest, CentredLargerImageShowsItsCentreAtOneToOne)
{
    CDibBitmap dib;
    ASSERT_TRUE(dib.LoadFromFile(Save(100, 60), false));
    const QImage out = DrawOn(dib, CRect(10, 20, 60, 50), DRAW_CENTERED);
    // Source starts at 100 / 2 - 50 / 2 = 25 and 60 / 2 - 30 / 2 = 15.
    EXPECT_EQ(out.pixel(10, 20), qRgb(25, 15, 7));
    // The last pixel reads 59 - 10 + 25 = 74 across and 49 - 20 + 15 = 44 down.
    EXPECT_EQ(out.pixel(59, 49), qRgb(74, 44, 7));
    EXPECT_EQ(out.pixel(9, 20), kGrey);
    EXPECT_EQ(out.pixel(60, 49), kGrey);
    EXPECT_EQ(out.pixel(59, 50), kGrey);
}

TEST_F(DibBitmapTest, CentredSmallerImageKeepsItsSizePerAxis)
{
    CDibBitmap dib;
    ASSERT_TRUE(dib.LoadFromFile(Save(10, 6), false));
    QImage out = DrawOn(dib, CRect(0, 0, 40, 30), DRAW_CENTERED);
    // Destination starts at 40 / 2 - 10 / 2 = 15 and 30 / 2 - 6 / 2 = 12.
    EXPECT_EQ(out.pixel(15, 12), qRgb(0, 0, 7));
    // The last image pixel lands at 15 + 9 = 24 and 12 + 5 = 17; everything around it stays grey.
    EXPECT_EQ(out.pixel(24, 17), qRgb(9, 5, 7));
    EXPECT_EQ(out.pixel(14, 12), kGrey);
    EXPECT_EQ(out.pixel(25, 17), kGrey);
    EXPECT_EQ(out.pixel(24, 18), kGrey);

    // Wider than the rectangle but lower: cropped across, centred down.
    ASSERT_TRUE(dib.LoadFromFile(Save(100, 6), false));
    out = DrawOn(dib, CRect(0, 0, 50, 30), DRAW_CENTERED);
    // Each axis is decided by itself: across, the source starts at 100 / 2 - 50 / 2 = 25; down,
    // the destination starts at 30 / 2 - 6 / 2 = 12.
    EXPECT_EQ(out.pixel(0, 12), qRgb(25, 0, 7));
    EXPECT_EQ(out.pixel(49, 17), qRgb(74, 5, 7));
    EXPECT_EQ(out.pixel(0, 11), kGrey);
}

TEST_F(DibBitmapTest, OtherModesStretchTheWholeImage)
{
    CDibBitmap dib;
    ASSERT_TRUE(dib.LoadFromFile(Save(2, 2), false));
    // Each source pixel becomes a 2 x 2 block, so x = 6 reads column (6 - 4) / 2 = 1. The exact
    // colours also show that neighbouring pixels are not blended.
    const QImage out = DrawOn(dib, CRect(4, 4, 8, 8), DRAW_STRETCHED);
    EXPECT_EQ(out.pixel(4, 4), qRgb(0, 0, 7));
    EXPECT_EQ(out.pixel(5, 5), qRgb(0, 0, 7));
    EXPECT_EQ(out.pixel(6, 4), qRgb(1, 0, 7));
    EXPECT_EQ(out.pixel(7, 7), qRgb(1, 1, 7));
    EXPECT_EQ(out.pixel(8, 8), kGrey);
}

TEST_F(DibBitmapTest, BlackIsTransparentOnlyWithTheFlag)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(200, 0, 0));
    const QString path = m_dir.filePath("black.png");
    ASSERT_TRUE(image.save(path));

    CDibBitmap dib;
    ASSERT_TRUE(dib.LoadFromFile(path, true));
    EXPECT_TRUE(dib.IsBlackTransparent());
    // The canvas is exactly as large as the image, so centring moves nothing and pixel 0 is the
    // black one.
    QImage out = DrawOn(dib, CRect(0, 0, 2, 1), DRAW_CENTERED, 2, 1);
    EXPECT_EQ(out.pixel(0, 0), kGrey);
    EXPECT_EQ(out.pixel(1, 0), qRgb(200, 0, 0));

    // A new load replaces the flag as well as the picture; black is now painted like any other
    // colour.
    ASSERT_TRUE(dib.LoadFromFile(path, false));
    out = DrawOn(dib, CRect(0, 0, 2, 1), DRAW_CENTERED, 2, 1);
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
}

TEST_F(DibBitmapTest, EmptyImageDrawsNothingAndMeasuresZero)
{
    CDibBitmap dib;
    EXPECT_FALSE(dib.IsValid());
    // An empty bitmap measures (0, 0) here, whereas CBitmapImage reports (-1, -1).
    EXPECT_EQ(dib.GetSize(), QSize(0, 0));
    EXPECT_FALSE(dib.LoadFromFile(m_dir.filePath("missing.png"), true));
    const QImage out = DrawOn(dib, CRect(0, 0, 80, 80), DRAW_STRETCHED);
    EXPECT_EQ(out.pixel(40, 40), kGrey);

    ASSERT_TRUE(dib.LoadFromResource(219, true));
    EXPECT_EQ(dib.GetSize(), QSize(90, 30));
    dib.Destroy();
    EXPECT_EQ(dib.GetSize(), QSize(0, 0));
}

TEST_F(DibBitmapTest, CopyOutlivesItsSource)
{
    CDibBitmap copy;
    {
        CDibBitmap source;
        ASSERT_TRUE(source.LoadFromFile(Save(10, 6), false));
        copy.CopyFrom(source);
        // Destroying the source first, then leaving its scope, shows that the copy depends on
        // neither its contents nor its lifetime.
        source.Destroy();
        EXPECT_FALSE(source.IsValid());
    }
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetSize(), QSize(10, 6));
    const QImage out = DrawOn(copy, CRect(0, 0, 10, 6), DRAW_CENTERED);
    EXPECT_EQ(out.pixel(9, 5), qRgb(9, 5, 7));
}

TEST_F(DibBitmapTest, FittedDrawingCropsByFrameAndShift)
{
    CDibBitmap dib;
    ASSERT_TRUE(dib.LoadFromFile(Save(100, 10), false));

    // Frame 200 wide over a destination of 50: offset (100 - 50) / 2 + (200 - 100) / 2 = 75,
    // above half the width, so 50 - 10 = 40; source width 100 - 80 = 20, start 40 + shift 3.
    QImage canvas = WidgetTest::Canvas(60, 10, kGrey);
    {
        // The painter must be finished before the canvas is read, and before a new image is
        // assigned to it further down.
        QPainter p(&canvas);
        dib.DrawFitted(p, CRect(-50, 0, 150, 10), CRect(5, 0, 55, 10), 3);
    }
    // Red holds the source column. The 20 columns from 43 spread over 50 pixels, 2.5 each, so the
    // last pixel reads 43 + 19 = 62.
    EXPECT_EQ(qRed(canvas.pixel(5, 0)), 43);
    EXPECT_EQ(qRed(canvas.pixel(54, 9)), 62);
    EXPECT_EQ(canvas.pixel(4, 0), kGrey);
    EXPECT_EQ(canvas.pixel(55, 0), kGrey);

    // A frame no wider than the destination reads from 0 at 1:1 and ignores the shift.
    canvas = WidgetTest::Canvas(60, 10, kGrey);
    {
        QPainter p(&canvas);
        dib.DrawFitted(p, CRect(0, 0, 40, 10), CRect(0, 0, 50, 10), 9);
    }
    // The frame is 40 wide and the destination 50, so columns 0 to 49 are copied as they are; a
    // shift of 9 would have shown 9 at the left edge.
    EXPECT_EQ(qRed(canvas.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(canvas.pixel(49, 0)), 49);

    // A source reaching past the image leaves the rest of the destination alone.
    CDibBitmap narrow;
    ASSERT_TRUE(narrow.LoadFromFile(Save(20, 10), false));
    canvas = WidgetTest::Canvas(60, 10, kGrey);
    {
        QPainter p(&canvas);
        narrow.DrawFitted(p, CRect(0, 0, 40, 10), CRect(0, 0, 50, 10), 0);
    }
    // The image has only columns 0 to 19. Grey at column 20 shows that it is not stretched to fill
    // the 50.
    EXPECT_EQ(qRed(canvas.pixel(19, 0)), 19);
    EXPECT_EQ(canvas.pixel(20, 0), kGrey);
}
