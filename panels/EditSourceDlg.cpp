/*
 * Lets the user edit one source on a private copy and writes it back to the caller's record only
 * when Save succeeds. The constructor builds the controls, DoModal fills them through OnInitDialog
 * and then runs the dialog. User edits go through small handlers that store the value in m_Source
 * and redraw the preview from it. SetFieldLabels adapts the variable rows to the source type,
 * while m_bOpening tells it that the dialog is still being filled. Choosing a formatting style
 * also changes the application's current style at once, even if the dialog is then cancelled.
 */
#include "panels/EditSourceDlg.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/Guid.h"
#include "notesdb/IdCounter.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "panels/DatePickerCtrl.h"
#include "panels/DragListCtrl.h"
#include "panels/SourcePreviewWnd.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "tools/DialogTemplate.h"
#include "widgets/Orv3StageButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace
{
constexpr int kPreviewTextHeight = 18;
constexpr int kIndentMin = 0;
constexpr int kIndentMax = 10;
constexpr int kEtAlMin = 1;
constexpr int kEtAlMax = 15;
const QString kDateFormat = QStringLiteral(" M/dd/yyyy");
const QString kYearFormat = QStringLiteral("  yyyy");
const QString kPublicationCaption = QStringLiteral("Publication/Publisher:");

// The template's places, in dialog units of the dialog's font.
struct Place
{
    int x, y, width, height;
};

// The result depends on the font, so a rectangle must be converted with the dialog's final font.
// The constructor therefore calls setFont before CreateControls.
QRect Pixels(const QFont& font, const Place& units)
{
    return DialogTemplate::FromDialogUnits(font, QRect(units.x, units.y, units.width, units.height));
}

// The rows of the fields that depend on the type: label, edit, field, centred.
struct RowTemplate
{
    int labelId;
    int editId;
    int field;
    bool centred;
    const char* caption; // the template's caption
};
// The array order is the order of the rows on screen, and CreateControls copies entry i into
// m_Rows[i], so both arrays must keep the same length. The captions here are starting texts;
// SetFieldLabels replaces them with the ones CSource gives for the type.
constexpr RowTemplate kRows[6] = {
    {CEditSourceDlg::IDC_LBL_VOLUME, CEditSourceDlg::IDC_VOLUME, FieldSlot3, true, "Volume:"},
    {CEditSourceDlg::IDC_LBL_PAGES, CEditSourceDlg::IDC_PAGES, FieldSlot4, true, "Page #s:"},
    {CEditSourceDlg::IDC_LBL_EDITION, CEditSourceDlg::IDC_EDITION, FieldSlot5, true, "Edition/Series:"},
    {CEditSourceDlg::IDC_LBL_CITY, CEditSourceDlg::IDC_CITY, FieldSlot6, false, "City Published:"},
    {CEditSourceDlg::IDC_LBL_CHAPTER, CEditSourceDlg::IDC_CHAPTER, FieldSlot7, false, "Chapter:"},
    {CEditSourceDlg::IDC_LBL_EDITORS, CEditSourceDlg::IDC_EDITORS, FieldSlot8, false, "Editors:"},
};

// SetFieldLabels and OnDateChanged both ask this, so that the check box stays ticked and disabled
// for these types whichever of them runs last.
bool YearOnlyForced(int type)
{
    return type == SourceBook || type == SourceThesis;
}

// With limits 0 and 10, a value of 25 gives 10; with limits 1 and 15, a value of 0 gives 1.
int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

} // namespace

