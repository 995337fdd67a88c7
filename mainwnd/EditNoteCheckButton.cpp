/*
 * Keeps a three-state value beside the button's own checked flag and paints the third state
 * itself.
 */
#include "mainwnd/EditNoteCheckButton.h"

#include <QPainter>

CEditNoteCheckButton::CEditNoteCheckButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

void CEditNoteCheckButton::SetCheck(int state)
{
    m_nState = (state == Checked || state == Indeterminate) ? state : Unchecked;
    m_nPrevious = m_nState;
    // setChecked would otherwise emit toggled.
    const QSignalBlocker blocker(this);
    setChecked(m_nState == Checked);
    update();
}

void CEditNoteCheckButton::nextCheckState()
{
    // Kept before the change, so that a handler of the click can still read the state it left.
    m_nPrevious = m_nState;
    m_nState = m_nState == Unchecked ? Checked : Unchecked;
    setChecked(m_nState == Checked);
}

void CEditNoteCheckButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (m_nState != Indeterminate)
        return;
    // Half pressed: a dotted wash over the face.
    QPainter painter(this);
    painter.fillRect(rect().adjusted(2, 2, -2, -2),
                     QBrush(palette().color(QPalette::Highlight), Qt::Dense6Pattern));
}
