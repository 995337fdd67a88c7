/*
 * Works out rectangles and window states from plain values: PlacePanes sets the view beside the
 * side bar or the strip, and the other two functions judge a saved frame and classify a resize.
 */
#include "mainwnd/FrameLayout.h"

#include <algorithm>

namespace FrameLayout
{
PanePlacement PlacePanes(const CRect& view, int searchBarBottom, int sideBarLeft, bool sideBarShown,
                         bool layoutDirty)
{
    PanePlacement p;
    int x = 0;
    int w = 0;
    // After a toggle view.Width() still lacks the other pane's width, so that is added back first:
    // in a window 1000 wide the strip left 980, and showing the side bar gives 980 + 20 - 290 =
    // 710.
    if (sideBarShown)
    {
        x = sideBarLeft + SIDE_BAR_WIDTH;
        w = layoutDirty ? view.Width() + STRIP_WIDTH - SIDE_BAR_WIDTH : view.Width() - SIDE_BAR_WIDTH;
    }
    else
    {
        x = STRIP_WIDTH;
        w = layoutDirty ? view.Width() + SIDE_BAR_WIDTH - STRIP_WIDTH : view.Width() - STRIP_WIDTH;
    }
    // A window narrower than the side bar leaves the view empty rather than inside out.
    w = std::max(w, 0);
    p.view = CRect(x, view.top, x + w, view.bottom);

    const CRect pane(0, searchBarBottom, sideBarShown ? SIDE_BAR_WIDTH : STRIP_WIDTH,
                     searchBarBottom + view.Height());
    if (sideBarShown)
        p.sideBar = pane;
    else
        p.strip = pane;
    return p;
}

bool IsFrameRectOnDisplay(const CRect& frame, const QSize& display)
{
    if (frame.Width() <= 0 || frame.Height() <= 0)
        return false;
    const CRect screen(0, 0, display.width(), display.height());
    return screen.PtInRect(QPoint(frame.left, frame.top)) &&
           screen.PtInRect(QPoint(frame.right, frame.bottom));
}

SizeType SizeTypeOf(Qt::WindowStates states)
{
    // Tested first because a window minimised while maximised can carry both flags.
    if (states & Qt::WindowMinimized)
        return SIZE_MINIMIZED;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}
} // namespace FrameLayout
