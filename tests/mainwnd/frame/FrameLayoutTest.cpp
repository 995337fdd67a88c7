/*
 * Checks the frame's layout arithmetic on plain rectangles, window states and mode numbers,
 * without opening a window. Placing the panes turns the view's old rectangle into new ones for the
 * view and for either the side bar, 290 wide, or the strip, 20 wide. The result depends on where
 * the view stood before, so a series of toggles has to feed each result into the next call.
 */
#include "mainwnd/FrameLayout.h"
#include "mainwnd/MainFrame.h"

#include <gtest/gtest.h>

// Found by the test framework through the argument's namespace.
static std::ostream& operator<<(std::ostream& os, const CRect& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

TEST(FrameLayout, PlacesViewAndSideBarOrStrip)
{
    // A client area 1000 wide; the search bar ends at 28, the status bar starts at 700.
    const struct
    {
        const char* what;
        CRect view;
        // With dirty set, the view's left edge still carries the width of the pane being replaced:
        // showing the side bar moves it from 20 to 290, not to 20 + 290 = 310.
        bool shown, dirty;
        // An empty rectangle means that the pane is not placed. In the last case the view's right
        // edge moves out from 100 to 290, which makes its width 0 instead of 100 - 290 = -190.
        CRect expectView, expectSideBar, expectStrip;
    } cases[] = {
        {"shown after a resize",
         {0, 28, 1000, 700},
         true,
         false,
         {290, 28, 1000, 700},
         {0, 28, 290, 700},
         {}},
        {"shown by a toggle", {20, 28, 1000, 700}, true, true, {290, 28, 1000, 700}, {0, 28, 290, 700}, {}},
        {"hidden after a resize",
         {0, 28, 1000, 700},
         false,
         false,
         {20, 28, 1000, 700},
         {},
         {0, 28, 20, 700}},
        {"hidden by a toggle", {290, 28, 1000, 700}, false, true, {20, 28, 1000, 700}, {}, {0, 28, 20, 700}},
        {"narrower than the side bar",
         {0, 28, 100, 700},
         true,
         false,
         {290, 28, 290, 700},
         {0, 28, 290, 700},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto p = FrameLayout::PlacePanes(c.view, 28, 0, c.shown, c.dirty);
        EXPECT_EQ(p.view, c.expectView) << p.view;
        EXPECT_EQ(p.sideBar, c.expectSideBar) << p.sideBar;
        EXPECT_EQ(p.strip, c.expectStrip) << p.strip;
    }
}

TEST(FrameLayout, ViewReturnsToItsWidthAfterTwoToggles)
{
    // Hidden at first; each toggle lays out from where the previous one left the view.
    CRect view = FrameLayout::PlacePanes({0, 0, 1000, 600}, 0, 0, false, false).view;
    // The strip takes 20 of the 1000, so this is 980. Showing the side bar leaves 1000 - 290 =
    // 710, and hiding it again must give the 980 back without drift.
    const int firstWidth = view.Width();
    view = FrameLayout::PlacePanes(view, 0, 0, true, true).view;
    EXPECT_EQ(view.Width(), 710);
    view = FrameLayout::PlacePanes(view, 0, 0, false, true).view;
    EXPECT_EQ(view.Width(), firstWidth);
    EXPECT_EQ(view.left, 20);
}

TEST(FrameLayout, SavedRectangleMustLieOnTheDisplay)
{
    const QSize display(1024, 768);
    const struct
    {
        CRect frame;
        bool used;
    } cases[] = {
        {{0, 0, 800, 600}, true},       {{100, 100, 1023, 767}, true},
        {{100, 100, 1024, 700}, false}, // right edge on the display's edge
        {{100, 100, 900, 768}, false},  // bottom edge on the display's edge
        {{-1, 0, 500, 500}, false},     {{1000, 700, 3000, 2000}, false},
        {{0, 0, 0, 0}, false},          {{500, 100, 400, 300}, false}, // no width
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameLayout::IsFrameRectOnDisplay(c.frame, display), c.used) << c.frame;
}

TEST(FrameLayout, SizeTypeOfWindowStates)
{
    using namespace FrameLayout;
    EXPECT_EQ(SizeTypeOf(Qt::WindowNoState), SIZE_RESTORED);
    EXPECT_EQ(SizeTypeOf(Qt::WindowMaximized), SIZE_MAXIMIZED);
    EXPECT_EQ(SizeTypeOf(Qt::WindowMinimized), SIZE_MINIMIZED);
    // Minimised from maximised is still minimised.
    EXPECT_EQ(SizeTypeOf(Qt::WindowMinimized | Qt::WindowMaximized), SIZE_MINIMIZED);
}

TEST(FrameLayout, RefreshModesPickTheScroll)
{
    using S = CMainFrame::RefreshScroll;
    const struct
    {
        // Mode 0 gets the same plain redraw as 2205.
        int mode;
        S scroll;
    } cases[] = {{2204, S::Top},           {2203, S::Bottom}, {2207, S::SelectedIntoView},
                 {2208, S::FirstSelected}, {2205, S::Redraw}, {0, S::Redraw}};
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::ScrollForMode(c.mode), c.scroll) << c.mode;
}
