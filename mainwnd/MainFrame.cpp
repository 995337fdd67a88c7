/*
 * Builds the main window and routes its commands. Menu items, accelerators, the search bar, the
 * side-bar strip and the Add Note timer go through OnCommand, which looks up a member function in
 * HandlerOf and runs it under the command gate. The current list, the sort choice and the window's
 * place live in theApp, so handlers change that shared state and then bring the view up to date.
 * Changes of the list pass through ApplyViewList, which removes, gathers and merges notes and then
 * recalculates the cards. The constructor's order matters, since layout does nothing until the
 * card view exists.
 */
#include "mainwnd/MainFrame.h"

#include "mainwnd/FrameLayout.h"
#include "mainwnd/FrameMenu.h"
#include "mainwnd/FrameStatusBar.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "mainwnd/OnlineServices.h"
#include "mainwnd/OptionsPropSheet.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/NoteSort.h"
#include "panels/ChromaToolBar.h"
#include "panels/ControlBarSheet.h"
#include "panels/ShowCtrlBarButton.h"
#include "tools/CommandGate.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/ViewImageWnd.h"

#include <QAbstractEventDispatcher>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimerEvent>
#include <QToolBar>
#include <QUrl>
#include <utility>

namespace
{
// The notes of the wanted ids, reading each note file at most once; ids that
// no file holds are left out.
// Notes the preloaded list holds are taken over from it, which is left empty;
// the others come from their files.
CNoteList GatherNotes(const CIdList& wanted, const CNoteFileIndex& index, CNoteList& preloaded)
{
    // The hash below stores pointers to this vector's elements, so the vector must neither grow
    // nor go away before the loop over the wanted ids has ended.
    std::vector<std::unique_ptr<CNote>> preloadedNotes = preloaded.TakeAll();
    // The first note wins when the preloaded list holds an id twice.
    QHash<CIdList::Id, std::unique_ptr<CNote>*> ready;
    for (std::unique_ptr<CNote>& note : preloadedNotes)
        if (!ready.contains(CIdList::Id(note->m_nId)))
            ready.insert(CIdList::Id(note->m_nId), &note);
    // Positions in the wanted list, so a file's notes are taken in that order
    // without scanning the list for every note.
    QHash<CIdList::Id, int> position;
    // A repeated id keeps its first position: 7, 3, 7 gives 7 the position 0 and 3 the position 1.
    for (int i = 0; i < wanted.GetCount(); ++i)
        if (!position.contains(wanted.GetAt(i)))
            position.insert(wanted.GetAt(i), i);
    CNoteList gathered;
    QSet<CIdList::Id> taken;
    QSet<QString> filesRead;
    // The result follows the wanted order except that reading a file brings in its other wanted
    // notes at once. With nothing preloaded, 5 and 6 in one file and 9 in another, the wanted ids
    // 5, 9, 6 come out as 5, 6, 9. MergeIntoCurrentList puts them back into wanted order where
    // that matters.
    for (CIdList::Id id : wanted.Ids())
    {
        if (taken.contains(id))
            continue;
        if (std::unique_ptr<CNote>* note = ready.value(id))
        {
            taken.insert(id);
            gathered.AddNote(std::move(*note));
            continue;
        }
        CNoteFileEntry entry;
        // An id that is still not taken although its file has been read is missing from that file,
        // so reading it again would bring nothing.
        if (!index.FindFileOfNote(entry, id) || filesRead.contains(entry.m_strPath))
            continue;
        filesRead.insert(entry.m_strPath);
        CNoteList file;
        file.ReadNoteFile(entry.m_strPath);
        // The pointers lead into the list called file, which ends with this pass of the loop; the
        // notes must be handed to gathered before then.
        QList<std::pair<int, const CNote*>> found;
        for (int i = 0; i < file.GetCount(); ++i)
        {
            const CNote* note = file.GetAt(i);
            const auto noteId = CIdList::Id(note->m_nId);
            if (position.contains(noteId) && !taken.contains(noteId))
            {
                taken.insert(noteId);
                found.append({position.value(noteId), note});
            }
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& f : found)
            gathered.AddNote(*f.second);
    }
    return gathered;
}

// Local paths among the dropped URLs, in their order. Web addresses are skipped, and a null mime
// object gives an empty list, so callers need to test just for emptiness.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}
} // namespace

