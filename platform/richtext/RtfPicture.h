#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

// The data of one \pict group and its decoding. Only PNG, JPEG and device-
// independent bitmaps are understood; metafiles and device-dependent bitmaps stay null.
class RtfPicture
{
public:
    enum class Kind
    {
        Unknown,
        Png,
        Jpeg,
        Dib,
        Other
    };

    // Larger pictures are refused before any pixel memory is taken.
    static constexpr qint64 kMaxPixels = 25'000'000;

    Kind m_kind = Kind::Unknown;
    QByteArray m_data;
    int m_widthTwips = 0;  // \picwgoal
    int m_heightTwips = 0; // \pichgoal
    int m_scaleX = 100;    // \picscalex, percent
    int m_scaleY = 100;

    QImage Decode() const;
    // The size to show in pixels: the goal size scaled, else the image's own size.
    QSizeF DisplaySize(const QSize& imageSize) const;

    // A complete {\pict\pngblip ...} group for the image shown at the given size;
    // empty when the image cannot be encoded.
    static QByteArray EncodePng(const QImage& image, int widthTwips, int heightTwips);

private:
    QImage DecodeDib() const;
};
