/*
 * Chains the left group, each x resting on the one before it, and fits the box between that
 * group's end and the bar's right end.
 */
#include "panels/SearchBarLayout.h"

namespace SearchBarLayout
{
int OffsetFor(int barWidth)
{
    // A narrow window pushes the leftmost buttons partly or wholly out of view.
    return barWidth > 950 ? 0 : (barWidth > 900 ? -29 : -70);
}

Placement PlaceLeft(int offset, int zoomWidth)
{
    Placement p;
    p.offset = offset;
    for (int i = 0; i < 7; ++i)
        p.buttonX[i] = offset + LAYOUT_BUTTON_X[i];
    p.zoomX = offset + 258;
    p.labelX = p.zoomX + zoomWidth + 7;
    p.sortX = p.labelX + LABEL_WIDTH + 2;
    return p;
}

Placement Place(int barWidth, int viewRight, int zoomWidth, int sortWidth)
{
    Placement p = PlaceLeft(OffsetFor(barWidth), zoomWidth);
    const int sortRight = p.sortX + sortWidth;
    p.boxLeft = viewRight - 393;
    // With combo widths of 68 and 230 and no offset, sortRight is 258 + 68 + 7 + 65 + 2 + 230 =
    // 630, so a viewRight of 1023 or less starts the box at 635.
    if (p.boxLeft <= sortRight)
        p.boxLeft = sortRight + 5;
    p.boxRight = barWidth - 88;
    p.runX = p.boxRight + 4;
    p.toggleX = p.runX + BUTTON_SIZE;
    p.internetX = p.toggleX + TOGGLE_WIDTH + 10;
    return p;
}
} // namespace SearchBarLayout
