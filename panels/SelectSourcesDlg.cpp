/*
 * Lets the user divide sources between two panes and choose how the selected ones are formatted.
 * The constructor builds and connects the controls; DoModal then runs OnInitDialog for bitmaps,
 * panes and defaults before it shows the dialog. Adding a source to the selected pane or selecting
 * all ends in OnSetAllClicked, so that common formatting also reaches sources that have just
 * arrived. The two formatting boxes exclude each other, and one of them stays checked.
 * GetSelectedSources reads the result from the selected pane.
 */
#include "panels/SelectSourcesDlg.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/Source.h"
#include "notesdb/SourceList.h"
#include "panels/SourcesSelWnd.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "widgets/Orv3StageButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace
{
// The places of the dialog's template, in client pixels.
constexpr QSize kClient(820, 572);
constexpr QRect kAvailableGroup(10, 8, 395, 500);
constexpr QRect kSelectedGroup(415, 8, 395, 300);
constexpr QRect kFormattingGroup(415, 316, 395, 192);
constexpr int kPaneInset = 10;
constexpr int kPaneTop = 42; // below the group's title and the pane's hint

// The defaults of a new source.
constexpr int kDefaultIndent = 3;
constexpr int kDefaultEtAl = 6;

// The available group at (10, 8), 395 by 500, gives a pane at (20, 50) that is 375 wide and 500 -
// 42 - 10 = 448 high.
QRect PaneRect(const QRect& group)
{
    return QRect(group.left() + kPaneInset, group.top() + kPaneTop, group.width() - 2 * kPaneInset,
                 group.height() - kPaneTop - kPaneInset);
}

QLabel* CentredHint(const QString& text, const QRect& group, QWidget* parent)
{
    auto* hint = new QLabel(text, parent);
    hint->setAlignment(Qt::AlignCenter);
    // The hint takes up 20 to 38 pixels below the group's top and so ends before the pane, which
    // starts at 42.
    hint->setGeometry(group.left() + kPaneInset, group.top() + 20, group.width() - 2 * kPaneInset, 18);
    return hint;
}

// The static frame a pane is created over.
void Placeholder(int id, const QRect& place, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    // The id in decimal serves as the object name, which is how GetDlgItem finds a control.
    frame->setObjectName(QString::number(id));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(place);
}

QSpinBox* NumberEdit(int id, int minimum, int maximum, QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QString::number(id));
    edit->setRange(minimum, maximum);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}
} // namespace

