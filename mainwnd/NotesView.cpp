/*
 * Shows the application's current notes as a scrolling stack of cards and turns mouse, wheel and
 * menu input into selecting, reordering, editing and deleting. The notes belong to the application
 * object; the view holds the scroll position, the selected and hovered ids and the card caches,
 * and leaves measuring, placing and drawing to CNoteCardStack. Scroll input runs through
 * OnVScroll, which lets the scroll bar limit the position and then lays the cards out again.
 * Layout has to come before painting, because drawing uses the places the last layout gave. Card
 * heights are made exact bit by bit from a timer, and the position is shifted along with them.
 * Deletions go through CNoteDeleter first, and only notes it reports as deleted leave the list.
 */
#include "mainwnd/NotesView.h"

#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteDeleter.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/CategoryPanelStyle.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteList.h"
#include "notesdb/PictureCache.h"
#include "panels/ControlBarSheet.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "widgets/NotificationDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace
{
// The drag cursors: a card that can be dropped on (104) or nothing to drop
// on (105); the system's hand, then its cross, when a cursor cannot be loaded.
QCursor DragCursor(int id)
{
    // Each cursor is built once per id and kept for the life of the program. A fallback is kept
    // too, so a picture that failed to load is not tried again on every mouse move.
    static QHash<int, QCursor> loaded;
    auto it = loaded.find(id);
    if (it == loaded.end())
    {
        const QPixmap pixmap(CursorResourcePath(id));
        QCursor cursor = !pixmap.isNull() ? QCursor(pixmap, 1, 1) : QCursor(Qt::PointingHandCursor);
        if (cursor.shape() == Qt::BitmapCursor && cursor.pixmap().isNull())
            cursor = QCursor(Qt::CrossCursor);
        it = loaded.insert(id, cursor);
    }
    return it.value();
}

// The right and bottom edges lie outside the rectangle, hence the - 1: for (2, 2, 400, 300) the
// point (500, -10) becomes (399, 2). An empty rectangle returns the point as it is, because
// std::clamp needs a lower bound that is not above the upper one.
QPoint ClampInto(const QPoint& p, const CRect& r)
{
    if (r.IsRectEmpty())
        return p;
    return QPoint(std::clamp(p.x(), r.left, r.right - 1), std::clamp(p.y(), r.top, r.bottom - 1));
}

// Handed to CardSkin as a plain function, so it reaches the application through the global pointer
// and gives a null image when there is none.
QImage SkinBitmapById(int id)
{
    return theApp ? theApp->SkinBitmapImage(id) : QImage();
}
} // namespace

CNotesView::CNotesView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CNotesView"));
    // Every pixel is painted on each paint: no background is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    m_refineTimer.setSingleShot(true);
    connect(&m_refineTimer, &QTimer::timeout, this, &CNotesView::RefineCardHeights);
    // A picture that arrives is drawn; one that turned out not to decode
    // gives its card another height.
    connect(&CPictureCache::Instance(), &CPictureCache::pictureDecoded, this,
            [this](const QString&, bool ok)
            {
                if (ok)
                    update();
                else
                    RecalcAndInvalidate(false);
            });
    OnInitialUpdate();
}

CNotesView::~CNotesView() = default;

