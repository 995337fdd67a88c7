#pragma once

class QWidget;

// A note and a page are white paper with black text whatever the desktop's
// colours, as on the cards and in print; the frames around them follow the scheme.
void SetPaperPalette(QWidget& widget);
