#pragma once

#include "platform/Rect.h"

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// Drawing parts of pictures, shared by the cards and the program's bitmaps.
namespace PictureDrawing
{
// Draws the source part of the image stretched onto target, leaving out what
// of the source lies outside the image.
void DrawPart(QPainter& painter, const QImage& image, const QRect& target, const QRect& source);

// The part of an image that dest shows of the image laid out as frame
// (possibly larger than dest), moved sideways by shift: per axis, a frame not
// larger than dest starts at 0 and is as large as dest; otherwise the part is
// centred, never starting beyond half the image.
QRect FittedSource(const QSize& image, const CRect& frame, const CRect& dest, int shift);
} // namespace PictureDrawing
