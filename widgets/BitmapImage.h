#pragma once

#include "platform/Colorref.h"

#include <QImage>
#include <QList>
#include <QSize>

class QPainter;
class QPalette;

// A bitmap of our resources as the skin and the editor's buttons draw it:
// as painted, mapped to the user's button colours, or read into a pixel
// buffer whose transparent colour shows the button face.
class CBitmapImage
{
public:
    // With mapToSystemColors the bitmap is rebuilt on the fixed 256-colour
    // table whose black, grey 128, grey 192 and white follow the button colours.
    bool LoadResource(int id, bool mapToSystemColors = false);
    // Reads the bitmap into the pixel buffer; pixels of the transparent colour
    // show the button face.
    bool LoadResourceAsDib(int id, COLORREF transparent);

    // (-1, -1) when nothing is loaded.
    QSize GetSize() const;
    bool IsLoaded() const { return !m_bitmap.isNull(); }
    void Release();
    // Modes DRAW_TOP_LEFT, DRAW_CENTERED, DRAW_STRETCHED and DRAW_FITTED of
    // DibBitmap.h; others draw nothing. The pixel buffer is drawn centred in
    // DRAW_CENTERED and stretched in every other mode.
    void Draw(QPainter& painter, int left, int top, int right, int bottom, int mode) const;

    // What Draw paints: the pixel buffer once read, else the bitmap.
    const QImage& Image() const { return m_bDib ? m_pixels : m_bitmap; }

    // The fixed colour table: 16 greys, white, 210 mixes of six levels, 27
    // darker mixes and two unused entries.
    static QList<QRgb> FixedColorTable();
    // Puts the image on the fixed table (nearest entry), then replaces black,
    // grey 128, grey 192 and white by the palette's button text, shadow, face
    // and highlight colours.
    static QImage MapToSystemColors(const QImage& image, const QPalette& palette);

private:
    QImage m_bitmap;
    bool m_bDib = false;
    QImage m_pixels; // 24-bit buffer of LoadResourceAsDib
};
