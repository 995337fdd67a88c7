#pragma once

#include "widgets/BitmapImage.h"

#include <array>

// The bitmaps of the user interface that the application object holds for the
// whole run (CNotesApp::m_SkinBitmaps), by index; the drawing code names the
// index it uses.
constexpr int SKIN_BITMAP_COUNT = 68;
using SkinBitmapArray = std::array<CBitmapImage, SKIN_BITMAP_COUNT>;

// The resource id of every index.
extern const std::array<int, SKIN_BITMAP_COUNT> SKIN_BITMAP_IDS;

// The index of a resource id among the skin bitmaps, -1 when it is none.
int SkinBitmapIndex(int resourceId);

// Loads all 68 in index order; indices 14 and 15 follow the system's button
// colours. A bitmap that cannot be loaded stays empty. Returns how many loaded.
int LoadSkinBitmaps(SkinBitmapArray& bitmaps);
