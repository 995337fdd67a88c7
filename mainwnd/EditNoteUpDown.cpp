/*
 * Draws two stacked arrow buttons and turns their clicks into deltaPos signals of -1 and +1,
 * keeping no value of its own.
 */
#include "mainwnd/EditNoteUpDown.h"

#include <QToolButton>

CEditNoteUpDown::CEditNoteUpDown(QWidget* parent) : QWidget(parent)
{
    m_btnUp = new QToolButton(this);
    m_btnUp->setArrowType(Qt::UpArrow);
    m_btnDown = new QToolButton(this);
    m_btnDown->setArrowType(Qt::DownArrow);
    // NoFocus leaves the keyboard focus where it was, and auto-repeat emits clicked again and
    // again while a button is held.
    for (QToolButton* button : {m_btnUp, m_btnDown})
    {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setIconSize(QSize(6, 4));
    }
    connect(m_btnUp, &QToolButton::clicked, this, [this] { emit deltaPos(-1); });
    connect(m_btnDown, &QToolButton::clicked, this, [this] { emit deltaPos(1); });
}

void CEditNoteUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The lower button takes the odd pixel: a height of 15 splits into 7 and 8.
    const int half = height() / 2;
    m_btnUp->setGeometry(0, 0, width(), half);
    m_btnDown->setGeometry(0, half, width(), height() - half);
}
