/*
 * Checks the two colour pickers, a popup menu keyed by command id and a combo box keyed by list
 * index. For the menu, the static lookups are compared with a table and with the actions the menu
 * builds, then a grab of the open menu shows where the swatches are painted. For the combo box,
 * filling, colour lookup, item painting and sort order are tested separately. The two differ in
 * places: the menu gives pure colours and says "Gray", the box gives slightly different values and
 * says "Grey".
 */
#include "WidgetTestSupport.h"

#include "widgets/ColorComboBox.h"
#include "widgets/ColorMenu.h"

#include <QAction>
#include <QPainter>

TEST(ColorMenu, CommandsNamesColoursAndHighlightBitmaps)
{
    // Commands run without gaps from 32791, so row i is command 32791 + i. The highlight ids do
    // not follow suit: they are command - 32436 up to Lime, then Yellow takes 354 and Blue goes on
    // with 366. A plain offset would therefore fail from Yellow on.
    const struct
    {
        int command;
        const char* name;
        int r, g, b;
        int highlight;
    } table[] = {
        {32791, "Black", 0, 0, 0, 355},        {32792, "Maroon", 128, 0, 0, 356},
        {32793, "Green", 0, 128, 0, 357},      {32794, "Olive", 128, 128, 0, 358},
        {32795, "Navy", 0, 0, 128, 359},       {32796, "Purple", 128, 0, 128, 360},
        {32797, "Teal", 0, 128, 128, 361},     {32798, "Gray", 128, 128, 128, 362},
        {32799, "Silver", 192, 192, 192, 363}, {32800, "Red", 255, 0, 0, 364},
        {32801, "Lime", 0, 255, 0, 365},       {32802, "Yellow", 255, 255, 0, 354},
        {32803, "Blue", 0, 0, 255, 366},       {32804, "Fuchsia", 255, 0, 255, 367},
        {32805, "Aqua", 0, 255, 255, 368},     {32806, "White", 255, 255, 255, 369},
    };
    CColorMenu menu;
    ASSERT_EQ(menu.actions().size(), 16);
    // The menu's actions must stand in table order, as they are fetched by position.
    for (int i = 0; i < 16; ++i)
    {
        const auto& t = table[i];
        EXPECT_EQ(CColorMenu::ColorFromMenuIndex(t.command), RGB(t.r, t.g, t.b)) << t.name;
        EXPECT_EQ(CColorMenu::ColorName(t.command), QString::fromLatin1(t.name));
        EXPECT_EQ(CColorMenu::HighlightBitmapId(t.command), t.highlight);
        EXPECT_EQ(menu.actions()[i]->text(), QString::fromLatin1(t.name));
        EXPECT_EQ(menu.actions()[i]->data().toInt(), t.command);
    }
    // Commands just below and just above the range fall back to the palette's window text colour,
    // and the upper one has no highlight bitmap, shown by 0.
    const COLORREF windowText = ColorrefFromColor(QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(CColorMenu::ColorFromMenuIndex(32790), windowText);
    EXPECT_EQ(CColorMenu::ColorFromMenuIndex(32807), windowText);
    EXPECT_EQ(CColorMenu::HighlightBitmapId(32807), 0);
}

TEST(ColorMenu, ItemsShowASwatchLeftOfTheName)
{
    CColorMenu menu;
    // popup returns at once, where exec would block; the menu is then on screen for the grab and
    // has its item geometry.
    menu.popup(QPoint(0, 0));
    const QImage shot = WidgetTest::Grab(menu);
    for (int command : {32800, 32795, 32801})
    {
        const QRect r = menu.actionGeometry(menu.ActionFor(command));
        // The pixels are read on the middle row, so the item must be high enough for that row to
        // miss the swatch's top and bottom outline.
        ASSERT_GT(r.height(), 6);
        const int y = r.center().y();
        const QRgb swatch = ColorFromColorref(CColorMenu::ColorFromMenuIndex(command)).rgb();
        // The fill covers columns 6 to 43 from the item's left edge, 38 in all, with one outline
        // column on either side at 5 and 44.
        EXPECT_EQ(shot.pixel(r.left() + 6, y), swatch) << command;
        EXPECT_EQ(shot.pixel(r.left() + 43, y), swatch) << command;
        EXPECT_NE(shot.pixel(r.left() + 5, y), swatch) << command; // outline
        EXPECT_NE(shot.pixel(r.left() + 44, y), swatch) << command;
        EXPECT_NE(shot.pixel(r.left() + 46, y), swatch) << command; // background
    }
    menu.close();
}

TEST(ColorComboBox, FillsTheSixteenNames)
{
    QWidget owner;
    CColorComboBox combo(&owner);
    // The second argument is the index to select. Without emptying, the second call would leave 32
    // entries.
    combo.FillColors(&owner, 3);
    combo.FillColors(&owner, 9); // refilling empties the box first
    ASSERT_EQ(combo.count(), 16);
    EXPECT_EQ(combo.currentIndex(), 9);
    EXPECT_EQ(combo.Owner(), &owner);
    const char* names[16] = {"Black",  "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Grey",
                             "Silver", "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(combo.itemText(i), QString::fromLatin1(names[i]));
}

TEST(ColorComboBox, ColoursAreNearThePureOnes)
{
    // Indices 16 and -1 lie outside the list and both give the red of index 9.
    const struct
    {
        int index;
        COLORREF color;
    } cases[] = {{0, RGB(1, 2, 1)},   {7, RGB(126, 127, 127)},  {8, RGB(190, 191, 193)},
                 {9, RGB(254, 2, 1)}, {15, RGB(254, 254, 254)}, {16, RGB(254, 2, 1)},
                 {-1, RGB(254, 2, 1)}};
    for (const auto& c : cases)
        EXPECT_EQ(CColorComboBox::ColorFromIndex(c.index), c.color) << c.index;
}

TEST(ColorComboBox, ItemDrawingAndOrder)
{
    // The canvas starts as (1, 1, 1), which is neither the outline's black nor the base colour, so
    // each match below proves that the pixel was painted.
    QImage image = WidgetTest::Canvas(200, 20, qRgb(1, 1, 1));
    {
        // The inner scope ends the painter before the image is read.
        QPainter p(&image);
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(250, 250, 250));
        // The 60 is the column where the colour rectangle starts.
        CColorComboBox::DrawItem(p, QRect(0, 0, 200, 20), QStringLiteral("Teal"), RGB(1, 129, 129), 60, false,
                                 palette);
    }
    const QRgb black = qRgb(0, 0, 0), teal = qRgb(1, 129, 129), base = qRgb(250, 250, 250);
    // A rectangle from (60, 1) to (199, 19), exclusive, outlined in black.
    EXPECT_EQ(image.pixel(59, 10), base);
    // With exclusive edges the outline runs along columns 60 and 198 and rows 1 and 18. Its
    // neighbours at 59, 199, 0 and 19 show the base colour.
    EXPECT_EQ(image.pixel(60, 10), black);
    EXPECT_EQ(image.pixel(100, 10), teal);
    EXPECT_EQ(image.pixel(198, 10), black);
    EXPECT_EQ(image.pixel(199, 10), base);
    EXPECT_EQ(image.pixel(100, 0), base);
    EXPECT_EQ(image.pixel(100, 1), black);
    EXPECT_EQ(image.pixel(100, 18), black);
    EXPECT_EQ(image.pixel(100, 19), base);

    EXPECT_GT(CColorComboBox::CompareItem("Blue", "Black"), 0);
    // 'a' is 97 and 'B' is 66, so the lower-case letter sorts later. A case-blind comparison would
    // give the opposite sign.
    EXPECT_GT(CColorComboBox::CompareItem("a", "B"), 0); // bytes, not letters
    // A name that is the start of a longer one sorts before it.
    EXPECT_LT(CColorComboBox::CompareItem("Red", "Redder"), 0);
    EXPECT_EQ(CColorComboBox::CompareItem("Aqua", "Aqua"), 0);
}
