#pragma once

#include <array>

// Where the search bar's controls go for a width, free of widgets so the rule
// can be checked case by case. Every x is a left edge in the bar.
namespace SearchBarLayout
{
constexpr int BUTTON_SIZE = 28;
constexpr int TOGGLE_WIDTH = 12;
constexpr int LABEL_WIDTH = 65;
constexpr int LAYOUT_BUTTON_X[7] = {0, 29, 70, 111, 140, 169, 210};

struct Placement
{
    int offset = 0;
    std::array<int, 7> buttonX{};
    int zoomX = 0;
    int labelX = 0;
    int sortX = 0;
    int boxLeft = 0;
    int boxRight = 0;
    int runX = 0;
    int toggleX = 0;
    int internetX = 0;
};

// How far a narrow bar shifts the controls at its left.
int OffsetFor(int barWidth);
// The controls at the left: the seven buttons, the zoom combo, the label and
// the sort combo (only those members are set).
Placement PlaceLeft(int offset, int zoomWidth);
// barWidth is the bar's own width; viewRight the right edge of the card view
// in the frame; the combo widths are the ones the bar was created with.
Placement Place(int barWidth, int viewRight, int zoomWidth, int sortWidth);

// The widths of the two combos: a little wider on a screen with large fonts.
inline int ZoomComboWidth(bool largeFonts)
{
    return largeFonts ? 72 : 68;
}
inline int SortComboWidth(bool largeFonts)
{
    return largeFonts ? 234 : 230;
}
} // namespace SearchBarLayout
