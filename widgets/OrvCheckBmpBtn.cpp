/*
 * Keeps the checked state in the inherited m_bFlag, which a left press or Toggle flips and
 * OnPointerLeft clears. The checked image takes precedence over the hot one.
 */
#include "widgets/OrvCheckBmpBtn.h"

#include <QMouseEvent>

COrvCheckBmpBtn::COrvCheckBmpBtn(QWidget* parent) : CBitmapButtonBase(parent)
{
    setObjectName(QStringLiteral("COrvCheckBmpBtn"));
}

bool COrvCheckBmpBtn::LoadBitmaps(QWidget* parent, int normalId, int checkedId, int hotId)
{
    return LoadImages(parent, normalId, checkedId, hotId, true);
}

void COrvCheckBmpBtn::Toggle()
{
    m_bFlag = !m_bFlag;
    m_bHot = false;
    update();
}

const CDibBitmap& COrvCheckBmpBtn::CurrentImage() const
{
    if (m_bFlag)
        return m_imgSecond;
    // The hot image is optional, so a hot button without one falls back to the normal image.
    if (m_bHot && m_imgHot.IsValid())
        return m_imgHot;
    return m_imgNormal;
}

void COrvCheckBmpBtn::OnPointerLeft()
{
    m_bFlag = false;
}

void COrvCheckBmpBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // Flipped before the base class handles the press, so GetCheck already gives the new state
        // there.
        m_bFlag = !m_bFlag;
        update();
    }
    CBitmapButtonBase::mousePressEvent(event);
}

void COrvCheckBmpBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_bHot = false;
        update();
    }
    CBitmapButtonBase::mouseReleaseEvent(event);
}
