#include "WidgetTestSupport.h"

#include "widgets/ViewImageWnd.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{
// A picture whose left half is red and right half blue, saved as PNG.
QString SaveHalves(const QTemporaryDir& dir, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    const QString path = dir.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height));
    EXPECT_TRUE(image.save(path));
    return path;
}
} // namespace

TEST(ViewImageDlg, SizesItselfToThePictureWithinTheScreen)
{
    struct Case
    {
        QSize image;
        QSize expected;
    };
    const QSize screen(1280, 1024);
    const Case cases[] = {
        {{300, 200}, {320, 247}},    // fits: picture plus the margins
        {{1249, 966}, {1269, 1013}}, // just below the limits
        {{1250, 967}, {1240, 957}},  // at the limits: screen less 40 and 67
        {{5000, 100}, {1240, 147}},  // only too wide
        {{100, 5000}, {120, 957}},   // only too high
    };
    for (const Case& c : cases)
        EXPECT_EQ(CViewImageDlg::SizeForImage(c.image, screen), c.expected)
            << c.image.width() << "x" << c.image.height();
}

TEST(ViewImageWnd, PlacesThePictureByWhatFits)
{
    QTemporaryDir dir;
    struct Case
    {
        QSize image;
        CRect frame; // only when it does not fit
        CRect draw;
    };
    // The window is 200 x 100.
    const Case cases[] = {
        {{50, 40}, CRect(), CRect(0, 0, 200, 100)},                     // fits: the whole client
        {{120, 300}, CRect(40, -1, 160, 299), CRect(40, -1, 160, 299)}, // too high: centred, from the top
        {{400, 50}, CRect(-100, -1, 300, 49), CRect(0, -1, 200, 49)},   // too wide: the client's width
    };
    for (const Case& c : cases)
    {
        CViewImageWnd window;
        window.resize(200, 100);
        ASSERT_TRUE(window.LoadFromFile(SaveHalves(dir, c.image.width(), c.image.height())));
        if (!c.frame.IsRectNull())
            EXPECT_EQ(window.FrameRect(), c.frame) << c.image.width();
        EXPECT_EQ(window.DrawRect(), c.draw) << c.image.width();
    }
}

TEST(ViewImageWnd, DrawsSmallPicturesCentredAndWideOnesByTheirMiddle)
{
    QTemporaryDir dir;
    CViewImageWnd window;
    window.resize(200, 100);
    ASSERT_TRUE(window.LoadFromFile(SaveHalves(dir, 40, 20)));
    QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixel(90, 50), qRgb(255, 0, 0));     // left half, centred
    EXPECT_EQ(shot.pixel(110, 50), qRgb(0, 0, 255));    // right half
    EXPECT_EQ(shot.pixel(50, 50), qRgb(255, 255, 255)); // white around it
    EXPECT_EQ(shot.pixel(0, 50), qRgb(0, 0, 0));        // the frame

    // 1,000 wide at 1:1: the middle 200 columns show, from the top.
    ASSERT_TRUE(window.LoadFromFile(SaveHalves(dir, 1000, 300)));
    shot = window.grab().toImage();
    EXPECT_EQ(shot.pixel(95, 10), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(105, 10), qRgb(0, 0, 255));
}

TEST(ViewImageDlg, ADoubleClickClosesItAndAMissingFileKeepsItsSize)
{
    QTemporaryDir dir;
    CViewImageDlg viewer(SaveHalves(dir, 60, 30));
    viewer.show();
    ASSERT_TRUE(viewer.ImageWindow()->Image().IsValid());
    EXPECT_EQ(viewer.size(), QSize(80, 77));
    QTest::mouseDClick(viewer.ImageWindow(), Qt::LeftButton);
    EXPECT_EQ(viewer.result(), QDialog::Accepted);
    EXPECT_FALSE(viewer.isVisible());

    CViewImageDlg missing(dir.filePath(QStringLiteral("gone.png")));
    EXPECT_FALSE(missing.ImageWindow()->Image().IsValid());
    EXPECT_EQ(missing.size(), QSize(420, 320));
}
