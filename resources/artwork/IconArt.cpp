// Images of tree and list controls, tabs and the editor's formatting buttons.
// They carry transparency; the mask bitmaps repeat their common outline
// (black where the image is, white around it) for code that wants a mask.
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
using namespace Art;

// Paints the small list, tree, tab and toolbar images and stores each in the art set under a
// numeric id, which later becomes the PNG's file name. AddIconArt runs five Add functions; these
// call builders that return a finished QImage, so the set is the state they share. MaskOf works on
// an image that is already stored, so a picture must be added before its mask. AddPictureArt reads
// some of these entries back, so it has to run after AddIconArt.
const QColor kLevelColours[4] = {QColor(242, 194, 48), QColor(91, 194, 91), QColor(240, 138, 60),
                                 QColor(176, 124, 224)};

// The folder's tab (y 3.5 to 8.5) and body (y 5.5 to 18) start at the same left edge. AddFolders
// uses this one path for every level and state, which keeps the images aligned when one replaces
// another.
QPainterPath FolderShape()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 3.5, 8, 5), 1.5, 1.5);
    path.addRoundedRect(QRectF(1.5, 5.5, 16, 12.5), 2, 2);
    return path.simplified();
}

QImage MaskOf(const QImage& image)
{
    // The mask starts all white and only pixels at least half opaque turn black. An antialiased
    // edge pixel with alpha 127 therefore stays outside the image, and one with 128 belongs to it.
    QImage mask = Canvas(image.width(), image.height(), Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                mask.setPixel(x, y, qRgb(0, 0, 0));
    return mask;
}

// Level counts from 0 and gives level + 1 dots. Level 3 puts its last dot at x 14 to 16.5, just
// inside the folder's right edge at 17.5, so a fifth level would not fit with this spacing. The
// painter's pen and brush are left changed.
void LevelDots(QPainter& p, int level, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i <= level; ++i)
        p.drawEllipse(QRectF(3.5 + i * 3.5, 10.5, 2.5, 2.5));
}

// 19 x 20 folders: the category levels (136-139 with notes, 141-144 without),
// the selection tree's unmarked (170-173) and marked (174-177) levels and the
// dragged item (156).
void AddFolders(ArtSet& art)
{
    const QPainterPath shape = FolderShape();
    for (int level = 0; level < 4; ++level)
    {
        // The kinds are 0 with notes, 1 without notes, 2 unmarked and 3 marked, in the same order
        // as the ids array below. Kinds 0 and 3 keep the default colours and differ only by the
        // tick.
        for (int kind = 0; kind < 4; ++kind)
        {
            QImage image = Clear(19, 20);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            const QColor base = kLevelColours[level];
            QColor fill = base, outline = base.darker(180), dots = Qt::white;
            if (kind == 1) // no notes
            {
                fill = QColor(184, 184, 184);
                outline = QColor(110, 110, 110);
                dots = QColor(236, 236, 236);
            }
            else if (kind == 2) // unmarked in the selection tree
            {
                fill = QColor(30, 30, 96);
                outline = base;
                dots = base;
            }
            p.setPen(QPen(outline, 1));
            p.setBrush(fill);
            p.drawPath(shape);
            LevelDots(p, level, dots);
            if (kind == 3) // marked
                DrawGlyph(p, Glyph::Check, QRectF(7, 6, 11, 11), QColor(20, 60, 20));
            // Painting has to be finished before the image is stored, because copying a QImage
            // that still has an active painter makes a full copy instead of sharing the pixels.
            p.end();
            // Each kind has its own run of four ids, one per level: level 2 without notes gives
            // 141 + 2 = 143.
            const int ids[4] = {136 + level, 141 + level, 170 + level, 174 + level};
            art[ids[kind]] = image;
        }
    }
    QImage dragged = Clear(19, 20);
    {
        // The enclosing block destroys this painter before the image goes into the set.
        QPainter p(&dragged);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(20, 40, 120), 1));
        p.setBrush(QColor(120, 200, 255));
        p.drawPath(shape);
        DrawGlyph(p, Glyph::ArrowRight, QRectF(6, 7, 9, 9), QColor(20, 40, 120));
    }
    art[156] = dragged;
    // One mask serves all these folders because they stroke the same path with the same pen width.
    // Image 136 must already be stored here.
    art[140] = MaskOf(art[136]);
}

