#pragma once

#include "platform/Colorref.h"

#include <QString>

// The 16 named colours of the colour combo, near but not equal to the pure colours.
namespace NamedColors
{
constexpr int Count = 16;
QString NameAt(int index);
// An index outside 0..15 gives index 9's colour (red).
COLORREF ColorFromIndex(int index);
} // namespace NamedColors
