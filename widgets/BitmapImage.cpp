/*
 * Loads a bitmap resource and prepares it for drawing in one of three forms: unchanged, recoloured
 * to the palette, or flattened onto the button face in a second buffer. Both loaders release the
 * old content first, and m_bDib then decides which of the two images Image and Draw use. Palette
 * colours are baked in while loading, so a later palette change shows only after another load.
 */
#include "widgets/BitmapImage.h"

#include "resources/TwResources.h"
#include "widgets/DibBitmap.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPalette>

#include <climits>

namespace
{
QImage ReadResource(int id)
{
    QImage image(BitmapResourcePath(id));
    return image;
}

// Compares squared distances in red, green and blue. The strict comparison lets the lowest index
// win a tie, so pure black gives entry 0 and not the black entries at the table's end.
int Nearest(const QList<QRgb>& table, QRgb c)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < table.size(); ++i)
    {
        const int dr = qRed(c) - qRed(table[i]), dg = qGreen(c) - qGreen(table[i]),
                  db = qBlue(c) - qBlue(table[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}
} // namespace

// The order matters because MapToSystemColors addresses entries by index: grey 16 * k sits at k,
// so 128 is entry 8 and 192 is entry 12, and white follows at 16. The level loops skip equal
// triples, which leaves 216 - 6 = 210 mixes.
QList<QRgb> CBitmapImage::FixedColorTable()
{
    QList<QRgb> table;
    for (int k = 0; k < 16; ++k)
        table << qRgb(16 * k, 16 * k, 16 * k);
    table << qRgb(255, 255, 255);
    const int levels[6] = {0, 128, 255, 192, 160, 224};
    for (int r : levels)
        for (int g : levels)
            for (int b : levels)
                if (!(r == g && g == b))
                    table << qRgb(r, g, b);
    for (int l : {0, 128, 255})
        table << qRgb(64, l, 0) << qRgb(l, 64, 0) << qRgb(l, 0, 64) << qRgb(64, l, 128) << qRgb(l, 64, 128)
              << qRgb(l, 128, 64) << qRgb(64, l, 255) << qRgb(l, 64, 255) << qRgb(l, 255, 64);
    table << qRgb(0, 0, 0) << qRgb(0, 0, 0);
    return table;
}

QImage CBitmapImage::MapToSystemColors(const QImage& image, const QPalette& palette)
{
    const QList<QRgb> table = FixedColorTable();
    // Matching uses the unchanged table and only the result comes from this copy, so a palette
    // colour never influences which entry is nearest.
    QList<QRgb> mapped = table;
    mapped[0] = palette.color(QPalette::ButtonText).rgb();
    mapped[8] = palette.color(QPalette::Dark).rgb();
    mapped[12] = palette.color(QPalette::Button).rgb();
    mapped[16] = palette.color(QPalette::Light).rgb();

    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, QRgb> cache;
    for (int y = 0; y < out.height(); ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
        {
            // Alpha is set aside for the lookup, so pixels that differ only in alpha share a cache
            // entry; it is put back when the pixel is written. The table is searched once per
            // distinct colour.
            const QRgb opaque = line[x] | 0xFF000000;
            auto it = cache.find(opaque);
            if (it == cache.end())
                it = cache.insert(opaque, mapped[Nearest(table, opaque)]);
            line[x] = (it.value() & 0x00FFFFFF) | (line[x] & 0xFF000000);
        }
    }
    return out;
}

bool CBitmapImage::LoadResource(int id, bool mapToSystemColors)
{
    // Also clears m_bDib, so Image returns the new bitmap and not an old pixel buffer, and a
    // failed load leaves nothing loaded.
    Release();
    m_bitmap = ReadResource(id);
    if (m_bitmap.isNull())
        return false;
    if (mapToSystemColors)
        m_bitmap = MapToSystemColors(m_bitmap, QGuiApplication::palette());
    return true;
}

bool CBitmapImage::LoadResourceAsDib(int id, COLORREF transparent)
{
    if (!LoadResource(id))
        return false;
    // COLORREF keeps red in its low byte while QRgb keeps blue there, so the channels are swapped:
    // 0x0000FF becomes 0xFF0000. The mask drops the alpha that qRgb sets.
    const QRgb key =
        qRgb(transparent & 0xFF, (transparent >> 8) & 0xFF, (transparent >> 16) & 0xFF) & 0x00FFFFFF;
    QImage source = m_bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == key)
                line[x] = 0;
    }
    m_pixels = QImage(source.size(), QImage::Format_RGB888);
    // The fill must come before the drawing: a new QImage has undefined content, and the face
    // colour shows wherever the key pixels were made transparent.
    m_pixels.fill(QGuiApplication::palette().color(QPalette::Button));
    QPainter p(&m_pixels);
    p.drawImage(0, 0, source);
    p.end();
    m_bDib = true;
    return true;
}

QSize CBitmapImage::GetSize() const
{
    return IsLoaded() ? m_bitmap.size() : QSize(-1, -1);
}

void CBitmapImage::Release()
{
    m_bitmap = QImage();
    m_pixels = QImage();
    m_bDib = false;
}

void CBitmapImage::Draw(QPainter& painter, int left, int top, int right, int bottom, int mode) const
{
    if (!IsLoaded())
        return;
    const QImage& image = Image();
    // Right and bottom are exclusive, so left 10 and right 30 give a width of 20.
    const QRect rect(left, top, right - left, bottom - top);
    if (mode == DRAW_CENTERED)
    {
        const CDibBitmap::Span h = CDibBitmap::CenterSpan(image.width(), left, rect.width());
        const CDibBitmap::Span v = CDibBitmap::CenterSpan(image.height(), top, rect.height());
        CDibBitmap::DrawPart(painter, image, QRect(h.dst, v.dst, h.len, v.len),
                             QRect(h.src, v.src, h.len, v.len));
        return;
    }
    if (m_bDib || mode == DRAW_STRETCHED)
    {
        CDibBitmap::DrawPart(painter, image, rect, image.rect());
        return;
    }
    if (mode == DRAW_TOP_LEFT)
    {
        const QRect part(0, 0, std::min(image.width(), rect.width()),
                         std::min(image.height(), rect.height()));
        CDibBitmap::DrawPart(painter, image, part.translated(left, top), part);
    }
    else if (mode == DRAW_FITTED && rect.width() > 0 && rect.height() > 0)
    {
        // Scaled by the smaller ratio and centred in the rectangle.
        const double scale =
            std::min(double(rect.width()) / image.width(), double(rect.height()) / image.height());
        // A 40 x 20 image in a 100 x 100 rectangle gets scale min(2.5, 5) = 2.5, so it is drawn
        // 100 x 50, starting 25 below the top.
        const QSizeF size(image.width() * scale, image.height() * scale);
        const QRectF target(rect.left() + (rect.width() - size.width()) / 2,
                            rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, image);
    }
}