// The bars and menus come first, then the client area, then the panes inside it. The event filter
// is already installed while the panes are being made, so a resize may reach LayoutPanes early; it
// returns at once as long as m_pView is null.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    PreCreateWindow();

    CreateSearchBar();
    m_wndStatusBar = new CFrameStatusBar(this);
    setStatusBar(m_wndStatusBar);
    CreateMenus();
    CreateAccelerators();
    // Files dropped on the window are opened as documents.
    setAcceptDrops(true);

    // The area below the search bar; the frame places the panes in it itself.
    m_pClientArea = new QWidget(this);
    m_pClientArea->setObjectName(QStringLiteral("ClientArea"));
    m_pClientArea->installEventFilter(this);
    setCentralWidget(m_pClientArea);

    // Both the side bar and the strip that brings it back start hidden. LayoutPanes later shows
    // the one that m_bCtrlBarShown calls for.
    m_wndCtrlBarSheet = new CControlBarSheet;
    m_wndCtrlBarSheet->AttachToFrame(m_pClientArea);
    m_wndCtrlBarSheet->hide();

    m_btnShowCtrlBar = new CShowCtrlBarButton(m_pClientArea);
    m_btnShowCtrlBar->LoadBitmaps(true);
    m_btnShowCtrlBar->hide();
    connect(m_btnShowCtrlBar, &QAbstractButton::clicked, this, [this] { OnCommand(ID_TOGGLE_CTRLBAR); });

    m_pView = new CNotesView(m_pClientArea);

    // The panes follow the counts at every idle moment, as they change.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::OnIdleUpdate);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::PreCreateWindow()
{
    // The name other programs find the main program by.
    setObjectName(QStringLiteral("OrvTallowin"));

    // The saved rectangle is used if it passes the check against the primary screen. Otherwise the
    // window takes three quarters of the free area in both directions: 1920 x 1040 gives 1440 x
    // 780. Without a screen and a usable rectangle, Qt's default size stays.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize display = screen ? screen->geometry().size() : QSize();
    if (theApp && FrameLayout::IsFrameRectOnDisplay(theApp->m_rcFrame, display))
        setGeometry(theApp->m_rcFrame.ToQRect());
    else if (screen)
        resize(screen->availableSize() * 3 / 4);
}

void CMainFrame::CreateSearchBar()
{
    // Fixed across the top: no docking, no floating.
    m_wndSearchBar = new CChromaToolBar(theApp && theApp->m_bLargeFonts, this);
    addToolBar(Qt::TopToolBarArea, m_wndSearchBar);
    connect(m_wndSearchBar, &CChromaToolBar::command, this, [this](int id) { OnCommand(id); });
    // As with the menu: a button whose command does nothing yet is greyed.
    for (int i = 0; i < CChromaToolBar::BUTTON_COUNT; ++i)
        if (COrv3StageButton* button = m_wndSearchBar->Button(i))
            button->setEnabled(HasHandler(button->property("commandId").toInt()));
}

// Ties an action to its id in three ways: as its data, as the command it triggers and as the key
// in m_commands. The hash keeps one action per id, so a second registration of an id replaces the
// first as the answer of CommandAction.
QAction* CMainFrame::AddCommand(QAction* action, int id)
{
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_commands.insert(id, action);
    return action;
}

// The popups are made before the items because an item names its popup by index into the title
// list; titles and indexes must be kept in step. "Delete Note" starts greyed even though it has a
// handler, and OnUpdateDeleteNoteItem enables it once a selected note is in the list.
void CMainFrame::CreateMenus()
{
    QList<QMenu*> popups;
    for (const QString& title : FrameMenu::PopupTitles())
        popups.append(menuBar()->addMenu(title));
    for (const FrameMenu::Item& item : FrameMenu::Items())
    {
        QMenu* popup = popups.at(item.popup);
        QAction* action = AddCommand(popup->addAction(item.text), item.id);
        action->setStatusTip(FrameMenu::StatusTip(item.prompt));
        // Items stay as the code sets them. Commands without a handler yet are greyed.
        action->setEnabled(HasHandler(item.id) && item.id != ID_NOTES_DELETE);
        if (item.separatorAfter)
            popup->addSeparator();
    }
}

