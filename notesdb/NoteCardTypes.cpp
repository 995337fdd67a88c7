/*
 * Fills a CardSkin by asking the caller's function for one bitmap per id; a null image is kept as
 * it is, for HasCorner and HasDividerBitmaps to test.
 */
#include "notesdb/NoteCardTypes.h"

CardSkin CardSkin::FromBitmaps(const std::function<QImage(int)>& bitmapById)
{
    CardSkin skin;
    if (!bitmapById)
        return skin;
    // Normal, hover and selected bitmaps of the text frame's corners.
    static const int kCornerIds[4][3] = {{188, 322, 189}, {190, 323, 191}, {192, 320, 193}, {194, 321, 195}};
    static const int kMarkerIds[4] = {204, 206, 205, 207};
    static const int kSourceCornerIds[4] = {210, 208, 211, 209};
    for (int corner = 0; corner < 4; ++corner)
    {
        // Rows and columns of the id table follow the Corner and State enums, so reordering either
        // enum mixes up the bitmaps.
        for (int state = 0; state < 3; ++state)
            skin.corners[corner][state] = bitmapById(kCornerIds[corner][state]);
        skin.newMarker[corner] = bitmapById(kMarkerIds[corner]);
        skin.sourceCorners[corner] = bitmapById(kSourceCornerIds[corner]);
    }
    skin.dividerLeft = bitmapById(147);
    skin.dividerMiddle = bitmapById(146);
    skin.dividerRight = bitmapById(148);
    return skin;
}
