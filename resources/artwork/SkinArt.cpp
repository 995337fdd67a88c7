// The pieces the note cards are drawn with. They are blitted opaque over the
// card background, so each carries the card colour around its shape.
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace
{
using namespace Art;

// A top-left corner on the card colour: a rounded shape filled with the given
// colour, with a black rim that continues a one-pixel frame line.
QImage RoundedCorner(int side, qreal radius, const QColor& inside)
{
    QImage image = Canvas(side, side, CardBackground());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, 3 * side, 3 * side), radius, radius);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(inside);
    p.drawPath(shape);
    return image;
}

// A corner of the text frame in one state, with an accent.
QImage FrameCorner(const QColor& inside, const QColor& accent)
{
    QImage image = RoundedCorner(14, 10, inside);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(accent, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4.5, 4.5, 16, 16), 90 * 16, 90 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QRectF(6.2, 6.2, 3.2, 3.2));
    return image;
}

// Mirrors a top-left drawing into corner k: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right.
QImage ToCorner(const QImage& topLeft, int k)
{
    return topLeft.mirrored(k == 1 || k == 3, k == 2 || k == 3);
}

void AddFrameCorners(ArtSet& art)
{
    struct
    {
        QColor inside, accent;
        int ids[4]; // top-left, top-right, bottom-left, bottom-right
    } const states[] = {
        {FrameNormal(), QColor(0, 128, 128), {188, 190, 192, 194}},
        {FrameSelected(), QColor(40, 110, 220), {189, 191, 193, 195}},
        {FrameHover(), QColor(80, 80, 80), {322, 323, 320, 321}},
    };
    for (const auto& s : states)
    {
        const QImage topLeft = FrameCorner(s.inside, s.accent);
        for (int k = 0; k < 4; ++k)
            art[s.ids[k]] = ToCorner(topLeft, k);
    }
}

// The new-card marker: a heavy yellow bracket whose outer three pixels line up
// with the marker's three-pixel frame, and a small star.
void AddNewCardMarker(ArtSet& art)
{
    const QColor yellow(0xFF, 0xFF, 0x32);
    QImage image = Canvas(16, 16, CardBackground());
    QPainter p(&image);
    p.fillRect(0, 0, 16, 3, yellow);
    p.fillRect(0, 0, 3, 16, yellow);
    p.fillRect(0, 0, 9, 5, yellow);
    p.fillRect(0, 0, 5, 9, yellow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 110, 0), 0.8));
    p.setBrush(yellow);
    QPolygonF star;
    for (int i = 0; i < 10; ++i)
    {
        const qreal radius = i % 2 ? 1.6 : 4.0;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(10.5 + radius * std::cos(angle), 10.5 + radius * std::sin(angle));
    }
    p.drawPolygon(star);
    p.end();
    const int ids[4] = {204, 206, 205, 207};
    for (int k = 0; k < 4; ++k)
        art[ids[k]] = ToCorner(image, k);
}

QLinearGradient BarGradient(qreal top, qreal bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, QColor(205, 225, 225));
    g.setColorAt(0.45, QColor(120, 160, 160));
    g.setColorAt(1.0, QColor(40, 70, 70));
    return g;
}

// The divider under a card: a metal bar on black, ten pixels high, so that it
// reads the same whether or not it is drawn inset.
void AddDivider(ArtSet& art)
{
    QImage middle = Canvas(8, 10, Qt::black);
    {
        QPainter p(&middle);
        p.fillRect(QRectF(0, 2, 8, 6), BarGradient(2, 8));
    }
    art[146] = middle;

    QImage left = Canvas(40, 10, Qt::black);
    {
        QPainter p(&left);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(3, 2, 60, 6), 3, 3);
        p.fillPath(bar, BarGradient(2, 8));
        QPolygonF diamond({QPointF(12, 1), QPointF(16, 5), QPointF(12, 9), QPointF(8, 5)});
        p.setPen(QPen(QColor(20, 40, 40), 0.8));
        p.setBrush(QColor(255, 255, 50));
        p.drawPolygon(diamond);
    }
    art[147] = left;
    art[148] = left.mirrored(true, false);
}