void CMainFrame::CreateAccelerators()
{
    for (const FrameMenu::Accelerator& accelerator : FrameMenu::Accelerators())
    {
        // These actions sit in no menu. Adding them to the window itself is what makes their
        // shortcuts work.
        QAction* action = AddCommand(new QAction(this), accelerator.id);
        action->setShortcuts(accelerator.keys);
        addAction(action);
    }
}

QMenu* CMainFrame::createPopupMenu()
{
    // The search bar cannot be hidden.
    return nullptr;
}

// The one table from command id to member function. HasHandler greys items by it and OnCommand
// runs commands by it, so the two cannot disagree; a new command needs a case here before its menu
// item becomes available.
CMainFrame::Handler CMainFrame::HandlerOf(int id)
{
    switch (id)
    {
    case ID_APP_EXIT:
        return &CMainFrame::OnAppExit;
    case ID_NOTES_CLEAR_CURRENT:
        return &CMainFrame::OnClearCurrentNotes;
    case ID_NOTES_ADD:
        return &CMainFrame::OnAddNote;
    case ID_NOTES_DELETE:
        return &CMainFrame::OnDeleteNote;
    case ID_NOTES_DELETE_CURRENT:
        return &CMainFrame::OnDeleteCurrentNotes;
    case ID_FILE_SAVEPRINT:
        return &CMainFrame::OnSavePrint;
    case ID_FILE_CREATE_BIBLIOGRAPHY:
        return &CMainFrame::OnCreateBibliography;
    case ID_FILE_EXPORT_NOTES:
        return &CMainFrame::OnExportNotes;
    case ID_FILE_IMPORT_NOTES:
        return &CMainFrame::OnImportNotes;
    case ID_FILE_BACKUP_NOTES:
        return &CMainFrame::OnBackupNotes;
    case ID_CATEGORIES_EDIT_TREES:
        return &CMainFrame::OnEditCategoryTrees;
    case ID_SOURCES_VIEW:
        return &CMainFrame::OnViewSources;
    case ID_TOGGLE_CTRLBAR:
        return &CMainFrame::OnToggleControlBar;
    case ID_OPTIONS_EDIT:
        return &CMainFrame::OnEditOptions;
    case ID_APP_ABOUT:
        return &CMainFrame::OnAppAbout;
    case ID_HELP_CHECK_UPDATES:
        return &CMainFrame::OnCheckForUpdates;
    case ID_HELP_USERS_MANUAL:
        return &CMainFrame::OnUsersManual;
    case ID_HELP_TUTORIAL_VIDEOS:
        // A command can also be switched off at run time by returning null: without an address for
        // the videos it counts as having no handler.
        return TutorialVideosUrl().isEmpty() ? nullptr : &CMainFrame::OnTutorialVideos;
    case ID_ACCESS_INTERNET:
        return &CMainFrame::OnAccessInternet;
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
        return &CMainFrame::OnDocumentCommand;
    case ID_FILE_PRINT:
        return &CMainFrame::OnFilePrint;
    case ID_FILE_PRINT_DIRECT:
        return &CMainFrame::OnFilePrintDirect;
    case ID_FILE_PRINT_PREVIEW:
        return &CMainFrame::OnFilePrintPreview;
    case ID_SEARCH_GO:
        return &CMainFrame::OnSearchGo;
    case ID_SEARCH_DROPDOWN:
        return &CMainFrame::OnSearchDropdown;
    default:
        return nullptr;
    }
}

bool CMainFrame::HasHandler(int id)
{
    return HandlerOf(id) != nullptr;
}

