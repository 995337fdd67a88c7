#pragma once

#include "platform/Rect.h"

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

// Drawing modes of the program's bitmaps.
constexpr int DRAW_TOP_LEFT = 123; // 1:1 at the top-left corner, clipped (CBitmapImage only)
constexpr int DRAW_CENTERED = 124; // 1:1, centred per axis; a larger image shows its centre
constexpr int DRAW_STRETCHED = 125;
constexpr int DRAW_FITTED = 126; // scaled with its aspect ratio kept (CBitmapImage only)

// An image from a file or from our bitmap resources, with one switch that
// makes pure black transparent when it is drawn. Copies share the pixels
// (implicitly), so a copy outlives its source safely.
class CDibBitmap
{
public:
    bool LoadFromResource(int id, bool blackTransparent);
    bool LoadFromFile(const QString& path, bool blackTransparent);

    bool IsValid() const { return !m_image.isNull(); }
    // (0, 0) when no image is loaded.
    QSize GetSize() const;
    void Destroy();
    void CopyFrom(const CDibBitmap& other);

    void Draw(QPainter& painter, const CRect& rect, int mode) const;
    // Draws into dest the part of the image that frame (the image as laid out,
    // possibly larger than dest) shows there; shift moves the part sideways.
    void DrawFitted(QPainter& painter, const CRect& frame, const CRect& dest, int shift) const;

    const QImage& Image() const { return m_image; }
    bool IsBlackTransparent() const { return m_bBlackTransparent; }

    // One axis of the centred drawing: where the source and the destination
    // start and how long both are.
    struct Span
    {
        int src;
        int dst;
        int len;
    };
    static Span CenterSpan(int imageSize, int rectStart, int rectSize);
    // Draws source onto target, leaving out what lies outside the image.
    static void DrawPart(QPainter& painter, const QImage& image, const QRect& target, const QRect& source);

private:
    void Attach(QImage image, bool blackTransparent);

    QImage m_image;
    QImage m_drawn; // the image as drawn: black made transparent when asked
    bool m_bBlackTransparent = false;
};
