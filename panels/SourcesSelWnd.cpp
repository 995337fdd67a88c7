/*
 * Shows a pane of sources that can be added, removed and formatted without touching the stored
 * data. Create loads m_All, which then stays unchanged as the reference for ids and stored
 * formatting, while m_Shown holds the pane's own copies. Changes to m_Shown go through
 * ShownChanged, which sorts if asked, lays out and repaints. With notification on, a double-click
 * reports the source and then removes it from this pane.
 */
#include "panels/SourcesSelWnd.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/AuthorList.h"
#include "notesdb/SourceEntry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace
{
const QString kSourcesFile = QStringLiteral("Data Files/Sources.dat");
} // namespace

CSourcesSelWnd::CSourcesSelWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SourcesSelWnd"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

CSourcesSelWnd::~CSourcesSelWnd() = default;

SourceTypeIcons CSourcesSelWnd::LoadTypeIcons()
{
    // Normal and selected icon of each source type, from Book on.
    static constexpr int ids[7][2] = {{227, 233}, {228, 234}, {229, 237}, {230, 236},
                                      {231, 238}, {232, 235}, {239, 240}};
    SourceTypeIcons icons;
    if (!theApp)
        return icons;
    // The type values must stay consecutive from SourceBook and number no more than the seven
    // rows. The table is indexed by the offset from SourceBook, the icons by the type itself.
    for (int type = SourceBook; type <= SourceLectureSpeech; ++type)
    {
        icons.normal[size_t(type)] = theApp->SkinBitmapImage(ids[type - SourceBook][0]);
        icons.selected[size_t(type)] = theApp->SkinBitmapImage(ids[type - SourceBook][1]);
    }
    return icons;
}

const CAuthorList& CSourcesSelWnd::Authors()
{
    static const CAuthorList none;
    return theApp ? theApp->m_Authors : none;
}

// The placeholder is found by its object name, the id written as a number. Without one the pane
// keeps its geometry. m_All is loaded even when selectAll is false, because AddSource looks
// sources up there.
bool CSourcesSelWnd::Create(int placeholderId, bool selectAll, QWidget* parent)
{
    if (parent && parentWidget() != parent)
        setParent(parent);
    m_nPlaceholderId = placeholderId;
    // mapTo gives the right position even when the placeholder sits inside a nested widget.
    if (parent)
        if (QWidget* placeholder = parent->findChild<QWidget*>(QString::number(placeholderId)))
            setGeometry(QRect(placeholder->mapTo(parent, QPoint(0, 0)), placeholder->size()));
    m_nSelectedId = -1;
    m_icons = LoadTypeIcons();
    m_nScrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pScrollBar->setObjectName(QString::number(IDC_VSCROLL));
    m_pScrollBar->setSingleStep(LINE_STEP);
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CSourcesSelWnd::OnScroll);
    m_nScrollPos = 0;

    // A missing or unreadable file leaves the pane empty.
    m_All.LoadFile(kSourcesFile, Authors());
    if (selectAll)
        m_Shown = m_All;
    else
        m_Shown.RemoveAll();
    // Loading formatted every citation.
    if (m_bKeepSorted)
        m_Shown.SortByCitation(Authors(), false);
    Layout();
    show();
    return true;
}

// Turning sorting off leaves the present order; it does not bring back the order in which sources
// were added.
void CSourcesSelWnd::SetSorted(bool sorted)
{
    m_bKeepSorted = sorted;
    ShownChanged();
    EnsureSelectionVisible();
}

void CSourcesSelWnd::Reset(bool all)
{
    m_nSelectedId = -1;
    if (all)
        m_Shown = m_All;
    else
        m_Shown.RemoveAll();
    m_Shown.ClearSelection();
    ShownChanged();
}

// Unknown ids and sources already shown are ignored, so the pane never gets a duplicate this way.
// The copy comes from m_All with its stored formatting, even after SetAllFormatting has changed
// the others.
void CSourcesSelWnd::AddSource(int id)
{
    const CSource* stored = m_All.GetSource(id);
    if (!stored || m_Shown.GetSource(id))
        return;
    m_Shown.AddSource(*stored);
    m_nSelectedId = m_Shown.SelectById(id);
    ShownChanged();
    EnsureSelectionVisible();
}

// Writes only to the shown copies. m_All keeps the stored values, from which
// UseIndividualFormatting restores them.
void CSourcesSelWnd::SetAllFormatting(int style, int indent, int etAlLimit)
{
    for (int i = 0; i < m_Shown.GetCount(); ++i)
    {
        CSource* source = m_Shown.GetSource(i, true);
        source->m_nStyle = style;
        source->m_nIndent = indent;
        source->m_nEtAlLimit = etAlLimit;
    }
    // The layout formats every citation anew.
    ShownChanged();
    EnsureSelectionVisible();
}

void CSourcesSelWnd::UseIndividualFormatting()
{
    for (int i = 0; i < m_Shown.GetCount(); ++i)
    {
        CSource* source = m_Shown.GetSource(i, true);
        const CSource* stored = m_All.GetSource(source->m_nId);
        // A shown source without a stored counterpart keeps its present formatting.
        if (!stored)
            continue;
        source->m_nStyle = stored->m_nStyle;
        source->m_nIndent = stored->m_nIndent;
        source->m_nEtAlLimit = stored->m_nEtAlLimit;
    }
    ShownChanged();
    EnsureSelectionVisible();
}

