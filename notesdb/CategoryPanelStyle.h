#pragma once

#include "notesdb/CategoryTextMeasurer.h"

#include <QFont>

// What every card's category panel shares: the card zoom, the panel font and
// the text measuring. The main program sets the zoom whenever its card zoom
// changes; tests replace the measurer.
class CCategoryPanelStyle
{
public:
    static double Zoom();
    static void SetZoom(double zoom);

    // The panel font as a Windows font description: cell height and weight.
    static int FontHeight(double zoom);
    static int FontWeight(double zoom);
    static QFont Font(double zoom);

    static const ICategoryTextMeasurer& Measurer();
    // Not owned; null restores measuring with the font's metrics.
    static void SetMeasurer(const ICategoryTextMeasurer* measurer);
};
