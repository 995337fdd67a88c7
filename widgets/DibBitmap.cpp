/*
 * Loads an image from a resource or a file and keeps it twice: as read, and as Draw paints it,
 * with black cleared if that was asked. Both loaders destroy the old content and pass the result
 * through Attach, so the two images always have the same size. A failed read leaves the object
 * invalid, and drawing then does nothing.
 */
#include "widgets/DibBitmap.h"

#include "platform/PictureDrawing.h"
#include "resources/TwResources.h"

#include <QImageReader>
#include <QPainter>

namespace
{
// Only exact black loses its alpha; a pixel of 1, 1, 1 stays as it was.
QImage WithBlackTransparent(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0)
                line[x] = 0;
    }
    return out;
}

QImage Read(const QString& path)
{
    QImageReader reader(path);
    // The content decides the format, so a file with a misleading extension can still be read.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}
} // namespace

bool CDibBitmap::LoadFromResource(int id, bool blackTransparent)
{
    Destroy();
    Attach(Read(BitmapResourcePath(id)), blackTransparent);
    return IsValid();
}

bool CDibBitmap::LoadFromFile(const QString& path, bool blackTransparent)
{
    Destroy();
    Attach(Read(path), blackTransparent);
    return IsValid();
}

// When black stays opaque, both images share the same pixels and no second copy is made.
void CDibBitmap::Attach(QImage image, bool blackTransparent)
{
    m_bBlackTransparent = blackTransparent;
    m_image = std::move(image);
    m_drawn = blackTransparent && !m_image.isNull() ? WithBlackTransparent(m_image) : m_image;
}

QSize CDibBitmap::GetSize() const
{
    return IsValid() ? m_image.size() : QSize(0, 0);
}

void CDibBitmap::Destroy()
{
    m_image = QImage();
    m_drawn = QImage();
    m_bBlackTransparent = false;
}

void CDibBitmap::CopyFrom(const CDibBitmap& other)
{
    m_image = other.m_image;
    m_drawn = other.m_drawn;
    m_bBlackTransparent = other.m_bBlackTransparent;
}

// Each half is rounded down separately, which matters for odd sizes: an image of 5 in a rectangle
// of 8 starts at 4 - 2 = 2, not at (8 - 5) / 2 = 1. An image of 100 in 28 shows its pixels from 50
// - 14 = 36 on.
CDibBitmap::Span CDibBitmap::CenterSpan(int imageSize, int rectStart, int rectSize)
{
    if (imageSize > rectSize)
        return {imageSize / 2 - rectSize / 2, rectStart, rectSize};
    return {0, rectStart + rectSize / 2 - imageSize / 2, imageSize};
}

void CDibBitmap::DrawPart(QPainter& painter, const QImage& image, const QRect& target, const QRect& source)
{
    PictureDrawing::DrawPart(painter, image, target, source);
}

void CDibBitmap::Draw(QPainter& painter, const CRect& rect, int mode) const
{
    if (!IsValid())
        return;
    if (mode == DRAW_CENTERED)
    {
        const Span h = CenterSpan(m_image.width(), rect.left, rect.Width());
        const Span v = CenterSpan(m_image.height(), rect.top, rect.Height());
        DrawPart(painter, m_drawn, QRect(h.dst, v.dst, h.len, v.len), QRect(h.src, v.src, h.len, v.len));
        return;
    }
    // Every mode other than DRAW_CENTERED stretches.
    DrawPart(painter, m_drawn, rect.ToQRect(), m_image.rect());
}

void CDibBitmap::DrawFitted(QPainter& painter, const CRect& frame, const CRect& dest, int shift) const
{
    // Takes the image as read, so black is painted here even when Draw leaves it out.
    if (IsValid())
        PictureDrawing::DrawPart(painter, m_image, dest.ToQRect(),
                                 PictureDrawing::FittedSource(m_image.size(), frame, dest, shift));
}
