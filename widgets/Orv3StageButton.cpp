/*
 * Picks one of three images from the button's down state and the inherited flags m_bHot and
 * m_bFlag. The mouse handlers set m_bFlag on a left press and clear it on the release, then hand
 * the event to the base class.
 */
#include "widgets/Orv3StageButton.h"

#include <QMouseEvent>

COrv3StageButton::COrv3StageButton(QWidget* parent) : CBitmapButtonBase(parent)
{
    setObjectName(QStringLiteral("COrv3StageButton"));
}

bool COrv3StageButton::LoadBitmaps(QWidget* parent, int normalId, int pressedId, int hotId)
{
    return LoadImages(parent, normalId, pressedId, hotId, false);
}

// Pressed while the button is down; hot only while no press began on it.
const CDibBitmap& COrv3StageButton::CurrentImage() const
{
    if (isDown())
        return m_imgSecond;
    // While a held press is dragged off the button, isDown turns false but m_bFlag stays set, so
    // the normal image shows instead of the hot one.
    if (m_bHot && !m_bFlag)
        return m_imgHot;
    return m_imgNormal;
}

void COrv3StageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bFlag = true;
    CBitmapButtonBase::mousePressEvent(event);
}

void COrv3StageButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_bFlag = false;
        m_bHot = false;
        update();
    }
    CBitmapButtonBase::mouseReleaseEvent(event);
}
