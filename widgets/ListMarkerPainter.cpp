/*
 * Paints list markers over a document that is already laid out. Paint walks the blocks from the
 * start, keeps the running number, and for each visible list paragraph within the clip has
 * MarkerOf work out text, font, colour and baseline, which DrawMarker then puts on the painter.
 * Nothing is stored between calls, so the numbers follow the document as it stands.
 */
#include "widgets/ListMarkerPainter.h"

#include "platform/richtext/RtfBlockProps.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace
{
// Laid out as the document lays out its own text, so that the marker keeps
// the text's size on whatever the painter draws on (a printer's resolution
// included) rather than taking its point size at that device's resolution.
void DrawMarker(QPainter& painter, const CListMarkerPainter::Marker& marker, const QPaintDevice* device)
{
    QTextLayout layout(marker.text, marker.font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    painter.setPen(marker.color);
    // QTextLayout draws from its top left corner while the origin lies on the baseline, so the
    // ascent is taken off: a baseline at 50 with an ascent of 12 draws from 38.
    layout.draw(&painter, QPointF(marker.origin.x(), marker.origin.y() - line.ascent()));
}
} // namespace

std::optional<CListMarkerPainter::Marker> CListMarkerPainter::MarkerOf(const QTextBlock& block, int number,
                                                                       const QColor& textColor)
{
    const QTextBlockFormat format = block.blockFormat();
    const QTextLayout* layout = block.layout();
    // Without a laid-out first line there is no baseline to hang the marker on.
    if (RtfBlockProps::Style(format) == RtfBlockProps::ListNone || !layout || layout->lineCount() == 0 ||
        !block.document())
        return std::nullopt;
    // An empty paragraph has no fragment to ask, so the block's own character format stands in.
    QTextCharFormat first = block.charFormat();
    if (block.begin() != block.end())
        first = block.begin().fragment().charFormat();
    Marker marker;
    marker.text = RtfBlockProps::MarkerText(format, number);
    marker.font = first.font().resolve(block.document()->defaultFont());
    marker.font.setUnderline(false);
    marker.font.setStrikeOut(false);
    marker.color =
        first.hasProperty(QTextFormat::ForegroundBrush) && first.foreground().style() != Qt::NoBrush
            ? first.foreground().color()
            : textColor;
    // With a layout at x 4 and an indent of 360 twips, the marker starts at 4 + 360 / 15 = 28.
    const QTextLine line = layout->lineAt(0);
    // The layout's left edge lies at the document margin; the paragraph's own
    // margins only move its lines.
    marker.origin =
        QPointF(layout->position().x() + RtfBlockProps::Indent(format) / RtfBlockProps::kTwipsPerPixel,
                layout->position().y() + line.y() + line.ascent());
    return marker;
}

void CListMarkerPainter::Paint(QPainter& painter, const QTextDocument& document, const QRectF& clip,
                               const QColor& textColor)
{
    QTextBlockFormat previous;
    int number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        // Numbering comes before every skip below: hidden paragraphs and those outside the clip
        // still count, so a partial repaint shows the same numbers as a full one. A paragraph that
        // does not continue the list before it begins at its own start value.
        const QTextBlockFormat format = block.blockFormat();
        // Counted like RtfBlockProps::ItemNumber, in one pass.
        number = RtfBlockProps::ContinuesList(previous, format) ? number + 1 : RtfBlockProps::Start(format);
        previous = format;
        if (RtfBlockProps::Style(format) == RtfBlockProps::ListNone || !block.isVisible())
            continue;
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const QRectF bounds = layout->boundingRect().translated(layout->position());
        // Only the vertical extent is compared, since the marker can lie to the left of the
        // paragraph's lines.
        if (bounds.bottom() < clip.top() || bounds.top() > clip.bottom())
            continue;
        const std::optional<Marker> marker = MarkerOf(block, number, textColor);
        if (!marker)
            continue;
        DrawMarker(painter, *marker, document.documentLayout()->paintDevice());
    }
}