// 18 x 20 badges of the sources tree (199 source, 200 group, 201 and 202 the
// same ticked) and the key-word tree (214 plain, 213 ticked).
QImage Badge(Glyph glyph, bool ticked)
{
    QImage image = Clear(18, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ticked ? QColor(120, 90, 0) : QColor(90, 90, 80), 1));
    p.setBrush(ticked ? QColor(255, 220, 60) : QColor(245, 245, 235));
    p.drawRoundedRect(QRectF(1.5, 2.5, 15, 15), 3, 3);
    DrawGlyph(p, glyph, QRectF(3, 4, 12, 12), QColor(40, 40, 30));
    if (ticked)
        DrawGlyph(p, Glyph::Check, QRectF(8, 9, 8, 8), QColor(0, 110, 0));
    return image;
}

void AddBadges(ArtSet& art)
{
    art[199] = Badge(Glyph::Book, false);
    art[200] = Badge(Glyph::Books, false);
    art[201] = Badge(Glyph::Book, true);
    art[202] = Badge(Glyph::Books, true);
    art[214] = Badge(Glyph::Tag, false);
    art[213] = Badge(Glyph::Tag, true);
    // All six badges fill the same rounded square, and the tick's box ends at (16, 17), inside the
    // square's edge at (16.5, 17.5). The mask of the plain source badge therefore fits the others
    // too.
    art[203] = MaskOf(art[199]);
}

// 24 x 24 rows of the import list: a check box and the note's status.
QImage ImportRow(bool checked, int status)
{
    // The check box takes the left half, up to x 13, and the status mark the right half, so the
    // two are drawn independently.
    QImage image = Clear(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 6.5, 11, 11));
    if (checked)
        DrawGlyph(p, Glyph::Check, QRectF(2, 7, 10, 10), QColor(0, 120, 0));
    // Status 0, like any value without a case, leaves the right half empty.
    switch (status)
    {
    case 1: // new
        DrawGlyph(p, Glyph::Plus, QRectF(13, 6, 11, 11), QColor(0, 150, 40));
        break;
    case 2: // newer
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 40));
        // An arrow pointing up: the head runs from its tip at y 5 to its base at y 12, and the
        // shaft continues below, centred on the same x of 18.5.
        p.drawPolygon(QPolygonF({QPointF(18.5, 5), QPointF(23.5, 12), QPointF(13.5, 12)}));
        p.drawRect(QRectF(16.5, 12, 4, 6));
        break;
    case 3: // older
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 120, 0));
        // The same arrow turned over about y 12: the shaft now lies above that line and the tip is
        // at 19, seven pixels below it, as the other tip is seven above.
        p.drawRect(QRectF(16.5, 6, 4, 6));
        p.drawPolygon(QPolygonF({QPointF(18.5, 19), QPointF(23.5, 12), QPointF(13.5, 12)}));
        break;
    case 4: // same
        p.fillRect(QRectF(14, 9, 9, 2), QColor(30, 80, 200));
        p.fillRect(QRectF(14, 13, 9, 2), QColor(30, 80, 200));
        break;
    default:
        break;
    }
    return image;
}

void AddListImages(ArtSet& art)
{
    QImage unused = Clear(24, 24);
    {
        QPainter p(&unused);
        p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
        p.drawRect(QRectF(2.5, 2.5, 18, 18));
    }
    art[241] = unused;
    // The ids do not follow the status numbers: newer (2) is 245 and older (3) is 244. The import
    // legend shows these same images with a text for each, so a change here must be matched there.
    art[243] = ImportRow(false, 0);
    art[242] = ImportRow(true, 1);
    art[245] = ImportRow(true, 2);
    art[244] = ImportRow(true, 3);
    art[246] = ImportRow(true, 4);

    // The attachments dialog's rows, by attachment type 1 to 11.
    const int rowIds[11] = {329, 330, 331, 332, 333, 335, 336, 334, 337, 338, 350};
    // Types count from 1 and the array from 0, so type 8 takes rowIds[7], which is 334.
    // AttachmentTypeIcon indexes its own table of eleven without a range check, so the loop must
    // not go past 11.
    for (int type = 1; type <= 11; ++type)
        art[rowIds[type - 1]] = AttachmentTypeIcon(type, 24, false);

    QImage book = Clear(16, 16);
    {
        QPainter p(&book);
        DrawGlyph(p, Glyph::Book, QRectF(0, 0, 16, 16), QColor(120, 60, 30));
    }
    art[145] = book;
}