// Puts the view back in its starting state. It ends in a layout, which uses the scroll bar, so the
// bar has to be made before that.
void CNotesView::OnInitialUpdate()
{
    // For all three, -1 stands for none: no selected card, no hovered card, no auto-scroll
    // running.
    m_nSelectedId = m_nHoverId = m_nAutoScrollTimer = -1;
    m_bDragging = m_bNoDrag = false;
    m_bScrollNotify = true;
    m_nScrollPos = 0;
    m_nLastDrawnPos = -1;
    m_nWheelStep = 50;
    m_nScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The bar is made and connected only once; a second call would otherwise connect its signals
    // twice and scroll double.
    if (!m_pScrollBar)
    {
        m_pScrollBar = new QScrollBar(Qt::Vertical, this);
        m_pScrollBar->setProperty("controlId", kScrollBarId);
        m_pScrollBar->setSingleStep(kLineStep);
        connect(m_pScrollBar, &QAbstractSlider::actionTriggered, this, &CNotesView::OnScrollBarAction);
        connect(m_pScrollBar, &QAbstractSlider::sliderReleased, this,
                [this] { OnVScroll(SB_THUMBPOSITION); });
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_rcScreen = CRect(0, 0, screen->geometry().width(), screen->geometry().height());
    RecalcLayout(false);
}

CNoteList* CNotesView::CurrentNotes() const
{
    return theApp ? &theApp->m_CurrentNotes : nullptr;
}

CMainFrame* CNotesView::Frame() const
{
    return qobject_cast<CMainFrame*>(window());
}

void CNotesView::EnableDeleteNoteItem(bool enable)
{
    if (CMainFrame* frame = Frame())
        frame->EnableDeleteNoteItem(enable);
}

// Built anew for each layout or paint, so a changed setting takes effect the next time. It holds
// pointers to members of the view and the application and must not outlive them; without an
// application the settings keep their defaults and no authors are set.
CardContext CNotesView::MakeCardContext()
{
    CardContext context;
    if (theApp)
    {
        context.settings.showCats = theApp->m_nShowCats;
        context.settings.catsTop = theApp->m_nCatsTop;
        context.settings.showSources = theApp->m_nShowSources;
        context.settings.sourceTop = theApp->m_nSourceTop;
        context.settings.sourceSize = theApp->m_nSourceSize;
        context.settings.zoom = theApp->m_dZoom;
        context.authors = &theApp->m_Authors;
    }
    context.skin = CardSkin::FromBitmaps(SkinBitmapById);
    context.bodies = &m_bodies;
    context.heights = &m_heights;
    context.attachments = &m_attachmentStyle;
    // The category panels follow the card zoom.
    CCategoryPanelStyle::SetZoom(context.settings.zoom);
    return context;
}

// ---- Layout and scrolling ----

void CNotesView::RecalcLayout(bool positionOnly)
{
    // Places the cards, then fits the scroll bar to them. With positionOnly the cards go through
    // PositionCards instead of the full LayoutCards, which is what thumb, wheel and auto-scroll
    // moves ask for.
    const QRect client = rect();
    m_rcList = CRect(0, 0, client.width() - m_nScrollBarWidth, client.height());
    CNoteList* list = CurrentNotes();
    const CardContext context = MakeCardContext();
    if (list)
    {
        // Cards measured above the first exact card in view move the position, not the view.
        const int pos = positionOnly ? CNoteCardStack::PositionCards(*list, m_rcList, m_nScrollPos, context)
                                     : CNoteCardStack::LayoutCards(*list, m_rcList, m_nScrollPos, context);
        // The last drawn position moves by the same amount, so the 20-pixel test in OnVScroll
        // still measures how far the thumb went and not how much the heights changed. The -1 for
        // nothing drawn yet is left alone.
        if (m_nLastDrawnPos >= 0)
            m_nLastDrawnPos += pos - m_nScrollPos;
        m_nScrollPos = pos;
    }

    m_pScrollBar->setGeometry(client.width() - m_nScrollBarWidth, 0, m_nScrollBarWidth + 1, client.height());
    m_pScrollBar->show();
    // The range comes from the total height, so it is set only after the cards have been measured.
    UpdateScrollBar(context);
    ScheduleRefine();
}

void CNotesView::UpdateScrollBar(const CardContext& context)
{
    CNoteList* list = CurrentNotes();
    // A Windows range of 0 to the total with a page of the client height:
    // the last position shows the list's last page.
    const int total = list ? CNoteCardStack::GetTotalHeight(*list) : 0;
    const int page = std::max(0, height());
    m_pScrollBar->setPageStep(std::max(1, page));
    // With a total of 1000 and a page of 300 the maximum is 701. A list shorter than the page gets
    // 0 and cannot scroll.
    m_pScrollBar->setRange(0, total > 0 ? std::max(0, total - page + 1) : 0);
    // Setting the value from code does not raise actionTriggered, so this does not lead back into
    // OnVScroll.
    if (m_pScrollBar->value() != m_nScrollPos)
        m_pScrollBar->setValue(m_nScrollPos);
    // The bar limits what it is given, so reading it back shows whether the position still fits:
    // with a maximum of 701, a position of 900 comes back as 701.
    const int clamped = m_pScrollBar->value();
    if (clamped != m_nScrollPos)
    {
        // The list got shorter than the position: place the cards where the bar now is.
        m_nScrollPos = clamped;
        if (list)
        {
            // Placing the cards may measure some of them and return a slightly different position,
            // so the bar is set once more.
            m_nScrollPos = CNoteCardStack::PositionCards(*list, m_rcList, m_nScrollPos, context);
            m_pScrollBar->setValue(m_nScrollPos);
        }
        InvalidateList();
    }
}

void CNotesView::ScheduleRefine()
{
    // Many layouts in a row share one pending run. A timer already waiting is left alone, so the
    // 50 ms pause while the thumb is held is not cut short.
    if (!m_refineTimer.isActive())
        m_refineTimer.start(0);
}

// Replaces estimated card heights near the view by exact ones, one slice at a time, until
// RefineNear reports that it is done.
void CNotesView::RefineCardHeights()
{
    CNoteList* list = CurrentNotes();
    if (!list)
        return;
    // While the thumb is held, the cards under it are not moved.
    if (m_pScrollBar->isSliderDown())
    {
        m_refineTimer.start(50);
        return;
    }
    const CardContext context = MakeCardContext();
    // Each slice gets 4 ms, after which control goes back to the event loop so that input and
    // painting are not held up by a long list.
    const CNoteCardStack::Refined refined =
        CNoteCardStack::RefineNear(*list, m_rcList, m_nScrollPos, context, QDeadlineTimer(4));
    if (refined.shiftAbove != 0)
    {
        // The cards above the view grew or shrank: the position follows, so
        // the cards in view stay where they are.
        m_nScrollPos += refined.shiftAbove;
        if (m_nLastDrawnPos >= 0)
            m_nLastDrawnPos += refined.shiftAbove;
    }
    if (refined.cards > 0)
        UpdateScrollBar(context);
    // A timeout of 0 runs the next slice after the events already waiting.
    if (!refined.done)
        m_refineTimer.start(0);
}

void CNotesView::InvalidateList()
{
    update(m_rcList.ToQRect());
}

void CNotesView::RecalcAndInvalidate(bool positionOnly)
{
    RecalcLayout(positionOnly);
    InvalidateList();
}

int CNotesView::MaxScrollPos() const
{
    return m_pScrollBar->maximum();
}

// Turns Qt's slider actions into scroll codes, so bar, wheel, timers and code share the path
// through OnVScroll.
void CNotesView::OnScrollBarAction(int action)
{
    switch (action)
    {
    case QAbstractSlider::SliderSingleStepSub:
        OnVScroll(SB_LINEUP);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        OnVScroll(SB_LINEDOWN);
        break;
    case QAbstractSlider::SliderPageStepSub:
        OnVScroll(SB_PAGEUP);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        OnVScroll(SB_PAGEDOWN);
        break;
    case QAbstractSlider::SliderToMinimum:
        OnVScroll(SCROLL_NOTES_TOP);
        break;
    case QAbstractSlider::SliderToMaximum:
        OnVScroll(SCROLL_NOTES_BOTTOM);
        break;
    case QAbstractSlider::SliderMove:
        // During this signal Qt has moved only the slider position; value() still gives the old
        // one, so the new place is passed along.
        OnVScroll(SB_THUMBTRACK, m_pScrollBar->sliderPosition());
        break;
    default:
        break;
    }
}

// Works out the wanted position from the code, lets the bar limit it, and lays out again only if
// something moved. The amount is an absolute position for SB_THUMBTRACK and a distance for
// SCROLL_NOTES_BY; the other codes ignore it.
void CNotesView::OnVScroll(int code, int amount)
{
    // The bar's value is the starting point. In a bar action it has not changed yet, so a line or
    // page step is counted once.
    m_nScrollPos = m_pScrollBar->value();
    const int page = m_rcList.Height();
    int pos = m_nScrollPos;
    bool positionOnly = false;
    switch (code)
    {
    case SB_LINEUP:
        pos -= kLineStep;
        break;
    case SB_LINEDOWN:
        pos += kLineStep;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK:
        pos = amount;
        positionOnly = true;
        break;
    case SCROLL_NOTES_STEP_UP:
        pos -= m_nWheelStep;
        positionOnly = true;
        break;
    case SCROLL_NOTES_STEP_DOWN:
        pos += m_nWheelStep;
        positionOnly = true;
        break;
    case SCROLL_NOTES_BOTTOM:
        pos = m_pScrollBar->maximum();
        break;
    case SCROLL_NOTES_TOP:
        pos = m_pScrollBar->minimum();
        break;
    case SCROLL_NOTES_PIXEL_UP:
        pos -= 1;
        break;
    case SCROLL_NOTES_BY:
        pos += amount;
        break;
    // SB_THUMBPOSITION ends up here: the bar already stands where the thumb was let go, so there
    // is no distance to add.
    default:
        break;
    }
    // Written and read back so that the range is applied in one place. A line up at the top comes
    // back unchanged and causes no layout.
    m_pScrollBar->setValue(pos);
    pos = m_pScrollBar->value();

    if (code == SB_THUMBTRACK)
    {
        m_nScrollPos = pos;
        const CNoteList* list = CurrentNotes();
        const int total = list ? CNoteCardStack::GetTotalHeight(*list) : 0;
        // While the thumb is dragged the cards follow in steps of more than 20 pixels.
        if (std::abs(pos - m_nLastDrawnPos) > 20 || pos + page > total || pos == m_pScrollBar->minimum())
        {
            RecalcAndInvalidate(true);
            m_nLastDrawnPos = m_nScrollPos;
        }
    }
    else if (pos != m_nScrollPos)
    {
        m_nScrollPos = pos;
        RecalcAndInvalidate(positionOnly);
        // The last cards measured exactly may have changed the total: the
        // bottom is where the exact heights put it.
        for (int tries = 0; code == SCROLL_NOTES_BOTTOM && tries < 4 && m_nScrollPos != MaxScrollPos();
             ++tries)
        {
            m_pScrollBar->setValue(MaxScrollPos());
            m_nScrollPos = m_pScrollBar->value();
            RecalcAndInvalidate(false);
        }
    }
    else if (code == SB_THUMBPOSITION && m_nLastDrawnPos != pos)
    {
        // The thumb was let go within 20 pixels of the last drawn position.
        RecalcAndInvalidate(true);
        m_nLastDrawnPos = m_nScrollPos;
    }
}

// Handles a wheel turn as a scroll by half its delta; a positive delta scrolls up.
bool CNotesView::OnMouseWheel(int delta)
{
    // A delta of 120 gives 60 pixels. The step is kept, and the auto-scroll timers use the same
    // codes, so dragging past an edge scrolls by the last wheel step, or by 50 before the wheel
    // was used.
    m_nWheelStep = int(std::abs(delta) * 0.5);
    m_bScrollNotify = false;
    OnVScroll(delta < 0 ? SCROLL_NOTES_STEP_DOWN : SCROLL_NOTES_STEP_UP);
    m_bScrollNotify = true;
    return true;
}

void CNotesView::ScrollToTop()
{
    OnVScroll(SCROLL_NOTES_TOP);
}

void CNotesView::ScrollToBottom()
{
    OnVScroll(SCROLL_NOTES_BOTTOM);
}

// Scrolls to the given note's card, or to the top when the note is null. With throughScrollCode
// the move goes through OnVScroll; otherwise the bar is set directly and the layout follows here.
// The note has to be in the current list, because its index is used unchecked.
void CNotesView::BringCardIntoView(const CNote* note, bool throughScrollCode)
{
    int target = m_pScrollBar->minimum();
    if (note)
    {
        // The card and those just above it are measured exactly first, so it
        // comes to stand where it is meant to.
        CNoteList* list = CurrentNotes();
        const CardContext context = MakeCardContext();
        const int index = list->IndexOfNote(note->m_nId);
        CNoteCardStack::MakeExact(*list, index, index + 1, m_rcList, context);
        int from = index;
        // Walks upwards until the cards passed fill two view heights or 64 cards have been taken.
        // In a view 600 pixels high that is about 1200 pixels.
        for (int above = 0; from > 0 && above < 2 * m_rcList.Height() && index - from < 64; --from)
            above += list->CardHeights().HeightAt(from - 1);
        CNoteCardStack::MakeExact(*list, from, index, m_rcList, context);
        // Exact heights can change the total and with it the position, so this comes before the
        // card's rectangle is taken.
        UpdateScrollBar(context);
        const CRect card = CNoteCardStack::CardRect(*list, index, m_nScrollPos, context);
        // The rectangle is relative to the view. A card that touches the top or bottom edge counts
        // as outside.
        const bool inside = card.top > m_rcList.top && card.bottom < m_rcList.bottom;
        // A card in view is redrawn by a one-pixel scroll; any other comes to
        // stand 75 pixels below the top.
        const int delta = inside ? 1 : card.top - 75;
        if (throughScrollCode)
        {
            m_bScrollNotify = false;
            OnVScroll(SCROLL_NOTES_BY, delta);
            m_bScrollNotify = true;
            return;
        }
        target = m_nScrollPos + delta;
    }
    else if (throughScrollCode)
    {
        OnVScroll(SCROLL_NOTES_TOP);
        return;
    }
    m_pScrollBar->setValue(target);
    const int pos = m_pScrollBar->value();
    // When the bar did not move, nothing is laid out or redrawn on this path.
    if (pos != m_nScrollPos)
    {
        m_nScrollPos = pos;
        RecalcAndInvalidate(false);
    }
}

void CNotesView::ScrollSelectedIntoView()
{
    CNoteList* list = CurrentNotes();
    // If the selected id is not in the list, the null note sends the view to the top.
    BringCardIntoView(list ? list->FindNote(m_nSelectedId) : nullptr, true);
}

// Looks for the selected flag on the notes and not for m_nSelectedId, so with several selected
// cards the first in list order is shown.
void CNotesView::ShowFirstSelectedCard()
{
    const CNote* first = nullptr;
    if (const CNoteList* list = CurrentNotes())
        for (int i = 0; i < list->GetCount() && !first; ++i)
            if (list->GetAt(i)->m_bSelected)
                first = list->GetAt(i);
    BringCardIntoView(first, false);
}

// ---- Drawing ----

void CNotesView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(painter);
}

