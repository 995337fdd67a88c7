#pragma once

#include <QFont>
#include <QString>

// Measures single-line text for the category panel's layout. The card view
// measures with the font's metrics; tests install a fixed rule so that the
// layout can be worked out by hand.
class ICategoryTextMeasurer
{
public:
    virtual ~ICategoryTextMeasurer() = default;
    virtual int TextWidth(const QFont& font, const QString& text) const = 0;
};