void CSourcesSelWnd::GetShownSources(CSourceList& out) const
{
    out = m_Shown;
    out.ClearSelection();
    // The layout wrapped the citations for the pane; the copies carry them unwrapped.
    out.FormatAll(Authors());
}

// Sorting has to precede the layout, which places the entries in list order.
void CSourcesSelWnd::ShownChanged()
{
    if (m_bKeepSorted)
        m_Shown.SortByCitation(Authors());
    Layout();
    update();
}

// Also runs on resizes before Create; it then stops after the entries, as there is no bar yet.
void CSourcesSelWnd::Layout()
{
    m_rcClient = CRect(0, 0, width(), height());
    m_rcList = m_rcClient;
    m_rcList.right -= m_nScrollWidth + 1;
    m_Shown.LayoutPane(m_rcList.left, m_rcList.top, m_rcList.right, m_rcList.bottom, m_nScrollPos,
                       TEXT_HEIGHT, &Authors());
    if (!m_pScrollBar)
        return;
    m_pScrollBar->setGeometry(m_rcClient.right - m_nScrollWidth - 1, 0, m_nScrollWidth + 1,
                              m_rcClient.Height());
    const int page = std::max(1, m_rcList.Height());
    // Keeps a clamp in setRange from reaching OnScroll, since the entries are shifted below.
    const QSignalBlocker quiet(m_pScrollBar);
    m_pScrollBar->setPageStep(page);
    m_pScrollBar->setRange(0, std::max(0, m_Shown.GetTotalHeight() - page));
    // The bar clamps the position when the list got shorter.
    if (m_pScrollBar->value() != m_nScrollPos)
    {
        // With a total of 500, a page of 300 and position 200, removing a 120-pixel entry leaves a
        // maximum of 80, so the entries move by 200 - 80 = 120.
        m_Shown.OffsetLayout(m_nScrollPos - m_pScrollBar->value());
        m_nScrollPos = m_pScrollBar->value();
    }
}

void CSourcesSelWnd::OnScroll(int value)
{
    if (value == m_nScrollPos)
        return;
    // Scrolling moves the entries; their citations stay as laid out.
    m_Shown.OffsetLayout(m_nScrollPos - value);
    m_nScrollPos = value;
    update();
}

// The bar limits the target to its range and OnScroll does the moving.
void CSourcesSelWnd::ScrollBy(int pixels)
{
    if (m_pScrollBar)
        m_pScrollBar->setValue(m_nScrollPos + pixels);
}

void CSourcesSelWnd::EnsureSelectionVisible()
{
    const CSource* selected = m_nSelectedId > 0 ? m_Shown.GetSource(m_nSelectedId) : nullptr;
    if (!selected || selected->m_rcItem.IsRectEmpty())
        return;
    const int listHeight = m_rcList.Height();
    // Scrolls only if the top is out of view. With a list height of 300 and an item bottom of 700
    // it moves by 550, which leaves the bottom at 150, mid-pane.
    if (selected->m_rcItem.top < 0 || selected->m_rcItem.top > listHeight)
        ScrollBy(selected->m_rcItem.bottom - listHeight / 2);
}

void CSourcesSelWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(m_rcList.left, m_rcList.top, m_rcList.Width() - 1, m_rcList.Height() - 1);
    m_Shown.DrawList(painter, TEXT_HEIGHT, m_icons, m_rcList);
    // A line under the last entry of a list shorter than the pane.
    const int end = m_Shown.GetTotalHeight() - m_nScrollPos;
    if (end < m_rcList.Height())
    {
        painter.setBrush(Qt::white);
        painter.drawRect(m_rcList.left, end, m_rcList.Width() - 1, m_rcList.bottom - end - 1);
    }
}

void CSourcesSelWnd::resizeEvent(QResizeEvent*)
{
    Layout();
}

void CSourcesSelWnd::SelectAt(const QPoint& point)
{
    // Selecting moves no entry: the layout stands.
    m_nSelectedId = m_Shown.SelectAt(point.x(), point.y());
    setFocus();
    update();
}

void CSourcesSelWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CSourcesSelWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // The second press of a double-click arrives as this event only.
    SelectAt(event->position().toPoint());
    if (!m_bNotify)
        return;
    // The id is kept locally because slots run during the emit and may change the selection. The
    // source is removed only after they return, so they can still find it in this pane.
    const int id = m_nSelectedId;
    emit sourceDoubleClicked(id, m_nPlaceholderId);
    m_Shown.RemoveById(id);
    m_nSelectedId = -1;
    ShownChanged();
}

void CSourcesSelWnd::mouseMoveEvent(QMouseEvent* event)
{
    // Hovering takes the focus, as mouse tracking delivers moves without a button held.
    setFocus();
    QWidget::mouseMoveEvent(event);
}

void CSourcesSelWnd::wheelEvent(QWheelEvent* event)
{
    // A negative delta scrolls towards the end of the list. Each event moves one LINE_STEP
    // whatever the size of its delta, and a purely horizontal one moves nothing.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        ScrollBy(delta < 0 ? LINE_STEP : -LINE_STEP);
    // Accepted even at either end of the list, so the wheel does not go on to scroll a parent
    // widget.
    event->accept();
}
