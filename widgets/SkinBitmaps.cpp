/*
 * Ties fixed bitmap indices to resource ids, looks an index up by id, and fills an array in the
 * table's order.
 */
#include "widgets/SkinBitmaps.h"

// The position is the index, so moving an entry changes which image an index gives. The ids are
// not sorted, hence the linear search in SkinBitmapIndex.
const std::array<int, SKIN_BITMAP_COUNT> SKIN_BITMAP_IDS = {
    136, 137, 138, 139, 141, 142, 143, 144, 146, 147, 148, 149, 150, 151, 162, 163, 188,
    189, 190, 191, 192, 193, 194, 195, 322, 323, 320, 321, 204, 206, 205, 207, 210, 211,
    208, 209, 227, 228, 229, 230, 231, 232, 233, 234, 237, 236, 238, 235, 239, 240, 318,
    319, 324, 325, 328, 327, 326, 346, 341, 342, 348, 345, 340, 339, 343, 344, 347, 349,
};

int SkinBitmapIndex(int resourceId)
{
    for (int i = 0; i < SKIN_BITMAP_COUNT; ++i)
        if (SKIN_BITMAP_IDS[i] == resourceId)
            return i;
    return -1;
}

int LoadSkinBitmaps(SkinBitmapArray& bitmaps)
{
    int loaded = 0;
    for (int i = 0; i < SKIN_BITMAP_COUNT; ++i)
        if (bitmaps[i].LoadResource(SKIN_BITMAP_IDS[i], i == 14 || i == 15))
            ++loaded;
    return loaded;
}
