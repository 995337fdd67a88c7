#pragma once

#include "tools/SkinProgressCtrl.h"

#include <QImage>
#include <QString>
#include <QWidget>

// Reads a grabbed skinned bar: the cells lie inside a one-pixel edge; the
// bar's colours are blue, the background is grey.
namespace BarPixels
{
inline bool IsBarColour(QRgb c)
{
    return qBlue(c) > qRed(c) + 40;
}

// One character per client column of the middle row: '#' bar, '.' not.
inline QString MiddleRow(QWidget* bar)
{
    const QImage image = bar->grab().toImage();
    const int y = 1 + (image.height() - 2) / 2;
    QString row;
    for (int x = 1; x < image.width() - 1; ++x)
        row += IsBarColour(image.pixel(x, y)) ? u'#' : u'.';
    return row;
}

// What the middle row shows with the bar's right cap at end in a client of
// the given width, with cells 10 pixels wide: the left cap's first column is
// background, then bar up to the right cap's ninth column.
inline QString ExpectedRow(int clientWidth, int end)
{
    const int barColumns = end + 8;
    return u'.' + QString(barColumns, u'#') + QString(clientWidth - 1 - barColumns, u'.');
}

inline CSkinProgressCtrl* BarOf(QWidget* dialog)
{
    return dialog->findChild<CSkinProgressCtrl*>();
}

// The client width of a bar (inside its edge).
inline int ClientWidth(QWidget* bar)
{
    return bar->width() - 2;
}
} // namespace BarPixels
