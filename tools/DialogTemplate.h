#pragma once

class QFont;
class QRect;
class QWidget;

// How dialogs built after templates are laid out and shown.
namespace DialogTemplate
{
// A template's rectangle in dialog units of its font, in pixels.
QRect FromDialogUnits(const QFont& font, const QRect& units);

// Sizes dialog and places a message line over a bar (or the bar's
// placeholder) as the templates give them in dialog units of their font.
void LayOutProgressDialog(QWidget* dialog, QWidget* message, QWidget* bar);

// Before a dialog shows: keeps it above its owner's window and centres it
// there, or on the screen when the owner is missing or hidden.
void PrepareToShow(QWidget* dialog, QWidget* owner);
} // namespace DialogTemplate
