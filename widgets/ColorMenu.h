#pragma once

#include "platform/Colorref.h"

#include <QMenu>

// The popup of 16 named colours that the note editor's text-colour and
// highlight buttons open; each item shows a swatch and its name.
class CColorMenu : public QMenu
{
    Q_OBJECT

public:
    static constexpr int FIRST_COLOR_COMMAND = 32791;
    static constexpr int LAST_COLOR_COMMAND = 32806;

    explicit CColorMenu(QWidget* parent = nullptr);

    // The colour of a colour command; any other command gives the system's
    // window-text colour.
    static COLORREF ColorFromMenuIndex(int command);
    // "Black" ... "White" (this menu spells "Gray"); empty for other commands.
    static QString ColorName(int command);
    // The editor's highlight-button bitmap of a colour command, 0 for others.
    static int HighlightBitmapId(int command);

    QAction* ActionFor(int command) const;
    // Shows the menu at a global position; the chosen command, or 0.
    int TrackPopup(const QPoint& globalPos);
};
