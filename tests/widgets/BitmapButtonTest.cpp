/*
 * Checks two kinds of picture button by the pixels they paint. ButtonHost puts a button on a
 * window of a known colour; a test loads images by id, drives the button with simulated pointer
 * events, grabs the window and compares a pixel with the same pixel of the image expected. The
 * tests that step through the states first assert that the sampled pixels differ, since otherwise
 * a wrong image could pass.
 */
#include "WidgetTestSupport.h"

#include "resources/TwResources.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/OrvCheckBmpBtn.h"

#include <QSignalSpy>

namespace
{
// Magenta is easily told from the black that marks the transparent parts of the images.
const QRgb kBackground = qRgb(255, 0, 255);

QRgb ResourcePixel(int id, const QPoint& p)
{
    // The conversion makes the pixel opaque, so it can be compared with a grabbed one. The id has
    // to exist and the point has to lie inside the image, as pixel() has no valid answer
    // otherwise.
    return QImage(BitmapResourcePath(id)).convertToFormat(QImage::Format_RGB32).pixel(p);
}

// A window in a known colour holding one button at (10, 10).
template <class Button> class ButtonHost
{
public:
    ButtonHost()
    {
        m_window.setAutoFillBackground(true);
        QPalette palette = m_window.palette();
        palette.setColor(QPalette::Window, QColor(kBackground));
        m_window.setPalette(palette);
        m_window.resize(200, 60);
        // Created before the window is shown, so it appears along with it; a child added to a
        // visible window stays hidden until it is shown itself.
        button = new Button(&m_window);
        button->move(10, 10);
        m_window.show();
    }

    // The pixel at a point of the button.
    QRgb Pixel(const QPoint& p) { return WidgetTest::Grab(m_window).pixel(p + QPoint(10, 10)); }

    // Owned by m_window as its parent, so the pointer is good only as long as the host lives.
    Button* button;

private:
    QWidget m_window;
};

// Save: normal 219, pressed 220, hot 221, 90 x 30. (5, 15) lies in the face
// of all three, away from the label.
const QPoint kFace(5, 15);
} // namespace

TEST(Orv3StageButton, ShowsItsImagesThroughPressHoverAndLeave)
{
    const QRgb normal = ResourcePixel(219, kFace), pressed = ResourcePixel(220, kFace),
               hot = ResourcePixel(221, kFace);
    ASSERT_NE(normal, pressed);
    ASSERT_NE(normal, hot);
    ASSERT_NE(pressed, hot);

    ButtonHost<COrv3StageButton> host;
    COrv3StageButton* b = host.button;
    EXPECT_TRUE(b->LoadBitmaps(nullptr, 219, 220, 221));
    b->SizeToBitmap(false, false);
    ASSERT_EQ(b->size(), QSize(90, 30));
    EXPECT_EQ(host.Pixel(kFace), normal);
    // Black around the rounded shape is transparent.
    EXPECT_EQ(ResourcePixel(219, QPoint(0, 0)), qRgb(0, 0, 0));
    EXPECT_EQ(host.Pixel(QPoint(0, 0)), kBackground);

    WidgetTest::Move(b, QPoint(40, 15));
    EXPECT_TRUE(b->IsHot());
    EXPECT_EQ(host.Pixel(kFace), hot);

    QSignalSpy clicked(b, &QAbstractButton::clicked);
    WidgetTest::Press(b, QPoint(40, 15));
    EXPECT_EQ(host.Pixel(kFace), pressed);
    // Dragged off: the framework clears the pressed state; a press began, so not hot either.
    WidgetTest::Move(b, QPoint(150, 40), Qt::LeftButton);
    EXPECT_EQ(host.Pixel(kFace), normal);
    // Coming back with the mouse button still down shows the pressed image again, and the release
    // then counts as one ordinary click: leaving in between has not cancelled it.
    WidgetTest::Move(b, QPoint(40, 15), Qt::LeftButton);
    EXPECT_EQ(host.Pixel(kFace), pressed);
    WidgetTest::Release(b, QPoint(40, 15));
    EXPECT_EQ(clicked.count(), 1);
    // The pointer is still over the button, but the press has used up the hot state.
    EXPECT_FALSE(b->IsHot());
    EXPECT_EQ(host.Pixel(kFace), normal);

    // Hot again only after the pointer has left and come back.
    WidgetTest::Move(b, QPoint(41, 15));
    EXPECT_EQ(host.Pixel(kFace), normal);
    WidgetTest::Leave(b);
    WidgetTest::Move(b, QPoint(41, 15));
    EXPECT_EQ(host.Pixel(kFace), hot);
    WidgetTest::Leave(b);
    EXPECT_EQ(host.Pixel(kFace), normal);
}

