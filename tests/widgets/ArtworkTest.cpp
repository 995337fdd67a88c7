/*
 * Loads the artwork by number and checks that it is present and fits together. The first test goes
 * through a table of ids by size, the next two compare images that belong to one set, and the last
 * reads data files from the source tree. Images are loaded afresh for each look-up, so the tests
 * share no state and can run in any order.
 */
#include "common/TestSupport.h"
#include "resources/TwResources.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

namespace
{
QImage Bitmap(int id)
{
    // A file that cannot be loaded gives a null image of size 0 x 0 and no error. Two missing
    // images would therefore agree in size, so the comparisons further down lean on the null check
    // in the table test.
    return QImage(BitmapResourcePath(id));
}

struct SizedIds
{
    QSize size; // (-1, -1): the size is ours to choose
    std::vector<int> ids;
};

// Both ends are included: Range(208, 211) gives 208, 209, 210 and 211. A last id below the first
// gives an empty list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}
} // namespace

// Every bitmap the windows, cards and dialogs look up, at the sizes their
// layouts rely on.
TEST(Artwork, EveryBitmapIdIsThereAtItsSize)
{
    // An id listed under a fixed size has to match it exactly; the last group is checked for
    // presence only. A new image belongs in one of these groups, or nothing here will miss it.
    const std::vector<SizedIds> table = {
        {QSize(12, 12), {318, 319, 324, 325, 327, 328}},
        {QSize(46, 12), {326}},
        {QSize(44, 44), Range(339, 349)},
        {QSize(8, 8), Range(208, 211)},
        {QSize(50, 50), Range(227, 240)},
        {QSize(19, 20),
         {136, 137, 138, 139, 140, 141, 142, 143, 144, 156, 170, 171, 172, 173, 174, 175, 176, 177}},
        {QSize(18, 20), {199, 200, 201, 202, 203, 213, 214}},
        {QSize(24, 24),
         {241, 242, 243, 244, 245, 246, 329, 330, 331, 332, 333, 334, 335, 336, 337, 338, 350}},
        {QSize(28, 28), {251, 252, 253, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268,
                         269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 373, 374, 375}},
        {QSize(12, 28), {254, 255, 256}},
        {QSize(-1, -1),
         {145, 146, 147, 148, 149, 150, 151, 158, 159, 160, 161, 162, 163, 167, 168, 169, 178, 179,
          180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197,
          198, 204, 205, 206, 207, 212, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226,
          247, 248, 249, 250, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294,
          295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312,
          313, 314, 315, 316, 317, 320, 321, 322, 323, 351, 352, 353, 354, 355, 356, 357, 358, 359,
          360, 361, 362, 363, 364, 365, 366, 367, 368, 369, 370, 371, 372, 376}},
    };
    for (const SizedIds& group : table)
    {
        for (int id : group.ids)
        {
            const QImage image = Bitmap(id);
            // A missing image ends the test at once, while a wrong size is only noted, so one run
            // can report several of those.
            ASSERT_FALSE(image.isNull()) << "bitmap " << id;
            // The width of -1 in the last group skips the size check.
            if (group.size.width() > 0)
            {
                EXPECT_EQ(image.size(), group.size) << "bitmap " << id;
            }
        }
    }
    EXPECT_FALSE(QImage(CursorResourcePath(104)).isNull());
    EXPECT_FALSE(QImage(CursorResourcePath(105)).isNull());
    EXPECT_FALSE(QImage(IconResourcePath(128)).isNull());
}

