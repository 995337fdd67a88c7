#include "tools/SkinProgressCtrl.h"
#include "BarPixels.h"

#include <QFrame>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using BarPixels::ExpectedRow;
using BarPixels::MiddleRow;

// A window with a placeholder frame for the bar to cover.
struct Host
{
    explicit Host(QRect place)
    {
        window.resize(400, 100);
        placeholder = new QFrame(&window);
        placeholder->setGeometry(place);
    }
    QWidget window;
    QFrame* placeholder;
};

struct EndCase
{
    int width; // of the placeholder; the client is 2 pixels narrower
    int height;
    int range;
    int position;
    int end; // worked out by hand: position x (client - 20) / range + 10, at most client - 10
};

// Client 200: usable 180, right border cell at 190.
const EndCase kEndCases[] = {
    {202, 18, 100, 0, 10},
    {202, 18, 100, 50, 100},
    {202, 18, 100, 100, 190},
    {202, 18, 100, 33, 69},
    {202, 18, 100, 150, 190}, // clamped to the upper bound
    {202, 18, 100, -5, 10},   // clamped to the lower bound
    {202, 18, 3, 1, 70},
    {202, 18, 3, 2, 130},
    {202, 18, 7, 1, 35},                  // 25.71 truncated
    {202, 18, INT_MAX, INT_MAX - 1, 189}, // overflows 32-bit arithmetic
    {202, 18, INT_MAX, INT_MAX / 2, 99},
    {202, 18, 0, 0, 10}, // no range: an empty bar
    {202, 18, 0, 5, 10},
    {202, 18, -5, 3, 10},
    {157, 18, 100, 50, 77}, // client 155: usable 135, border at 145
    {157, 18, 100, 100, 145},
    {202, 30, 100, 50, 100}, // a taller bar stretches the skin, not its columns
};

TEST(SkinProgressCtrl, EndPositionAndPixelColumnsFollowTheLayoutRule)
{
    for (const EndCase& c : kEndCases)
    {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " height " << c.height << " range "
                                        << c.range << " position " << c.position);
        Host host(QRect(10, 20, c.width, c.height));
        CSkinProgressCtrl bar(host.placeholder, c.range);
        EXPECT_EQ(bar.geometry(), host.placeholder->geometry());
        bar.SetPos(c.position, true);
        EXPECT_EQ(MiddleRow(&bar), ExpectedRow(c.width - 2, c.end));
    }
}

TEST(SkinProgressCtrl, StepsForwardAndBackRepaintAsAFreshBarWould)
{
    Host host(QRect(10, 20, 202, 18));
    host.window.show();
    CSkinProgressCtrl bar(host.placeholder, 100);
    bar.grab(); // first paint fills the buffer; later ones repaint only what moved
    const struct
    {
        int position;
        int end;
    } steps[] = {{50, 100}, {80, 154}, {20, 46}, {100, 190}, {0, 10}, {37, 76}, {36, 74}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.position);
        bar.SetPos(step.position, true);
        const QImage stepped = bar.grab().toImage();
        EXPECT_EQ(MiddleRow(&bar), ExpectedRow(200, step.end));

        Host freshHost(QRect(10, 20, 202, 18));
        CSkinProgressCtrl fresh(freshHost.placeholder, 100);
        fresh.SetPos(step.position, true);
        const QImage full = fresh.grab().toImage();
        ASSERT_EQ(stepped.size(), full.size());
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                ASSERT_EQ(stepped.pixel(x, y), full.pixel(x, y)) << "x " << x << " y " << y;
    }
}

TEST(SkinProgressCtrl, BackgroundIsTheSkinsGreyStripesAndTheBarIsBlue)
{
    Host host(QRect(0, 0, 202, 18)); // cells 16 high: the skin unstretched
    CSkinProgressCtrl bar(host.placeholder, 100);
    const QImage image = bar.grab().toImage();
    const int stripes[16] = {189, 189, 195, 205, 205, 213, 213, 221, 221, 228, 237, 237, 242, 237, 237, 228};
    for (int row = 0; row < 16; ++row)
    {
        const QRgb background = image.pixel(1 + 120, 1 + row);
        EXPECT_EQ(background, qRgb(stripes[row], stripes[row], stripes[row])) << "row " << row;
    }
    // The bar's rows 1-13 are blue, darker at the top; row 0 is background.
    EXPECT_FALSE(BarPixels::IsBarColour(image.pixel(1 + 5, 1)));
    EXPECT_TRUE(BarPixels::IsBarColour(image.pixel(1 + 5, 1 + 1)));
    EXPECT_TRUE(BarPixels::IsBarColour(image.pixel(1 + 5, 1 + 13)));
    EXPECT_LT(qBlue(image.pixel(1 + 5, 1 + 1)), qBlue(image.pixel(1 + 5, 1 + 11)));
    // The cap's corner pixel blends with the background; the next one is bar.
    EXPECT_NE(image.pixel(1 + 1, 1 + 1), image.pixel(1 + 2, 1 + 1));
}

TEST(SkinProgressCtrl, StepsClampAtTheUpperBoundAndReturnThePreviousPosition)
{
    Host host(QRect(0, 0, 202, 18));
    CSkinProgressCtrl bar(host.placeholder, 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(bar.StepIt(false), i);
    EXPECT_EQ(MiddleRow(&bar), ExpectedRow(200, 190));
    EXPECT_EQ(bar.StepIt(true), 100);
    EXPECT_EQ(bar.StepIt(true), 100);
    EXPECT_EQ(MiddleRow(&bar), ExpectedRow(200, 190));
    EXPECT_EQ(bar.SetPos(-7, true), 100);
    EXPECT_EQ(bar.ResetTime(true), 0);
    EXPECT_EQ(MiddleRow(&bar), ExpectedRow(200, 10));
}

TEST(SkinProgressCtrl, FollowsItsPlaceholderButNotOntoOneTwoPixelsWideOrLess)
{
    Host host(QRect(10, 20, 202, 18));
    host.window.show();
    CSkinProgressCtrl bar(host.placeholder, 100);
    EXPECT_EQ(bar.cursor().shape(), Qt::WaitCursor);

    host.placeholder->setGeometry(30, 40, 2, 18);
    bar.RefreshPanes();
    EXPECT_EQ(bar.geometry(), QRect(10, 20, 202, 18));

    host.placeholder->setGeometry(30, 40, 102, 18);
    bar.RefreshPanes();
    EXPECT_EQ(bar.geometry(), QRect(30, 40, 102, 18));
    bar.SetPos(100, true);
    EXPECT_EQ(MiddleRow(&bar), ExpectedRow(100, 90));
}

TEST(SkinProgressCtrl, APlaceholderTooLowForTheSkinGivesABlankBar)
{
    Host host(QRect(0, 0, 202, 2));
    CSkinProgressCtrl bar(host.placeholder, 100);
    bar.SetPos(50, true);
    EXPECT_EQ(bar.StepIt(true), 0); // never given its range
    const QImage image = bar.grab().toImage();
    for (int x = 0; x < image.width(); ++x)
        EXPECT_FALSE(BarPixels::IsBarColour(image.pixel(x, image.height() / 2))) << x;
}
} // namespace
