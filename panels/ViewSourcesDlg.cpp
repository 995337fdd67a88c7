/*
 * Runs the modal window that lists sources and narrows them by three combo boxes. DoModal calls
 * OnInitDialog, which sizes the window, creates the list and fills the boxes from it, and then
 * enters the event loop. A choice in a box goes through OnFilterChosen to the list; a change
 * reported by the list comes back through ReloadFilters, which refills the boxes and filters anew.
 * RecalcLayout places the controls by hand and does nothing until OnInitDialog has set
 * m_bInitialised. The window rectangle and the filters' visibility live in theApp between
 * openings, and the code copes with theApp being null.
 */
#include "panels/ViewSourcesDlg.h"

#include "mainwnd/NotesApp.h"
#include "panels/SourcesListWnd.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "widgets/Orv3StageButton.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>

namespace
{
// The dialog's size before the stored or default rectangle applies.
constexpr QSize kTemplateSize(620, 410);
constexpr QSize kDefaultSize(950, 650);

// Index 0 is the title, 1 the author and 2 the publication, here and in kFieldKinds, m_cboFilters
// and OnFilterChosen; the order has to stay the same in each.
const QString kAllTexts[3] = {CSourcesListWnd::kAllTitles, CSourcesListWnd::kAllAuthors,
                              CSourcesListWnd::kAllPublications};
const int kFieldKinds[3] = {FilterTitle, FilterAuthors, FilterPublication};

// The entry for all first, whatever the values begin with, then the values
// as a sorted list box sorts them.
void FillFilter(QComboBox* combo, const QString& allText, const CSourceList& sources, int kind,
                const CAuthorList& authors)
{
    QStringList entries{allText};
    // A value that equals the entry for all, in whatever case, is left out. Index 0 is thus the
    // one entry that means no filter, and OnFilterChosen can test for 1 or more.
    for (const QString& value : sources.SortedFieldChoices(kind, authors))
        if (value.compare(allText, Qt::CaseInsensitive) != 0)
            entries.append(value);
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(0);
}

const CAuthorList& AppAuthors()
{
    // A static empty list, so that the returned reference stays valid when there is no application
    // object.
    static const CAuthorList none;
    return theApp ? theApp->m_Authors : none;
}

// Sizes are clamped at 0: in a borderless window 100 wide the list group would come out at 100 -
// 135 - 15 = -50 and gets 0.
void Place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, std::max(0, width), std::max(0, height));
}
} // namespace

