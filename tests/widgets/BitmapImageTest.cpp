/*
 * Loads bitmap resources, paints or recolours them, and compares sizes and single pixels with
 * known values. The drawing tests paint a CBitmapImage through DrawOn on a grey canvas and, in the
 * main, check it against the same resource read directly by Resource; a pixel that is still grey
 * was not painted. The fixed colour table and the mapping to system colours are tested without
 * drawing. The last test covers the skin table, its reverse lookup and the array loaded from it.
 */
#include "WidgetTestSupport.h"

#include "resources/TwResources.h"
#include "widgets/BitmapImage.h"
#include "widgets/DibBitmap.h"
#include "widgets/SkinBitmaps.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace
{
const QRgb kGrey = qRgb(100, 100, 100);

// RGB32 pixels read back with alpha 255, so they compare equal to qRgb values.
QImage Resource(int id)
{
    return QImage(BitmapResourcePath(id)).convertToFormat(QImage::Format_RGB32);
}

// Draw takes edges, not a size, and the right and bottom edges are exclusive: the rectangle (10,
// 10, 20, 8) is passed as 10, 10, 30, 18. QRect::right() would give 29 and lose a column.
QImage DrawOn(const CBitmapImage& image, const QRect& r, int mode)
{
    QImage canvas = WidgetTest::Canvas(100, 60, kGrey);
    QPainter p(&canvas);
    image.Draw(p, r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), mode);
    return canvas;
}
} // namespace

TEST(BitmapImage, EmptyImageMeasuresMinusOne)
{
    CBitmapImage image;
    EXPECT_EQ(image.GetSize(), QSize(-1, -1));
    // A failed load on an empty image leaves it empty.
    EXPECT_FALSE(image.LoadResource(99999));
    EXPECT_EQ(image.GetSize(), QSize(-1, -1));
    ASSERT_TRUE(image.LoadResource(326));
    EXPECT_EQ(image.GetSize(), QSize(46, 12));
    image.Release();
    EXPECT_EQ(image.GetSize(), QSize(-1, -1));
    // Drawing after Release must leave the canvas untouched, even in the mode that would fill the
    // rectangle.
    EXPECT_EQ(DrawOn(image, QRect(0, 0, 100, 60), DRAW_STRETCHED).pixel(50, 30), kGrey);
}

TEST(BitmapImage, FixedColorTable)
{
    const QList<QRgb> table = CBitmapImage::FixedColorTable();
    ASSERT_EQ(table.size(), 256);
    // The greys among the first entries are index * 16, so 8 gives 128 and 15 gives 240; entry 16
    // is 255 because 256 does not fit a byte. The last two entries are black.
    const struct
    {
        int index;
        QRgb color;
    } cases[] = {
        {0, qRgb(0, 0, 0)},         {8, qRgb(128, 128, 128)},  {12, qRgb(192, 192, 192)},
        {15, qRgb(240, 240, 240)},  {16, qRgb(255, 255, 255)}, {17, qRgb(0, 0, 128)},
        {18, qRgb(0, 0, 255)},      {21, qRgb(0, 0, 224)},     {22, qRgb(0, 128, 0)},
        {226, qRgb(224, 224, 160)}, {227, qRgb(64, 0, 0)},     {229, qRgb(0, 0, 64)},
        {235, qRgb(0, 255, 64)},    {236, qRgb(64, 128, 0)},   {253, qRgb(255, 255, 64)},
        {254, qRgb(0, 0, 0)},       {255, qRgb(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table[c.index], c.color) << "entry " << c.index;
}

TEST(BitmapImage, SystemColorsReplaceBlackGreysAndWhite)
{
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(10, 20, 30));
    palette.setColor(QPalette::Dark, QColor(40, 50, 60));
    palette.setColor(QPalette::Button, QColor(70, 80, 90));
    palette.setColor(QPalette::Light, QColor(100, 110, 120));
    // The last two inputs are slightly off a table colour: (130, 126, 129) counts as grey 128 and
    // becomes Dark, while (250, 0, 3) comes out as pure red, which has no system colour.
    const QRgb in[7] = {qRgb(0, 0, 0),   qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 255),
                        qRgb(255, 0, 0), qRgb(130, 126, 129), qRgb(250, 0, 3)};
    const QRgb expected[7] = {qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90), qRgb(100, 110, 120),
                              qRgb(255, 0, 0),  qRgb(40, 50, 60), qRgb(255, 0, 0)};
    QImage image(7, 1, QImage::Format_RGB32);
    for (int i = 0; i < 7; ++i)
        image.setPixel(i, 0, in[i]);
    const QImage out = CBitmapImage::MapToSystemColors(image, palette);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(out.pixel(i, 0) | 0xFF000000, expected[i]) << "pixel " << i;
}