// The category panel's ends and middle on the card background; the panel is
// filled blue underneath.
void AddCategoryPanel(ArtSet& art)
{
    const int height = 28;
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0.0, QColor(90, 120, 255));
    g.setColorAt(0.5, QColor(0, 0, 255));
    g.setColorAt(1.0, QColor(0, 0, 170));

    QImage middle = Canvas(4, height, Qt::blue);
    {
        QPainter p(&middle);
        p.fillRect(middle.rect(), g);
        p.fillRect(0, 0, 4, 1, QColor(160, 180, 255));
        p.fillRect(0, height - 1, 4, 1, QColor(0, 0, 110));
    }
    art[149] = middle;

    QImage left = Canvas(10, height, CardBackground());
    {
        QPainter p(&left);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath cap;
        cap.addRoundedRect(QRectF(0.5, 0.5, 30, height - 1), 7, 7);
        p.fillPath(cap, g);
        p.setPen(QPen(QColor(160, 180, 255), 1));
        p.drawPath(cap);
    }
    art[150] = left;
    art[151] = left.mirrored(true, false);
}

// Two bevelled faces drawn only in black, grey 128, grey 192 and white, the
// colours that loading with the system's button colours replaces.
void AddBevels(ArtSet& art)
{
    for (int sunken = 0; sunken < 2; ++sunken)
    {
        QImage image = Canvas(16, 16, QColor(192, 192, 192));
        QPainter p(&image);
        const QColor outerLight = sunken ? QColor(128, 128, 128) : Qt::white;
        const QColor outerDark = sunken ? Qt::white : Qt::black;
        const QColor innerDark = sunken ? QColor(192, 192, 192) : QColor(128, 128, 128);
        p.setPen(outerLight);
        p.drawLine(0, 0, 14, 0);
        p.drawLine(0, 0, 0, 14);
        p.setPen(outerDark);
        p.drawLine(0, 15, 15, 15);
        p.drawLine(15, 0, 15, 15);
        p.setPen(sunken ? QColor(Qt::black) : innerDark);
        p.drawLine(1, 14, 14, 14);
        p.drawLine(14, 1, 14, 14);
        if (sunken)
        {
            p.drawLine(1, 1, 13, 1);
            p.drawLine(1, 1, 1, 13);
        }
        p.setPen(Qt::black);
        p.drawLine(5, 8, 10, 8);
        art[162 + sunken] = image;
    }
}

// The rounded box of a card's source: the card colour outside, light grey inside.
void AddSourceCorners(ArtSet& art)
{
    const QImage topLeft = RoundedCorner(8, 6, QColor(230, 230, 230));
    art[210] = topLeft;
    art[208] = ToCorner(topLeft, 1);
    art[211] = ToCorner(topLeft, 2);
    art[209] = ToCorner(topLeft, 3);
}

// Source type icons of the lists: a coloured badge on the list's white, or on
// the cyan of a selected entry.
void AddSourceTypeIcons(ArtSet& art)
{
    struct
    {
        Glyph glyph;
        QColor colour;
        int normalId, selectedId;
    } const types[] = {
        {Glyph::Book, QColor(150, 60, 40), 227, 233},     {Glyph::Journal, QColor(40, 90, 160), 228, 234},
        {Glyph::Newspaper, QColor(90, 90, 90), 229, 237}, {Glyph::Globe, QColor(30, 130, 60), 230, 236},
        {Glyph::Cap, QColor(110, 40, 130), 231, 238},     {Glyph::Film, QColor(190, 100, 20), 232, 235},
        {Glyph::Podium, QColor(0, 110, 120), 239, 240},
    };
    for (const auto& t : types)
    {
        for (int selected = 0; selected < 2; ++selected)
        {
            QImage image = Canvas(50, 50, selected ? QColor(0, 255, 255) : QColor(Qt::white));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            QLinearGradient g(0, 4, 0, 46);
            g.setColorAt(0, t.colour.lighter(140));
            g.setColorAt(1, t.colour);
            p.setPen(QPen(selected ? QColor(Qt::black) : t.colour.darker(160), selected ? 2 : 1));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(4.5, 4.5, 41, 41), 8, 8);
            DrawGlyph(p, t.glyph, QRectF(10, 10, 30, 30), Qt::white);
            p.end();
            art[selected ? t.selectedId : t.normalId] = image;
        }
    }
}