// A null source is allowed: the dialog then starts from a default CSource, and Save has no record
// to write to. Otherwise the pointer is kept and must stay valid until the dialog has closed.
CEditSourceDlg::CEditSourceDlg(QWidget* parent, CSource* source)
    : QDialog(parent), m_pSource(source), m_Source(source ? *source : CSource())
{
    InitTwResources();
    m_hIcon = QIcon(IconResourcePath(128));
    setWindowTitle(QStringLiteral("Edit Source"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(10);
    setFont(font);
    CreateControls();
}

CEditSourceDlg::~CEditSourceDlg() = default;

// Creates the widgets at fixed places and connects them, but loads no data. The preview window and
// the button pictures follow in OnInitDialog.
void CEditSourceDlg::CreateControls()
{
    const QFont dialogFont = font();
    const auto place = [&dialogFont](QWidget* widget, const Place& units)
    { widget->setGeometry(Pixels(dialogFont, units)); };
    const auto label = [this, &place](const QString& text, const Place& units)
    {
        auto* l = new QLabel(text, this);
        place(l, units);
        return l;
    };
    const auto group = [this, &place](const QString& text, const Place& units)
    {
        auto* g = new QGroupBox(text, this);
        place(g, units);
        // The group boxes are siblings of the controls inside them, not parents, so each one goes
        // to the bottom of the stacking order to avoid covering them.
        g->lower();
    };
    const auto named = [](QWidget* widget, int id)
    {
        widget->setObjectName(QString::number(id));
        return widget;
    };
    setFixedSize(Pixels(dialogFont, {0, 0, 459, 287}).size());

    group(QStringLiteral("Type and Style"), {7, 4, 215, 44});
    label(QStringLiteral("Source Type:"), {14, 18, 62, 8});
    m_cboType = new QComboBox(this);
    named(m_cboType, IDC_TYPE);
    place(m_cboType, {78, 15, 136, 13});
    label(QStringLiteral("Formatting Style:"), {14, 33, 62, 8});
    m_cboStyle = new QComboBox(this);
    named(m_cboStyle, IDC_STYLE);
    place(m_cboStyle, {78, 30, 136, 13});

    group(QStringLiteral("Set Authors"), {7, 51, 215, 169});
    m_lstAvailable = new QTreeWidget(this);
    named(m_lstAvailable, IDC_AVAILABLE);
    place(m_lstAvailable, {14, 63, 98, 92});
    m_lstAvailable->setColumnCount(1);
    m_lstAvailable->setRootIsDecorated(false);
    m_lstAvailable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstAvailable->header()->setSectionsClickable(false);
    m_lstAvailable->header()->setStretchLastSection(false);
    m_lstAvailable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstSource = new CDragListCtrl(this);
    named(m_lstSource, IDC_SOURCE_AUTHORS);
    m_lstSource->SetControlId(IDC_SOURCE_AUTHORS);
    place(m_lstSource, {117, 63, 98, 92});
    label(QStringLiteral("Dbl-Clk name to add author."), {14, 158, 98, 8});
    label(QStringLiteral("Dbl-Clk name to remove author."), {117, 158, 100, 8});
    label(QStringLiteral("Drag names to change order."), {117, 167, 100, 8});
    label(QStringLiteral("First:"), {14, 184, 20, 8});
    m_edtFirst = new QLineEdit(this);
    named(m_edtFirst, IDC_FIRST);
    place(m_edtFirst, {35, 182, 62, 12});
    label(QStringLiteral("M.I.:"), {100, 184, 17, 8});
    m_edtMiddle = new QLineEdit(this);
    named(m_edtMiddle, IDC_MIDDLE);
    place(m_edtMiddle, {117, 182, 15, 12});
    label(QStringLiteral("Last:"), {136, 184, 17, 8});
    m_edtLast = new QLineEdit(this);
    named(m_edtLast, IDC_LAST);
    place(m_edtLast, {153, 182, 61, 12});
    m_btnAdd = new QPushButton(QStringLiteral("Add New"), this);
    m_btnUpdate = new QPushButton(QStringLiteral("Update"), this);
    m_btnDelete = new QPushButton(QStringLiteral("Delete"), this);
    const std::array<std::pair<QPushButton*, int>, 3> buttons = {
        {{m_btnAdd, IDC_ADD_AUTHOR}, {m_btnUpdate, IDC_UPDATE_AUTHOR}, {m_btnDelete, IDC_DELETE_AUTHOR}}};
    for (int i = 0; i < 3; ++i)
    {
        named(buttons[i].first, buttons[i].second);
        // Otherwise Qt could make one of these the dialog's default button, and Enter in an edit
        // would press it.
        buttons[i].first->setAutoDefault(false);
        place(buttons[i].first, {14 + i * 68, 200, 64, 14});
    }

    group(QStringLiteral("Source Information"), {230, 4, 222, 160});
    label(QStringLiteral("Title:"), {237, 18, 80, 8});
    m_edtTitle = new QLineEdit(this);
    named(m_edtTitle, IDC_TITLE);
    place(m_edtTitle, {318, 16, 127, 12});
    m_lblPublication = label(kPublicationCaption, {237, 34, 80, 8});
    named(m_lblPublication, IDC_LBL_PUBLICATION);
    m_cboPublication = new QComboBox(this);
    named(m_cboPublication, IDC_PUBLICATION);
    m_cboPublication->setEditable(true);
    // Text typed here belongs to this source alone; with this policy Enter does not add it to the
    // list of choices.
    m_cboPublication->setInsertPolicy(QComboBox::NoInsert);
    place(m_cboPublication, {318, 31, 127, 13});
    for (int i = 0; i < 6; ++i)
    {
        const RowTemplate& row = kRows[i];
        // The rows are 15 units apart: the first sits at 48, the second at 63 and the sixth at
        // 123. Labels go 2 units lower to line up with the text in the edits.
        const int y = 48 + i * 15;
        m_Rows[i].label = label(QString::fromLatin1(row.caption), {237, y + 2, 80, 8});
        named(m_Rows[i].label, row.labelId);
        m_Rows[i].edit = new QLineEdit(this);
        named(m_Rows[i].edit, row.editId);
        if (row.centred)
            m_Rows[i].edit->setAlignment(Qt::AlignCenter);
        place(m_Rows[i].edit, {318, y, 127, 12});
        m_Rows[i].field = row.field;
    }
    label(QStringLiteral("Date:"), {237, 141, 80, 8});
    m_dtpDate = new CDatePickerCtrl(this);
    named(m_dtpDate, IDC_DATE);
    place(m_dtpDate, {318, 139, 70, 12});
    m_chkYearOnly = new QCheckBox(QStringLiteral("Use year only"), this);
    named(m_chkYearOnly, IDC_YEAR_ONLY);
    place(m_chkYearOnly, {392, 140, 56, 10});

    group(QStringLiteral("General Formatting"), {230, 167, 222, 27});
    label(QStringLiteral("Indent Spaces:"), {237, 179, 52, 8});
    // The template's number edits with their spin controls. The range is wider
    // than the limits so that a typed value out of range reaches the
    // dialog, which corrects it.
    const auto spin = [this, &place, &named](int id, const Place& units)
    {
        auto* s = new QSpinBox(this);
        named(s, id);
        s->setRange(0, 99);
        s->setAlignment(Qt::AlignCenter);
        place(s, units);
        return s;
    };
    m_spnIndent = spin(IDC_INDENT, {290, 176, 30, 13});
    label(QStringLiteral("Authors Before 'et al':"), {328, 179, 82, 8});
    m_spnEtAl = spin(IDC_ETAL, {412, 176, 30, 13});

    group(QStringLiteral("Formatted Preview"), {7, 223, 445, 60});
    // Never shown. It only marks the area for the preview window, which OnInitDialog creates from
    // it.
    m_wndPreviewPlace = new QWidget(this);
    named(m_wndPreviewPlace, IDC_PREVIEW_PLACE);
    place(m_wndPreviewPlace, {14, 234, 431, 44});
    m_wndPreviewPlace->hide();

    m_btnSave = new COrv3StageButton(this);
    named(m_btnSave, IDC_SAVE);
    m_btnCancel = new COrv3StageButton(this);
    named(m_btnCancel, IDC_CANCEL);

    // The signals textEdited, activated and clicked come from the user only, so filling the
    // controls from code does not write back into m_Source. The spin boxes' valueChanged also
    // fires on setValue, which is why OnInitDialog blocks it and the two spin handlers expect to
    // be called again.
    connect(m_btnSave, &QAbstractButton::clicked, this, &CEditSourceDlg::OnBnClickedSave);
    connect(m_btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_cboType, &QComboBox::activated, this, &CEditSourceDlg::OnTypeChosen);
    connect(m_cboStyle, &QComboBox::activated, this, &CEditSourceDlg::OnStyleChosen);
    connect(m_edtTitle, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnFieldEdited(FieldTitle, text); });
    connect(m_cboPublication->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { OnFieldEdited(FieldPublication, text); });
    // Picking an entry from the list does not emit textEdited, so the choice needs its own
    // connection to reach the source.
    connect(m_cboPublication, &QComboBox::activated, this,
            [this](int index) { OnFieldEdited(FieldPublication, m_cboPublication->itemText(index)); });
    // The field number is copied into each lambda, because the loop variable is gone by the time
    // the signal arrives.
    for (const FieldRow& row : m_Rows)
        connect(row.edit, &QLineEdit::textEdited, this,
                [this, field = row.field](const QString& text) { OnFieldEdited(field, text); });
    connect(m_spnIndent, &QSpinBox::valueChanged, this, &CEditSourceDlg::OnIndentChanged);
    connect(m_spnEtAl, &QSpinBox::valueChanged, this, &CEditSourceDlg::OnEtAlChanged);
    connect(m_dtpDate, &CDatePickerCtrl::dateTimeChanged, this, &CEditSourceDlg::OnDateChanged);
    connect(m_chkYearOnly, &QCheckBox::clicked, this, &CEditSourceDlg::OnYearOnlyClicked);
    connect(m_lstAvailable, &QTreeWidget::itemSelectionChanged, this, &CEditSourceDlg::ShowSelectedAuthor);
    // Clicking the row that is already selected changes no selection, yet it should bring the
    // author's stored name back into the edits.
    connect(m_lstAvailable, &QTreeWidget::itemClicked, this, &CEditSourceDlg::ShowSelectedAuthor);
    connect(m_lstAvailable, &QTreeWidget::itemDoubleClicked, this, &CEditSourceDlg::OnAvailableDoubleClicked);
    connect(m_lstSource, &QTreeWidget::itemDoubleClicked, this, &CEditSourceDlg::OnSourceDoubleClicked);
    connect(m_lstSource, &CDragListCtrl::itemMoved, this, &CEditSourceDlg::RebuildAuthorIds);
    // A click among the source's authors drops the selection in the other list, so Update and
    // Delete cannot act on an author the user has turned away from.
    connect(m_lstSource, &CDragListCtrl::clicked, this,
            [this]
            {
                m_lstAvailable->clearSelection();
                m_lstAvailable->setCurrentItem(nullptr);
                ShowSelectedAuthor();
            });
    connect(m_btnAdd, &QPushButton::clicked, this, &CEditSourceDlg::OnAddAuthor);
    connect(m_btnUpdate, &QPushButton::clicked, this, &CEditSourceDlg::OnUpdateAuthor);
    connect(m_btnDelete, &QPushButton::clicked, this, &CEditSourceDlg::OnDeleteAuthor);
}

// Data is loaded before the window opens. Every result other than IDOK, such as the one from
// reject, is reported as IDCANCEL, so callers have two cases to handle.
int CEditSourceDlg::DoModal()
{
    OnInitDialog();
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void CEditSourceDlg::OnInitDialog()
{
    // While this is set, SetFieldLabels does not untick the year-only box, which would lose the
    // stored setting.
    m_bOpening = true;
    setWindowIcon(m_hIcon);

    m_wndPreview = new CSourcePreviewWnd(this);
    m_wndPreview->Create(m_wndPreviewPlace, this, kPreviewTextHeight);

    // Type -1 is outside the valid range, so this only disables and empties the rows and returns
    // before it touches the date or the preview.
    SetFieldLabels(-1, -1);

    m_btnSave->LoadBitmaps(this, 219, 220, 221);
    m_btnCancel->LoadBitmaps(this, 224, 222, 223);
    // These two rectangles repeat the "General Formatting" and "Formatted Preview" groups of
    // CreateControls and must be changed together with them.
    const QRect formatting = Pixels(font(), {230, 167, 222, 27});
    const QRect preview = Pixels(font(), {7, 223, 445, 60});
    const QSize save = m_btnSave->sizeHint();
    const QSize cancel = m_btnCancel->sizeHint();
    // Centres the buttons in the gap between the two groups. With the upper group ending at 300,
    // the lower one starting at 350 and a button 30 high, the top is (300 + 350 - 30) / 2 = 310,
    // which leaves 10 pixels on each side.
    const int buttonTop = (formatting.bottom() + preview.top() - save.height()) / 2;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to make the right edges
    // meet. Cancel is placed 12 pixels to the left of Save.
    m_btnSave->setGeometry(QRect(QPoint(formatting.right() - save.width() + 1, buttonTop), save));
    m_btnCancel->setGeometry(
        QRect(QPoint(formatting.right() - save.width() - 12 - cancel.width() + 1, buttonTop), cancel));

    FillAuthorLists();
    // Sources.dat gives the publication choices and, for a new source, its id.
    static const CAuthorList none;
    CSourceList stored;
    stored.LoadFile(QStringLiteral("Data Files/Sources.dat"), theApp ? theApp->m_Authors : none);
    FillPublications(stored);

    m_cboType->clear();
    m_cboStyle->clear();
    CSource::FillTypeCombo(m_cboType);
    CSource::FillStyleCombo(m_cboStyle);

    const int sourceFormat = theApp ? theApp->m_nSourceFormat : m_Source.m_nStyle;
    // The combo items carry the type and style numbers as data, so positions are looked up and
    // never assumed equal to the numbers. An unknown number gives -1, which selects nothing.
    m_cboType->setCurrentIndex(m_cboType->findData(m_Source.m_nType));
    m_cboStyle->setCurrentIndex(m_cboStyle->findData(sourceFormat));

    // The blockers last until the function returns. Without them setValue would run the change
    // handlers, which store into m_Source and redraw the preview before the dialog is filled.
    const QSignalBlocker blockIndent(m_spnIndent);
    const QSignalBlocker blockEtAl(m_spnEtAl);
    m_spnIndent->setValue(Clamp(m_Source.m_nIndent, kIndentMin, kIndentMax));
    m_spnEtAl->setValue(Clamp(m_Source.m_nEtAlLimit, kEtAlMin, kEtAlMax));

    m_dtpDate->SetDate(m_Source.m_Date);
    m_dtpDate->SetNoDate();
    m_chkYearOnly->setEnabled(false);

    // An id of 1 or more marks a stored source; anything lower is a new one that gets its id and
    // key below.
    if (m_Source.m_nId >= 1)
    {
        // A stored source shows its own style instead of the application's current one selected
        // above.
        m_cboStyle->setCurrentIndex(m_cboStyle->findData(m_Source.m_nStyle));
        // A date flagged valid that is not a real date counts as none.
        if (m_Source.HasDate())
        {
            m_dtpDate->SetDate(m_Source.m_Date);
            m_chkYearOnly->setEnabled(true);
            m_chkYearOnly->setChecked(m_Source.m_nYearOnly == 1);
        }
        m_edtTitle->setText(m_Source.m_Fields.GetAt(FieldTitle));
        SelectPublication();
        ApplyPickerFormat();
        RefreshPreview();
    }
    else
    {
        m_Source.m_nStyle = sourceFormat;
        // Above every id the notes hold too: a note of a source that Sources.dat
        // lost must not become a note of this one. None left: Save refuses it.
        const int highest = std::max(stored.GetMaxId(), theApp ? theApp->m_nHighestSourceId : 0);
        // If Sources.dat goes up to 40 but the notes mention source 43, counting starts from 43.
        // When no number is left the id becomes -1, which OnBnClickedSave tests for.
        m_Source.m_nId = IdCounter::Next(highest, highest).value_or(-1);
        m_Source.m_strGuidKey = CGuid().CreateNew();
    }

    // This runs for new and stored sources alike, after m_Source is complete, because it copies
    // the field texts from there. It must come before m_bOpening is cleared.
    SetFieldLabels(m_Source.m_nType, m_Source.m_nStyle);
    m_bOpening = false;
}

// Clearing the edits does not touch m_Source, since clear() emits no textEdited. A text typed for
// one type therefore survives a switch to a type without that row and reappears on switching back;
// ClearUnusedFields drops it only at Save.
void CEditSourceDlg::SetFieldLabels(int type, int style)
{
    Q_UNUSED(style);
    for (FieldRow& row : m_Rows)
    {
        row.label->setEnabled(false);
        row.edit->setEnabled(false);
        row.edit->clear();
    }
    m_lblPublication->setText(kPublicationCaption);
    // Relies on the type numbers running without gaps from SourceBook to SourceLectureSpeech.
    if (type < SourceBook || type > SourceLectureSpeech)
        return;

    m_lblPublication->setText(CSource::GetFieldLabel(type, FieldPublication));
    for (FieldRow& row : m_Rows)
    {
        const QString caption = CSource::GetFieldLabel(type, row.field);
        if (caption.isEmpty())
            continue;
        row.label->setText(caption);
        row.label->setEnabled(true);
        row.edit->setEnabled(true);
        row.edit->setText(m_Source.m_Fields.GetAt(row.field));
    }
    if (YearOnlyForced(type))
    {
        m_chkYearOnly->setChecked(true);
        m_chkYearOnly->setEnabled(false);
    }
    else
    {
        // While opening, the box keeps what the stored source says.
        if (!m_bOpening)
            m_chkYearOnly->setChecked(false);
        m_chkYearOnly->setEnabled(true);
    }
    // Both calls read the check box, so they must follow the block that settles its state.
    // UpdateSourceDate also redraws the preview.
    ApplyPickerFormat();
    UpdateSourceDate();
}

void CEditSourceDlg::FillPublications(const CSourceList& stored)
{
    static const CAuthorList none;
    m_cboPublication->clear();
    m_cboPublication->addItems(
        stored.SortedFieldChoices(FilterPublication, theApp ? theApp->m_Authors : none));
    // Qt selects the first item when an empty combo box is filled. Resetting the index and text
    // avoids showing a publication that the source does not have.
    m_cboPublication->setCurrentIndex(-1);
    m_cboPublication->setEditText(QString());
}

// The match ignores case and needs only the beginning. A stored "journal of b" selects "Journal of
// Botany" if that is the first such entry, and the working source then holds the entry's full
// text.
void CEditSourceDlg::SelectPublication()
{
    const QString publication = m_Source.m_Fields.GetAt(FieldPublication);
    // The first entry that begins with the stored text. An empty text selects
    // nothing, and a text no entry begins with stays as it is.
    int found = -1;
    for (int i = 0; !publication.isEmpty() && i < m_cboPublication->count(); ++i)
        if (m_cboPublication->itemText(i).startsWith(publication, Qt::CaseInsensitive))
        {
            found = i;
            break;
        }
    if (found < 0)
    {
        // Setting the index to -1 empties the edit, so the stored text has to be put in
        // afterwards.
        m_cboPublication->setCurrentIndex(-1);
        m_cboPublication->setEditText(publication);
        return;
    }
    m_cboPublication->setCurrentIndex(found);
    m_Source.m_Fields.SetAt(FieldPublication, m_cboPublication->itemText(found).trimmed());
}

void CEditSourceDlg::RefreshPreview()
{
    // The preview does not exist until OnInitDialog creates it, so earlier calls do nothing.
    if (m_wndPreview)
        m_wndPreview->SetSource(m_Source);
}

// The source gets the trimmed text while the edit keeps what was typed, so the cursor does not
// jump as the user types a space.
void CEditSourceDlg::OnFieldEdited(int field, const QString& text)
{
    if (field == FieldTitle)
        StoreTitle(text);
    else
        m_Source.m_Fields.SetAt(field, text.trimmed());
    RefreshPreview();
}

// For MLA each doubled quote is stored as one: The ""New"" Start becomes The "New" Start. The edit
// keeps the typed form, and OnStyleChosen passes that form in again, so leaving MLA brings the
// doubled quotes back into the source.
void CEditSourceDlg::StoreTitle(const QString& typed)
{
    QString title = typed.trimmed();
    if (m_Source.m_nStyle == StyleMla)
        title.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    m_Source.m_Fields.SetAt(FieldTitle, title);
}

// An out-of-range value is not stored. Typing 25 calls setValue(10), which emits valueChanged and
// runs this handler again with 10; that inner call stores the value and redraws, so the outer one
// just returns.
void CEditSourceDlg::OnIndentChanged(int value)
{
    if (value < kIndentMin || value > kIndentMax)
    {
        m_spnIndent->setValue(Clamp(value, kIndentMin, kIndentMax));
        return;
    }
    m_Source.m_nIndent = value;
    RefreshPreview();
}

// Works like OnIndentChanged with the limits 1 and 15: a value of 0 comes back as 1, and 40 as 15.
void CEditSourceDlg::OnEtAlChanged(int value)
{
    if (value < kEtAlMin || value > kEtAlMax)
    {
        m_spnEtAl->setValue(Clamp(value, kEtAlMin, kEtAlMax));
        return;
    }
    m_Source.m_nEtAlLimit = value;
    RefreshPreview();
}

// SetFieldLabels runs after the new type is stored and also resets the year-only box: ticked and
// locked for types that force it, unticked for the others.
void CEditSourceDlg::OnTypeChosen(int index)
{
    if (index < 0)
        return;
    m_Source.m_nType = m_cboType->itemData(index).toInt();
    RefreshPreview();
    SetFieldLabels(m_Source.m_nType, m_Source.m_nStyle);
}

void CEditSourceDlg::OnStyleChosen(int index)
{
    if (index < 0)
        return;
    const int style = m_cboStyle->itemData(index).toInt();
    if (theApp)
        theApp->m_nSourceFormat = style;
    m_Source.m_nStyle = style;
    // The title is stored again from the edit because its quotes are treated differently from
    // style to style. The new style must already be in m_Source.
    StoreTitle(m_edtTitle->text());
    RefreshPreview();
    SetFieldLabels(m_Source.m_nType, m_Source.m_nStyle);
}

// The valid flag has to be set before UpdateSourceDate, which takes the picker's date only when
// the flag and the picker agree that there is one.
void CEditSourceDlg::OnDateChanged()
{
    if (m_dtpDate->HasDate())
    {
        m_Source.m_bDateValid = true;
        // Book and Dissertation/Thesis always cite the year only.
        if (!YearOnlyForced(m_Source.m_nType))
            m_chkYearOnly->setEnabled(true);
    }
    else
    {
        m_Source.m_bDateValid = false;
        m_chkYearOnly->setEnabled(false);
    }
    UpdateSourceDate();
}

void CEditSourceDlg::OnYearOnlyClicked()
{
    ApplyPickerFormat();
    UpdateSourceDate();
}

void CEditSourceDlg::ApplyPickerFormat()
{
    m_dtpDate->SetFormat(m_chkYearOnly->isChecked() ? kYearFormat : kDateFormat);
}

// Copies the check box and the picker into m_Source. Without a date only the flag is cleared, and
// m_Date keeps its old value, so readers must check the flag before they use the date.
void CEditSourceDlg::UpdateSourceDate()
{
    m_Source.m_nYearOnly = m_chkYearOnly->isChecked() ? 1 : 0;
    if (m_dtpDate->HasDate() && m_Source.m_bDateValid)
        m_Source.m_Date = m_dtpDate->GetDate();
    else
        m_Source.m_bDateValid = false;
    RefreshPreview();
}

// Empties the fields that the final type has no caption for, so texts left over from another type
// are not saved. Title and publication are not among these rows and stay.
void CEditSourceDlg::ClearUnusedFields()
{
    for (const FieldRow& row : m_Rows)
        if (CSource::GetFieldLabel(m_Source.m_nType, row.field).isEmpty())
            m_Source.m_Fields.SetAt(row.field, QString());
}

// Both checks come before any change, and failing one leaves the dialog open with the user's input
// intact.
void CEditSourceDlg::OnBnClickedSave()
{
    if (m_Source.m_Fields.GetAt(FieldTitle).isEmpty())
    {
        Prompts().MessageBox(QStringLiteral("Source must have a title."), QStringLiteral("No Title"),
                             PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    if (m_Source.m_nId < 1)
    {
        Prompts().MessageBox(QStringLiteral("Every source number this database can give has been handed out, "
                                            "so no new source can be added."),
                             QStringLiteral("Source Not Added"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    ClearUnusedFields();
    // Without a caller's source the type is compared with itself, so the block for a changed type
    // is skipped.
    const int callerType = m_pSource ? m_pSource->m_nType : m_Source.m_nType;
    if (m_Source.m_nType != callerType)
    {
        m_Source.m_strGuidKey = CGuid().CreateNew();
        // A new source has no notes yet: nothing to stamp.
        if (m_pSource && m_pSource->m_nId >= 1)
        {
            // One time is used for both the note files and the notes in memory, so they carry the
            // same modified date.
            const OleDate now = OleDate::CurrentTime();
            const QStringList failed = CNoteList::SetModifiedDateInAllFiles(-1, m_Source.m_nId, now);
            if (theApp)
                theApp->m_CurrentNotes.SetModifiedDate(-1, m_Source.m_nId, now);
            // A failure here is only reported. The source itself is still handed back and the
            // dialog closes.
            if (!failed.isEmpty())
                Prompts().MessageBox(
                    QStringLiteral("The changed date of this source's notes could not be saved into these "
                                   "note files:\n\n%1")
                        .arg(failed.join(u'\n')),
                    QStringLiteral("Notes Not Updated"), PromptButtons::Ok, PromptIcon::Warning);
        }
    }
    if (m_pSource)
        *m_pSource = m_Source;
    // accept() is overridden to do nothing, so the dialog is closed through done() with the result
    // that DoModal looks for.
    done(IDOK);
}
