/*
 * Decodes the bytes collected from a \pict group into an image, works out its display size, and
 * writes an image back as such a group. The formats end in one bounded reader that checks the
 * dimensions before decoding; bare DIB data first gets a BMP file header built from its own
 * fields.
 */
#include "platform/richtext/RtfPicture.h"

#include "platform/richtext/RtfBlockProps.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <cmath>

namespace
{
QImage ReadBounded(const QByteArray& data, const char* format)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Asks for the size before any pixels are decoded, so huge dimensions cost no memory; a format
    // that cannot tell its size is refused.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > RtfPicture::kMaxPixels)
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

double PixelsOfTwips(qint64 twips, int scalePercent)
{
    return double(twips) * scalePercent / 100.0 / RtfBlockProps::kTwipsPerPixel;
}
} // namespace

QImage RtfPicture::Decode() const
{
    switch (m_kind)
    {
    case Kind::Png:
        return ReadBounded(m_data, "png");
    case Kind::Jpeg:
        return ReadBounded(m_data, "jpeg");
    case Kind::Dib:
        return DecodeDib();
    default:
        return QImage();
    }
}

// A DIB is a BMP file without its 14-byte file header; the header is rebuilt so
// Qt's BMP reader can take it, after the dimensions were checked.
QImage RtfPicture::DecodeDib() const
{
    const qsizetype n = m_data.size();
    if (n < 12)
        return QImage();
    const auto* d = reinterpret_cast<const uchar*>(m_data.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(d);
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    qint64 palette = 0;
    if (headerSize == 12)
    {
        width = qFromLittleEndian<quint16>(d + 4);
        height = qFromLittleEndian<quint16>(d + 6);
        bitCount = qFromLittleEndian<quint16>(d + 10);
        // This short header is followed by palette entries of 3 bytes, the longer ones by entries
        // of 4.
        palette = bitCount <= 8 ? (qint64(1) << bitCount) * 3 : 0;
    }
    else if (headerSize >= 40 && n >= 40)
    {
        width = qFromLittleEndian<qint32>(d + 4);
        // A negative height marks rows stored from the top down. Widening before abs keeps the
        // smallest 32-bit value from overflowing.
        height = std::abs(qint64(qFromLittleEndian<qint32>(d + 8)));
        bitCount = qFromLittleEndian<quint16>(d + 14);
        const quint32 compression = qFromLittleEndian<quint32>(d + 16);
        const quint32 used = qFromLittleEndian<quint32>(d + 32);
        if (used > 256 && bitCount <= 8)
            return QImage();
        palette = qint64(used ? used : (bitCount <= 8 ? 1u << bitCount : 0)) * 4;
        // With bit fields, three 4-byte colour masks follow the 40-byte header and push the pixels
        // back.
        if (compression == 3 && headerSize == 40)
            palette += 12;
    }
    else
        return QImage();
    if (width <= 0 || height <= 0 || width * height > kMaxPixels || bitCount <= 0 || bitCount > 32)
        return QImage();
    // Where the pixels start in the rebuilt file: a 40-byte header with 8 bits and no colour count
    // gives 14 + 40 + 1024 = 1078.
    const qint64 offset = 14 + qint64(headerSize) + palette;
    if (offset > 14 + n)
        return QImage();
    QByteArray file(14, '\0');
    auto* h = reinterpret_cast<uchar*>(file.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + n), h + 2);
    qToLittleEndian<quint32>(quint32(offset), h + 10);
    file += m_data;
    return ReadBounded(file, "bmp");
}

QSizeF RtfPicture::DisplaySize(const QSize& imageSize) const
{
    // The goal size wins over the image's own pixels; the scale applies to either.
    const double w =
        m_widthTwips > 0 ? PixelsOfTwips(m_widthTwips, m_scaleX) : imageSize.width() * m_scaleX / 100.0;
    const double h =
        m_heightTwips > 0 ? PixelsOfTwips(m_heightTwips, m_scaleY) : imageSize.height() * m_scaleY / 100.0;
    return QSizeF(qBound(1.0, w, 16384.0), qBound(1.0, h, 16384.0));
}

// Returns a complete RTF group, not bare PNG bytes, and an empty array when the image is null or
// cannot be written.
QByteArray RtfPicture::EncodePng(const QImage& image, int widthTwips, int heightTwips)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (image.isNull() || !writer.write(image))
        return QByteArray();
    QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                     QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(widthTwips) +
                     "\\pichgoal" + QByteArray::number(heightTwips) + "\n";
    const QByteArray hex = png.toHex();
    // Lines of 128 digits hold 64 whole bytes; RtfParser ignores the breaks.
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + '\n';
    out += '}';
    return out;
}
