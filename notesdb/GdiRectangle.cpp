/*
 * Fills a rectangle and then lays its frame over the fill as four solid bars in the pen's brush.
 */
#include "notesdb/GdiRectangle.h"

#include <QPainter>

#include <algorithm>

void DrawGdiRectangle(QPainter& painter, const CRect& r, const QPen& pen, const QBrush& fill)
{
    if (r.IsRectEmpty())
        return;
    if (fill.style() != Qt::NoBrush)
        painter.fillRect(r.ToQRect(), fill);
    if (pen.style() == Qt::NoPen)
        return;
    const int penWidth = std::max(1, pen.width());
    const QBrush ink = pen.brush();
    // A wide pen reaches (width - 1) / 2 pixels outward from the outline.
    const int out = (penWidth - 1) / 2;
    const QRect outer(r.left - out, r.top - out, r.Width() + 2 * out, r.Height() + 2 * out);
    // Keeps a bar from growing past a rectangle thinner than the pen.
    const int w = std::min(penWidth, outer.width());
    const int h = std::min(penWidth, outer.height());
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), h), ink);
    painter.fillRect(QRect(outer.left(), outer.bottom() - h + 1, outer.width(), h), ink);
    painter.fillRect(QRect(outer.left(), outer.top(), w, outer.height()), ink);
    painter.fillRect(QRect(outer.right() - w + 1, outer.top(), w, outer.height()), ink);
}