CViewSourcesDlg::CViewSourcesDlg(QWidget* parent, int initialId, bool selectMode)
    : QDialog(parent), m_nChosenId(initialId), m_bSelectMode(selectMode)
{
    setObjectName(QStringLiteral("ViewSourcesDlg"));
    setWindowTitle(QStringLiteral("View Sources"));
    InitTwResources();
    setWindowIcon(QIcon(IconResourcePath(128)));
    resize(kTemplateSize);

    m_grpFilters = new QGroupBox(QStringLiteral("Filters"), this);
    m_grpFilters->setObjectName(QString::number(IDC_GRP_FILTERS));
    m_grpList = new QGroupBox(QStringLiteral("Sources List"), this);
    m_grpList->setObjectName(QString::number(IDC_GRP_LIST));
    m_stcListPlace = new QFrame(this);
    m_stcListPlace->setObjectName(QString::number(IDC_LIST_PLACE));
    // The place RecalcLayout computes for a borderless 620 x 410 window with normal fonts and the
    // filters shown: 450 wide and 213 high.
    m_stcListPlace->setGeometry(25, 175, kTemplateSize.width() - 170, kTemplateSize.height() - 197);

    const char* labels[3] = {"Titles:", "Authors:", "Publications:"};
    const int labelIds[3] = {IDC_LBL_TITLE, IDC_LBL_AUTHOR, IDC_LBL_PUBLICATION};
    const int comboIds[3] = {IDC_TITLE, IDC_AUTHOR, IDC_PUBLICATION};
    for (int i = 0; i < 3; ++i)
    {
        m_lblFilters[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        m_lblFilters[i]->setObjectName(QString::number(labelIds[i]));
        // RecalcLayout starts each box 2 pixels right of its label, so the label needs its real
        // width.
        m_lblFilters[i]->adjustSize();
        m_cboFilters[i] = new QComboBox(this);
        m_cboFilters[i]->setObjectName(QString::number(comboIds[i]));
        // The size hint then follows the minimum length and not the longest entry, so a long title
        // cannot widen the box.
        m_cboFilters[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Only a choice the user makes filters, never one made by the code.
        connect(m_cboFilters[i], &QComboBox::activated, this, [this, i] { OnFilterChosen(i); });
    }
    m_btnShowFilters = new QPushButton(QStringLiteral("Show Filters"), this);
    m_btnShowFilters->setObjectName(QString::number(IDC_SHOW_FILTERS));
    // Push buttons in a dialog are auto-default in Qt; without this, Enter could press the button
    // and toggle the filters.
    m_btnShowFilters->setAutoDefault(false);

    const std::pair<COrv3StageButton**, int> buttons[] = {{&m_btnNew, IDC_NEW},
                                                          {&m_btnEdit, IDC_EDIT},
                                                          {&m_btnDelete, IDC_DELETE},
                                                          {&m_btnSelect, IDC_SELECT},
                                                          {&m_btnCancel, IDC_CANCEL}};
    for (const auto& [button, id] : buttons)
    {
        *button = new COrv3StageButton(this);
        (*button)->setObjectName(QString::number(id));
    }
    m_btnCancel->SetTooltip(QStringLiteral("Cancel"));

    m_wndList = new CSourcesListWnd(this);
    connect(m_btnNew, &QAbstractButton::clicked, this, &CViewSourcesDlg::OnNew);
    connect(m_btnEdit, &QAbstractButton::clicked, this, &CViewSourcesDlg::OnEdit);
    connect(m_btnDelete, &QAbstractButton::clicked, this, &CViewSourcesDlg::OnDelete);
    connect(m_btnSelect, &QAbstractButton::clicked, this, &CViewSourcesDlg::OnSelect);
    connect(m_btnCancel, &QAbstractButton::clicked, this, &CViewSourcesDlg::reject);
    connect(m_btnShowFilters, &QAbstractButton::clicked, this, &CViewSourcesDlg::OnShowFilters);
    connect(m_wndList, &CSourcesListWnd::sourcesChanged, this, &CViewSourcesDlg::ReloadFilters);
    connect(m_wndList, &CSourcesListWnd::sourceDoubleClicked, this, &CViewSourcesDlg::OnSelect);
}

// The widgets were created with this dialog as parent, so Qt deletes them with it.
CViewSourcesDlg::~CViewSourcesDlg() = default;

// Gives nullptr for an id that belongs to another kind of control, such as IDC_TITLE.
COrv3StageButton* CViewSourcesDlg::Button(int id) const
{
    switch (id)
    {
    case IDC_NEW:
        return m_btnNew;
    case IDC_EDIT:
        return m_btnEdit;
    case IDC_DELETE:
        return m_btnDelete;
    case IDC_SELECT:
        return m_btnSelect;
    case IDC_CANCEL:
        return m_btnCancel;
    default:
        return nullptr;
    }
}

// The set-up runs here and not in the constructor. Code that shows the dialog by other means has
// to call OnInitDialog first, or the list is not created and the layout does nothing.
int CViewSourcesDlg::DoModal()
{
    OnInitDialog();
    const int result = exec();
    if (!m_bSelectMode)
        return IDOK;
    return result == IDOK ? IDOK : IDCANCEL;
}

void CViewSourcesDlg::OnInitDialog()
{
    if (m_bSelectMode)
        m_btnSelect->LoadBitmaps(this, 296, 294, 295);
    else
        m_btnSelect->LoadBitmaps(this, 285, 287, 286);
    m_btnNew->LoadBitmaps(this, 288, 290, 289);
    m_btnEdit->LoadBitmaps(this, 293, 291, 292);
    m_btnDelete->LoadBitmaps(this, 299, 297, 298);
    m_btnCancel->LoadBitmaps(this, 224, 222, 223);
    // Sized once the pictures are loaded, because RecalcLayout stacks the buttons by these
    // heights.
    for (COrv3StageButton* button : {m_btnNew, m_btnEdit, m_btnDelete, m_btnSelect, m_btnCancel})
        button->resize(button->sizeHint());

    if (m_bSelectMode)
    {
        setWindowTitle(QStringLiteral("Select Source"));
        m_btnSelect->setText(QStringLiteral("SELECT"));
        // The picture reads "Select", the name the manual gives the button.
        m_btnSelect->SetTooltip(QStringLiteral("Select"));
    }
    // A missing application object counts as filters shown. The caption names what the next click
    // will do, not the present state.
    const bool showFilters = !theApp || theApp->m_nShowSrcFilters != 0;
    m_btnShowFilters->setText(showFilters ? QStringLiteral("Hide Filters") : QStringLiteral("Show Filters"));
    m_btnShowFilters->adjustSize();

    // The stored size, or 950 x 650 the first time; centred on the parent.
    QSize size = kDefaultSize;
    // Just the size of the stored rectangle is used; the position is worked out below from the
    // parent.
    if (theApp && !theApp->m_rcViewSrc.IsRectEmpty())
        size = QSize(theApp->m_rcViewSrc.Width(), theApp->m_rcViewSrc.Height());
    else if (theApp)
    {
        // The first opening stores a rectangle at the parent's corner: a corner at (100, 50) gives
        // (100, 50, 1050, 700).
        const QPoint origin = parentWidget() ? parentWidget()->window()->frameGeometry().topLeft() : QPoint();
        theApp->m_rcViewSrc =
            CRect(origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height());
    }
    resize(size);
    // The list starts where the layout puts it, so that it is laid out once.
    m_bInitialised = true;
    RecalcLayout();
    // FillFilters reads its values from the list, so Create has to come before it.
    m_wndList->Create(m_stcListPlace, this);
    m_wndList->SetDblClkNotify(m_bSelectMode);
    FillFilters();

    // Both 0 and -1 stand for no source, so neither is looked up.
    if (m_nChosenId > 0)
        m_wndList->SelectSource(m_nChosenId);
    if (QWidget* parent = parentWidget())
    {
        const QRect over = parent->window()->frameGeometry();
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    // The first pass ran before Create and placed the frame m_stcListPlace. Once the list has its
    // scroll bar, this pass sizes the list itself, and it must come before the selection is
    // scrolled into view.
    RecalcLayout();
    if (m_nChosenId > 0)
        m_wndList->EnsureSelectionVisible();
}

void CViewSourcesDlg::FillFilters()
{
    // The list window holds Sources.dat as loaded and as it last wrote it.
    const CSourceList& sources = m_wndList->AllSources();
    // Leaves each box on its entry for all; ReloadFilters saves and restores the choices around
    // this call.
    for (int i = 0; i < 3; ++i)
        FillFilter(m_cboFilters[i], kAllTexts[i], sources, kFieldKinds[i], AppAuthors());
}

// Measures from the window's outer corner: with a caption of 30 pixels T is -30, and a control at
// T + 45 lands at client y 15. What hangs on R and B follows the right and bottom edges when the
// window is resized.
void CViewSourcesDlg::RecalcLayout()
{
    if (!m_bInitialised)
        return;
    // The window rectangle in client coordinates: the caption and borders
    // lie outside the client.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int L = frame.left() - client.left();
    const int T = frame.top() - client.top();
    int R = L + frame.width();
    int B = T + frame.height();
    const bool large = theApp && theApp->m_bLargeFonts;
    const double scale = theApp && theApp->m_dDpiScale > 0 ? theApp->m_dDpiScale : 1.0;
    int E = 0;
    if (large)
    {
        // At a scale of 1.25 E is 25, which large fonts take off the right edge and add to the
        // vertical offsets below.
        E = int(scale * 100 - 100);
        R -= E;
        B -= 2;
    }
    const bool filters = !theApp || theApp->m_nShowSrcFilters != 0;
    // Top of the list group. With normal fonts it is T + 155 or T + 68, so hiding the filters
    // gives the list 87 more pixels; with large fonts at 1.25 it is T + 180 or T + 85.
    const int G = filters ? T + 155 + (large ? E : 0) : (large ? T + 60 + E : T + 68);

    Place(m_grpList, L + 15, G, R - 135 - (L + 15), B - 12 - G);
    // The scroll bar is the sign that Create has run. Until then the frame holds the list's place;
    // afterwards it shrinks to nothing.
    const bool listCreated = m_wndList->ScrollBar() != nullptr;
    Place(listCreated ? static_cast<QWidget*>(m_wndList) : m_stcListPlace, L + 25, G + 20, R - 145 - (L + 25),
          B - 22 - (G + 20));
    if (listCreated)
        m_stcListPlace->setGeometry(0, 0, 0, 0);

    const QSize toggle = m_btnShowFilters->size();
    const int toggleTop = large ? int(T + 45 * scale) : T + 45;
    // Lines up with the right edge of the list group, which also ends at R - 135.
    Place(m_btnShowFilters, R - 135 - toggle.width(), toggleTop, toggle.width(), toggle.height());

    const int x = R - 120;
    m_btnNew->move(x, G + 20);
    // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below it
    // and the 20 is the gap.
    m_btnEdit->move(x, m_btnNew->geometry().bottom() + 1 + 20);
    m_btnDelete->move(x, m_btnEdit->geometry().bottom() + 1 + 20);
    const int h = m_btnSelect->height();
    if (m_bSelectMode)
    {
        // With B = 650 and buttons 40 high, Select covers 540 to 580 and Cancel starts at 598, a
        // gap of 18.
        m_btnSelect->move(x, B - 2 * h - 30);
        Place(m_btnCancel, x, B - h - 12, m_btnSelect->width(), h);
        m_btnCancel->show();
    }
    else
    {
        // Without Cancel the Select button takes the bottom place; Esc still closes the window
        // through reject.
        m_btnSelect->move(x, B - h - 12);
        m_btnCancel->setGeometry(0, 0, 0, 0);
        m_btnCancel->hide();
    }

    QWidget* filterControls[7] = {m_grpFilters,    m_lblFilters[0], m_cboFilters[0], m_lblFilters[1],
                                  m_cboFilters[1], m_lblFilters[2], m_cboFilters[2]};
    if (filters)
    {
        const int F = large ? int(T + 37 * scale) : T + 37;
        // With normal fonts the group ends 110 pixels short of the list group, which leaves room
        // for the button that shows and hides the filters.
        const int groupRight = R - 245 - (large ? E : 0);
        Place(m_grpFilters, L + 15, F, groupRight - (L + 15), G - 6 - F);
        const int x0 = L + 30;
        int comboTop = F + 18;
        int labelTop = F + 20;
        // Each row starts from the box above it. With F = 37 and boxes 24 high the first box is at
        // 55 and ends at 79, so the next box is at 85 and its label at 87, again 2 pixels lower
        // than the box.
        for (int i = 0; i < 3; ++i)
        {
            QLabel* label = m_lblFilters[i];
            QComboBox* combo = m_cboFilters[i];
            label->move(x0, labelTop);
            const int left = x0 + label->width() + 2;
            Place(combo, left, comboTop, groupRight - 24 - left, combo->sizeHint().height());
            labelTop = combo->geometry().bottom() + 1 + 8;
            comboTop = combo->geometry().bottom() + 1 + 6;
        }
        for (QWidget* control : filterControls)
            control->show();
    }
    else
    {
        for (QWidget* control : filterControls)
            control->hide();
    }
    update();
    if (listCreated)
        m_wndList->LayoutIfResized();
}

void CViewSourcesDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RecalcLayout();
}

void CViewSourcesDlg::wheelEvent(QWheelEvent* event)
{
    // A negative angle, the wheel turned towards the user, is passed as true. Turns that a child
    // widget has accepted do not arrive here.
    m_wndList->ScrollByWheel(event->angleDelta().y() < 0);
    QDialog::wheelEvent(event);
}

void CViewSourcesDlg::StoreWindowRect()
{
    // The client rectangle without the borders. OnInitDialog hands its size to resize(), which
    // also takes a client size, so the window does not grow from one opening to the next.
    if (theApp)
        theApp->m_rcViewSrc = CRect::FromQRect(geometry());
}

void CViewSourcesDlg::OnSelect()
{
    m_nChosenId = m_wndList->SelectedId();
    StoreWindowRect();
    // Closes through done(), because accept() is overridden to do nothing.
    done(IDOK);
}

void CViewSourcesDlg::reject()
{
    StoreWindowRect();
    // Leaving browse mode is no cancel, so it ends with IDOK. m_nChosenId is not touched in either
    // mode.
    done(m_bSelectMode ? IDCANCEL : IDOK);
}

void CViewSourcesDlg::OnNew()
{
    m_wndList->EditSource(true);
}

void CViewSourcesDlg::OnEdit()
{
    // A false result is taken to mean that no source was selected.
    if (!m_wndList->EditSource(false))
        Prompts().MessageBox(QStringLiteral("You must select a source to edit."),
                             QStringLiteral("Source not selected"), PromptButtons::Ok, PromptIcon::Warning);
}

void CViewSourcesDlg::OnDelete()
{
    if (!m_wndList->DeleteSelectedSource())
        Prompts().MessageBox(QStringLiteral("You must select a source to delete."),
                             QStringLiteral("Source not selected"), PromptButtons::Ok, PromptIcon::Warning);
}

void CViewSourcesDlg::OnShowFilters()
{
    // Without an application object there is nowhere to keep the setting, so the click has no
    // effect.
    if (!theApp)
        return;
    theApp->m_nShowSrcFilters = theApp->m_nShowSrcFilters != 0 ? 0 : 1;
    m_btnShowFilters->setText(theApp->m_nShowSrcFilters ? QStringLiteral("Hide Filters")
                                                        : QStringLiteral("Show Filters"));
    RecalcLayout();
}

void CViewSourcesDlg::OnFilterChosen(int which)
{
    // The index is -1 while the box has no entries, that is before FillFilters has run.
    if (m_cboFilters[which]->currentIndex() < 0)
        return;
    const auto apply = [this](int filter)
    {
        const QString text = m_cboFilters[filter]->currentText();
        if (filter == 0)
            m_wndList->FilterByTitle(text);
        else if (filter == 1)
            m_wndList->FilterByAuthor(text);
        else
            m_wndList->FilterByPublication(text);
    };
    // The filter is built anew on each choice, the changed box first. If the author box changes
    // while a title is chosen and the publication is at index 0, the author is applied, then the
    // title, and the publication is skipped.
    m_wndList->ResetFilter();
    apply(which);
    for (int other = 0; other < 3; ++other)
        if (other != which && m_cboFilters[other]->currentIndex() >= 1)
            apply(other);
}

void CViewSourcesDlg::ReloadFilters()
{
    QString chosen[3];
    // The texts are kept and not the indexes, because a new or deleted source can shift the
    // entries. The search ignores case, and a text that is gone falls back to index 0.
    for (int i = 0; i < 3; ++i)
        chosen[i] = m_cboFilters[i]->currentText();
    FillFilters();
    for (int i = 0; i < 3; ++i)
    {
        // An empty text matches no entry.
        const int found =
            chosen[i].isEmpty() ? -1 : m_cboFilters[i]->findText(chosen[i], Qt::MatchFixedString);
        const QSignalBlocker quiet(m_cboFilters[i]);
        m_cboFilters[i]->setCurrentIndex(std::max(found, 0));
    }
    // Setting an index from code sends no activated signal, so the list has to be filtered here.
    // The 0 just puts the title first; the other two boxes follow when they hold a choice.
    OnFilterChosen(0);
}