bool CMainFrame::OnCommand(int id)
{
    const Handler handler = HandlerOf(id);
    if (!handler)
        return false;
    // Input held back while another command ran starts nothing of its own.
    CCommandGate& gate = CCommandGate::Instance();
    // True although nothing ran: the id does have a handler, and false is kept for ids that have
    // none.
    if (gate.IsBusy())
        return true;
    // Held until the handler returns, including the time its dialogs run their own event loops.
    // Commands arriving during that time meet the busy test above.
    const CCommandGate::Hold command(CCommandGate::Holder::Command);
    (this->*handler)();
    return true;
}

QAction* CMainFrame::CommandAction(int id) const
{
    return m_commands.value(id, nullptr);
}

void CMainFrame::OnAppExit()
{
    close();
}

void CMainFrame::OnEditOptions()
{
    COptionsPropSheet sheet(QStringLiteral("Options"), this, 0);
    sheet.DoModal();
}

void CMainFrame::OnAppAbout()
{
    if (theApp)
        theApp->OnAppAbout();
}

void CMainFrame::OnAccessInternet()
{
    CViewImageDlg dlg(theApp ? theApp->GetFullPath(QStringLiteral("Data Files/Online.bmp")) : QString(),
                      this);
    dlg.exec();
}

void CMainFrame::OnCheckForUpdates()
{
    OnlineServices().CheckForUpdate(this, ONLINE_PROGRAM_ID, DATA_VERSION, true, true);
}

void CMainFrame::OnDocumentCommand()
{
    // The document holds no data: there is nothing to make, open or save.
}

// The print commands are the card view's.
void CMainFrame::OnFilePrint()
{
    // The two print commands share one method of the view and differ in this flag alone.
    if (CNotesView* view = GetActiveView())
        view->OnFilePrint(true);
}

void CMainFrame::OnFilePrintDirect()
{
    if (CNotesView* view = GetActiveView())
        view->OnFilePrint(false);
}

void CMainFrame::OnFilePrintPreview()
{
    if (CNotesView* view = GetActiveView())
        view->OnFilePrintPreview();
}

// The search bar's own commands.
void CMainFrame::OnSearchGo()
{
    // The bar's command comes back to the bar by way of OnCommand, so a search is also held off
    // while another command runs.
    m_wndSearchBar->RunSearch();
}

void CMainFrame::OnSearchDropdown()
{
    m_wndSearchBar->ShowSearchOptions();
}

void CMainFrame::EnableDeleteNoteItem(bool enable)
{
    // A state set here lasts until the next idle moment, when OnUpdateDeleteNoteItem works it out
    // again from the selected note. Calls from the list commands merely bring the change forward.
    if (QAction* action = CommandAction(ID_NOTES_DELETE))
        action->setEnabled(enable);
}

// ---- Panes ----

void CMainFrame::LayoutPanes()
{
    // Places the view first, then either the side bar or the strip, and last the search bar, which
    // is laid out from the view's final rectangle. It runs on a resize of the client area, on a
    // change of the window's size or state and on a toggle of the side bar.
    CNotesView* view = GetActiveView();
    if (!view)
        return;
    // Without a toggle since the last layout the view starts where the
    // framework's layout puts it: over the whole area. Coordinates are the
    // client area's, which begins at the search bar's bottom.
    const CRect viewRect = CRect::FromQRect(m_bLayoutDirty ? view->geometry() : m_pClientArea->rect());
    // After a toggle the dirty flag is set and the view's present geometry goes in; otherwise the
    // whole client area does. The flag is also passed on, so rectangle and flag have to come from
    // the same state.
    const FrameLayout::PanePlacement placement =
        FrameLayout::PlacePanes(viewRect, 0, m_wndCtrlBarSheet->x(), m_bCtrlBarShown, m_bLayoutDirty);
    view->setGeometry(placement.view.ToQRect());
    view->show();
    // Cleared once the placement has used it. The early return above leaves it set, so a toggle
    // made before there is a view is not lost.
    m_bLayoutDirty = false;
    if (m_bCtrlBarShown)
    {
        // Exactly one of side bar and strip is visible afterwards; the one that goes is hidden
        // before the other is placed.
        m_btnShowCtrlBar->hide();
        m_wndCtrlBarSheet->setGeometry(placement.sideBar.ToQRect());
        m_wndCtrlBarSheet->show();
    }
    else
    {
        m_wndCtrlBarSheet->hide();
        m_btnShowCtrlBar->setGeometry(placement.strip.ToQRect());
        m_btnShowCtrlBar->show();
    }
    view->RecalcAndInvalidate(false);
    view->RecalcLayout(false);
    // The view's geometry is relative to the client area while the search bar belongs to the
    // frame, so the client area's offset is added. A view at (200, 0) in a client area at (0, 60)
    // is passed on as (200, 60) with its size unchanged.
    m_wndSearchBar->RecalcLayout(CRect::FromQRect(view->geometry().translated(m_pClientArea->pos())));
}

