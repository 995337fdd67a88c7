/*
 * Shows stored sources as a scrolling list of citations and edits, deletes and filters them.
 * m_AllSources mirrors the sources file, while m_ShownSources is the filtered, sorted copy that is
 * laid out and drawn. An edit or deletion is made on a copy of the full list and saved first; only
 * then do the members and the application's list take it over, followed by sorting, layout and the
 * sourcesChanged signal. Scrolling merely shifts the entries already laid out.
 */
#include "panels/SourcesListWnd.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/Note.h"
#include "notesdb/NoteList.h"
#include "panels/EditSourceDlg.h"
#include "panels/SourcesSelWnd.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace
{
const QString kSourcesFile = QStringLiteral("Data Files/Sources.dat");

bool RunSourceEditor(QWidget* parent, CSource* source)
{
    CEditSourceDlg dialog(parent, source);
    return dialog.DoModal() == IDOK;
}
} // namespace

CSourcesListWnd::CSourcesListWnd(QWidget* parent) : QWidget(parent), m_editor(RunSourceEditor)
{
    setObjectName(QStringLiteral("SourcesListWnd"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // With tracking on, mouseMoveEvent arrives without a button held, so hovering is enough to
    // take the focus.
    setMouseTracking(true);
}

// Call it once per window, before anything that scrolls: each call makes a new scroll bar and
// reads the file again.
void CSourcesListWnd::Create(QWidget* placeholder, QWidget* parent)
{
    setParent(parent);
    if (placeholder)
        setGeometry(placeholder->geometry());
    m_bNotifyDblClk = false;
    m_nSelectedId = -1;
    m_rcClient = CRect::FromQRect(rect());
    m_nScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pScrollBar->setObjectName(QString::number(IDC_SCROLLBAR));
    m_pScrollBar->setSingleStep(kLineStep);
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CSourcesListWnd::OnScrollValue);
    m_nScrollPos = 0;
    m_icons = CSourcesSelWnd::LoadTypeIcons();
    m_AllSources.LoadFile(kSourcesFile, Authors());
    m_ShownSources = m_AllSources;
    // Loading formatted every citation: the first layout only wraps them.
    m_ShownSources.SortByCitation(Authors(), false);
    m_bCitationsFresh = true;
    Refresh();
    show();
}

// Without an application object an empty table stands in, so callers always get a valid reference.
const CAuthorList& CSourcesListWnd::Authors() const
{
    static const CAuthorList none;
    return theApp ? theApp->m_Authors : none;
}

// Wraps the entries when forced or when the list width changed, then fits the scroll bar to the
// resulting height. A change of height alone leaves the entries as they are.
void CSourcesListWnd::Layout(bool force)
{
    m_rcClient = CRect::FromQRect(rect());
    m_rcList = m_rcClient;
    m_rcList.right -= m_nScrollBarWidth + 1;
    if (force || m_rcList.Width() != m_nLaidOutWidth)
    {
        // The last argument asks for the citations to be formatted anew. It is false just for the
        // first layout after loading; later ones start from text that is already wrapped and must
        // format it again.
        m_ShownSources.LayoutList(m_rcList.left, m_rcList.top, m_rcList.right, m_rcList.bottom,
                                  m_nScrollPos - m_rcList.top, kTextHeight, &Authors(), !m_bCitationsFresh);
        m_bCitationsFresh = false;
        m_nLaidOutWidth = m_rcList.Width();
    }
    if (!m_pScrollBar)
        return;
    m_pScrollBar->setGeometry(m_rcClient.Width() - m_nScrollBarWidth - 1, 0, m_nScrollBarWidth + 1,
                              m_rcClient.Height());
    const int page = std::max(0, m_rcList.Height());
    // setRange may clamp the value and emit valueChanged. The signal is held back because the
    // shift is made below.
    const QSignalBlocker quiet(m_pScrollBar);
    m_pScrollBar->setRange(0, std::max(0, m_ShownSources.GetTotalHeight() - page));
    m_pScrollBar->setPageStep(page);
    const int clamped = m_pScrollBar->value();
    // With a total of 1000, a page of 400 and position 600, a list that shrinks to 700 has a
    // maximum of 300. The bar clamps to 300 and the entries move by 600 - 300 = 300 to match.
    if (clamped != m_nScrollPos)
    {
        m_ShownSources.OffsetLayout(m_nScrollPos - clamped);
        m_nScrollPos = clamped;
    }
}

void CSourcesListWnd::Refresh()
{
    Layout(true);
    update();
}

void CSourcesListWnd::LayoutIfResized()
{
    Layout(false);
    update();
}

void CSourcesListWnd::OnScrollValue(int value)
{
    if (value == m_nScrollPos)
        return;
    // The layout only moves: formatting 5,000 citations again would stutter.
    m_ShownSources.OffsetLayout(m_nScrollPos - value);
    m_nScrollPos = value;
    update();
}

// Goes through the bar, which clamps the target to its range; OnScrollValue then moves the entries
// and stores the position.
void CSourcesListWnd::ScrollBy(int delta)
{
    if (m_pScrollBar)
        m_pScrollBar->setValue(m_nScrollPos + delta);
}

void CSourcesListWnd::ScrollByWheel(bool down)
{
    ScrollBy(down ? kLineStep : -kLineStep);
}

// Acts only when the entry's top lies outside the list. Item rectangles already include the scroll
// position: with a list height of 400 and an item bottom of 900 it scrolls by 700, which puts the
// bottom at 200, the middle.
void CSourcesListWnd::EnsureSelectionVisible()
{
    for (int i = 0; i < m_ShownSources.GetCount(); ++i)
    {
        const CSource* source = m_ShownSources.GetSource(i, true);
        if (!source->m_bSelected)
            continue;
        const CRect& item = source->m_rcItem;
        if (item.top < 0 || item.top > m_rcList.Height())
            ScrollBy(item.bottom - m_rcList.Height() / 2);
        return;
    }
}

void CSourcesListWnd::SelectSource(int id)
{
    m_nSelectedId = m_ShownSources.SelectById(id);
    if (m_nSelectedId > 0)
        EnsureSelectionVisible();
    update();
}

void CSourcesListWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizes that come before Create has made the bar are ignored.
    if (m_pScrollBar)
        LayoutIfResized();
}

void CSourcesListWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    const CRect& area = m_rcList;
    painter.drawRect(area.left, area.top, area.Width() - 1, area.Height() - 1);
    painter.setClipRect(area.ToQRect());
    m_ShownSources.DrawList(painter, kTextHeight, m_icons, CRect::FromQRect(event->rect()));
    const int total = m_ShownSources.GetTotalHeight();
    // Boxes the blank rest below a short list: 300 pixels of entries in an area of 400 give a box
    // that starts at 300.
    if (total < area.Height())
        painter.drawRect(area.left, area.top + total - m_nScrollPos, area.Width() - 1,
                         area.Height() - total + m_nScrollPos - 1);
}

void CSourcesListWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_nSelectedId = m_ShownSources.SelectAt(at.x(), at.y());
    setFocus(Qt::MouseFocusReason);
    update();
    QWidget::mousePressEvent(event);
}

void CSourcesListWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default handler calls mousePressEvent, so the focus and selection of a single press are
    // applied first.
    QWidget::mouseDoubleClickEvent(event);
    // A double-click on empty space neither picks nor edits anything: a
    // note would otherwise lose its source.
    const QPoint at = event->position().toPoint();
    const int hit = m_ShownSources.SelectAt(at.x(), at.y());
    m_nSelectedId = hit;
    update();
    if (hit <= 0)
        return;
    if (m_bNotifyDblClk)
        emit sourceDoubleClicked(hit);
    else
        EditSource(false);
}

void CSourcesListWnd::mouseMoveEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mouseMoveEvent(event);
}

// False tells the caller to drop its changed copy; the user has been told by then.
bool CSourcesListWnd::SaveSources(CSourceList& all)
{
    QString error;
    if (all.SaveFile(kSourcesFile, Authors(), &error))
        return true;
    Prompts().MessageBox(
        QStringLiteral("The sources could not be saved, so the change was not made:\n\n%1").arg(error),
        QStringLiteral("Sources Not Saved"), PromptButtons::Ok, PromptIcon::Warning);
    return false;
}

