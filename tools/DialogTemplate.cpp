/*
 * Turns rectangles given in font-relative units into pixels, and uses that to size a progress
 * dialog and place its message line and bar. A separate step, meant for the moment the dialog
 * shows, ties it to its owner's window and centres it. No state is kept between calls.
 */
#include "tools/DialogTemplate.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace DialogTemplate
{
QRect FromDialogUnits(const QFont& font, const QRect& units)
{
    // The average width of the 52 letters and the line height, as dialog
    // templates measure them; a dialog unit is a quarter and an eighth of those.
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds half up: 390 pixels of letters give 390 / 26 = 15, twice the average width, and (15 +
    // 1) / 2 = 8.
    const int baseX = (letters / 26 + 1) / 2;
    const int baseY = metrics.height();
    auto x = [baseX](int v) { return (v * baseX + 2) / 4; };
    auto y = [baseY](int v) { return (v * baseY + 4) / 8; };
    return QRect(x(units.x()), y(units.y()), x(units.width()), y(units.height()));
}

void LayOutProgressDialog(QWidget* dialog, QWidget* message, QWidget* bar)
{
    const QFont font(QStringLiteral("Liberation Sans"), 10);
    dialog->setFont(font);
    dialog->setFixedSize(FromDialogUnits(font, QRect(0, 0, 269, 29)).size());
    message->setGeometry(FromDialogUnits(font, QRect(7, 4, 255, 8)));
    bar->setGeometry(FromDialogUnits(font, QRect(7, 14, 255, 9)));
}

void PrepareToShow(QWidget* dialog, QWidget* owner)
{
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    // A widget without a native window has a null handle, so both are checked before linking them.
    if (ownerWindow && dialog->windowHandle() && ownerWindow->windowHandle())
        dialog->windowHandle()->setTransientParent(ownerWindow->windowHandle());
    QRect area;
    if (ownerWindow && ownerWindow->isVisible() && !ownerWindow->isMinimized())
        area = ownerWindow->frameGeometry();
    else if (QScreen* screen = ownerWindow ? ownerWindow->screen() : dialog->screen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    // move() places the outer frame's corner, so the frame, title bar included, is what gets
    // centred.
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(area.center());
    dialog->move(frame.topLeft());
}
} // namespace DialogTemplate
