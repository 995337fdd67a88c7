/*
 * Shows one source's formatted citation, centred vertically on a filled field. SetSource stores a
 * copy and lays it out, a resize lays it out again, and paintEvent only draws the rectangles that
 * Layout left in the copy.
 */
#include "panels/SourcePreviewWnd.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/SourceEntry.h"
#include "platform/Colorref.h"

#include <QPainter>

namespace
{
const QColor kFieldColor = ColorFromColorref(RGB(230, 230, 230));

const CAuthorList* AppAuthors()
{
    return theApp ? &theApp->m_Authors : nullptr;
}
} // namespace

CSourcePreviewWnd::CSourcePreviewWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SourcePreviewWnd"));
    // Qt does not erase the background, so paintEvent has to fill the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSourcePreviewWnd::Create(QWidget* placeholder, QWidget* parent, int textHeight)
{
    m_nTextHeight = textHeight;
    setParent(parent);
    if (placeholder)
        setGeometry(placeholder->geometry());
    show();
    m_rcClient = CRect::FromQRect(rect());
}

void CSourcePreviewWnd::SetSource(const CSource& source, const CAuthorList* authors)
{
    m_Source = source;
    m_Source.m_bSelected = true;
    // Only the pointer is kept and every resize uses it again, so the table must outlive this
    // window or the next SetSource.
    m_pAuthors = authors;
    Layout();
    update();
}

void CSourcePreviewWnd::Layout()
{
    m_rcClient = CRect::FromQRect(rect());
    const CAuthorList* authors = m_pAuthors ? m_pAuthors : AppAuthors();
    // This first pass only yields the entry's height; the second places it. With a client height
    // of 200 and an entry of 60, top is 100 - 30 = 70. A taller entry gets a negative top and is
    // cut at both ends.
    CSourceEntry::LayoutPreview(m_Source, m_rcClient.top, m_rcClient.left, m_rcClient.Width(), m_nTextHeight,
                                true, authors);
    const int top = m_rcClient.Height() / 2 - m_Source.m_rcItem.Height() / 2;
    m_rcLayout = m_rcClient;
    m_rcLayout.top = top;
    CSourceEntry::LayoutPreview(m_Source, top, m_rcClient.left, m_rcClient.Width(), m_nTextHeight, true,
                                authors);
}

void CSourcePreviewWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CSourcePreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(kFieldColor);
    // The outline adds one pixel to the width and height, hence the - 1.
    painter.drawRect(m_rcClient.left, m_rcClient.top, m_rcClient.Width() - 1, m_rcClient.Height() - 1);
    if (m_Source.m_rcItem.IsRectEmpty())
        return;
    static const QImage noCorners[4];
    painter.setBrush(Qt::white);
    CSourceEntry::DrawPreview(painter, m_Source, m_nTextHeight, false, true, noCorners);
}
