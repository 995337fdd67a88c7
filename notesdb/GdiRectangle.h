#pragma once

#include "platform/Rect.h"

#include <QBrush>
#include <QPen>

class QPainter;

// GDI's Rectangle: the rectangle filled with the brush and framed with a pen
// centred on its outermost pixels, the outline inside the exclusive right and
// bottom edges. The pen is laid down as whole pixels of the painter's
// coordinates, so that on a screen of any scale it covers the device pixels a
// bitmap drawn into a corner covers with its own rim; a stroked pen spreads
// half a pixel beyond the rectangle there and shows outside the bitmap's curve.
// A pen of width 0 draws as one pixel wide, as GDI's does.
void DrawGdiRectangle(QPainter& painter, const CRect& r, const QPen& pen, const QBrush& fill = Qt::NoBrush);
