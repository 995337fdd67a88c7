#pragma once

#include "notesdb/AttachmentBlockStyle.h"
#include "notesdb/AttachmentList.h"

#include <QColor>
#include <QImage>

#include <algorithm>

// Fixed metrics for the attachment block: a title font of 20 pixels (image
// titles) or 15 (file titles) times the scale, every character 7 pixels wide,
// a text as high as its font; the picture buttons and type icons as solid
// bitmaps of their sizes, each in a colour of its own.
class FixedAttachmentStyle final : public IAttachmentBlockStyle
{
public:
    QFont Font(TitleFont which, double scale) const override
    {
        QFont font;
        font.setPixelSize(std::max(1, int((which == ImageTitle ? 20 : 15) * scale)));
        return font;
    }
    QColor TextColor(TitleFont which) const override
    {
        return which == ImageTitle ? Qt::blue : Qt::darkGreen;
    }
    QSize MeasureText(const QFont& font, const QString& text) const override
    {
        return QSize(7 * int(text.size()), font.pixelSize());
    }
    QImage Bitmap(int id) const override
    {
        if (missing.contains(id))
            return QImage();
        const bool icon = id >= 339 && id <= 349;
        QImage bitmap(icon ? 44 : id == 326 ? 46 : 12, icon ? 44 : 12, QImage::Format_RGB32);
        bitmap.fill(ColorOf(id));
        return bitmap;
    }
    static QColor ColorOf(int id) { return QColor::fromRgb(qRgb(id % 256, (id * 7) % 256, (id * 13) % 256)); }

    QList<int> missing; // bitmaps that are not loaded
};

inline QImage SolidPicture(int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// A record of the type shown as a picture whose picture is loaded.
inline CAttachment PictureRecord(const QSize& size, const QString& title = QString(), double zoom = 1.0)
{
    CAttachment a;
    a.m_strAttachedFileName = QStringLiteral("scan.jpg");
    a.SetType(-1);
    a.m_strTitle = title;
    a.m_dImageZoom = zoom;
    a.m_Picture = SolidPicture(size.width(), size.height(), Qt::red);
    return a;
}

inline CAttachment FileRecord(const QString& name, const QString& title = QString())
{
    CAttachment a;
    a.m_strAttachedFileName = name;
    a.m_strTitle = title;
    a.SetType(-1);
    return a;
}
