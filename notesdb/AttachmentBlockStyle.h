#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

// What the attachment block of a card is measured and drawn with: the two
// title fonts, text metrics and the application's bitmaps. The card view
// installs the application's fonts and skin; tests install fixed metrics.
class IAttachmentBlockStyle
{
public:
    enum TitleFont
    {
        ImageTitle, // the setting ImgTitleFont
        FileTitle   // Arial, height 15, weight 700
    };

    virtual ~IAttachmentBlockStyle() = default;
    // The title font with its height times scale (truncated).
    virtual QFont Font(TitleFont which, double scale) const = 0;
    virtual QColor TextColor(TitleFont which) const = 0;
    // Width and height of the text laid out on one line in the font.
    virtual QSize MeasureText(const QFont& font, const QString& text) const = 0;
    // An application bitmap by resource id; null when it is not loaded.
    virtual QImage Bitmap(int id) const = 0;
};
