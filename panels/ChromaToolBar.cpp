/*
 * Builds the search bar, places its controls by hand and runs the note searches. The buttons and
 * the search box do not act themselves: they emit command with an id, and the owner of the bar
 * calls back into methods such as RunSearch or ShowSearchOptions. The two combos instead write
 * their choice straight into theApp and refresh the main frame. Both kinds of search meet in
 * Search, which works on a separate list and then merges it into theApp's current notes. The
 * combos stay empty until FillZoomCombo and FillSortCombo are called, and positions set in the
 * constructor hold only until RecalcLayout runs.
 */
#include "panels/ChromaToolBar.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteSort.h"
#include "panels/ControlBarSheet.h"
#include "panels/SearchBarLayout.h"
#include "panels/SearchEditBox.h"
#include "platform/Prompts.h"
#include "widgets/LogFont.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/OrvCheckBmpBtn.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include <cmath>

namespace
{
// One row of the button table. The three image ids go to LoadBitmaps in the order normal, pressed,
// hot; a null tooltip means that none is set here.
struct BarButton
{
    int command;
    int normal, pressed, hot;
    const char* tooltip;
};

// Buttons 1 to 10 in order; 8 and 9 are the two run buttons.
constexpr BarButton kButtons[CChromaToolBar::BUTTON_COUNT] = {
    {ID_FILE_IMPORT_NOTES, 373, 374, 375, nullptr},
    {ID_FILE_EXPORT_NOTES, 265, 263, 264, nullptr},
    {ID_FILE_SAVEPRINT, 268, 266, 267, nullptr},
    {ID_NOTES_ADD, 251, 253, 252, nullptr},
    {ID_SOURCES_VIEW, 271, 269, 270, nullptr},
    {ID_CATEGORIES_EDIT_TREES, 274, 272, 273, nullptr},
    {ID_NOTES_CLEAR_CURRENT, 277, 275, 276, nullptr},
    {ID_SEARCH_GO, 257, 258, 259, "Run Database Search"},
    {ID_SEARCH_GO, 262, 260, 261, "Run Current Notes Search"},
    {ID_ACCESS_INTERNET, 280, 278, 279, "Access Tallowin Online"},
};
// Starting x of the first seven buttons: steps of 29 inside a group and 40 between groups, as in
// 0, 29 and then 69. RecalcLayout replaces them through PositionControls.
constexpr int kCreateButtonX[7] = {0, 29, 69, 109, 138, 167, 207};
// Zero-based indexes into m_buttons and kButtons, so each is one less than the button's number:
// button 8 is index 7.
constexpr int RUN_DATABASE = 7;
constexpr int RUN_CURRENT = 8;
constexpr int INTERNET = 9;

// The percent becomes the item's data, by which FillZoomCombo finds an item and OnZoomChanged
// reads the choice. The row order matters too, because FillZoomCombo falls back to a fixed index.
const struct
{
    const char* text;
    int percent;
} kZoomItems[] = {{"200%", 200}, {"175%", 175}, {"150%", 150}, {"125%", 125}, {"115%", 115},
                  {"100%", 100}, {"90%", 90},   {"80%", 80},   {"70%", 70},   {"60%", 60},
                  {"50%", 50},   {"40%", 40},   {"30%", 30},   {"20%", 20},   {"10%", 10}};

// The sort id is stored as item data, so rows can be reordered without changing what a choice
// means; only the fallback to the first row depends on the order.
const struct
{
    const char* text;
    int sortId;
} kSortItems[] = {{"Add: To Top", SortAddToTop},
                  {"Add: To Bottom", SortAddToBottom},
                  {"Source: A to Z", SortSourceAsc},
                  {"Source: Z to A", SortSourceDesc},
                  {"Categories: A to Z", SortCategoriesAsc},
                  {"Categories: Z to A", SortCategoriesDesc},
                  {"Date Added: Past to Present", SortCreatedAsc},
                  {"Date Added: Present to Past", SortCreatedDesc}};

QFont BarFont()
{
    LOGFONT lf;
    lf.lfHeight = 17;
    lf.lfWeight = 400;
    lf.lfFaceName = QStringLiteral("Arial");
    return LogFont::ToQFont(lf);
}

// The drop-down shows at least this many pixels of items.
void SetDropDownHeight(QComboBox* combo, int height)
{
    // The division rounds down: with rows of 19 pixels, 373 gives 19 items. The inner qMax
    // prevents a division by zero, the outer one keeps at least one item visible.
    const int row = combo->fontMetrics().height() + 2;
    combo->setMaxVisibleItems(qMax(1, height / qMax(1, row)));
}
} // namespace