// The editor's formatting buttons, 22 x 20.
QImage FormatIcon(int id)
{
    // An id without a case below comes back as a fully transparent image, with no error.
    QImage image = Clear(22, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(30, 30, 30);
    p.setPen(ink);
    // Draws with the painter's current pen, so the ink pen must be set before it is called. The
    // size is given in pixels to keep the letter independent of the screen resolution.
    auto letter = [&](const QString& text, bool bold, bool italic, bool underline)
    {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(16);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 22, 19), Qt::AlignCenter, text);
    };
    // Alignment 0 is left, 1 centred and anything else right. A positive left value marks a list:
    // the bars are indented by it and all get width 13. For the second bar, 10 wide, x is 3 when
    // left-aligned, 11 - 5 = 6 when centred and 19 - 10 = 9 when right-aligned.
    auto lines = [&](int alignment, int left)
    {
        const int widths[4] = {14, 10, 14, 8};
        for (int i = 0; i < 4; ++i)
        {
            const int w = left > 0 ? 13 : widths[i];
            const int x = alignment == 0 ? 3 + left : alignment == 1 ? 11 - w / 2 : 19 - w;
            p.fillRect(QRect(x, 4 + i * 4, w, 2), ink);
        }
    };
    switch (id)
    {
    case 158:
        letter(QStringLiteral("B"), true, false, false);
        break;
    case 159:
        letter(QStringLiteral("I"), false, true, false);
        break;
    case 160:
        letter(QStringLiteral("U"), false, false, true);
        break;
    case 161:
        p.setFont(Sans(14, true));
        p.drawText(QRectF(0, 0, 22, 15), Qt::AlignCenter, QStringLiteral("A"));
        p.fillRect(QRect(4, 15, 14, 3), QColor(220, 0, 0));
        break;
    case 212:
        lines(0, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Each dot is centred on its bar: both have their middle at y 5 + 4 * i. The dots end at x
        // 5, and the indent of 5 starts the bars at x 8.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QRectF(2, 3.5 + i * 4, 3, 3));
        break;
    case 215:
        lines(0, 0);
        break;
    case 217:
        lines(1, 0);
        break;
    case 216:
        lines(2, 0);
        break;
    case 218:
        // Three rows six pixels apart leave room for the 7-pixel digits, which the four-pixel
        // spacing of the lines helper would not.
        p.setFont(Sans(7, true));
        for (int i = 0; i < 3; ++i)
        {
            p.drawText(QRectF(0, 1 + i * 6, 7, 7), Qt::AlignCenter, QString::number(i + 1));
            p.fillRect(QRect(8, 4 + i * 6, 12, 2), ink);
        }
        break;
    default:
        break;
    }
    return image;
}

// The highlight button in one colour of the colour menu: a marker over a bar
// of that colour.
QImage HighlightIcon(const QColor& colour)
{
    QImage image = Clear(22, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(2, 15, 18, 4), colour);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    // The grey outline covers the outermost pixels of the bar and keeps a white or very light
    // colour visible on a light button.
    p.drawRect(QRectF(2.5, 15.5, 17, 3));
    QPolygonF pen({QPointF(6, 11), QPointF(13, 2), QPointF(17, 5), QPointF(10, 14), QPointF(5, 14)});
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(235, 235, 225));
    p.drawPolygon(pen);
    p.setBrush(colour);
    // The tip reuses three corners of the marker's polygon, so the coloured part fits its lower
    // end exactly. The dark pen is still set.
    p.drawPolygon(QPolygonF({QPointF(6, 11), QPointF(10, 14), QPointF(5, 14)}));
    return image;
}

