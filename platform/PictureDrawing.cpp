/*
 * Draws a scaled part of a picture clipped to the image, and works out which part of an image to
 * show in a smaller area.
 */
#include "platform/PictureDrawing.h"

#include <QPainter>

#include <utility>

namespace PictureDrawing
{
void DrawPart(QPainter& painter, const QImage& image, const QRect& target, const QRect& source)
{
    if (target.isEmpty() || source.isEmpty())
        return;
    const QRect inside = source.intersected(image.rect());
    if (inside.isEmpty())
        return;
    // Map the visible part of the source onto the matching part of the target.
    const double sx = double(target.width()) / source.width();
    const double sy = double(target.height()) / source.height();
    // With a source from x = -50, 100 wide, and a target 200 wide, sx is 2: the picture starts 100
    // into the target and the space before it stays untouched.
    const QRectF part(target.left() + (inside.left() - source.left()) * sx,
                      target.top() + (inside.top() - source.top()) * sy, inside.width() * sx,
                      inside.height() * sy);
    painter.drawImage(part, image, QRectF(inside));
}

QRect FittedSource(const QSize& image, const CRect& frame, const CRect& dest, int shift)
{
    const auto crop = [](int imageSize, int frameSize, int destSize) -> std::pair<int, int>
    {
        if (frameSize <= destSize)
            return {0, destSize};
        // The same offset is cut from both ends. Image 200, frame 200 and dest 100 give offset 50
        // and length 100.
        int offset = (imageSize - destSize) / 2 + (frameSize - imageSize) / 2;
        if (offset < 0)
            offset = 0;
        else if (offset > imageSize / 2)
            offset = imageSize / 2 - 10;
        return {offset, imageSize - 2 * offset};
    };
    const auto [x, w] = crop(image.width(), frame.Width(), dest.Width());
    const auto [y, h] = crop(image.height(), frame.Height(), dest.Height());
    // The shift only applies sideways, and only when the frame is wider than dest.
    return QRect(x + (frame.Width() <= dest.Width() ? 0 : shift), y, w, h);
}
} // namespace PictureDrawing