// Creates all controls as children of the bar, so Qt deletes them with it. Each control is placed
// from the right edge of the one before, so the order of the blocks matters. largeFonts only
// affects the combo widths.
CChromaToolBar::CChromaToolBar(bool largeFonts, QWidget* parent) : QToolBar(parent), m_font(BarFont())
{
    setObjectName(QStringLiteral("SearchBar"));
    setWindowTitle(QStringLiteral("Tallowin SearchBar"));
    setMovable(false);
    setFloatable(false);
    setContentsMargins(0, 0, 0, 0);
    // The bar is as high as its buttons; the controls are placed by hand.
    setFixedHeight(SearchBarLayout::BUTTON_SIZE);

    for (int i = 0; i < BUTTON_COUNT; ++i)
    {
        auto* button = new COrv3StageButton(this);
        const BarButton& kind = kButtons[i];
        button->setProperty("commandId", kind.command);
        button->LoadBitmaps(this, kind.normal, kind.pressed, kind.hot);
        if (kind.tooltip)
            button->SetTooltip(QString::fromLatin1(kind.tooltip));
        // Both run buttons emit the same ID_SEARCH_GO; which search runs depends on m_nSearchMode,
        // not on the button clicked.
        connect(button, &QAbstractButton::clicked, this, [this, id = kind.command] { emit command(id); });
        m_buttons[i] = button;
    }
    for (int i = 0; i < 7; ++i)
        m_buttons[i]->setGeometry(kCreateButtonX[i], 0, SearchBarLayout::BUTTON_SIZE,
                                  SearchBarLayout::BUTTON_SIZE);

    m_cmbZoom = new QComboBox(this);
    m_cmbZoom->setObjectName(QStringLiteral("ZoomCombo"));
    m_cmbZoom->setFont(m_font);
    m_cmbZoom->setGeometry(250, 2, SearchBarLayout::ZoomComboWidth(largeFonts),
                           m_cmbZoom->sizeHint().height());
    SetDropDownHeight(m_cmbZoom, 373);

    m_lblSort = new QLabel(QStringLiteral("Sort By:"), this);
    m_lblSort->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblSort->setFont(m_font);
    m_lblSort->setGeometry(255 + m_cmbZoom->width(), 5, SearchBarLayout::LABEL_WIDTH, 17);

    m_cmbSort = new QComboBox(this);
    m_cmbSort->setObjectName(QStringLiteral("SortCombo"));
    m_cmbSort->setFont(m_font);
    // QRect::right() is left + width - 1, so the + 1 gives the true edge and the + 2 is the gap: a
    // label at 300 that is 50 wide puts the combo at 352.
    m_cmbSort->setGeometry(m_lblSort->geometry().right() + 1 + 2, 2,
                           SearchBarLayout::SortComboWidth(largeFonts), m_cmbSort->sizeHint().height());
    SetDropDownHeight(m_cmbSort, 348);

    m_editSearch = new CSearchEditBox(this);
    m_editSearch->setGeometry(m_cmbSort->geometry().right() + 1 + 2, 3, 100, 23);
    // Through the frame's command, so a search never starts inside another command.
    connect(m_editSearch, &CSearchEditBox::searchRun, this, [this] { emit command(ID_SEARCH_GO); });

    const int runX = m_editSearch->geometry().right() + 1 + 5;
    // Both run buttons share one place. The database button stays visible because that is the
    // initial search mode.
    m_buttons[RUN_DATABASE]->setGeometry(runX, 0, SearchBarLayout::BUTTON_SIZE, SearchBarLayout::BUTTON_SIZE);
    m_buttons[RUN_CURRENT]->setGeometry(runX, 0, SearchBarLayout::BUTTON_SIZE, SearchBarLayout::BUTTON_SIZE);
    m_buttons[RUN_CURRENT]->hide();

    m_btnOptions = new COrvCheckBmpBtn(this);
    m_btnOptions->LoadBitmaps(this, 256, 254, 255);
    m_btnOptions->SetTooltip(QStringLiteral("Search Options"));
    m_btnOptions->setGeometry(runX + SearchBarLayout::BUTTON_SIZE + 1, 0, SearchBarLayout::TOGGLE_WIDTH,
                              SearchBarLayout::BUTTON_SIZE);
    connect(m_btnOptions, &QAbstractButton::clicked, this, [this] { emit command(ID_SEARCH_DROPDOWN); });

    m_buttons[INTERNET]->setGeometry(m_btnOptions->geometry().right() + 1 + 5, 0,
                                     SearchBarLayout::BUTTON_SIZE, SearchBarLayout::BUTTON_SIZE);

    // activated comes only from a choice by the user, so setting the index in code does not
    // refresh the view or sort the notes.
    connect(m_cmbZoom, &QComboBox::activated, this, &CChromaToolBar::OnZoomChanged);
    connect(m_cmbSort, &QComboBox::activated, this, &CChromaToolBar::OnSortChanged);
}