void CNotesView::OnDraw(QPainter& painter)
{
    // Since the widget is declared opaque, this fill is what clears old pixels, including the
    // strip behind the scroll bar.
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // A one-pixel pen draws one pixel beyond the given width and height, so both are cut by 1 to
    // keep the frame inside the list.
    painter.drawRect(m_rcList.left, m_rcList.top, m_rcList.Width() - 1, m_rcList.Height() - 1);
    painter.setBrush(Qt::NoBrush);
    CNoteList* list = CurrentNotes();
    if (list && list->GetCount() > 0)
    {
        const CardContext context = MakeCardContext();
        // No scroll position is passed: the cards appear where the last layout put them. Changing
        // m_nScrollPos alone does not move them.
        CNoteCardStack::DrawCards(painter, *list, context);
    }
    else if (theApp && theApp->m_dibLogo.IsValid())
        theApp->m_dibLogo.Draw(painter, m_rcList, DRAW_CENTERED);
}

// ---- Mouse ----

void CNotesView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point, event->globalPosition().toPoint());
}

void CNotesView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
}

void CNotesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
}

void CNotesView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint(), event->buttons());
}

void CNotesView::wheelEvent(QWheelEvent* event)
{
    OnMouseWheel(event->angleDelta().y());
    // Accepting the event keeps it from going on to a parent widget and scrolling that as well.
    event->accept();
}

