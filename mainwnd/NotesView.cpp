#include "mainwnd/NotesView.h"

CNotesView::CNotesView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CNotesView"));
    // The list area is white, with or without cards.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}

void CNotesView::RecalcLayout(bool positionOnly)
{
    Q_UNUSED(positionOnly);
}

void CNotesView::RecalcAndInvalidate(bool positionOnly)
{
    RecalcLayout(positionOnly);
    update();
}

void CNotesView::ScrollToTop() {}

void CNotesView::ScrollToBottom() {}

void CNotesView::ScrollSelectedIntoView() {}

void CNotesView::ShowFirstSelectedCard() {}