CChromaToolBar::~CChromaToolBar() = default;

void CChromaToolBar::FillZoomCombo(double zoom)
{
    const QSignalBlocker block(m_cmbZoom);
    m_cmbZoom->clear();
    for (const auto& item : kZoomItems)
        m_cmbZoom->addItem(QString::fromLatin1(item.text), item.percent);
    // Rounded, not truncated: 1.15 * 100.0 can land just below 115, and a cut to 114 would miss
    // the item.
    const int index = m_cmbZoom->findData(int(std::lround(zoom * 100.0)));
    // Not "100%": a zoom the list lacks shows the fifth item.
    m_cmbZoom->setCurrentIndex(index >= 0 ? index : 4);
}

// Refills the combo and selects the given sort. An unknown id shows the first item but leaves the
// application's sort id as it is.
void CChromaToolBar::FillSortCombo(int sortId)
{
    const QSignalBlocker block(m_cmbSort);
    m_cmbSort->clear();
    for (const auto& item : kSortItems)
        m_cmbSort->addItem(QString::fromLatin1(item.text), item.sortId);
    const int index = m_cmbSort->findData(sortId);
    m_cmbSort->setCurrentIndex(index >= 0 ? index : 0);
}

void CChromaToolBar::OnZoomChanged(int index)
{
    if (index < 0 || !theApp)
        return;
    // Turns the percent into a factor, so 125 becomes 1.25. It is stored before the frame is
    // looked up and so is kept even when there is no frame.
    theApp->m_dZoom = m_cmbZoom->itemData(index).toInt() * 0.01;
    CMainFrame* frame = theApp->MainFrame();
    if (!frame)
        return;
    frame->RefreshView(CMainFrame::SCROLL_NOTES_TOP, 0);
    if (CNotesView* view = frame->GetActiveView())
        view->setFocus();
}

void CChromaToolBar::OnSortChanged(int index)
{
    if (index < 0 || !theApp)
        return;
    theApp->m_nNoteSortID = m_cmbSort->itemData(index).toInt();
    CNoteList& current = theApp->m_CurrentNotes;
    // The card views go before the list is reordered; the refresh of the view comes last, when the
    // new order is complete.
    current.DestroyCardViews();
    current.RefreshSources(theApp->m_Authors);
    current.Sort(theApp->m_nNoteSortID, theApp->m_nNoteSortID, theApp->m_Authors);
    CMainFrame* frame = theApp->MainFrame();
    if (!frame)
        return;
    frame->RefreshView(CMainFrame::REFRESH_SELECTED_INTO_VIEW, 0);
    frame->setFocus();
}

void CChromaToolBar::RunSearch()
{
    if (!m_editSearch->HasText())
        return;
    // Text made only of spaces can pass the first test, so the trimmed query is tested again.
    const QString query = m_editSearch->text().trimmed();
    if (query.isEmpty())
        return;
    if (m_nSearchMode == ID_SEARCH_CURRENT)
        SearchCurrentNotes(query);
    else
        SearchDatabase(query);
}

void CChromaToolBar::SearchDatabase(const QString& query)
{
    Search(query, false);
}

void CChromaToolBar::SearchCurrentNotes(const QString& query)
{
    Search(query, true);
}