bool CNotesView::OnSetCursor()
{
    // While dragging, the cursor shows a possible drop only over a card other than the dragged
    // one.
    if (m_bDragging)
        setCursor(DragCursor(m_nHoverId >= 0 && m_nHoverId != m_nSelectedId ? 104 : 105));
    else
        setCursor(Qt::ArrowCursor);
    return true;
}

// Selects the card under the pointer, or nothing with -1, and prepares for a drag, which starts
// with the first move in OnMouseMove.
void CNotesView::OnLButtonDown(const QPoint& point)
{
    CNoteList* list = CurrentNotes();
    m_nSelectedId = list ? CNoteCardStack::SelectNoteAt(*list, point) : -1;
    setFocus();
    RecalcAndInvalidate(false);
    m_bNoDrag = false;
    int part = CAttachmentList::HitNothing;
    if (const int index = HitAttachment(point, part); index >= 0)
    {
        // No drag starts from an attachment.
        m_bNoDrag = true;
        DoAttachmentPart(part, index, false);
    }
    EnableDeleteNoteItem(m_nSelectedId != -1);
}

bool CNotesView::IsSearchBoxFocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->property("controlId").toInt() == kSearchBoxId;
}

void CNotesView::OnMouseMove(const QPoint& point, Qt::MouseButtons buttons)
{
    // Moving over the view takes the keyboard focus, except from the search box, so the pointer
    // does not interrupt typing there.
    if (!m_bMouseReady || IsSearchBoxFocused())
        return;
    setFocus();
    if (!(buttons & Qt::LeftButton))
        return;
    CNoteList* list = CurrentNotes();
    if (!list)
        return;

    // A drag starts with the first move while the left button is held, with no minimum distance.
    // It needs at least two cards, as one alone has nowhere to go.
    if (!m_bDragging && !m_bNoDrag && list->GetCount() > 1)
    {
        m_rcDragClip = CRect(2, 2, width() - m_nScrollBarWidth - 2, height() - 5);
        m_bDragging = true;
        m_nHoverId = -1;
        OnSetCursor();
    }
    if (!m_bDragging)
        return;
    // The pointer is held inside the drag area: a pointer that left it counts
    // as at its edge, so dragging past the top or bottom scrolls.
    const QPoint at = ClampInto(point, m_rcDragClip);
    const int hover = CNoteCardStack::HoverNoteAt(*list, at);
    if (hover != m_nHoverId)
    {
        m_nHoverId = hover;
        OnSetCursor();
        RecalcAndInvalidate(false);
    }

    if (at.y() <= 2)
    {
        if (m_nAutoScrollTimer == -1)
            SetTimer(TIMER_AUTOSCROLL_UP);
        m_nAutoScrollTimer = TIMER_AUTOSCROLL_UP;
    }
    else
    {
        KillTimer(TIMER_AUTOSCROLL_UP);
        m_nAutoScrollTimer = -1;
    }
    // In a view 600 pixels high the drag area ends at 595, so the held pointer reaches 594 at most
    // and scrolling down starts at 593. At the top the pointer is held at 2, which is the limit
    // tested above.
    if (at.y() >= m_rcDragClip.bottom - 2)
    {
        if (m_nAutoScrollTimer == -1)
            SetTimer(TIMER_AUTOSCROLL_DOWN);
        m_nAutoScrollTimer = TIMER_AUTOSCROLL_DOWN;
    }
    else
    {
        KillTimer(TIMER_AUTOSCROLL_DOWN);
        m_nAutoScrollTimer = -1;
    }
}