void CMainFrame::OnToggleControlBar()
{
    // The member, the dirty flag and the stored setting are all changed before the layout runs,
    // because LayoutPanes reads the first two to choose the pane and the starting rectangle.
    m_bCtrlBarShown = !m_bCtrlBarShown;
    m_bLayoutDirty = true;
    theApp->m_nShowCtrlBar = m_bCtrlBarShown ? 1 : 0;
    LayoutPanes();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The client area also changes size when the bars around it do.
    if (watched == m_pClientArea && event->type() == QEvent::Resize)
        LayoutPanes();
    // The resize is just observed here; the base class decides about the event, so the client area
    // still receives it.
    return QMainWindow::eventFilter(watched, event);
}

// ---- Place and state of the window ----

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    OnSize(FrameLayout::SizeTypeOf(windowState()));
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimising changes no size, so the state change stands in for its resize.
    if (event->type() == QEvent::WindowStateChange)
        OnSize(FrameLayout::SizeTypeOf(windowState()));
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    OnMove();
}

// Called for resizes and for state changes, so one maximising may come through twice. Minimising
// clears the maximised setting but leaves the saved rectangle, the layout and m_nLastSizeType
// alone.
void CMainFrame::OnSize(int type)
{
    theApp->m_nMaximized = type == FrameLayout::SIZE_MAXIMIZED ? 1 : 0;
    if (type == FrameLayout::SIZE_RESTORED)
    {
        // geometry() leaves out the window's title bar and borders, and PreCreateWindow restores
        // with setGeometry, which does the same. Mixing in frameGeometry() would shift the window
        // at each start.
        theApp->m_rcFrame = CRect::FromQRect(geometry());
        LayoutPanes();
    }
    else if (type == FrameLayout::SIZE_MAXIMIZED)
    {
        LayoutPanes();
        if (m_nLastSizeType != FrameLayout::SIZE_MAXIMIZED)
            RefreshView(SCROLL_NOTES_TOP, 0);
    }
    // Minimising is not recorded, so the scroll to the top happens on going from restored to
    // maximised, or on the first maximising, when the value is still -1. Maximised, minimised and
    // maximised again keeps the scroll position.
    if (type == FrameLayout::SIZE_RESTORED || type == FrameLayout::SIZE_MAXIMIZED)
        m_nLastSizeType = type;
}

void CMainFrame::OnMove()
{
    // The restored rectangle, also while maximised or minimised.
    const QRect normal = normalGeometry();
    // An invalid rectangle would overwrite the saved place, so the last good one is kept.
    if (normal.isValid())
        theApp->m_rcFrame = CRect::FromQRect(normal);
}

// ---- Timers ----

void CMainFrame::SetTimer(int id)
{
    // Starting a timer that already runs starts its wait afresh, so several list changes within 5
    // ms lead to one extra recalculation. Unknown ids are ignored.
    if (id == TIMER_RECALC_CARDS)
        m_timerRecalcCards.start(5, this);
    else if (id == TIMER_ADD_NOTE)
        m_timerAddNote.start(10, this);
}

void CMainFrame::KillTimer(int id)
{
    if (id == TIMER_RECALC_CARDS)
        m_timerRecalcCards.stop();
    else if (id == TIMER_ADD_NOTE)
        m_timerAddNote.stop();
}

