/*
 * Turns a note's RTF into a document that can be measured and painted as a card's text. Load
 * scales the sizes in the RTF, parses it and then adds search colours, links and arrows; LayOut
 * sets the width and measures; Paint draws what is there. All three work on the caller's document
 * and are meant to run in that order.
 */
#include "mainwnd/CardBody.h"

#include "mainwnd/LinkOverlay.h"
#include "notesdb/SearchHighlighter.h"
#include "platform/richtext/RtfReader.h"
#include "widgets/ListMarkerPainter.h"
#include "widgets/SymbolArrow.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace CardBody
{
namespace
{
constexpr int kMaxSizeDigits = 6;
constexpr int kSmallFontFrom = 8000; // characters of text from which the blank line is smaller

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void ShowLinks(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        for (const LinkOverlay::LinkRange& link : LinkOverlay::BlockLinks(block))
        {
            QTextCursor cursor(&document);
            // Link positions count from the start of their block: in a block at 120, a link at 5
            // of length 10 selects 125 to 135.
            cursor.setPosition(block.position() + link.start);
            cursor.setPosition(block.position() + link.start + link.length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(LinkOverlay::LinkFormat(link.text));
        }
    }
}
} // namespace

void ScaleRtfFontSizes(QString& rtf, double zoom)
{
    static const QString kSize = QStringLiteral("\\fs");
    for (qsizetype at = rtf.indexOf(kSize); at >= 0; at = rtf.indexOf(kSize, at + 1))
    {
        const qsizetype first = at + kSize.size();
        qsizetype end = first;
        // Reads at most seven digits, one more than allowed, which is enough to tell that a run is
        // too long. "\fswiss" has none and is skipped.
        while (end < rtf.size() && end - first <= kMaxSizeDigits && IsDigit(rtf[end]))
            ++end;
        const qsizetype digits = end - first;
        if (digits == 0 || digits > kMaxSizeDigits)
            continue;
        const int size = rtf.mid(first, digits).toInt();
        if (size == 0)
            continue;
        // At zoom 1.5, "\fs17" gives 25.5 and becomes 25.
        const double scaled = std::trunc(size * zoom);
        rtf.replace(first, digits, QString::number(qint64(qBound(-2147483648.0, scaled, 2147483647.0))));
    }
}

void Load(QTextDocument& document, const QString& rtf, double zoom, const QStringList& hits)
{
    QString scaled = rtf;
    ScaleRtfFontSizes(scaled, zoom);
    document.setUndoRedoEnabled(false);
    RtfReader::ReadDocument(scaled, document);
    // Before links and arrows change what the text shows.
    if (!hits.isEmpty())
        CSearchHighlighter::ColourHits(document, hits);
    document.setDocumentMargin(0);
    ShowLinks(document);
    SymbolArrow::ReplaceForDisplay(document);
}

int LayOut(QTextDocument& document, int width)
{
    document.setTextWidth(qMax(1, width));
    QFont blankLine(QStringLiteral("Arial"));
    // characterCount() includes the final paragraph separator, hence the minus one: 7999
    // characters still get 8 points.
    blankLine.setPointSize(document.characterCount() - 1 < kSmallFontFrom ? 8 : 4);
    return int(std::ceil(document.size().height() + QFontMetricsF(blankLine).height()));
}

void Paint(QPainter& painter, const QTextDocument& document, const QRectF& target, const QColor& textColor)
{
    const QRectF area(0, 0, target.width(), target.height());
    painter.save();
    painter.translate(target.topLeft());
    // Intersecting keeps any clip the caller has already set.
    painter.setClipRect(area, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    context.palette.setColor(QPalette::Text, textColor);
    document.documentLayout()->draw(&painter, context);
    CListMarkerPainter::Paint(painter, document, area, textColor);
    painter.restore();
}
} // namespace CardBody
