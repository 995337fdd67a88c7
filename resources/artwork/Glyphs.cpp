// Pictograms shared by the buttons and icons, drawn in a unit square scaled to
// the target rectangle so that one drawing serves every size.
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace Art
{
namespace
{
// Maps unit coordinates, with (0, 0) at the top left and (1, 1) at the bottom right, to the target
// rectangle and draws there in one colour. The shape methods put the brush back to none when they
// finish, so a filled shape does not affect the next one.
class Unit
{
public:
    Unit(QPainter& p, const QRectF& r, const QColor& fg) : m_p(p), m_r(r), m_fg(fg)
    {
        // Lines are one eleventh of the width but at least one pixel: 10 pixels for a glyph 110
        // wide, 1 pixel for anything up to 11.
        m_w = std::max<qreal>(1.0, r.width() / 11.0);
        m_p.setPen(QPen(fg, m_w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_p.setBrush(Qt::NoBrush);
    }
    // For a rectangle at (24, 50) of 110 x 110, P(0.5, 0.5) is (79, 105). Width and height scale
    // separately, so a rectangle that is not square stretches the glyph.
    QPointF P(qreal x, qreal y) const { return {m_r.left() + x * m_r.width(), m_r.top() + y * m_r.height()}; }
    QRectF R(qreal x, qreal y, qreal w, qreal h) const { return QRectF(P(x, y), P(x + w, y + h)); }
    void Line(qreal x1, qreal y1, qreal x2, qreal y2) { m_p.drawLine(P(x1, y1), P(x2, y2)); }
    void Box(qreal x, qreal y, qreal w, qreal h, bool filled = false)
    {
        m_p.setBrush(filled ? QBrush(m_fg) : Qt::NoBrush);
        m_p.drawRect(R(x, y, w, h));
        m_p.setBrush(Qt::NoBrush);
    }
    void Ellipse(qreal x, qreal y, qreal w, qreal h, bool filled = false)
    {
        m_p.setBrush(filled ? QBrush(m_fg) : Qt::NoBrush);
        m_p.drawEllipse(R(x, y, w, h));
        m_p.setBrush(Qt::NoBrush);
    }
    // A filled shape is closed automatically. An unfilled one is an open line, so a caller that
    // wants a closed outline repeats the first point at the end, as Page does.
    void Poly(std::initializer_list<QPointF> unitPoints, bool filled)
    {
        QPolygonF poly;
        for (const QPointF& u : unitPoints)
            poly << P(u.x(), u.y());
        m_p.setBrush(filled ? QBrush(m_fg) : Qt::NoBrush);
        if (filled)
            m_p.drawPolygon(poly);
        else
            m_p.drawPolyline(poly);
        m_p.setBrush(Qt::NoBrush);
    }
    void Text(const QString& text, qreal x, qreal y, qreal w, qreal h, qreal size, bool bold = true)
    {
        // The size is a fraction of the rectangle's height: 0.42 of 48 gives 20 pixels. Very small
        // glyphs keep a font of 6 pixels.
        m_p.setFont(Sans(std::max(6, int(size * m_r.height())), bold));
        m_p.drawText(R(x, y, w, h), Qt::AlignCenter, text);
    }
    // The factor applies to the base width, not to the current pen, so calls do not add up and
    // Thin(1.0) brings the normal line back. On small glyphs the one-pixel minimum makes thin and
    // normal lines equal.
    void Thin(qreal factor)
    {
        m_p.setPen(
            QPen(m_fg, std::max<qreal>(1.0, m_w * factor), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // For drawing that the unit methods do not cover, such as arcs or white details. Pen and brush
    // changes made this way last until DrawGlyph restores the painter.
    QPainter& Painter() { return m_p; }

private:
    // Held by reference, so a Unit must not outlive the painter it draws on.
    QPainter& m_p;
    QRectF m_r;
    QColor m_fg;
    qreal m_w = 1.0;
};

void Magnifier(Unit& u, qreal x, qreal y, qreal s)
{
    u.Ellipse(x, y, s * 0.62, s * 0.62);
    // The lens has its centre and radius at 0.31 of the size, so its rim crosses the diagonal at
    // about 0.53. The handle starts at 0.55, just outside it.
    u.Line(x + s * 0.55, y + s * 0.55, x + s, y + s);
}

// The outline leaves out the top right corner, and the second line draws the folded flap there.
void Page(Unit& u)
{
    u.Poly({{0.2, 0.08}, {0.62, 0.08}, {0.82, 0.28}, {0.82, 0.92}, {0.2, 0.92}, {0.2, 0.08}}, false);
    u.Poly({{0.62, 0.08}, {0.62, 0.28}, {0.82, 0.28}}, false);
}

void Card(Unit& u, qreal x, qreal y, qreal w, qreal h)
{
    u.Box(x, y, w, h);
    u.Thin(0.6);
    // Gives three text lines, at 0.3, 0.55 and 0.8 of the card's height.
    for (qreal ly = y + h * 0.3; ly < y + h * 0.85; ly += h * 0.25)
        u.Line(x + w * 0.15, ly, x + w * 0.85, ly);
    // Back to the normal width, because NoteAdd, Eraser and MagnifierCards go on drawing after the
    // card.
    u.Thin(1.0);
}
} // namespace

// The painter is saved first and restored at the end, so the pen, brush, font and render hints set
// here do not reach the caller.
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& r, const QColor& fg)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Unit u(p, r, fg);
    // Each glyph has its own case and there is no default, so a compiler that warns about
    // unhandled enumerators will point out a newly added one.
    switch (glyph)
    {
    case Glyph::None:
        break;
    case Glyph::Check:
        u.Poly({{0.15, 0.55}, {0.4, 0.8}, {0.85, 0.22}}, false);
        break;
    case Glyph::Cross:
        u.Line(0.2, 0.2, 0.8, 0.8);
        u.Line(0.8, 0.2, 0.2, 0.8);
        break;
    case Glyph::Plus:
        u.Line(0.5, 0.18, 0.5, 0.82);
        u.Line(0.18, 0.5, 0.82, 0.5);
        break;
    case Glyph::Minus:
        u.Line(0.18, 0.5, 0.82, 0.5);
        break;
    case Glyph::ArrowLeft:
        u.Poly({{0.7, 0.15}, {0.25, 0.5}, {0.7, 0.85}}, true);
        break;
    case Glyph::ArrowRight:
        u.Poly({{0.3, 0.15}, {0.75, 0.5}, {0.3, 0.85}}, true);
        break;
    case Glyph::ArrowDown:
        u.Poly({{0.15, 0.35}, {0.85, 0.35}, {0.5, 0.72}}, true);
        break;
    case Glyph::Book:
        u.Box(0.22, 0.12, 0.56, 0.76);
        u.Line(0.32, 0.12, 0.32, 0.88);
        u.Thin(0.6);
        u.Line(0.42, 0.32, 0.68, 0.32);
        u.Line(0.42, 0.44, 0.68, 0.44);
        break;
    case Glyph::Books:
        u.Box(0.1, 0.2, 0.22, 0.68);
        u.Box(0.38, 0.12, 0.22, 0.76);
        // The third book leans, so it is drawn as a four-sided outline instead of a box.
        u.Poly({{0.66, 0.26}, {0.84, 0.2}, {0.94, 0.82}, {0.76, 0.88}, {0.66, 0.26}}, false);
        break;
    case Glyph::Journal:
        u.Box(0.2, 0.1, 0.6, 0.8);
        u.Text(QStringLiteral("J"), 0.2, 0.12, 0.6, 0.5, 0.42);
        u.Thin(0.6);
        u.Line(0.3, 0.68, 0.7, 0.68);
        u.Line(0.3, 0.78, 0.7, 0.78);
        break;
    case Glyph::Newspaper:
        u.Box(0.12, 0.16, 0.76, 0.68);
        u.Box(0.2, 0.26, 0.26, 0.22, true);
        u.Thin(0.6);
        // The two upper lines start at 0.54, to the right of the filled picture; the two lower
        // ones run the full column width from 0.2.
        for (qreal y : {0.3, 0.42, 0.56, 0.68})
            u.Line(y < 0.5 ? 0.54 : 0.2, y, 0.8, y);
        break;
    case Glyph::Globe:
        u.Ellipse(0.12, 0.12, 0.76, 0.76);
        u.Thin(0.7);
        // A narrower ellipse of the same height stands for the meridians, and three straight lines
        // for the parallels.
        u.Ellipse(0.32, 0.12, 0.36, 0.76);
        u.Line(0.12, 0.5, 0.88, 0.5);
        u.Line(0.2, 0.3, 0.8, 0.3);
        u.Line(0.2, 0.7, 0.8, 0.7);
        break;
    case Glyph::Cap:
        u.Poly({{0.08, 0.4}, {0.5, 0.2}, {0.92, 0.4}, {0.5, 0.6}, {0.08, 0.4}}, true);
        u.Poly({{0.26, 0.5}, {0.26, 0.72}, {0.5, 0.82}, {0.74, 0.72}, {0.74, 0.5}}, false);
        u.Line(0.86, 0.42, 0.86, 0.7);
        break;
    case Glyph::Film:
        u.Box(0.12, 0.26, 0.5, 0.48);
        u.Poly({{0.66, 0.42}, {0.88, 0.28}, {0.88, 0.72}, {0.66, 0.58}}, true);
        break;
    case Glyph::Podium:
        u.Poly({{0.24, 0.48}, {0.76, 0.48}, {0.66, 0.9}, {0.34, 0.9}, {0.24, 0.48}}, true);
        u.Line(0.5, 0.48, 0.62, 0.22);
        u.Ellipse(0.56, 0.1, 0.14, 0.14, true);
        break;
    case Glyph::Note:
        Card(u, 0.14, 0.18, 0.72, 0.64);
        break;
    case Glyph::NoteAdd:
        Card(u, 0.08, 0.24, 0.62, 0.58);
        u.Line(0.78, 0.1, 0.78, 0.42);
        u.Line(0.62, 0.26, 0.94, 0.26);
        break;
    case Glyph::Printer:
        u.Box(0.3, 0.1, 0.4, 0.26);
        u.Box(0.12, 0.36, 0.76, 0.34);
        // The filled sheet comes last because it overlaps the lower part of the body.
        u.Box(0.3, 0.58, 0.4, 0.3, true);
        break;
    case Glyph::Tree:
        u.Box(0.38, 0.1, 0.24, 0.18, true);
        u.Line(0.5, 0.28, 0.5, 0.46);
        u.Line(0.2, 0.46, 0.8, 0.46);
        u.Line(0.2, 0.46, 0.2, 0.62);
        u.Line(0.8, 0.46, 0.8, 0.62);
        u.Box(0.08, 0.62, 0.24, 0.18, true);
        u.Box(0.68, 0.62, 0.24, 0.18, true);
        break;
    case Glyph::Eraser:
        Card(u, 0.1, 0.14, 0.56, 0.56);
        u.Line(0.58, 0.58, 0.9, 0.9);
        u.Line(0.9, 0.58, 0.58, 0.9);
        break;
    case Glyph::Magnifier:
        Magnifier(u, 0.12, 0.12, 0.76);
        break;
    case Glyph::MagnifierDb:
        u.Ellipse(0.08, 0.1, 0.46, 0.16);
        u.Line(0.08, 0.18, 0.08, 0.62);
        u.Line(0.54, 0.18, 0.54, 0.4);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. This one
        // runs from the left end to the bottom, and the right side line stops at 0.4, which leaves
        // room for the magnifier.
        u.Painter().drawArc(u.R(0.08, 0.54, 0.46, 0.16), 180 * 16, 90 * 16);
        Magnifier(u, 0.4, 0.38, 0.54);
        break;
    case Glyph::MagnifierCards:
        Card(u, 0.06, 0.1, 0.5, 0.5);
        Magnifier(u, 0.4, 0.38, 0.54);
        break;
    case Glyph::TrayIn:
        // The first point is not repeated, so the tray stays open at the top.
        u.Poly({{0.1, 0.6}, {0.1, 0.88}, {0.9, 0.88}, {0.9, 0.6}}, false);
        u.Line(0.5, 0.08, 0.5, 0.58);
        u.Poly({{0.3, 0.4}, {0.5, 0.62}, {0.7, 0.4}}, false);
        break;
    case Glyph::TrayOut:
        u.Poly({{0.1, 0.6}, {0.1, 0.88}, {0.9, 0.88}, {0.9, 0.6}}, false);
        u.Line(0.5, 0.64, 0.5, 0.12);
        u.Poly({{0.3, 0.32}, {0.5, 0.1}, {0.7, 0.32}}, false);
        break;
    case Glyph::Picture:
        u.Box(0.1, 0.18, 0.8, 0.64);
        u.Poly({{0.16, 0.76}, {0.4, 0.44}, {0.56, 0.62}, {0.66, 0.52}, {0.84, 0.76}, {0.16, 0.76}}, true);
        u.Ellipse(0.64, 0.26, 0.12, 0.12, true);
        break;
    case Glyph::TextLines:
        Page(u);
        u.Thin(0.6);
        for (qreal y : {0.42, 0.54, 0.66, 0.78})
            u.Line(0.3, y, 0.72, y);
        break;
    case Glyph::Document:
        Page(u);
        u.Text(QStringLiteral("W"), 0.2, 0.32, 0.62, 0.32, 0.3);
        u.Thin(0.6);
        u.Line(0.3, 0.72, 0.72, 0.72);
        u.Line(0.3, 0.82, 0.62, 0.82);
        break;
    case Glyph::Pdf:
        Page(u);
        u.Box(0.12, 0.46, 0.62, 0.24, true);
        // White lettering on the filled band, so the band has to be drawn first. Text uses the
        // painter's current pen, not the glyph colour.
        u.Painter().setPen(Qt::white);
        u.Text(QStringLiteral("PDF"), 0.12, 0.46, 0.62, 0.24, 0.2);
        break;
    case Glyph::Grid:
        u.Box(0.12, 0.16, 0.76, 0.68);
        u.Thin(0.6);
        // Two vertical and three horizontal lines divide the box into three columns and four rows.
        for (qreal x : {0.37, 0.62})
            u.Line(x, 0.16, x, 0.84);
        for (qreal y : {0.33, 0.5, 0.67})
            u.Line(0.12, y, 0.88, y);
        break;
    case Glyph::Music:
        u.Ellipse(0.14, 0.64, 0.24, 0.18, true);
        u.Ellipse(0.56, 0.56, 0.24, 0.18, true);
        u.Line(0.37, 0.72, 0.37, 0.2);
        u.Line(0.79, 0.64, 0.79, 0.12);
        // The filled beam joins the tops of the two stems and slants with them.
        u.Poly({{0.37, 0.2}, {0.79, 0.12}, {0.79, 0.26}, {0.37, 0.34}}, true);
        break;
    case Glyph::FilmStrip:
        u.Box(0.2, 0.08, 0.6, 0.84);
        u.Thin(0.6);
        for (qreal y : {0.18, 0.34, 0.5, 0.66, 0.82})
        {
            // Five holes on each side, starting 0.04 above each listed height, with two picture
            // frames between the rows.
            u.Box(0.24, y - 0.04, 0.06, 0.06, true);
            u.Box(0.7, y - 0.04, 0.06, 0.06, true);
        }
        u.Box(0.36, 0.2, 0.28, 0.24);
        u.Box(0.36, 0.56, 0.28, 0.24);
        break;
    case Glyph::Html:
        u.Poly({{0.34, 0.24}, {0.12, 0.5}, {0.34, 0.76}}, false);
        u.Poly({{0.66, 0.24}, {0.88, 0.5}, {0.66, 0.76}}, false);
        u.Line(0.58, 0.18, 0.42, 0.82);
        break;
    case Glyph::Code:
        u.Text(QStringLiteral("{ }"), 0.05, 0.1, 0.9, 0.8, 0.6);
        break;
    case Glyph::Question:
        u.Text(QStringLiteral("?"), 0.1, 0.05, 0.8, 0.9, 0.8);
        break;
    case Glyph::Zip:
        u.Box(0.18, 0.1, 0.64, 0.8);
        u.Thin(0.7);
        // The teeth alternate: even ones reach the middle from 0.58, odd ones from 0.42. They run
        // from 0.16 down to 0.56, just above the filled slider.
        for (int i = 0; i < 5; ++i)
            u.Line(i % 2 ? 0.42 : 0.58, 0.16 + i * 0.1, 0.5, 0.16 + i * 0.1);
        u.Box(0.42, 0.6, 0.16, 0.18, true);
        break;
    case Glyph::Tag:
        u.Poly({{0.1, 0.3}, {0.58, 0.3}, {0.9, 0.5}, {0.58, 0.7}, {0.1, 0.7}, {0.1, 0.3}}, true);
        // The tag's hole is painted white, not cut out, so it looks like a hole only on a white
        // ground. Ellipse can fill only in the glyph colour, so the painter is used directly.
        u.Painter().setBrush(Qt::white);
        u.Painter().setPen(Qt::NoPen);
        u.Painter().drawEllipse(u.R(0.62, 0.45, 0.1, 0.1));
        break;
    case Glyph::Folder:
        u.Poly({{0.08, 0.24},
                {0.38, 0.24},
                {0.46, 0.34},
                {0.92, 0.34},
                {0.92, 0.84},
                {0.08, 0.84},
                {0.08, 0.24}},
               true);
        break;
    case Glyph::Pencil:
        u.Poly({{0.2, 0.66}, {0.66, 0.2}, {0.8, 0.34}, {0.34, 0.8}, {0.16, 0.84}, {0.2, 0.66}}, false);
        break;
    }
    p.restore();
}
} // namespace Art