// The 12-pixel buttons above a picture on a card, and the wider restore button.
QImage PictureButton(int width, Glyph glyph, const QString& text, bool enabled)
{
    QImage image = Canvas(width, 12, CardBackground());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(enabled ? QColor(30, 50, 50) : QColor(90, 110, 110), 1));
    p.setBrush(enabled ? QColor(245, 245, 232) : QColor(165, 182, 182));
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, 11), 3, 3);
    const QColor fg = enabled ? QColor(20, 40, 40) : QColor(115, 128, 128);
    if (text.isEmpty())
        DrawGlyph(p, glyph, QRectF(1.5, 1.5, 9, 9), fg);
    else
    {
        p.setPen(fg);
        p.setFont(Sans(9, true));
        p.drawText(QRectF(0, 0, width, 12), Qt::AlignCenter, text);
    }
    return image;
}

void AddPictureButtons(ArtSet& art)
{
    art[318] = PictureButton(12, Glyph::Plus, QString(), true);
    art[319] = PictureButton(12, Glyph::Minus, QString(), true);
    art[324] = PictureButton(12, Glyph::ArrowLeft, QString(), true);
    art[325] = PictureButton(12, Glyph::ArrowRight, QString(), true);
    art[328] = PictureButton(12, Glyph::ArrowLeft, QString(), false);
    art[327] = PictureButton(12, Glyph::ArrowRight, QString(), false);
    art[326] = PictureButton(46, Glyph::None, QStringLiteral("Restore"), true);
}
} // namespace

namespace Art
{
struct TypeLook
{
    Glyph glyph;
    QColor colour;
};

// Attachment types 1 to 11 (image, text, document, PDF, spreadsheet, music,
// video, HTML, code, unknown, compressed).
static const TypeLook kTypes[11] = {
    {Glyph::Picture, QColor(40, 120, 200)},  {Glyph::TextLines, QColor(80, 80, 80)},
    {Glyph::Document, QColor(30, 80, 170)},  {Glyph::Pdf, QColor(200, 30, 30)},
    {Glyph::Grid, QColor(30, 140, 60)},      {Glyph::Music, QColor(140, 40, 160)},
    {Glyph::FilmStrip, QColor(200, 110, 0)}, {Glyph::Html, QColor(0, 120, 140)},
    {Glyph::Code, QColor(110, 70, 30)},      {Glyph::Question, QColor(120, 120, 120)},
    {Glyph::Zip, QColor(150, 120, 30)},
};

QImage AttachmentTypeIcon(int type, int size, bool opaque)
{
    QImage image = opaque ? Canvas(size, size, Qt::white) : Clear(size, size);
    QPainter p(&image);
    const qreal inset = size * 0.1;
    DrawGlyph(p, kTypes[type - 1].glyph, QRectF(inset, inset, size - 2 * inset, size - 2 * inset),
              kTypes[type - 1].colour);
    return image;
}
} // namespace Art

void AddSkinArt(ArtSet& art)
{
    AddFrameCorners(art);
    AddNewCardMarker(art);
    AddDivider(art);
    AddCategoryPanel(art);
    AddBevels(art);
    AddSourceCorners(art);
    AddSourceTypeIcons(art);
    AddPictureButtons(art);
    // Type icons of the cards, 44 x 44, in the order of the attachment types.
    const int cardIcons[11] = {346, 341, 342, 348, 345, 340, 339, 344, 343, 347, 349};
    for (int type = 1; type <= 11; ++type)
        art[cardIcons[type - 1]] = Art::AttachmentTypeIcon(type, 44, true);
}
