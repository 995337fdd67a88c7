#pragma once

#include <QImage>

#include <functional>

// Skin bitmaps of the category panel and the category trees, by resource id:
// 136-139 the level icons of levels 1 to 4, 141-144 the same levels without
// notes, 150 / 149 / 151 the panel's left end, middle and right end. Without
// a provider our own artwork is drawn once and kept; an id we have no artwork
// for gives a null image (a bitmap that is not loaded).
QImage CategorySkinBitmap(int id);

// The main program may route the lookup to its own skin store; an installed
// provider answers every id (a null image means not loaded). An empty
// function restores our artwork.
void SetCategorySkinProvider(std::function<QImage(int)> provider);