// Clears the marks of the last search from the current list, collects hits in found, then merges
// and sorts them into the current list. A query that fails to parse leaves the notes in place,
// though their selection, flags and highlights are already cleared.
void CChromaToolBar::Search(const QString& query, bool currentOnly)
{
    if (!theApp)
        return;
    CNoteList& current = theApp->m_CurrentNotes;
    CNoteCardStack::ClearSelection(current);
    current.ClearNewFlags();
    current.DestroyCardViews();
    current.ClearHighlights();

    // A database search starts from an empty list, a current-notes search from a copy, so
    // filtering never removes notes from the current list directly.
    CNoteList found;
    if (currentOnly)
        found = current;
    // found itself keeps the parsed query: FilterBySearch and SearchAllNoteFiles take no query, so
    // this must succeed before either runs.
    if (!found.ParseSearchString(query, true))
    {
        // The cards show again as they were, without flags.
        if (CMainFrame* frame = theApp->MainFrame())
            frame->RefreshView(CMainFrame::REFRESH_FIRST_SELECTED_INTO_VIEW, 0);
        return;
    }

    theApp->ShowBusy(QStringLiteral("Searching Notes...."));
    if (currentOnly)
        found.FilterBySearch();
    else
        found.SearchAllNoteFiles();
    // Counted before the merge, so the message gives the number of hits and not the length of the
    // merged list.
    const QString result = QStringLiteral("Your search returned  *%1*  results.").arg(found.GetCount());
    found.SetNewFlags();
    const int sortId = theApp->m_nNoteSortID;
    current.MergeFound(found, sortId == SortAddToTop, currentOnly);
    current.RefreshSources(theApp->m_Authors);
    current.Sort(sortId, sortId, theApp->m_Authors);
    theApp->ShowBusy(QString());

    if (CMainFrame* frame = theApp->MainFrame())
    {
        frame->RefreshView(CMainFrame::REFRESH_FIRST_SELECTED_INTO_VIEW, 0);
        // The side bar's tree is built from the current list's ids, so it is refreshed only after
        // the merge.
        frame->m_wndCtrlBarSheet->RefreshActivePage();
    }
    Prompts().MessageBox(result, QStringLiteral("Finished Search!"), PromptButtons::Ok,
                         PromptIcon::Information);
}

// Runs only while the toggle is checked, shows the menu until it closes, and then switches the
// search mode and the visible run button.
void CChromaToolBar::ShowSearchOptions()
{
    if (!m_btnOptions->GetCheck())
        return;
    QMenu menu(this);
    const struct
    {
        const char* text;
        int mode;
    } items[] = {{"Search Notes Database", ID_SEARCH_DATABASE}, {"Search Current Notes", ID_SEARCH_CURRENT}};
    for (const auto& item : items)
    {
        QAction* action = menu.addAction(QString::fromLatin1(item.text));
        action->setData(item.mode);
        action->setCheckable(true);
        action->setChecked(item.mode == m_nSearchMode);
    }
    // Right-aligned under the toggle's bottom-right corner.
    const QPoint corner = m_btnOptions->mapToGlobal(QPoint(m_btnOptions->width(), m_btnOptions->height()));
    // The menu opens at its left edge, so its width is subtracted: a corner at x 600 and a menu
    // 180 wide give 420. exec returns null when the menu is dismissed.
    QAction* chosen = menu.exec(corner - QPoint(menu.sizeHint().width(), 0));
    // Released before the test of chosen, so the button also comes up again when nothing was
    // picked.
    m_btnOptions->Toggle();
    m_btnOptions->update();
    if (!chosen)
        return;
    m_nSearchMode = chosen->data().toInt();
    m_buttons[RUN_DATABASE]->setVisible(m_nSearchMode == ID_SEARCH_DATABASE);
    m_buttons[RUN_CURRENT]->setVisible(m_nSearchMode == ID_SEARCH_CURRENT);
}

// Repeats the layout with the last known view rectangle, because the new width of the bar changes
// the result of Place.
void CChromaToolBar::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    RecalcLayout(m_rcLastView);
}

// Keeps the view for later resizes and moves every control sideways. Heights and y positions stay
// as the constructor set them.
void CChromaToolBar::RecalcLayout(const CRect& view)
{
    m_rcLastView = view;
    const SearchBarLayout::Placement p =
        SearchBarLayout::Place(width(), view.right, m_cmbZoom->width(), m_cmbSort->width());
    PositionControls(p.offset);
    const QRect box = m_editSearch->geometry();
    // Only the box changes its width, taken from the two edges: 400 to 650 makes it 250 wide.
    m_editSearch->setGeometry(p.boxLeft, box.top(), p.boxRight - p.boxLeft, box.height());
    for (int i : {RUN_DATABASE, RUN_CURRENT})
        m_buttons[i]->move(p.runX, m_buttons[i]->y());
    m_btnOptions->move(p.toggleX, m_btnOptions->y());
    m_buttons[INTERNET]->move(p.internetX, m_buttons[INTERNET]->y());
    update();
}

// Places the left group, from the first button to the sort combo, for the given offset. The zoom
// combo's width is passed along because the label and sort combo follow it.
void CChromaToolBar::PositionControls(int offset)
{
    const SearchBarLayout::Placement p = SearchBarLayout::PlaceLeft(offset, m_cmbZoom->width());
    for (int i = 0; i < 7; ++i)
        m_buttons[i]->move(p.buttonX[i], m_buttons[i]->y());
    m_cmbZoom->move(p.zoomX, m_cmbZoom->y());
    m_lblSort->move(p.labelX, m_lblSort->y());
    m_cmbSort->move(p.sortX, m_cmbSort->y());
}