// False means only that no source was selected. Cancelling the editor and a failed save both
// return true.
bool CSourcesListWnd::EditSource(bool isNew)
{
    CSource source;
    if (!isNew)
    {
        const CSource* selected = m_nSelectedId > 0 ? m_ShownSources.GetSource(m_nSelectedId) : nullptr;
        if (!selected)
            return false;
        source = *selected;
    }
    if (!m_editor || !m_editor(this, &source))
        return true;

    // The change shows only once the file holds it.
    CSourceList all = m_AllSources;
    CSourceList shown = m_ShownSources;
    // Both copies lose their selection so that the edited source ends up as the selected one.
    all.ClearSelection();
    shown.ClearSelection();
    source.m_bSelected = true;
    if (isNew)
    {
        // A new source joins the shown list whether or not it passes the current filters, so the
        // user sees it at once.
        all.AddSource(source);
        shown.AddSource(source);
    }
    else
    {
        all.UpdateSource(source, false);
        shown.UpdateSource(source, false);
    }
    if (!SaveSources(all))
        return true;
    m_AllSources = all;
    m_ShownSources = shown;
    m_nSelectedId = source.m_nId;
    if (theApp)
    {
        if (isNew)
            theApp->m_Sources.AddSource(source);
        else
            theApp->m_Sources.UpdateSource(source, true);
    }
    // The edit can change the citation and with it the sort position, so sorting comes before the
    // layout and the scroll to the entry.
    m_ShownSources.SortByCitation(Authors());
    Refresh();
    EnsureSelectionVisible();
    emit sourcesChanged(m_nSelectedId);
    return true;
}

// Looks first at the links in memory, then at the source's note file. The temporary note serves
// only to derive that file's path from the source id.
bool CSourcesListWnd::SourceHasNotes(int sourceId) const
{
    if (sourceId <= 0)
        return false;
    if (theApp)
    {
        const CSource* linked = theApp->m_Sources.GetSource(sourceId);
        if (linked && linked->m_NoteIds.GetCount() > 0)
            return true;
    }
    CNote note;
    note.m_Source.m_nId = sourceId;
    CNoteList notes;
    const NoteFileStatus status = notes.ReadNoteFile(note.GetFilePath());
    if (status == NoteFileStatus::Missing)
        return false;
    // A file that could not be read whole may still hold notes.
    return status != NoteFileStatus::Ok || notes.GetCount() > 0;
}

// False means only that no shown source was selected. A refusal because of notes, a declined
// prompt and a failed save all return true and leave the lists unchanged.
bool CSourcesListWnd::DeleteSelectedSource()
{
    const int id = m_nSelectedId;
    if (id <= 0 || !m_ShownSources.GetSource(id))
        return false;
    if (SourceHasNotes(id))
    {
        Prompts().MessageBox(QStringLiteral("This source has notes tied to it, you may not delete it."),
                             QStringLiteral("Notes Attached!"), PromptButtons::Ok, PromptIcon::Warning);
        return true;
    }
    if (Prompts().MessageBox(QStringLiteral("Do you wish to delete this source?"),
                             QStringLiteral("Delete Source?"), PromptButtons::YesNo,
                             PromptIcon::Question) != IDYES)
        return true;
    // Removing from a copy keeps m_AllSources equal to the file when the save fails.
    CSourceList all = m_AllSources;
    all.RemoveById(id);
    if (!SaveSources(all))
        return true;
    m_AllSources = all;
    m_ShownSources.RemoveById(id);
    if (theApp)
        theApp->m_Sources.RemoveById(id);
    m_ShownSources.SortByCitation(Authors());
    Refresh();
    // Slots still read the deleted id from SelectedId(); the selection is dropped afterwards.
    emit sourcesChanged(id);
    m_nSelectedId = -1;
    return true;
}

// Copies the list without sorting or laying it out, so a filter call or another sort and Refresh
// must follow before it is shown.
void CSourcesListWnd::ResetFilter()
{
    m_ShownSources = m_AllSources;
}

// Narrows what is shown now, so filters add up: an author filter after a title filter that left 10
// sources searches those 10. The "all" entry brings back every source and with that undoes the
// other filters too.
void CSourcesListWnd::ApplyFilter(const QString& allText, const std::function<void(CSourceList&)>& keep,
                                  const QString& text)
{
    if (text == allText)
        m_ShownSources = m_AllSources;
    else
        keep(m_ShownSources);
    m_ShownSources.SortByCitation(Authors());
    Refresh();
}

void CSourcesListWnd::FilterByTitle(const QString& text)
{
    ApplyFilter(
        kAllTitles, [&](CSourceList& list) { list.KeepByTitle(text); }, text);
}

void CSourcesListWnd::FilterByAuthor(const QString& text)
{
    // Matching authors needs the author table as well, unlike titles and publications.
    ApplyFilter(
        kAllAuthors, [&](CSourceList& list) { list.KeepByAuthors(text, Authors()); }, text);
}

void CSourcesListWnd::FilterByPublication(const QString& text)
{
    ApplyFilter(
        kAllPublications, [&](CSourceList& list) { list.KeepByPublication(text); }, text);
}
