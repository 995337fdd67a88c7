/*
 * Shows one picture in a child widget and reports left clicks on it. Loading only stores the image
 * and zoom; CalcImageRect then derives the rectangles that paintEvent draws from, and both choose
 * their case through FitsClient. After a load the caller therefore runs CalcImageRect or
 * SizeToImage; a resize recalculates by itself.
 */
#include "online/OnlineImageWnd.h"

#include <QMouseEvent>
#include <QPainter>

COnlineImageWnd::COnlineImageWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewImageWnd"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void COnlineImageWnd::CreateOverControl(const QWidget* placeholder)
{
    m_dZoom = 0.0;
    if (placeholder)
        setGeometry(placeholder->geometry());
    m_rcClient = CRect::FromQRect(rect());
    show();
}

bool COnlineImageWnd::LoadFromFile(const QString& path, double zoom)
{
    // The zoom is replaced even when the load fails.
    m_dZoom = zoom;
    return m_image.LoadFromFile(path, false);
}

bool COnlineImageWnd::LoadFromResource(int id, bool blackTransparent, double zoom)
{
    m_dZoom = zoom;
    return m_image.LoadFromResource(id, blackTransparent);
}

bool COnlineImageWnd::FitsClient() const
{
    const QSize size = ImageSize();
    return size.width() <= m_rcClient.Width() && size.height() <= m_rcClient.Height();
}

void COnlineImageWnd::CalcImageRect()
{
    m_rcClient = CRect::FromQRect(rect());
    const QSize size = ImageSize();
    if (FitsClient())
        m_rcDraw = m_rcClient;
    else
    {
        // An image 300 wide in a window of 200 gives -50. The negative left marks the case where
        // m_rcDraw is cut to the window's width while m_rcFrame keeps the full size. A width of
        // 150 starts at 25.
        int x = (m_rcClient.Width() - size.width()) / 2;
        if (x >= 0)
            x += m_rcClient.left;
        m_rcFrame = CRect(x, m_rcClient.top - 1, x + size.width(), m_rcClient.top - 1 + size.height());
        m_rcDraw = m_rcFrame.left >= 0
                       ? m_rcFrame
                       : CRect(m_rcClient.left, m_rcFrame.top, m_rcClient.right, m_rcFrame.bottom);
    }
    update();
}

void COnlineImageWnd::SizeToImage(bool keepLeft, bool keepTop)
{
    if (!m_image.IsValid())
        return;
    const QRect old = geometry();
    const QSize size = m_dZoom == 0.0 ? ImageSize() : old.size();
    // QRect::right() is left plus width minus 1, hence the + 1: left 10 and width 100 give 109,
    // and a new width of 60 moves left to 50, so the right edge stays at 109.
    const int left = keepLeft ? old.left() : old.right() + 1 - size.width();
    const int top = keepTop ? old.top() : old.bottom() + 1 - size.height();
    setGeometry(left, top, size.width(), size.height());
    // setGeometry causes no resize event when the size stays the same, so the rectangles are
    // recalculated here as well.
    CalcImageRect();
}

void COnlineImageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from clearing the background, so the whole window has to be
    // filled here.
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_image.IsValid())
        return;
    if (FitsClient())
        m_image.Draw(painter, m_rcDraw, m_dZoom == 0.0 ? DRAW_CENTERED : DRAW_STRETCHED);
    else if (m_rcFrame.left >= 0)
    {
        // Only the height is too large: the bottom is cut off.
        const QSize size = ImageSize();
        m_image.Draw(
            painter,
            CRect(m_rcDraw.left, m_rcDraw.top, m_rcDraw.left + size.width(), m_rcDraw.top + size.height()),
            DRAW_STRETCHED);
    }
    else
        m_image.DrawFitted(painter, m_rcFrame, m_rcDraw, 0);
}

void COnlineImageWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CalcImageRect();
}

void COnlineImageWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

void COnlineImageWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    // QWidget's handler calls mousePressEvent, so a left double-click emits clicked() again after
    // doubleClicked().
    QWidget::mouseDoubleClickEvent(event);
}
