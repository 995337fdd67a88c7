/*
 * Wraps the popup calls, signalling just before the list shows and just after it hides.
 */
#include "mainwnd/EditNoteComboBox.h"

CEditNoteComboBox::CEditNoteComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(20);
}

void CEditNoteComboBox::showPopup()
{
    emit droppedDown();
    QComboBox::showPopup();
}

void CEditNoteComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit closedUp();
}