TEST(BitmapImage, LoadingAsDibShowsTheFaceForTheTransparentColour)
{
    // Bitmap 162 is a bevel of black, grey 128, grey 192 and white; its face is grey 192.
    const QImage source = Resource(162);
    // These two checks pin the resource itself, so a changed bitmap fails here and not in the
    // drawing checks below.
    ASSERT_EQ(source.pixel(7, 4), qRgb(192, 192, 192));
    ASSERT_EQ(source.pixel(15, 15), qRgb(0, 0, 0));
    const QRgb face = QGuiApplication::palette().color(QPalette::Button).rgb();

    CBitmapImage image;
    ASSERT_TRUE(image.LoadResourceAsDib(162, RGB(192, 192, 192)));
    const QImage out = DrawOn(image, QRect(0, 0, 16, 16), DRAW_CENTERED);
    EXPECT_EQ(out.pixel(7, 4), face);
    EXPECT_EQ(out.pixel(15, 15), qRgb(0, 0, 0));

    // In the pixel buffer every mode but the centred one stretches, 1:1 included.
    const QImage stretched = DrawOn(image, QRect(0, 0, 32, 32), DRAW_TOP_LEFT);
    // At twice the size, (31, 31) reads source (15, 15) and (14, 8) reads (7, 4). Drawn 1:1, the
    // first would still be canvas grey.
    EXPECT_EQ(stretched.pixel(31, 31), qRgb(0, 0, 0));
    EXPECT_EQ(stretched.pixel(14, 8), face);
}

TEST(BitmapImage, DrawModes)
{
    CBitmapImage image;
    ASSERT_TRUE(image.LoadResource(326)); // 46 x 12
    const QImage src = Resource(326);

    // 123: 1:1 at the top-left corner, clipped to the rectangle.
    QImage out = DrawOn(image, QRect(10, 10, 20, 8), DRAW_TOP_LEFT);
    // The last painted pixel (29, 17) reads source (19, 7); column 30 and row 18 are already
    // outside.
    EXPECT_EQ(out.pixel(10, 10), src.pixel(0, 0));
    EXPECT_EQ(out.pixel(29, 17), src.pixel(19, 7));
    EXPECT_EQ(out.pixel(30, 17), kGrey);
    EXPECT_EQ(out.pixel(29, 18), kGrey);

    // 124: the centre part, from (46 / 2 - 20 / 2, 12 / 2 - 8 / 2) = (13, 2).
    out = DrawOn(image, QRect(10, 10, 20, 8), DRAW_CENTERED);
    EXPECT_EQ(out.pixel(10, 10), src.pixel(13, 2));
    // 29 - 10 + 13 = 32 across and 17 - 10 + 2 = 9 down.
    EXPECT_EQ(out.pixel(29, 17), src.pixel(32, 9));

    // 125: stretched to twice its size.
    out = DrawOn(image, QRect(0, 0, 92, 24), DRAW_STRETCHED);
    EXPECT_EQ(out.pixel(2 * 13, 2 * 5), src.pixel(13, 5));
    EXPECT_EQ(out.pixel(91, 23), src.pixel(45, 11));

    // 126: scaled by the smaller ratio (2) and centred: rows 12 to 35 of a 48-high rectangle.
    out = DrawOn(image, QRect(0, 0, 92, 48), DRAW_FITTED);
    // The ratios are 92 / 46 = 2 and 48 / 12 = 4. The smaller gives a height of 24, so (48 - 24) /
    // 2 = 12 rows stay free above and below.
    EXPECT_EQ(out.pixel(0, 11), kGrey);
    EXPECT_EQ(out.pixel(2 * 13, 12 + 2 * 5), src.pixel(13, 5));
    EXPECT_EQ(out.pixel(91, 35), src.pixel(45, 11));
    EXPECT_EQ(out.pixel(50, 36), kGrey);

    // Any other mode draws nothing.
    out = DrawOn(image, QRect(0, 0, 92, 48), 127);
    EXPECT_EQ(out.pixel(20, 20), kGrey);
}

TEST(SkinBitmaps, TableAndLoading)
{
    ASSERT_EQ(SKIN_BITMAP_IDS.size(), 68u);
    const struct
    {
        int index, id;
    } spots[] = {{0, 136},  {4, 141},  {8, 146},  {14, 162}, {15, 163}, {16, 188},
                 {26, 320}, {29, 206}, {32, 210}, {34, 208}, {44, 237}, {47, 235},
                 {50, 318}, {54, 328}, {56, 326}, {57, 346}, {63, 339}, {67, 349}};
    for (const auto& s : spots)
    {
        EXPECT_EQ(SKIN_BITMAP_IDS[s.index], s.id) << "index " << s.index;
        // The lookup has to be the exact inverse of the table; an id that is not in it gives -1.
        EXPECT_EQ(SkinBitmapIndex(s.id), s.index);
    }
    EXPECT_EQ(SkinBitmapIndex(140), -1);

    SkinBitmapArray bitmaps;
    // The return value counts the bitmaps loaded, so 68 means that no entry failed.
    EXPECT_EQ(LoadSkinBitmaps(bitmaps), 68);
    EXPECT_EQ(bitmaps[57].GetSize(), QSize(44, 44));
    // Indices 14 and 15 follow the button colours: the face of 162 is the palette's.
    EXPECT_EQ(bitmaps[14].Image().pixel(7, 4) | 0xFF000000,
              QGuiApplication::palette().color(QPalette::Button).rgb());
    // Index 16 lies just past the two recoloured entries and keeps the colours stored in its
    // resource.
    EXPECT_EQ(bitmaps[16].Image().pixel(7, 7), Resource(188).pixel(7, 7));
}
