// Skinned buttons. Three-stage buttons are drawn with black as the transparent
// colour, so everything around their rounded shape is pure black and nothing
// inside it is.
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
using namespace Art;

enum class Tint
{
    Teal,
    Green,
    Red
};

// One button face: the two ends of the vertical gradient, the outline, and the colour shared by
// label and glyph.
struct Look
{
    QColor top, bottom, rim, text;
};

// Starts from the tint's normal colours and then adjusts them for the state, so a tint supplies
// just its two gradient ends. The hot rim and the hot and pressed text colours are the same for
// all tints.
Look LookOf(Tint tint, State state)
{
    QColor top, bottom;
    switch (tint)
    {
    case Tint::Teal:
        top = QColor(60, 160, 176);
        bottom = QColor(0, 92, 110);
        break;
    case Tint::Green:
        top = QColor(96, 176, 96);
        bottom = QColor(24, 108, 40);
        break;
    case Tint::Red:
        top = QColor(196, 104, 88);
        bottom = QColor(128, 36, 28);
        break;
    }
    // darker(260) divides the brightness by 2.6, which gives a deep outline in the button's own
    // hue. The pressed state keeps this rim.
    Look look{top, bottom, bottom.darker(260), QColor(255, 255, 255)};
    if (state == State::Hot)
    {
        look.top = top.lighter(125);
        look.bottom = bottom.lighter(135);
        look.rim = QColor(230, 190, 60);
        look.text = QColor(255, 246, 176);
    }
    else if (state == State::Pressed)
    {
        // Swapping the two ends puts the dark colour on top, so the button looks sunk in instead
        // of raised.
        look.top = bottom.darker(125);
        look.bottom = top.darker(105);
        look.text = QColor(225, 235, 235);
    }
    return look;
}

// Paints back to front: gradient body, rim, highlight, glyph, then label. An empty label centres a
// larger glyph, and Glyph::None leaves the label the full width.
QImage SkinButton(int width, int height, State state, Tint tint, Glyph glyph, const QString& label,
                  qreal radius)
{
    const Look look = LookOf(tint, state);
    QImage image = Canvas(width, height, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath shape;
    // The half-pixel inset runs the path through pixel centres, so a rim one pixel wide fills
    // whole pixels and stays inside the image.
    shape.addRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), radius, radius);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, look.top);
    g.setColorAt(1, look.bottom);
    p.fillPath(shape, g);
    p.setPen(QPen(look.rim, state == State::Hot ? 1.5 : 1.0));
    p.drawPath(shape);
    // The translucent light line below the top edge suggests a raised face, so a pressed button
    // goes without it. It starts and ends one corner radius in, clear of the curves.
    if (state != State::Pressed)
    {
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.drawLine(QPointF(radius, 2), QPointF(width - radius, 2));
    }

    // A pressed button moves its glyph and label one pixel right and down while the body stays
    // put.
    const qreal shift = state == State::Pressed ? 1.0 : 0.0;
    QRectF content(shift, shift, width, height);
    if (glyph != Glyph::None)
    {
        // On a 28 x 28 button without a label the glyph is 17.36 pixels wide and starts at x =
        // 5.32. On a labelled button 30 pixels high it is 15 wide at x = 9, and the label is
        // centred in what remains from x = 26.
        const qreal side = label.isEmpty() ? height * 0.62 : height * 0.5;
        const qreal x = label.isEmpty() ? (width - side) / 2 : 9;
        DrawGlyph(p, glyph, QRectF(x + shift, (height - side) / 2 + shift, side, side), look.text);
        if (!label.isEmpty())
            content.setLeft(x + side + 2 + shift);
    }
    if (!label.isEmpty())
    {
        p.setFont(Sans(height >= 26 ? 13 : 12, true));
        // A dark copy one pixel right and down goes first as the label's shadow. The colour is
        // near black but not pure black, which would count as transparent.
        p.setPen(QColor(8, 30, 36));
        p.drawText(content.translated(1, 1), Qt::AlignCenter, label);
        p.setPen(look.text);
        p.drawText(content, Qt::AlignCenter, label);
    }
    return image;
}

struct ButtonSet
{
    int normal, pressed, hot;
    int width, height;
    Tint tint;
    Glyph glyph;
    // Null for a button that shows its glyph alone.
    const char* label;
};