bool CMainFrame::IsTimerPending(int id) const
{
    if (id == TIMER_RECALC_CARDS)
        return m_timerRecalcCards.isActive();
    if (id == TIMER_ADD_NOTE)
        return m_timerAddNote.isActive();
    return false;
}

void CMainFrame::StartAddNoteTimer()
{
    SetTimer(TIMER_ADD_NOTE);
}

void CMainFrame::timerEvent(QTimerEvent* event)
{
    // A stopped QBasicTimer has the id 0, which no running timer has, so a tick cannot be matched
    // to a timer that is not active.
    if (event->timerId() == m_timerRecalcCards.timerId())
        OnTimer(TIMER_RECALC_CARDS);
    else if (event->timerId() == m_timerAddNote.timerId())
        OnTimer(TIMER_ADD_NOTE);
    QMainWindow::timerEvent(event);
}

void CMainFrame::OnTimer(int id)
{
    if (id == TIMER_RECALC_CARDS)
    {
        if (CNotesView* view = GetActiveView())
            view->RecalcAndInvalidate(false);
        // A QBasicTimer goes on ticking until it is stopped; this stop is what makes it one-shot.
        KillTimer(TIMER_RECALC_CARDS);
    }
    else if (id == TIMER_ADD_NOTE)
    {
        // Stopped before the command is handed over, because Add Note may run an event loop in
        // which further ticks would ask for it again.
        KillTimer(TIMER_ADD_NOTE);
        // The tick may come while a command, prompt or progress pump runs.
        CCommandGate::Instance().RunWhenIdle(
            [frame = QPointer<CMainFrame>(this)]
            {
                // The gate may run this much later, when the window could be gone; the QPointer is
                // null by then and nothing happens.
                if (frame)
                    frame->OnCommand(ID_NOTES_ADD);
            });
    }
}

// ---- Status bar ----

void CMainFrame::OnIdleUpdate()
{
    // The event loop can become idle while there is no application object, and the three updates
    // below use theApp without testing it. They run before every wait of the event loop, so they
    // have to stay cheap.
    if (!theApp)
        return;
    OnUpdateNotesInListPane();
    OnUpdateTotalNotesPane();
    OnUpdateDeleteNoteItem();
}

void CMainFrame::OnUpdateDeleteNoteItem()
{
    // "Delete Note" acts on the view's selected note: offered exactly while
    // that note is in the list and drawn selected.
    const CNotesView* view = GetActiveView();
    // An id that is no longer in the list finds no note, which greys the item just as a missing
    // view does.
    const CNote* note = view ? theApp->m_CurrentNotes.FindNote(view->m_nSelectedId) : nullptr;
    EnableDeleteNoteItem(note && note->m_bSelected);
}

void CMainFrame::OnUpdateNotesInListPane()
{
    m_strNotesInListPane = CFrameStatusBar::FormatPane(
        ID_PANE_NOTES_IN_LIST, QStringLiteral("Notes In List:    %1").arg(theApp->m_CurrentNotes.GetCount()));
    m_wndStatusBar->SetPaneText(ID_PANE_NOTES_IN_LIST, m_strNotesInListPane);
}

void CMainFrame::OnUpdateTotalNotesPane()
{
    m_strTotalNotesPane = CFrameStatusBar::FormatPane(
        ID_PANE_TOTAL_NOTES, QStringLiteral("Total Notes Saved:    %1").arg(theApp->m_nTotalNotes));
    m_wndStatusBar->SetPaneText(ID_PANE_TOTAL_NOTES, m_strTotalNotesPane);
}

void CMainFrame::UpdateTotalNotesPane()
{
    OnUpdateTotalNotesPane();
}

// ---- Other programs, dropped files ----

