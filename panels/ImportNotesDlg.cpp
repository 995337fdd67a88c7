/*
 * Lets the user choose notes from an import list, give them new categories and take copies of
 * them. The constructor builds the widgets at fixed places and connects them; DoModal then calls
 * OnInitDialog, which loads the images, fills the list and resets the category choice. Picking a
 * level in the tree fills the combo, the combo's text goes into m_Categories through
 * ChooseForPickedLevel, and that choice reaches the checked notes only when Apply is clicked.
 * Import copies the checked notes to m_ResultList and ends the dialog with IDOK.
 */
#include "panels/ImportNotesDlg.h"

#include "mainwnd/NotesApp.h"
#include "panels/CategoryTreeCtrlImp.h"
#include "panels/EditImpNoteDlg.h"
#include "panels/ImportDifferencesDlg.h"
#include "panels/ImportListCtrl.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/ViewImageWnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace
{
// Levels are numbered 0 to 3 in the code and shown to the user as 1 to 4.
constexpr int kLevels = 4;
const QString kLevelCaption = QStringLiteral("Level # Category:");

// The places of the dialog's template, in client pixels.
constexpr QSize kClient(966, 642);
// All places are relative to the dialog, not to the group box drawn around them, because the
// controls are the dialog's own children.
constexpr QRect kNotesGroup(8, 6, 950, 372);
constexpr QRect kList(18, 28, 930, 290);
constexpr QRect kCategoriesGroup(8, 386, 450, 248);
constexpr QRect kPicker(18, 410, 270, 116);
constexpr QRect kOptionsGroup(468, 386, 270, 90);
constexpr QPoint kLegend(748, 392);

QGroupBox* Group(const QString& title, const QRect& place, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(place);
    return group;
}

QLabel* Label(const QString& text, const QPoint& at, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

// The object name is the id as text, so IDC_APPLY gives "1110". The images, and the size that
// follows from them, are set later in OnInitDialog.
COrv3StageButton* Button(int id, QWidget* parent)
{
    auto* button = new COrv3StageButton(parent);
    button->setObjectName(QString::number(id));
    return button;
}

// Falls back to an empty list when there is no application object, so callers can use the
// reference without a check.
const CCategoryTreeList& Forest()
{
    static const CCategoryTreeList none;
    return theApp ? theApp->m_CategoryForest : none;
}
} // namespace

CImportNotesDlg::CImportNotesDlg(CNoteList* importList, CNoteList* databaseList, QWidget* parent,
                                 const QString& importFolder)
    : QDialog(parent), m_pImportList(importList), m_pDatabaseList(databaseList),
      m_strImportFolder(importFolder)
{
    setWindowTitle(QStringLiteral("Import Notes"));
    InitTwResources();
    setWindowIcon(QIcon(IconResourcePath(128)));
    setFixedSize(kClient);

    // The group boxes are made first: Qt stacks later siblings above earlier ones, so boxes made
    // last would lie over the controls and take their mouse clicks.
    Group(QStringLiteral("Notes To Import:"), kNotesGroup, this);
    Group(QStringLiteral("Change Categories of Selected Notes"), kCategoriesGroup, this);
    Group(QStringLiteral("Import Options:"), kOptionsGroup, this);

    m_ctlList = new CImportListCtrl(this);
    m_ctlList->setGeometry(kList);
    Label(QStringLiteral("Double-Click on a note to view/edit."), QPoint(kList.left(), kList.bottom() + 10),
          this);
    Label(QStringLiteral("Right-Click on a red or blue note to view differences."),
          QPoint(kList.left(), kList.bottom() + 32), this);
    // The :: is needed because the member Button(int) hides the helper of the same name inside the
    // class.
    m_btnCheckAll = ::Button(IDC_CHECK_ALL, this);
    m_btnUncheckAll = ::Button(IDC_UNCHECK_ALL, this);

    m_ctlPicker = new CCategoryTreeCtrlImp(this);
    m_ctlPicker->setGeometry(kPicker);
    m_lblLevel = new QLabel(kLevelCaption, this);
    m_lblLevel->setObjectName(QString::number(IDC_LEVEL_LABEL));
    m_lblLevel->setGeometry(kPicker.left(), kPicker.bottom() + 10, kPicker.width(), 20);
    m_cboLevel = new QComboBox(this);
    m_cboLevel->setObjectName(QString::number(IDC_LEVEL_COMBO));
    m_cboLevel->setEditable(true);
    // Typed names stay out of the item list, and without a completer Qt does not extend them to a
    // listed name while the user types.
    m_cboLevel->setInsertPolicy(QComboBox::NoInsert);
    m_cboLevel->setCompleter(nullptr);
    m_cboLevel->setGeometry(kPicker.left(), kPicker.bottom() + 32, kPicker.width(), 26);
    m_btnApply = ::Button(IDC_APPLY, this);

    m_chkShowSame = new QCheckBox(QStringLiteral("Show existing (same) notes"), this);
    m_chkShowSame->setObjectName(QString::number(IDC_SHOW_SAME));
    m_chkShowSame->move(kOptionsGroup.topLeft() + QPoint(12, 26));
    m_chkShowSame->adjustSize();
    m_chkDisplayImported = new QCheckBox(QStringLiteral("Display imported notes after import"), this);
    m_chkDisplayImported->setObjectName(QString::number(IDC_DISPLAY_IMPORTED));
    m_chkDisplayImported->move(kOptionsGroup.topLeft() + QPoint(12, 54));
    m_chkDisplayImported->adjustSize();

    m_placeLegend = new QLabel(QStringLiteral("Legend Image"), this);
    m_placeLegend->setObjectName(QString::number(IDC_LEGEND));
    m_placeLegend->setGeometry(QRect(kLegend, QSize(210, 142)));
    m_wndLegend = new CViewImageWnd(this);
    m_btnImport = ::Button(IDC_IMPORT, this);
    m_btnCancel = ::Button(IDC_CANCEL, this);

    connect(m_ctlPicker, &CCategoryTreeCtrlImp::categoryPicked, this, &CImportNotesDlg::OnCategoryPicked);
    // activated and textEdited are sent for user actions only, so the changes OnCategoryPicked
    // makes to the combo do not come back as a new choice.
    connect(m_cboLevel, &QComboBox::activated, this,
            [this](int index) { ChooseForPickedLevel(m_cboLevel->itemText(index)); });
    connect(m_cboLevel->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text)
            {
                // Emptying the box keeps the previous choice, so a half-finished edit does not
                // store a blank name.
                if (!text.trimmed().isEmpty())
                    ChooseForPickedLevel(text);
            });
    connect(m_btnApply, &QAbstractButton::clicked, this, &CImportNotesDlg::OnBnClickedApplyCategories);
    connect(m_chkShowSame, &QCheckBox::clicked, this, &CImportNotesDlg::OnBnClickedShowSame);
    connect(m_chkDisplayImported, &QCheckBox::clicked, this,
            [this](bool checked) { m_bDisplayImported = checked; });
    connect(m_btnCheckAll, &QAbstractButton::clicked, this, [this] { m_ctlList->CheckAll(true); });
    connect(m_btnUncheckAll, &QAbstractButton::clicked, this, [this] { m_ctlList->CheckAll(false); });
    connect(m_btnImport, &QAbstractButton::clicked, this, &CImportNotesDlg::OnBnClickedImport);
    connect(m_btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Qt deletes the child widgets. The two note lists are only pointed to and not deleted here, so
// they must stay alive as long as the dialog uses them.
CImportNotesDlg::~CImportNotesDlg() = default;

// Gives null for an id that is not one of the five buttons, such as IDC_LIST.
COrv3StageButton* CImportNotesDlg::Button(int id) const
{
    switch (id)
    {
    case IDC_APPLY:
        return m_btnApply;
    case IDC_IMPORT:
        return m_btnImport;
    case IDC_CHECK_ALL:
        return m_btnCheckAll;
    case IDC_UNCHECK_ALL:
        return m_btnUncheckAll;
    case IDC_CANCEL:
        return m_btnCancel;
    default:
        return nullptr;
    }
}

// OnInitDialog has to run before exec, since the list and the button images are loaded there.
// Import ends exec with IDOK; any other way of closing is reported as IDCANCEL.
int CImportNotesDlg::DoModal()
{
    OnInitDialog();
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void CImportNotesDlg::OnInitDialog()
{
    // A missing or non-positive scale counts as 1.0, and 1.0 is handed to the legend as 0.0; a
    // scale of 1.5 goes through unchanged.
    const double scale = theApp && theApp->m_dDpiScale > 0 ? theApp->m_dDpiScale : 1.0;
    m_wndLegend->CreateOverControl(m_placeLegend, this);
    m_wndLegend->LoadFromResource(281, false, scale == 1.0 ? 0.0 : scale);
    m_wndLegend->SizeToImage(true, true);

    const auto place = [](COrv3StageButton* button, int normal, int pressed, int hot)
    {
        button->LoadBitmaps(button->parentWidget(), normal, pressed, hot);
        button->resize(button->sizeHint());
    };
    place(m_btnApply, 311, 309, 310);
    place(m_btnImport, 282, 284, 283);
    place(m_btnCheckAll, 314, 312, 313);
    place(m_btnUncheckAll, 317, 315, 316);
    place(m_btnCancel, 224, 222, 223);
    // The buttons are placed by their widths and heights, so this must follow the calls that size
    // them. QRect::bottom is top + height - 1, here 28 + 290 - 1 = 317, which puts both check
    // buttons at 329.
    const int buttonsTop = kList.bottom() + 12;
    m_btnUncheckAll->move(kList.right() - m_btnUncheckAll->width(), buttonsTop);
    m_btnCheckAll->move(m_btnUncheckAll->x() - 10 - m_btnCheckAll->width(), buttonsTop);
    m_btnApply->move(kPicker.right() + 12,
                     m_cboLevel->y() + (m_cboLevel->height() - m_btnApply->height()) / 2);
    const int bottom = kCategoriesGroup.bottom() - m_btnImport->height();
    m_btnImport->move(kClient.width() - 10 - m_btnImport->width(), bottom);
    m_btnCancel->move(m_btnImport->x() - 12 - m_btnCancel->width(), bottom);

    m_ctlList->Init(m_pImportList, m_pDatabaseList, true);
    m_ctlList->CheckAll(true);
    // The viewer gets the address of the listed note, not a copy. The list is told true only when
    // the viewer ends with IDOK.
    m_ctlList->m_viewNote = [this](CNote& note)
    {
        CEditImpNoteDlg viewer(m_ctlList, &note, m_strImportFolder);
        return viewer.DoModal() == IDOK;
    };
    m_ctlList->m_showDifferences = [this](const CNote& imported, const CNote& stored)
    {
        CImportDifferencesDlg differences(imported, stored, m_ctlList);
        differences.DoModal();
    };

    m_Categories.Reset(false);
    for (int level = 0; level < kLevels; ++level)
        m_Categories.m_Levels.append(CCategoryLevel(level, DO_NOT_MODIFY_NAME, UNASSIGNED_NAME));

    m_chkDisplayImported->setChecked(true);
    m_chkShowSame->setChecked(true);
    // setChecked does not send clicked, so the flag has to be copied from the box here.
    m_bDisplayImported = m_chkDisplayImported->isChecked();

    m_ctlPicker->Init(this);
    m_ctlPicker->Fill(m_Categories, -1);
    m_nPickedLevel = -1;
    m_lblLevel->setText(kLevelCaption);
    m_lblLevel->setEnabled(false);
    m_cboLevel->setEnabled(false);
}

void CImportNotesDlg::OnCategoryPicked(int level)
{
    m_nPickedLevel = level;
    m_cboLevel->clear();
    // Any level outside 0 to 3 is stored as -1, and the combo is left blank and disabled.
    if (level < 0 || level >= kLevels)
    {
        m_nPickedLevel = -1;
        m_cboLevel->setEditText(QString());
        m_cboLevel->setEnabled(false);
        m_lblLevel->setText(kLevelCaption);
        m_lblLevel->setEnabled(false);
        return;
    }
    const CCategoryLevel* record = m_Categories.FindLevel(level);
    QString parent;
    // Level 0 has no parent. Deeper down, a record whose parent is unassigned borrows the name
    // chosen one level above: with "Work" chosen at level 0 and UNASSIGNED_NAME as the parent at
    // level 1, the combo is filled for "Work".
    if (level > 0 && record)
    {
        parent = record->m_strParentName;
        const CCategoryLevel* above = m_Categories.FindLevel(level - 1);
        if ((parent == SET_UNASSIGNED_NAME || parent == UNASSIGNED_NAME) && above)
            parent = above->m_strName;
    }
    QStringList names = Forest().FillLevelCombo(level, parent);
    // Leaving a level as it is must be on offer even when the forest does not supply that entry.
    if (!names.contains(DO_NOT_MODIFY_NAME))
        names.append(DO_NOT_MODIFY_NAME);
    // The user is offered SET_UNASSIGNED_NAME in place of UNASSIGNED_NAME, and just once however
    // many entries were removed.
    if (names.removeAll(UNASSIGNED_NAME) > 0)
        names.append(SET_UNASSIGNED_NAME);
    // A sorted combo, as the template has it.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_cboLevel->addItems(names);
    const QString choice = record ? record->m_strName : QString();
    // An empty choice skips the search: every text starts with an empty one, so the first item
    // would be selected.
    const int match = choice.isEmpty() ? -1 : m_cboLevel->findText(choice, Qt::MatchStartsWith);
    if (match >= 0)
        m_cboLevel->setCurrentIndex(match);
    else
        m_cboLevel->setEditText(choice);
    m_cboLevel->setEnabled(true);
    m_lblLevel->setEnabled(true);
    m_lblLevel->setText(QStringLiteral("Level %1 Category:").arg(level + 1));
}

// Runs for each edit of the text as well as for a chosen item, so the record and the tree follow
// the user's typing. Without a record for the picked level nothing happens.
void CImportNotesDlg::ChooseForPickedLevel(const QString& text)
{
    CCategoryLevel* record = m_Categories.FindLevel(m_nPickedLevel);
    if (!record)
        return;
    const QString name = text.trimmed();
    const QString previous = record->m_strName;
    record->m_strName = name;
    // The deeper levels are reset only on the change to SET_UNASSIGNED_NAME. Choosing it a second
    // time leaves alone what was chosen for them in between.
    if (name != previous && name == SET_UNASSIGNED_NAME)
        ResetLevelsBelow(m_nPickedLevel);
    m_ctlPicker->Fill(m_Categories, m_nPickedLevel);
}

// Rewrites the records in place and leaves the given level itself untouched: for level 1, only
// levels 2 and 3 change.
void CImportNotesDlg::ResetLevelsBelow(int level)
{
    for (CCategoryLevel& record : m_Categories.m_Levels)
        if (record.m_nLevel > level)
        {
            // The level number is carried across Reset, so the record still stands for the same
            // level afterwards.
            const int kept = record.m_nLevel;
            record.Reset();
            record.m_nLevel = kept;
            record.m_strName = SET_UNASSIGNED_NAME;
            record.m_strParentName = SET_UNASSIGNED_NAME;
        }
}

void CImportNotesDlg::OnBnClickedApplyCategories()
{
    for (int row = 0; row < m_ctlList->RowCount(); ++row)
    {
        if (!m_ctlList->IsChecked(row))
            continue;
        CNote* note = m_ctlList->NoteOfRow(row);
        if (!note)
            continue;
        const bool changed = m_ctlPicker->ApplyToNoteCategories(note->m_Categories);
        m_ctlList->RefreshLevels(row);
        note->m_Categories.BuildPaths();
        // Only a note the picker reports as changed gets a new modification time. The row's status
        // text is refreshed after that time is set.
        if (changed)
        {
            note->m_dtModified = OleDate::CurrentTime();
            m_ctlList->RefreshStatusText(row);
        }
    }
}

// The refilled list starts with every row ticked, as in OnInitDialog, so ticks set or cleared by
// hand do not carry over.
void CImportNotesDlg::OnBnClickedShowSame()
{
    m_ctlList->Fill(m_chkShowSame->isChecked());
    m_ctlList->CheckAll(true);
}

void CImportNotesDlg::OnBnClickedImport()
{
    // With nothing checked the dialog stays open, so the user can still tick a row.
    if (m_ctlList->CountChecked() == 0)
    {
        Prompts().MessageBox(QStringLiteral("There are no notes selected to import."),
                             QStringLiteral("Invalid Notes"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    // Every row starts ticked, so an older copy would silently replace a note
    // the user changed after the export.
    int older = 0;
    for (int row = 0; row < m_ctlList->RowCount(); ++row)
        if (m_ctlList->GetItemImage(row) == CImportListCtrl::ImageOlder)
            ++older;
    if (older > 0)
    {
        const QString question =
            older == 1 ? QStringLiteral("1 of the chosen notes is older than yours and would replace it. "
                                        "Import it anyway?")
                       : QStringLiteral("%1 of the chosen notes are older than yours and would replace them. "
                                        "Import them anyway?")
                             .arg(older);
        // Any answer but Yes returns to the open dialog. The result list is still untouched then,
        // as it is cleared only below.
        if (Prompts().MessageBox(question, QStringLiteral("Import Notes"), PromptButtons::YesNo,
                                 PromptIcon::Question) != IDYES)
            return;
    }
    m_ResultList.Clear();
    for (int row = 0; row < m_ctlList->RowCount(); ++row)
        if (m_ctlList->IsChecked(row))
            if (const CNote* note = m_ctlList->NoteOfRow(row))
                m_ResultList.AddNote(*note);
    // accept does nothing in this class, so the dialog is ended through done.
    done(IDOK);
}