void CNotesView::OnLButtonUp(const QPoint& point)
{
    // Kept before the flag is cleared, because it decides below whether the drop point is held
    // inside the drag area.
    const bool dragged = m_bDragging;
    m_bDragging = false;
    OnSetCursor();
    // The timers are stopped before the list is looked at, so no auto-scroll goes on when there is
    // no list.
    KillTimer(TIMER_AUTOSCROLL_UP);
    KillTimer(TIMER_AUTOSCROLL_DOWN);
    m_nAutoScrollTimer = -1;
    CNoteList* list = CurrentNotes();
    if (!list)
        return;
    CNoteCardStack::ClearHover(*list);
    // Finding the drop target also selects it, so the next line gives the selection back to the
    // card that was pressed.
    m_nHoverId = CNoteCardStack::SelectNoteAt(*list, dragged ? ClampInto(point, m_rcDragClip) : point);
    list->SelectNote(m_nSelectedId);
    // A plain click finds the same card twice and moves nothing; a drop outside the cards has no
    // valid target.
    if (m_nSelectedId > 0 && m_nHoverId > 0 && m_nSelectedId != m_nHoverId)
        list->MoveNote(m_nSelectedId, m_nHoverId);
    RecalcAndInvalidate(false);
}

void CNotesView::OnLButtonDblClk(const QPoint& point)
{
    const CNoteList* list = CurrentNotes();
    // The press that came before the double click has set the selection; without a selected card
    // there is nothing to open.
    if (!list || !list->FindNote(m_nSelectedId))
        return;
    int part = CAttachmentList::HitNothing;
    if (const int index = HitAttachment(point, part); index >= 0)
        DoAttachmentPart(part, index, true);
    else
        EditNote();
}