TEST(Orv3StageButton, MissingImagesDrawNothing)
{
    ButtonHost<COrv3StageButton> host;
    COrv3StageButton* b = host.button;
    // Sized by hand so that the point (20, 10) lies inside the button before any image has set its
    // size.
    b->resize(40, 20);
    // One missing image makes the result false, but the others are kept: the normal one still
    // gives the size further down.
    EXPECT_FALSE(b->LoadBitmaps(nullptr, 219, 220, 99999));
    WidgetTest::Move(b, QPoint(20, 10));
    ASSERT_TRUE(b->IsHot());
    // A hot button without its hot image does not fall back to the normal one, so the window shows
    // through.
    EXPECT_EQ(host.Pixel(QPoint(20, 10)), kBackground);
    b->SizeToBitmap(false, false); // the normal image exists: 90 x 30
    EXPECT_EQ(b->size(), QSize(90, 30));
    b->ResetBitmaps();
    EXPECT_EQ(host.Pixel(QPoint(20, 10)), kBackground);
}

TEST(Orv3StageButton, SizeToBitmapKeepsTheChosenEdges)
{
    // The button starts at (10, 20), 200 x 100, and shrinks to 90 x 30. Keeping the right edge
    // moves x to 10 + 200 - 90 = 120, and keeping the bottom moves y to 20 + 100 - 30 = 90.
    // Otherwise the top left corner stays put.
    const struct
    {
        bool keepRight, keepBottom;
        QRect expected;
    } cases[] = {
        {false, false, QRect(10, 20, 90, 30)},
        {true, true, QRect(10 + 200 - 90, 20 + 100 - 30, 90, 30)},
        {true, false, QRect(120, 20, 90, 30)},
        {false, true, QRect(10, 90, 90, 30)},
    };
    for (const auto& c : cases)
    {
        // The parent is declared first so that the button is destroyed before it. The other way
        // round, the parent would try to delete a child that lives on the stack.
        QWidget parent;
        COrv3StageButton button(&parent);
        button.setGeometry(10, 20, 200, 100);
        button.LoadBitmaps(&parent, 219, 220, 221);
        button.SizeToBitmap(c.keepRight, c.keepBottom);
        EXPECT_EQ(button.geometry(), c.expected) << c.keepRight << c.keepBottom;
    }
}

TEST(Orv3StageButton, TooltipHasABlankOnEachSide)
{
    COrv3StageButton button;
    button.LoadBitmaps(nullptr, 257, 258, 259);
    button.SetTooltip(QStringLiteral("Run Database Search"));
    EXPECT_EQ(button.toolTip(), QStringLiteral(" Run Database Search "));
    // Resetting drops the tooltip together with the images, so it has to be set again after a
    // reload.
    button.ResetBitmaps();
    EXPECT_TRUE(button.toolTip().isEmpty());
}

TEST(OrvCheckBmpBtn, StaysCheckedFromTheClickUntilToggleOrLeave)
{
    // Search options toggle: normal 256, checked 254, hot 255, 12 x 28.
    const QPoint face(5, 5);
    const QRgb normal = ResourcePixel(256, face), checked = ResourcePixel(254, face),
               hot = ResourcePixel(255, face);
    ASSERT_NE(normal, checked);
    ASSERT_NE(normal, hot);

    ButtonHost<COrvCheckBmpBtn> host;
    COrvCheckBmpBtn* b = host.button;
    EXPECT_TRUE(b->LoadBitmaps(nullptr, 256, 254, 255));
    b->SizeToBitmap(false, false);
    ASSERT_EQ(b->size(), QSize(12, 28));

    WidgetTest::Move(b, QPoint(6, 14));
    EXPECT_EQ(host.Pixel(face), hot);
    WidgetTest::Press(b, QPoint(6, 14));
    WidgetTest::Release(b, QPoint(6, 14));
    EXPECT_TRUE(b->GetCheck());
    EXPECT_EQ(host.Pixel(face), checked);

    // Clears the hot state along with the check, although the pointer has not moved, so the normal
    // image appears and not the hot one.
    b->Toggle();
    EXPECT_FALSE(b->GetCheck());
    EXPECT_FALSE(b->IsHot());
    EXPECT_EQ(host.Pixel(face), normal);

    // There is no Move first this time: a click checks the button from its plain state too.
    WidgetTest::Press(b, QPoint(6, 14));
    WidgetTest::Release(b, QPoint(6, 14));
    ASSERT_TRUE(b->GetCheck());
    // Leaving is enough to uncheck it, without a click or a call to Toggle.
    WidgetTest::Leave(b);
    EXPECT_FALSE(b->GetCheck());
    EXPECT_EQ(host.Pixel(face), normal);
}

TEST(OrvCheckBmpBtn, HotImageOnlyWhenItsIdIsAboveZero)
{
    ButtonHost<COrvCheckBmpBtn> host;
    COrvCheckBmpBtn* b = host.button;
    // A hot id of 0 makes the result false even though the other two images are loaded, so false
    // does not mean that the button cannot be drawn.
    EXPECT_FALSE(b->LoadBitmaps(nullptr, 256, 254, 0));
    b->SizeToBitmap(false, false);
    WidgetTest::Move(b, QPoint(6, 14));
    ASSERT_TRUE(b->IsHot());
    // With no hot image asked for, the hot button keeps showing the normal one.
    EXPECT_EQ(host.Pixel(QPoint(5, 5)), ResourcePixel(256, QPoint(5, 5)));
}