bool CMainFrame::OnCopyData(const QByteArray& text)
{
    // The tag may stand anywhere in the text. True means that the text was recognised, even if the
    // window closes later, when the gate is idle.
    if (!text.contains("ORVCLOSETALLOWIN"))
        return false;
    // Closing is a command too: not in the middle of another one.
    CCommandGate::Instance().RunWhenIdle(
        [frame = QPointer<CMainFrame>(this)]
        {
            if (frame)
                frame->close();
        });
    return true;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting here is what lets the drop follow; a drag without local files is left unaccepted.
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    activateWindow();
    // Opening an archive shows dialogs: that happens after the drop has ended,
    // so the program the files came from is not kept waiting.
    QMetaObject::invokeMethod(
        this,
        [this, files]
        {
            // The paths were copied into the lambda because the drop's mime data does not outlive
            // the event. Since the frame is the context of the queued call, Qt discards the call
            // if the frame is destroyed first.
            for (const QString& file : files)
                emit fileDropped(file);
        },
        Qt::QueuedConnection);
}

// ---- Commands on the current list ----

void CMainFrame::OnClearCurrentNotes()
{
    // An empty wanted list makes each current note a removed one. If the list is already empty,
    // ApplyViewList changes no notes, so the steps below do not rely on it.
    ApplyViewList(CIdList());
    EnableDeleteNoteItem(false);
    m_noteLastAdded.Clear();
    m_wndCtrlBarSheet->RefreshActivePage();
}

void CMainFrame::RestoreViewList(const CIdList& ids)
{
    CNotesApp& app = *theApp;
    const int sortId = app.m_nNoteSortID;
    // An id that is not above 0 keeps MergeIntoCurrentList from sorting, so the notes stay in the
    // order of the ids given. The user's sort choice is put back right after the merge.
    app.m_nNoteSortID = -1;
    ApplyViewList(ids);
    app.m_nNoteSortID = sortId;
    app.m_PreloadedNotes.Clear();
    // ApplyViewList marks the notes it adds as new; a restored list shows nothing new, so the
    // marks are taken off again.
    app.m_CurrentNotes.ClearNewFlags();
}

void CMainFrame::ApplyViewList(CIdList wanted)
{
    // Works by difference, so notes in both lists stay loaded. With 1, 2, 3 current and 3, 4
    // wanted, 1 and 2 are removed and 4 is added. The wanted order alone does not count as a
    // change: 3, 2, 1 would leave the list as it is.
    const CIdList current = theApp->m_CurrentNotes.GetNoteIds();
    const QList<CIdList::Id>& wantedIds = wanted.Ids();
    const QSet<CIdList::Id> wantedSet(wantedIds.begin(), wantedIds.end());
    const QSet<CIdList::Id> currentSet(current.Ids().begin(), current.Ids().end());
    CIdList removed;
    for (CIdList::Id id : current.Ids())
        if (!wantedSet.contains(id))
            removed.AddUnique(id);
    CIdList toAdd;
    for (CIdList::Id id : wantedIds)
        if (!currentSet.contains(id))
            toAdd.AddTail(id);
    // From here on wanted means just the ids to add. wantedIds was bound to the former list and
    // must not be read past this point.
    wanted = toAdd;

    if (!wanted.IsEmpty() || !removed.IsEmpty())
    {
        // Called even when nothing is to be removed, because it also clears the selection, the
        // highlights and the new marks of the notes that stay.
        RemoveFromCurrentList(removed);
        CNotesView* view = GetActiveView();
        if (wanted.IsEmpty())
        {
            theApp->m_CurrentNotes.DestroyCardViews();
            view->RecalcAndInvalidate(false);
            SetTimer(TIMER_RECALC_CARDS);
            view->ScrollToTop();
        }
        else
        {
            CNoteList added = GatherNotes(wanted, theApp->m_NoteFileIndex, theApp->m_PreloadedNotes);
            // The older marks went in RemoveFromCurrentList, so afterwards just the notes of this
            // change are marked new.
            added.SetNewFlags();
            MergeIntoCurrentList(added, wanted);
            view->RecalcAndInvalidate(false);
            SetTimer(TIMER_RECALC_CARDS);
            view->ShowFirstSelectedCard();
        }
    }
    OnUpdateNotesInListPane();
}

void CMainFrame::RemoveFromCurrentList(const CIdList& removed)
{
    CNoteList& current = theApp->m_CurrentNotes;
    // The resets run over the whole list before notes leave it, so the notes that stay lose their
    // selection and marks as well.
    CNoteCardStack::ClearSelection(current);
    current.ClearNewFlags();
    current.DestroyCardViews();
    current.ClearHighlights();
    EnableDeleteNoteItem(false);
    current.RemoveNotes(removed);
}