void CNotesView::OnRButtonDown(const QPoint& point, const QPoint& globalPoint)
{
    CNoteList* list = CurrentNotes();
    m_nSelectedId = list ? CNoteCardStack::SelectNoteAt(*list, point) : -1;
    setFocus();
    RecalcAndInvalidate(false);
    EnableDeleteNoteItem(m_nSelectedId != -1);
    if (m_nSelectedId == -1)
        return;
    int part = CAttachmentList::HitNothing;
    // Kept in a member because the menu is built from it: a click on an attachment gets the
    // attachment menu instead of the card menu.
    m_nMenuAttachment = HitAttachment(point, part);
    QMenu menu(this);
    BuildCardMenu(menu);
    // A menu closed without a choice returns null and runs nothing. Otherwise the command id
    // travels in the action's data.
    if (const QAction* chosen = menu.exec(globalPoint))
        RunCardCommand(chosen->data().toInt());
}

void CNotesView::BuildCardMenu(QMenu& menu) const
{
    if (m_nMenuAttachment >= 0)
    {
        BuildAttachmentMenu(menu);
        return;
    }
    menu.addAction(QStringLiteral("Edit Note"))->setData(int(ID_CARD_EDIT_NOTE));
    menu.addAction(QStringLiteral("Remove From Current List"))->setData(int(ID_CARD_REMOVE_FROM_LIST));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Delete Note Permanently"))->setData(int(ID_CARD_DELETE_NOTE));
}

void CNotesView::RunCardCommand(int id)
{
    switch (id)
    {
    case ID_CARD_EDIT_NOTE:
        EditNote();
        break;
    case ID_CARD_REMOVE_FROM_LIST:
        RemoveNoteFromList(m_nSelectedId);
        // The note has left the list, so its id must not stay selected. DeleteSelectedNote clears
        // the selection itself, and only when the deletion worked.
        m_nSelectedId = -1;
        break;
    case ID_CARD_DELETE_NOTE:
        DeleteSelectedNote();
        break;
    default:
        RunAttachmentCommand(id);
        break;
    }
}

// ---- Timers ----

void CNotesView::SetTimer(int id)
{
    // Both timers tick every 50 ms, up to 20 scroll steps a second.
    if (id == TIMER_AUTOSCROLL_UP)
        m_timerUp.start(50, this);
    else if (id == TIMER_AUTOSCROLL_DOWN)
        m_timerDown.start(50, this);
}

void CNotesView::KillTimer(int id)
{
    if (id == TIMER_AUTOSCROLL_UP)
        m_timerUp.stop();
    else if (id == TIMER_AUTOSCROLL_DOWN)
        m_timerDown.stop();
}

bool CNotesView::IsTimerRunning(int id) const
{
    if (id == TIMER_AUTOSCROLL_UP)
        return m_timerUp.isActive();
    if (id == TIMER_AUTOSCROLL_DOWN)
        return m_timerDown.isActive();
    return false;
}

