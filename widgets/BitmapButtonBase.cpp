/*
 * Draws a button from one of three images and keeps a hover flag beside them. LoadImages fills the
 * images, the subclass names the one to show through CurrentImage, and paintEvent centres it. The
 * first mouse move after a leave or a press may turn the flag on; leaving the button turns it off.
 */
#include "widgets/BitmapButtonBase.h"

#include <QMouseEvent>
#include <QPainter>

CBitmapButtonBase::CBitmapButtonBase(QWidget* parent) : QAbstractButton(parent)
{
    // Without tracking, Qt sends moves only while a mouse button is held, so plain hovering would
    // not be noticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

bool CBitmapButtonBase::LoadImages(QWidget* parent, int normalId, int secondId, int hotId,
                                   bool hotOnlyAboveZero)
{
    FreeImages();
    m_pParent = parent;
    m_imgNormal.LoadFromResource(normalId, true);
    m_imgSecond.LoadFromResource(secondId, true);
    // A skipped hot image stays empty from FreeImages, so the result is then false.
    if (!hotOnlyAboveZero || hotId > 0)
        m_imgHot.LoadFromResource(hotId, true);
    updateGeometry();
    update();
    return m_imgHot.IsValid();
}

void CBitmapButtonBase::FreeImages()
{
    m_imgNormal.Destroy();
    m_imgSecond.Destroy();
    m_imgHot.Destroy();
    m_bHot = m_bFlag = m_bTracking = false;
}

void CBitmapButtonBase::ResetBitmaps()
{
    FreeImages();
    setToolTip(QString());
    update();
}

void CBitmapButtonBase::SizeToBitmap(bool keepRight, bool keepBottom)
{
    if (!m_imgNormal.IsValid())
        return;
    const QSize size = m_imgNormal.GetSize();
    const QRect g = geometry();
    // With left 100, width 40 and an image 28 wide, the new left is 112 and the right edge stays
    // at 140.
    const int left = keepRight ? g.left() + g.width() - size.width() : g.left();
    const int top = keepBottom ? g.top() + g.height() - size.height() : g.top();
    setGeometry(left, top, size.width(), size.height());
}

void CBitmapButtonBase::SetTooltip(const QString& text)
{
    setToolTip(QLatin1Char(' ') + text + QLatin1Char(' '));
}

QSize CBitmapButtonBase::sizeHint() const
{
    return m_imgNormal.IsValid() ? m_imgNormal.GetSize() : QSize(28, 28);
}

void CBitmapButtonBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CurrentImage().Draw(painter, CRect::FromQRect(rect()), DRAW_CENTERED);
}

void CBitmapButtonBase::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bTracking)
    {
        m_bTracking = true;
        if (!m_bHot && rect().contains(event->position().toPoint()))
        {
            m_bHot = true;
            update();
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CBitmapButtonBase::leaveEvent(QEvent* event)
{
    m_bHot = false;
    m_bTracking = false;
    OnPointerLeft();
    update();
    QAbstractButton::leaveEvent(event);
}

void CBitmapButtonBase::mousePressEvent(QMouseEvent* event)
{
    // Lets the next move test the hover state again.
    m_bTracking = false;
    QAbstractButton::mousePressEvent(event);
}