// Joins the added notes to the current list in one of three ways, then sorts or refreshes the
// sources. With 1, 2 current and 3, 4 added in order of creation, adding to the top gives 3, 4, 1,
// 2 and adding to the bottom gives 1, 2, 3, 4, before the sort step at the end. Other sort ids
// append in wanted order.
void CMainFrame::MergeIntoCurrentList(CNoteList& added, const CIdList& wanted)
{
    CNoteList& current = theApp->m_CurrentNotes;
    const int sortId = theApp->m_nNoteSortID;
    if (sortId == SortAddToTop)
    {
        added.Sort(SortCreatedAsc, SortCreatedAsc, theApp->m_Authors);
        CNoteList merged(added);
        merged.AppendList(current);
        current = merged;
    }
    else if (sortId == SortAddToBottom)
    {
        added.Sort(SortCreatedAsc, SortCreatedAsc, theApp->m_Authors);
        current.AppendList(added);
    }
    else
    {
        std::vector<std::unique_ptr<CNote>> addedNotes = added.TakeAll();
        QHash<int, std::unique_ptr<CNote>*> byId;
        // Filled from the back because insert replaces an earlier entry: of two notes with one id,
        // the first in the list remains.
        for (auto it = addedNotes.rbegin(); it != addedNotes.rend(); ++it)
            byId.insert((*it)->m_nId, &*it);
        QSet<int> present;
        for (int i = 0; i < current.GetCount(); ++i)
            present.insert(current.GetAt(i)->m_nId);
        // Goes by the wanted ids since GatherNotes may have grouped the notes by file. The set of
        // present ids keeps a repeated id from being added twice, and from using a pointer that
        // has already been moved from.
        for (CIdList::Id id : wanted.Ids())
        {
            std::unique_ptr<CNote>* note = byId.value(int(id));
            if (note && *note && !present.contains(int(id)))
            {
                current.AddNote(std::move(*note));
                present.insert(int(id));
            }
        }
    }
    // Sorting re-reads the sources itself.
    if (sortId > 0)
        current.Sort(sortId, sortId, theApp->m_Authors);
    else
        current.RefreshSources(theApp->m_Authors);
    current.ReloadImages();
    current.DestroyCardViews();
}

void CMainFrame::RefreshView(int mode, int noteId)
{
    theApp->m_CurrentNotes.DestroyCardViews();
    CNotesView* view = GetActiveView();
    if (!view)
        return;
    // An id of 0, as OnSize passes, leaves the view's selection as it is.
    if (noteId > 0)
        view->m_nSelectedId = noteId;
    // The old card views are gone by now, so the cards are recalculated before a scroll position
    // is chosen; the timer repeats the calculation 5 ms later.
    view->RecalcAndInvalidate(false);
    SetTimer(TIMER_RECALC_CARDS);
    switch (ScrollForMode(mode))
    {
    case RefreshScroll::Top:
        view->ScrollToTop();
        break;
    case RefreshScroll::Bottom:
        view->ScrollToBottom();
        break;
    case RefreshScroll::SelectedIntoView:
        view->ScrollSelectedIntoView();
        break;
    case RefreshScroll::FirstSelected:
        view->ShowFirstSelectedCard();
        break;
    case RefreshScroll::Redraw:
        view->RecalcAndInvalidate(false);
        break;
    }
}

CMainFrame::RefreshScroll CMainFrame::ScrollForMode(int mode)
{
    // Modes not listed here redraw the cards without scrolling.
    switch (mode)
    {
    case SCROLL_NOTES_TOP:
        return RefreshScroll::Top;
    case SCROLL_NOTES_BOTTOM:
        return RefreshScroll::Bottom;
    case REFRESH_SELECTED_INTO_VIEW:
        return RefreshScroll::SelectedIntoView;
    case REFRESH_FIRST_SELECTED_INTO_VIEW:
        return RefreshScroll::FirstSelected;
    default:
        return RefreshScroll::Redraw;
    }
}