// Every three-stage button: ids in the order normal, pressed, hot.
const ButtonSet kButtons[] = {
    {219, 220, 221, 90, 30, Tint::Green, Glyph::Check, "Save"},
    {224, 222, 223, 90, 30, Tint::Red, Glyph::Cross, "Cancel"},
    {285, 287, 286, 90, 30, Tint::Green, Glyph::Check, "OK"},
    {288, 290, 289, 120, 30, Tint::Teal, Glyph::Plus, "New Source"},
    {293, 291, 292, 120, 30, Tint::Teal, Glyph::Pencil, "Edit Source"},
    {299, 297, 298, 120, 30, Tint::Red, Glyph::Cross, "Delete Source"},
    {296, 294, 295, 120, 30, Tint::Green, Glyph::Check, "Select"},
    {302, 300, 301, 120, 30, Tint::Teal, Glyph::Folder, "Attachments"},
    {305, 303, 304, 120, 30, Tint::Teal, Glyph::Book, "Choose Source"},
    {308, 306, 307, 120, 30, Tint::Red, Glyph::Cross, "Clear Source"},
    {311, 309, 310, 140, 30, Tint::Teal, Glyph::Tree, "Apply Categories"},
    {282, 284, 283, 100, 30, Tint::Green, Glyph::TrayIn, "Import"},
    {314, 312, 313, 110, 30, Tint::Teal, Glyph::Check, "Check All"},
    {317, 315, 316, 110, 30, Tint::Teal, Glyph::Minus, "Uncheck All"},
    {351, 353, 352, 90, 30, Tint::Green, Glyph::Check, "Save"},
    {169, 225, 226, 256, 22, Tint::Teal, Glyph::ArrowLeft, "Hide Search Controls"},
    // The search bar, 28 x 28.
    {373, 374, 375, 28, 28, Tint::Teal, Glyph::TrayIn, nullptr},
    {265, 263, 264, 28, 28, Tint::Teal, Glyph::TrayOut, nullptr},
    {268, 266, 267, 28, 28, Tint::Teal, Glyph::Printer, nullptr},
    {251, 253, 252, 28, 28, Tint::Green, Glyph::NoteAdd, nullptr},
    {271, 269, 270, 28, 28, Tint::Teal, Glyph::Books, nullptr},
    {274, 272, 273, 28, 28, Tint::Teal, Glyph::Tree, nullptr},
    {277, 275, 276, 28, 28, Tint::Red, Glyph::Eraser, nullptr},
    {257, 258, 259, 28, 28, Tint::Teal, Glyph::MagnifierDb, nullptr},
    {262, 260, 261, 28, 28, Tint::Green, Glyph::MagnifierCards, nullptr},
    {280, 278, 279, 28, 28, Tint::Teal, Glyph::Globe, nullptr},
    // The search options toggle: normal, checked, hot.
    {256, 254, 255, 12, 28, Tint::Teal, Glyph::ArrowDown, nullptr},
};

// The strip that stands in for the hidden side bar, 20 pixels wide: a
// vertical bar lit from the left, with arrows on the caps and the words on the
// centre piece. Drawn opaque and stretched.
QLinearGradient StripGradient(State state)
{
    // The gradient runs across the width only, so pieces of different heights meet without a step
    // and can be stretched lengthwise.
    QLinearGradient g(0, 0, 20, 0);
    // The lift brightens or darkens all three stops. Pressed, the right-hand stop goes from (0,
    // 70, 84) to (0, 40, 54); the max calls would hold it at zero if the lift were set lower than
    // -70.
    const int lift = state == State::Hot ? 40 : state == State::Pressed ? -30 : 0;
    g.setColorAt(0.0, QColor(120 + lift / 2, 200 + lift / 4, 210 + lift / 4));
    g.setColorAt(0.35, QColor(40 + lift, 140 + lift, 156 + lift));
    g.setColorAt(1.0, QColor(0, std::max(0, 70 + lift), std::max(0, 84 + lift)));
    return g;
}

QColor StripText(State state)
{
    return state == State::Hot ? QColor(255, 240, 150) : QColor(255, 255, 255);
}

QImage StripPiece(int height, State state)
{
    QImage image = Canvas(20, height, Qt::black);
    QPainter p(&image);
    p.fillRect(image.rect(), StripGradient(state));
    p.fillRect(19, 0, 1, height, QColor(0, 40, 48));
    return image;
}

void AddStrip(ArtSet& art)
{
    const State states[3] = {State::Normal, State::Pressed, State::Hot};
    // The id arrays run parallel to states, so index 0 is normal, 1 pressed and 2 hot.
    const int top[3] = {182, 185, 250}, centre[3] = {184, 187, 249}, bottom[3] = {183, 186, 247},
              filler[3] = {180, 181, 248};
    for (int i = 0; i < 3; ++i)
    {
        const State s = states[i];
        art[filler[i]] = StripPiece(8, s);

        // Cap 0 is the top piece with its dark edge in row 0, cap 1 the bottom piece with the edge
        // in row 49. The arrow is the same on both.
        for (int cap = 0; cap < 2; ++cap)
        {
            QImage image = StripPiece(50, s);
            QPainter p(&image);
            p.fillRect(0, cap ? 49 : 0, 20, 1, QColor(0, 40, 48));
            DrawGlyph(p, Glyph::ArrowRight, QRectF(4, 17, 12, 16), StripText(s));
            // Painting ends before the image is copied into the set, so the copy is not taken
            // while a painter is active.
            p.end();
            art[cap ? bottom[i] : top[i]] = image;
        }

        QImage middle = StripPiece(200, s);
        QPainter p(&middle);
        p.setRenderHint(QPainter::TextAntialiasing);
        // With the origin at the centre of the 20 x 200 piece and a quarter turn to the left, the
        // text reads from bottom to top. The 200 x 18 text rectangle around the origin then covers
        // the full height and leaves one pixel free on each side.
        p.translate(10, 100);
        p.rotate(-90);
        p.setFont(Sans(12, true));
        p.setPen(StripText(s));
        p.drawText(QRectF(-100, -9, 200, 18), Qt::AlignCenter, QStringLiteral("Show Search Controls"));
        p.end();
        art[centre[i]] = middle;
    }
}
} // namespace

void AddButtonArt(ArtSet& art)
{
    for (const ButtonSet& b : kButtons)
    {
        const QString label = b.label ? QString::fromLatin1(b.label) : QString();
        // The tests go from the most special size down, and the order matters: the 12 x 28 toggle
        // must get 4 before the width test would give it 5. The 256 x 22 button gets 6, a 28 x 28
        // one 5 and the 90 x 30 ones 8.
        const qreal radius = b.width <= 12 ? 4 : b.height <= 22 ? 6 : b.width <= 28 ? 5 : 8;
        art[b.normal] = SkinButton(b.width, b.height, State::Normal, b.tint, b.glyph, label, radius);
        art[b.pressed] = SkinButton(b.width, b.height, State::Pressed, b.tint, b.glyph, label, radius);
        art[b.hot] = SkinButton(b.width, b.height, State::Hot, b.tint, b.glyph, label, radius);
    }
    AddStrip(art);
}
