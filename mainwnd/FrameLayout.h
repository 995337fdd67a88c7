#pragma once

#include "platform/Rect.h"

#include <QSize>
#include <Qt>

// The placement rules of the main window, free of widgets so they can be
// checked case by case.
namespace FrameLayout
{
constexpr int SIDE_BAR_WIDTH = 290;
constexpr int STRIP_WIDTH = 20;

// Where the side bar (or, while it is hidden, the strip that shows it again)
// and the card view go. Exactly one of sideBar and strip is non-empty.
struct PanePlacement
{
    CRect view;
    CRect sideBar;
    CRect strip;
};

// view is the view's rectangle before this layout. The framework's layout puts
// the view over the whole width; after a toggle (layoutDirty) it still stands
// where the previous layout put it, next to the other pane.
PanePlacement PlacePanes(const CRect& view, int searchBarBottom, int sideBarLeft, bool sideBarShown,
                         bool layoutDirty);

// A saved window rectangle is used only when it has a size and both its
// top-left and bottom-right corners lie on the display; the right and bottom
// edges of the display count as outside.
bool IsFrameRectOnDisplay(const CRect& frame, const QSize& display);

// The size type of a resize: 0 restored, 1 minimised, 2 maximised.
enum SizeType
{
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2
};
SizeType SizeTypeOf(Qt::WindowStates states);
} // namespace FrameLayout