CSelectSourcesDlg::CSelectSourcesDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Sources For Bibliography"));
    InitTwResources();
    setWindowIcon(QIcon(IconResourcePath(128)));
    // The controls stand at absolute places and do not follow a change of size.
    setFixedSize(kClient);

    (new QGroupBox(QStringLiteral("Available Sources"), this))->setGeometry(kAvailableGroup);
    (new QGroupBox(QStringLiteral("Selected Sources"), this))->setGeometry(kSelectedGroup);
    (new QGroupBox(QStringLiteral("Bibliography Formatting"), this))->setGeometry(kFormattingGroup);
    CentredHint(QStringLiteral("Double-Click to Select Sources For Bibliography"), kAvailableGroup, this);
    CentredHint(QStringLiteral("Double-Click to Remove Sources"), kSelectedGroup, this);
    Placeholder(IDC_AVAILABLE_PANE, PaneRect(kAvailableGroup), this);
    Placeholder(IDC_SELECTED_PANE, PaneRect(kSelectedGroup), this);

    // QRect::bottom() is top + height - 1, here 507, so the buttons start at 517 and end within
    // the client height of 572.
    const int buttonsTop = kAvailableGroup.bottom() + 10;
    m_btnSelectAll = new QPushButton(QStringLiteral("Select All ->"), this);
    m_btnSelectAll->setObjectName(QString::number(IDC_SELECT_ALL));
    m_btnSelectAll->setGeometry(kAvailableGroup.right() - 130, buttonsTop, 130, 28);
    m_btnClearAll = new QPushButton(QStringLiteral("<- Clear All"), this);
    m_btnClearAll->setObjectName(QString::number(IDC_CLEAR_ALL));
    m_btnClearAll->setGeometry(kAvailableGroup.left(), buttonsTop, 130, 28);
    // Enter presses no button: it does not close the dialog, nor move sources.
    m_btnSelectAll->setAutoDefault(false);
    m_btnClearAll->setAutoDefault(false);

    const int left = kFormattingGroup.left() + 15;
    const int top = kFormattingGroup.top();
    auto check = [this, left](int id, const QString& text, int y)
    {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::number(id));
        box->move(left, y);
        box->adjustSize();
        return box;
    };
    m_chkSorted = check(IDC_SORTED, QStringLiteral("Sort Sources Alphabetically"), top + 22);
    m_chkIndividual = check(IDC_INDIVIDUAL, QStringLiteral("Use Sources' Individual Formatting"), top + 48);
    m_chkSetAll = check(IDC_SET_ALL, QStringLiteral("Set ALL Sources Formatting"), top + 74);

    auto label = [this](int id, const QString& text, int x, int y)
    {
        auto* caption = new QLabel(text, this);
        caption->setObjectName(QString::number(id));
        caption->move(x, y);
        caption->adjustSize();
        return caption;
    };
    const int fieldsLeft = left + 20;
    const int editLeft = fieldsLeft + 170;
    m_lblStyle = label(IDC_STYLE_LABEL, QStringLiteral("Style:"), fieldsLeft, top + 108);
    m_cmbStyle = new QComboBox(this);
    m_cmbStyle->setObjectName(QString::number(IDC_STYLE));
    // The combo starts at x = 500 and stops about 15 pixels short of the group's right edge: 809 -
    // 15 - 450 - 50 = 294 wide.
    m_cmbStyle->setGeometry(fieldsLeft + 50, top + 104, kFormattingGroup.right() - 15 - fieldsLeft - 50, 26);
    m_lblIndent = label(IDC_INDENT_LABEL, QStringLiteral("Indent Spaces:"), fieldsLeft, top + 140);
    m_spnIndent = NumberEdit(IDC_INDENT, 0, 10, this);
    m_spnIndent->setGeometry(editLeft, top + 136, 70, 26);
    m_lblEtAl = label(IDC_ET_AL_LABEL, QStringLiteral("Authors Before 'et al':"), fieldsLeft, top + 166);
    m_spnEtAl = NumberEdit(IDC_ET_AL, 1, 15, this);
    m_spnEtAl->setGeometry(editLeft, top + 162, 70, 26);

    // These two get their places in OnInitDialog, because their sizes come from the bitmaps loaded
    // there.
    m_btnCancel = new COrv3StageButton(this);
    m_btnCancel->setObjectName(QString::number(IDC_CANCEL));
    m_btnSave = new COrv3StageButton(this);
    m_btnSave->setObjectName(QString::number(IDC_SAVE));

    // The panes exist from here on so that their signals can be connected; OnInitDialog calls
    // their Create.
    m_wndAvailable = new CSourcesSelWnd(this);
    m_wndSelected = new CSourcesSelWnd(this);

    // Closes with YES_VALUE and not with QDialog's own accepted code, as DoModal compares the
    // result with it.
    connect(m_btnSave, &QAbstractButton::clicked, this, [this] { done(YES_VALUE); });
    connect(m_btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_btnSelectAll, &QAbstractButton::clicked, this, &CSelectSourcesDlg::OnSelectAll);
    connect(m_btnClearAll, &QAbstractButton::clicked, this, &CSelectSourcesDlg::OnClearAll);
    // setChecked emits no clicked signal, so the handlers can change each other's boxes without
    // setting one another off; where a handler needs the other's work, it calls it.
    connect(m_chkSorted, &QAbstractButton::clicked, this, &CSelectSourcesDlg::OnSortedClicked);
    connect(m_chkIndividual, &QAbstractButton::clicked, this, &CSelectSourcesDlg::OnIndividualClicked);
    connect(m_chkSetAll, &QAbstractButton::clicked, this, &CSelectSourcesDlg::OnSetAllClicked);
    // The combo's activated signal comes from the user's choice alone, while valueChanged of the
    // spin boxes also follows a setValue in code.
    connect(m_cmbStyle, &QComboBox::activated, this, &CSelectSourcesDlg::ApplyAllFormatting);
    // The edits' ranges keep their values within bounds.
    connect(m_spnIndent, &QSpinBox::valueChanged, this, &CSelectSourcesDlg::ApplyAllFormatting);
    connect(m_spnEtAl, &QSpinBox::valueChanged, this, &CSelectSourcesDlg::ApplyAllFormatting);
    // Both panes report to one slot, which tells them apart by the placeholder's id.
    connect(m_wndAvailable, &CSourcesSelWnd::sourceDoubleClicked, this, &CSelectSourcesDlg::OnSourceDblClk);
    connect(m_wndSelected, &CSourcesSelWnd::sourceDoubleClicked, this, &CSelectSourcesDlg::OnSourceDblClk);
}

CSelectSourcesDlg::~CSelectSourcesDlg() = default;

