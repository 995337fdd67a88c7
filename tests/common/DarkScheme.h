#pragma once

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <cmath>

// A dark desktop colour scheme set on the whole application while the object
// lives, and what a grab of it shows: the background a widget paints and how
// well what is drawn on it stands out.
class ScopedDarkScheme
{
public:
    ScopedDarkScheme() : m_previous(QApplication::palette())
    {
        // The colours of a common dark scheme.
        const QColor window(49, 54, 59), text(239, 240, 241), base(35, 38, 41);
        QPalette dark(window);
        dark.setColor(QPalette::Window, window);
        dark.setColor(QPalette::WindowText, text);
        dark.setColor(QPalette::Base, base);
        dark.setColor(QPalette::AlternateBase, window);
        dark.setColor(QPalette::Text, text);
        dark.setColor(QPalette::Button, window);
        dark.setColor(QPalette::ButtonText, text);
        dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
        dark.setColor(QPalette::HighlightedText, text);
        dark.setColor(QPalette::Link, QColor(41, 128, 185));
        QApplication::setPalette(dark);
    }
    ~ScopedDarkScheme() { QApplication::setPalette(m_previous); }
    ScopedDarkScheme(const ScopedDarkScheme&) = delete;
    ScopedDarkScheme& operator=(const ScopedDarkScheme&) = delete;

    static QColor Base() { return QColor(35, 38, 41); }

    // The colour most pixels of the area have.
    static QColor Background(const QImage& image, const QRect& area)
    {
        QHash<QRgb, int> counts;
        QRgb most = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
            {
                const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
                if (++counts[pixel] > counts.value(most))
                    most = pixel;
            }
        return QColor(most);
    }

    // The contrast ratio (1 to 21) between the area's background and what of
    // the area stands out from it most: the colour of its text or glyphs.
    static double Contrast(const QImage& image, const QRect& area)
    {
        const double background = Luminance(Background(image, area));
        double ratio = 1.0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
            {
                const double l = Luminance(image.pixelColor(x, y));
                ratio = std::max(ratio, (std::max(l, background) + 0.05) / (std::min(l, background) + 0.05));
            }
        return ratio;
    }

private:
    static double Luminance(const QColor& c)
    {
        const auto channel = [](double v)
        { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    }

    QPalette m_previous;
};
