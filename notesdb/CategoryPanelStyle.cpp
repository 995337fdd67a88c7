/*
 * Turns a card zoom into the panel font and holds two process-wide settings, the zoom and the text
 * measurer. The font functions work from the zoom passed to them, not from the stored one, so a
 * caller who wants the current look passes Zoom().
 */
#include "notesdb/CategoryPanelStyle.h"

#include <QFontMetrics>
#include <algorithm>

namespace
{
class FontMetricsMeasurer final : public ICategoryTextMeasurer
{
public:
    int TextWidth(const QFont& font, const QString& text) const override
    {
        return QFontMetrics(font).horizontalAdvance(text);
    }
};

const FontMetricsMeasurer g_fontMetrics;
const ICategoryTextMeasurer* g_measurer = &g_fontMetrics;
double g_zoom = 1.0;

// A positive Windows font height is the cell height (ascent + descent), not
// the em size: scale the pixel size until the cell has that height.
void SetCellHeight(QFont& font, int cellHeight)
{
    font.setPixelSize(std::max(1, cellHeight));
    const int measured = QFontMetrics(font).height();
    // For a cell of 15 whose first try measures 17, the size becomes 15 * 15 / 17 = 13.2, rounded
    // to 13.
    if (measured > 0 && measured != cellHeight)
        font.setPixelSize(std::max(1, qRound(double(cellHeight) * cellHeight / measured)));
}
} // namespace

double CCategoryPanelStyle::Zoom()
{
    return g_zoom;
}

void CCategoryPanelStyle::SetZoom(double zoom)
{
    g_zoom = zoom;
}

int CCategoryPanelStyle::FontHeight(double zoom)
{
    return int(15 * zoom);
}

int CCategoryPanelStyle::FontWeight(double zoom)
{
    return int(60 * zoom) + 500;
}

QFont CCategoryPanelStyle::Font(double zoom)
{
    QFont font(QStringLiteral("Arial"));
    SetCellHeight(font, FontHeight(zoom));
    // The weight grows with the zoom: 560 at 1.0, but 1040 at 9.0, beyond Qt's upper limit of
    // 1000.
    font.setWeight(QFont::Weight(std::clamp(FontWeight(zoom), 1, 1000)));
    return font;
}

const ICategoryTextMeasurer& CCategoryPanelStyle::Measurer()
{
    return *g_measurer;
}

void CCategoryPanelStyle::SetMeasurer(const ICategoryTextMeasurer* measurer)
{
    g_measurer = measurer ? measurer : &g_fontMetrics;
}