// Gives null when no child carries the id as its name.
QWidget* CSelectSourcesDlg::GetDlgItem(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

// Each call goes through OnInitDialog and so starts from the defaults again. Every result other
// than YES_VALUE, such as that of Esc, is returned as IDCANCEL.
int CSelectSourcesDlg::DoModal()
{
    OnInitDialog();
    return exec() == YES_VALUE ? YES_VALUE : IDCANCEL;
}

void CSelectSourcesDlg::OnInitDialog()
{
    // The bitmaps are loaded before sizeHint() is asked, since the buttons are placed by the sizes
    // it returns.
    m_btnSave->LoadBitmaps(this, 351, 353, 352);
    m_btnCancel->LoadBitmaps(this, 224, 222, 223);
    const QSize save = m_btnSave->sizeHint();
    const QSize cancel = m_btnCancel->sizeHint();
    // Both buttons stand on this line, 572 - 8 = 564, so their lower edges agree even if their
    // heights differ.
    const int bottom = kClient.height() - 8;
    m_btnSave->setGeometry(kSelectedGroup.right() - save.width(), bottom - save.height(), save.width(),
                           save.height());
    m_btnCancel->setGeometry(kSelectedGroup.left(), bottom - cancel.height(), cancel.width(),
                             cancel.height());

    m_wndAvailable->SetSorted(true);
    m_wndAvailable->Create(IDC_AVAILABLE_PANE, true, this);
    m_wndAvailable->SetDblClkNotify(true);
    // Agrees with the sort box, which is checked below without running its handler.
    m_wndSelected->SetSorted(true);
    m_wndSelected->Create(IDC_SELECTED_PANE, false, this);
    m_wndSelected->SetDblClkNotify(true);

    m_chkSorted->setChecked(true);
    m_chkIndividual->setChecked(true);
    m_chkSetAll->setChecked(false);

    {
        // Filling in the defaults is no choice of the user, so the signals of these controls are
        // held back until the block ends.
        const QSignalBlocker quietStyle(m_cmbStyle);
        const QSignalBlocker quietIndent(m_spnIndent);
        const QSignalBlocker quietEtAl(m_spnEtAl);
        // The combo outlives a DoModal, so styles left from an earlier call are removed before it
        // is filled.
        m_cmbStyle->clear();
        CSource::FillStyleCombo(m_cmbStyle);
        m_cmbStyle->setCurrentIndex(0);
        m_spnIndent->setValue(kDefaultIndent);
        m_spnEtAl->setValue(kDefaultEtAl);
    }
    // The setChecked calls above ran no handler, so the controls are brought in line with
    // individual formatting here.
    EnableFormattingControls(false);
}

// The pane lives as long as the dialog, so this can still be called after DoModal has returned.
void CSelectSourcesDlg::GetSelectedSources(CSourceList& out) const
{
    m_wndSelected->GetShownSources(out);
}

void CSelectSourcesDlg::EnableFormattingControls(bool enable)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_lblStyle, m_cmbStyle, m_lblIndent, m_spnIndent,
                                                            m_lblEtAl, m_spnEtAl})
        control->setEnabled(enable);
}

// Adds the source to the pane opposite the one that was double-clicked. Taking it out of its old
// pane is not done here.
void CSelectSourcesDlg::OnSourceDblClk(int sourceId, int placeholderId)
{
    if (placeholderId == IDC_AVAILABLE_PANE)
    {
        m_wndSelected->AddSource(sourceId);
        // With common formatting on, this gives it to the new source too; with individual
        // formatting it just leaves the controls disabled.
        OnSetAllClicked();
    }
    else if (placeholderId == IDC_SELECTED_PANE)
        m_wndAvailable->AddSource(sourceId);
}

// The formatting step comes after the resets, because it has to meet the new content of the
// selected pane.
void CSelectSourcesDlg::OnSelectAll()
{
    m_wndAvailable->Reset(false);
    m_wndSelected->Reset(true);
    OnSetAllClicked();
}

void CSelectSourcesDlg::OnClearAll()
{
    m_wndAvailable->Reset(true);
    m_wndSelected->Reset(false);
}

// The two formatting boxes work like radio buttons: a click that would clear the only checked one
// is undone.
void CSelectSourcesDlg::OnIndividualClicked()
{
    if (m_chkIndividual->isChecked())
    {
        // Cleared before the call below, which then takes its second branch and disables the
        // common controls.
        m_chkSetAll->setChecked(false);
        OnSetAllClicked();
        m_wndSelected->UseIndividualFormatting();
    }
    else if (!m_chkSetAll->isChecked())
        m_chkIndividual->setChecked(true);
}

// Serves as the click handler and as the step with which other handlers bring the controls in
// line. If the box was just cleared while the individual one is off, the last branch checks it
// again and the controls stay enabled.
void CSelectSourcesDlg::OnSetAllClicked()
{
    if (m_chkSetAll->isChecked())
    {
        m_chkIndividual->setChecked(false);
        EnableFormattingControls(true);
        ApplyAllFormatting();
    }
    else if (m_chkIndividual->isChecked())
        EnableFormattingControls(false);
    else
        m_chkSetAll->setChecked(true);
}

void CSelectSourcesDlg::OnSortedClicked()
{
    // Only the selected pane follows the box; the available one keeps the sorting set in
    // OnInitDialog.
    m_wndSelected->SetSorted(m_chkSorted->isChecked());
}

// A change of any one control sends style, indent and author count together. An empty combo has
// index -1 and no data, which toInt() would turn into style 0, so nothing is sent then.
void CSelectSourcesDlg::ApplyAllFormatting()
{
    // Only the common formatting reaches the pane: with individual formatting
    // a change of these controls would otherwise overwrite the sources' own.
    if (!m_chkSetAll->isChecked() || m_cmbStyle->currentIndex() < 0)
        return;
    m_wndSelected->SetAllFormatting(m_cmbStyle->currentData().toInt(), m_spnIndent->value(),
                                    m_spnEtAl->value());
}