void CNotesView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerUp.timerId())
        OnTimer(TIMER_AUTOSCROLL_UP);
    else if (event->timerId() == m_timerDown.timerId())
        OnTimer(TIMER_AUTOSCROLL_DOWN);
    QWidget::timerEvent(event);
}

void CNotesView::OnTimer(int id)
{
    m_bScrollNotify = false;
    if (id == TIMER_AUTOSCROLL_UP)
        OnVScroll(SCROLL_NOTES_STEP_UP);
    else if (id == TIMER_AUTOSCROLL_DOWN)
        OnVScroll(SCROLL_NOTES_STEP_DOWN);
    m_bScrollNotify = true;
}

// ---- Editing, removing and deleting notes ----

bool CNotesView::OpenEditor(CNote& working)
{
    // When this function is set it takes the place of the dialog, and its result decides whether
    // the edit is kept.
    if (m_fnEditNote)
        return m_fnEditNote(working);
    CEditNoteDlg& editor = theApp->m_dlgEditNote;
    editor.SetNote(this, &working, working, false);
    return editor.DoModal() == IDOK;
}

// Edits a copy of the selected note and puts it back only when the editor was confirmed. The
// clean-up, sorting and layout that follow run after a cancel too.
void CNotesView::EditNote()
{
    CNoteList* list = CurrentNotes();
    CNote* note = list ? list->FindNote(m_nSelectedId) : nullptr;
    if (!note)
        return;
    // The id outlives the editor's loop, while the pointer may not: the note is looked up again
    // afterwards, and if it is gone the edit is dropped.
    const int id = note->m_nId;
    // Cleared before the copy is made, so the editor does not get the old highlighted text either.
    note->m_strHighlightRtf.clear();
    CNote working(*note);
    const bool saved = OpenEditor(working);
    // No pointer into the list is kept across the editor's loop.
    note = list->FindNote(id);
    if (!note)
        return;
    if (saved)
        *note = working;
    delete note->m_pCardCtrl;
    note->m_pCardCtrl = nullptr;

    // Sorting re-reads the sources itself.
    list->DestroyCardViews();
    list->ReloadImages();
    list->Sort(theApp->m_nNoteSortID, theApp->m_nNoteSortID, theApp->m_Authors);
    RecalcAndInvalidate(false);
    OnVScroll(SCROLL_NOTES_PIXEL_UP);
    // Sorting may have moved the edited card, so it is looked for again at its new place.
    ScrollSelectedIntoView();
    RecalcAndInvalidate(false);
    RefreshSideBar(id);
    setFocus();
}

void CNotesView::RemoveNoteFromList(int id)
{
    CNoteList* list = CurrentNotes();
    if (id <= 0 || !list)
        return;
    list->RemoveNote(id);
    // During a batch the layout and the side bar refresh are left to the caller, who runs
    // FinishRemoval once. Removing 200 notes then costs one refresh and not 200.
    if (!m_bBatchRemoval)
        FinishRemoval(id);
}

void CNotesView::FinishRemoval(int noteId)
{
    RecalcAndInvalidate(false);
    OnVScroll(SCROLL_NOTES_PIXEL_UP);
    RecalcAndInvalidate(false);
    EnableDeleteNoteItem(false);
    RefreshSideBar(noteId);
    setFocus();
}

void CNotesView::RefreshSideBar(int noteId)
{
    CMainFrame* frame = Frame();
    if (!frame || !frame->m_wndCtrlBarSheet)
        return;
    frame->m_wndCtrlBarSheet->RefreshActivePage();
    frame->m_wndCtrlBarSheet->ShowNoteInActiveTree(noteId);
}

// Returns the ids that were really deleted. Only these leave the current list, so a note whose
// deletion failed stays visible. The application has to exist, as its indexes are passed on.
QList<int> CNotesView::DeleteFromDatabase(const QList<CNote>& notes)
{
    const NoteIndexes indexes{theApp->m_CategoryForest,  theApp->m_Sources,
                              theApp->m_KeyWords,        theApp->m_UnassignedNoteIds,
                              theApp->m_NoSourceNoteIds, theApp->m_NoteFileIndex};
    const QList<int> deleted = CNoteDeleter::DeleteNotes(notes, indexes);
    for (int id : deleted)
        RemoveNoteFromList(id);
    return deleted;
}

// Takes the note by value, because the list's own entry goes away during the call. A note without
// a positive id is refused.
bool CNotesView::DeleteNoteData(CNote note)
{
    if (note.m_nId <= 0 || !theApp)
        return false;
    return !DeleteFromDatabase({note}).isEmpty();
}

void CNotesView::ShowBusy(const QString& text)
{
    if (theApp)
        theApp->ShowBusy(text);
}

void CNotesView::UpdateTotalNotes(int deleted)
{
    theApp->m_nTotalNotes -= deleted;
    if (CMainFrame* frame = Frame())
        frame->UpdateTotalNotesPane();
}

