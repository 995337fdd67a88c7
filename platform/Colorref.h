/*
 * Packs red, green and blue into one integer with red in the lowest byte, and converts it to and
 * from QColor without alpha.
 */
#pragma once

#include <QColor>
#include <cstdint>

// Windows colours are 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    // The masks keep parts from spilling into each other: RGB(1, 2, 3) gives 0x00030201, and 256
    // becomes 0.
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}

inline QColor ColorFromColorref(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline COLORREF ColorrefFromColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}