// Apart from the strip heights, each set is measured against one of its own images and not against
// fixed numbers. A set can be redrawn at another size as long as all its pieces change together.
TEST(Artwork, PiecesThatMustMatchEachOther)
{
    // Strip pieces: caps 50 and centre 200 high; all twelve as wide.
    for (int id : {182, 185, 250, 183, 186, 247})
        EXPECT_EQ(Bitmap(id).height(), 50) << id;
    for (int id : {184, 187, 249})
        EXPECT_EQ(Bitmap(id).height(), 200) << id;
    // 180, 181 and 248 are held to the common width only; their heights are free here.
    for (int id : {180, 181, 248, 182, 183, 184, 185, 186, 187, 247, 249, 250})
        EXPECT_EQ(Bitmap(id).width(), Bitmap(180).width()) << id;
    // Tabs and their masks share a size; so do the divider's three pieces in height.
    for (int id : {168, 178, 179, 196, 197, 198})
        EXPECT_EQ(Bitmap(id).size(), Bitmap(167).size()) << id;
    for (int id : {371, 372})
        EXPECT_EQ(Bitmap(id).size(), Bitmap(370).size()) << id;
    // Only the heights have to agree in this set; the widths may differ.
    for (int id : {147, 148})
        EXPECT_EQ(Bitmap(id).height(), Bitmap(146).height()) << id;
    // The card's corners: three states of one size each.
    for (int id : {189, 190, 191, 192, 193, 194, 195, 320, 321, 322, 323})
        EXPECT_EQ(Bitmap(id).size(), Bitmap(188).size()) << id;
    // A set of its own, which need not have the size of the corners above.
    for (int id : {205, 206, 207})
        EXPECT_EQ(Bitmap(id).size(), Bitmap(204).size()) << id;
    // The 16 highlight images as large as the formatting buttons.
    for (int id = 354; id <= 369; ++id)
        EXPECT_EQ(Bitmap(id).size(), Bitmap(158).size()) << id;
}

// Three-stage buttons are drawn with black transparent: pure black around
// their shape, none at their middle, and the three images of one size.
TEST(Artwork, ButtonTriplesShareASizeAndABlackSurround)
{
    // The first id of each triple is the normal image. The order of the other two makes no
    // difference to the checks below.
    const int triples[][3] = {
        {219, 220, 221}, {224, 222, 223}, {285, 287, 286}, {288, 290, 289}, {293, 291, 292}, {299, 297, 298},
        {296, 294, 295}, {302, 300, 301}, {305, 303, 304}, {308, 306, 307}, {311, 309, 310}, {282, 284, 283},
        {314, 312, 313}, {317, 315, 316}, {351, 353, 352}, {169, 225, 226}, {373, 374, 375}, {265, 263, 264},
        {268, 266, 267}, {251, 253, 252}, {271, 269, 270}, {274, 272, 273}, {277, 275, 276}, {257, 258, 259},
        {262, 260, 261}, {280, 278, 279}, {256, 254, 255}};
    for (const auto& t : triples)
    {
        const QImage normal = Bitmap(t[0]);
        // The normal image goes through the loop as well: its size trivially matches, but its
        // pixels need the same checks.
        for (int id : t)
        {
            // In this format pixel() reports full opacity, as qRgb does, so the comparisons below
            // depend on colour alone.
            const QImage image = Bitmap(id).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(image.size(), normal.size()) << id;
            EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << id;
            EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(0, 0, 0)) << id;
            // Taken just inside the left edge at half height, which suits even the images 12
            // pixels wide. Black here would be drawn as a hole in the button's face.
            EXPECT_NE(image.pixel(3, image.height() / 2), qRgb(0, 0, 0)) << id;
        }
    }
}

TEST(Artwork, ShippedDataFiles)
{
    // These are read from the source tree, so the sources have to be in place when the test runs.
    const QString dir = TestSupport::SourceDir() + "/resources/DataFiles/";
    EXPECT_FALSE(QImage(dir + "Logo.bmp").isNull());
    EXPECT_FALSE(QImage(dir + "Online.bmp").isNull());
    QImageReader busy(dir + "ProgVid.gif");
    ASSERT_TRUE(busy.canRead());
    EXPECT_EQ(busy.imageCount(), 12);
    // Qt reports -1 for an animation that repeats for ever.
    EXPECT_EQ(busy.loopCount(), -1);
    // Frames differ: the animation moves.
    const QImage first = busy.read();
    // Each read() moves on by one frame, so this is the second frame and not the first again.
    const QImage second = busy.read();
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, second);
}
