#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <optional>

class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;

// Draws the bullets and numbers of list paragraphs. A document keeps its
// numbering as RtfBlockProps properties, which Qt does not draw; the note
// editor and the note cards draw them with this after the document itself.
//
// The marker hangs at the paragraph's indent (twips, 15 to the pixel) from the
// document's left content edge, on the baseline of the paragraph's first line,
// in the font and colour of the paragraph's first character (never underlined).
class CListMarkerPainter
{
public:
    struct Marker
    {
        QString text;   // "•", "3)", "c)", "IV)" ...
        QFont font;     // resolved against the document's default font
        QColor color;   // the first character's colour, else the text colour given
        QPointF origin; // left end of the baseline, document coordinates
    };

    // The marker of a laid-out list paragraph showing number; none for a
    // paragraph without numbering or not laid out yet.
    static std::optional<Marker> MarkerOf(const QTextBlock& block, int number, const QColor& textColor);

    // Draws every marker whose paragraph meets clip. The painter is in
    // document coordinates (translate it to where the document is drawn).
    static void Paint(QPainter& painter, const QTextDocument& document, const QRectF& clip,
                      const QColor& textColor = Qt::black);
};