void CNotesView::ReportFailedDeletes(int failed)
{
    if (failed <= 0)
        return;
    const QString text =
        failed == 1
            ? QStringLiteral(
                  "The note could not be deleted: its note file could not be found, read or written.")
            : QStringLiteral(
                  "%1 notes could not be deleted: their note files could not be found, read or written.")
                  .arg(failed);
    Prompts().MessageBox(text, QStringLiteral("Delete Failed"), PromptButtons::Ok, PromptIcon::Warning);
}

// Asks first, then deletes. When the deletion fails, the selection and the count stay as they are,
// because the note is still there.
void CNotesView::DeleteSelectedNote()
{
    CNoteList* list = CurrentNotes();
    const CNote* selected = list ? list->FindNote(m_nSelectedId) : nullptr;
    if (!selected)
        return;
    // The note asked about is the note deleted, whatever the prompt's loop ran.
    const CNote note(*selected);
    if (Prompts().MessageBox(QStringLiteral("Do you wish to permanently delete this note?"),
                             QStringLiteral("Delete Note?"), PromptButtons::YesNo,
                             PromptIcon::Question) != IDYES)
        return;
    if (!DeleteNoteData(note))
    {
        ReportFailedDeletes(1);
        return;
    }
    m_nSelectedId = -1;
    EnableDeleteNoteItem(false);
    UpdateTotalNotes(1);
}

// Deletes every note in the current list after one question. The count and the copies are both
// taken before the prompt, so a list that changes meanwhile does not alter what was agreed to.
void CNotesView::DeleteCurrentNotes()
{
    CNoteList* list = CurrentNotes();
    const int count = list ? list->GetCount() : 0;
    if (count <= 0)
        return;
    const QString text =
        count == 1 ? QStringLiteral("Do you wish to permanently delete the current note?")
                   : QStringLiteral("Do you wish to permanently delete all %1 current notes?").arg(count);
    // The notes asked about are the notes deleted.
    QList<CNote> notes;
    for (int i = 0; i < count; ++i)
        notes.append(*list->GetAt(i));
    if (Prompts().MessageBox(text, QStringLiteral("Delete Current Notes?"), PromptButtons::YesNo,
                             PromptIcon::Question) != IDYES)
        return;
    ShowBusy(QStringLiteral("Deleting current notes...."));
    // Set around the deletion only, so RemoveNoteFromList skips its refresh for each note;
    // FinishRemoval follows once the flag is down.
    m_bBatchRemoval = true;
    const QList<int> deleted = DeleteFromDatabase(notes);
    m_bBatchRemoval = false;
    // The side bar is given the last deleted id, or -1 when nothing was deleted.
    FinishRemoval(deleted.isEmpty() ? -1 : deleted.last());
    m_nSelectedId = -1;
    EnableDeleteNoteItem(false);
    UpdateTotalNotes(int(deleted.size()));
    ShowBusy(QString());
    // With 5 notes asked about and 3 deleted, 2 are reported; with none left over no message
    // appears.
    ReportFailedDeletes(count - int(deleted.size()));
}

// Like DeleteCurrentNotes, but for a list handed in by the caller, which need not be the one on
// view. The selection is cleared only after the user has agreed.
void CNotesView::DeleteNotes(CNoteList notes)
{
    const int count = notes.GetCount();
    if (count <= 0)
        return;
    const QString text =
        count == 1 ? QStringLiteral("Are you sure you wish to delete the note?\n"
                                    "This will permanently remove it from your Tallowin database!")
                   : QStringLiteral("Are you sure you wish to delete these notes?\n"
                                    "This will permanently remove them from your Tallowin database!");
    if (Prompts().MessageBox(text, QStringLiteral("Delete Notes?"), PromptButtons::YesNo,
                             PromptIcon::Question) != IDYES)
        return;
    ShowBusy(QStringLiteral("Deleting current notes...."));
    m_nSelectedId = -1;
    if (CNoteList* list = CurrentNotes())
        CNoteCardStack::ClearSelection(*list);
    QList<CNote> doomed;
    for (int i = 0; i < count; ++i)
        if (notes.GetAt(i)->m_nId > 0)
            doomed.append(*notes.GetAt(i));
    m_bBatchRemoval = true;
    const QList<int> deleted = DeleteFromDatabase(doomed);
    m_bBatchRemoval = false;
    FinishRemoval(deleted.isEmpty() ? -1 : deleted.last());
    EnableDeleteNoteItem(false);
    // The total goes down by what was deleted, not by what was asked for, so it stays right when
    // some deletions fail.
    UpdateTotalNotes(int(deleted.size()));
    ShowBusy(QString());
    ReportFailedDeletes(int(doomed.size() - deleted.size()));
}
