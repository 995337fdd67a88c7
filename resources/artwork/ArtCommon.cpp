/*
 * Shared ground for the artwork painters: blank canvases, the label font and the fixed colours of
 * cards and text frames.
 */
#include "Artwork.h"

namespace Art
{
QImage Canvas(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage Clear(int width, int height)
{
    // Premultiplied alpha is the format QPainter blends into fastest.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QFont Sans(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels, not points, keeps the text the same at any screen resolution.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// COLORREF 0x999966, 0xFFFFFF, 0xC0C0C0 and 0xFFECD6 as red, green, blue.
QColor CardBackground()
{
    return QColor(0x66, 0x99, 0x99);
}

QColor FrameNormal()
{
    return QColor(0xFF, 0xFF, 0xFF);
}

QColor FrameHover()
{
    return QColor(0xC0, 0xC0, 0xC0);
}

QColor FrameSelected()
{
    return QColor(0xD6, 0xEC, 0xFF);
}
} // namespace Art