void AddEditorIcons(ArtSet& art)
{
    // Each id listed here needs a case in FormatIcon, or its button comes out blank.
    for (int id : {158, 159, 160, 161, 212, 215, 216, 217, 218})
        art[id] = FormatIcon(id);
    // Highlight bitmaps in the order of the colour commands 32791 to 32806.
    const struct
    {
        // Each entry carries its own id because the ids do not simply follow the order: yellow,
        // the twelfth, is 354, while the others run from 355 to 369.
        int id;
        QColor colour;
    } highlights[16] = {
        {355, QColor(0, 0, 0)},       {356, QColor(128, 0, 0)},     {357, QColor(0, 128, 0)},
        {358, QColor(128, 128, 0)},   {359, QColor(0, 0, 128)},     {360, QColor(128, 0, 128)},
        {361, QColor(0, 128, 128)},   {362, QColor(128, 128, 128)}, {363, QColor(192, 192, 192)},
        {364, QColor(255, 0, 0)},     {365, QColor(0, 255, 0)},     {354, QColor(255, 255, 0)},
        {366, QColor(0, 0, 255)},     {367, QColor(255, 0, 255)},   {368, QColor(0, 255, 255)},
        {369, QColor(255, 255, 255)},
    };
    for (const auto& h : highlights)
        art[h.id] = HighlightIcon(h.colour);
}

QPainterPath TabShape(int width, int height)
{
    QPainterPath path;
    // The rectangle reaches 8.5 pixels below the image, which puts its lower rounded corners out
    // of sight. At height 24 they begin at y 26.5, so clipping at 24 leaves a tab with a round top
    // and a straight foot.
    path.addRoundedRect(QRectF(0.5, 0.5, width - 1, height + 8), 6, 6);
    QPainterPath clip;
    clip.addRect(0, 0, width, height);
    return path.intersected(clip);
}

QImage Tab(int width, int height, Glyph glyph, const QString& label, bool active)
{
    QImage image = Clear(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, active ? QColor(80, 190, 205) : QColor(214, 222, 222));
    g.setColorAt(1, active ? QColor(0, 100, 118) : QColor(160, 176, 176));
    const QPainterPath shape = TabShape(width, height);
    p.fillPath(shape, g);
    p.setPen(QPen(active ? QColor(0, 60, 70) : QColor(110, 120, 120), 1));
    p.drawPath(shape);
    const QColor fg = active ? QColor(Qt::white) : QColor(40, 56, 56);
    const int side = height - 10;
    // The font must be set before the label is measured, since the metrics are those of the
    // painter's current font.
    p.setFont(Sans(11, true));
    const int textWidth = p.fontMetrics().horizontalAdvance(label);
    // Centres glyph, 3-pixel gap and label as one group. At height 24 the glyph is 14 wide, so a
    // label of 60 in a tab of 84 gives (84 - 14 - 3 - 60) / 2 = 3. The label is not shortened:
    // above 67 pixels it would no longer fit.
    const int x = (width - side - 3 - textWidth) / 2;
    DrawGlyph(p, glyph, QRectF(x, 5, side, side), fg);
    p.setPen(fg);
    p.drawText(QRectF(x + side + 3, 0, textWidth + 2, height), Qt::AlignVCenter | Qt::AlignLeft, label);
    return image;
}

void AddTabs(ArtSet& art)
{
    art[167] = Tab(84, 24, Glyph::Folder, QStringLiteral("Categories"), false);
    art[178] = Tab(84, 24, Glyph::Book, QStringLiteral("Sources"), false);
    art[179] = Tab(84, 24, Glyph::Tag, QStringLiteral("Key Words"), false);
    art[197] = Tab(84, 24, Glyph::Folder, QStringLiteral("Categories"), true);
    art[196] = Tab(84, 24, Glyph::Book, QStringLiteral("Sources"), true);
    art[198] = Tab(84, 24, Glyph::Tag, QStringLiteral("Key Words"), true);
    // The shape depends only on the size, not on the active state, so each of the two tab sizes
    // needs just one mask.
    art[168] = MaskOf(art[167]);
    // The editor's single tab above its category tree (image 1 is shown).
    art[372] = Tab(96, 20, Glyph::Folder, QStringLiteral("Categories"), false);
    art[370] = Tab(96, 20, Glyph::Folder, QStringLiteral("Categories"), true);
    art[371] = MaskOf(art[370]);
}
} // namespace

void AddIconArt(ArtSet& art)
{
    // Each of these functions reads back only entries it has stored itself, so their order is
    // free. An id used twice would silently replace the earlier image.
    AddFolders(art);
    AddBadges(art);
    AddListImages(art);
    AddEditorIcons(art);
    AddTabs(art);
}
