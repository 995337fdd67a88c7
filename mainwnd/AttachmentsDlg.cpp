/*
 * Shows the attachments of one note in a two-column table and lets the user add, title, type,
 * order, remove, open and extract them. The table holds a pointer to the note's list, and each row
 * stores its attachment's list number; an action goes from the selected row to that number and
 * from there to the record. The dialog passes button clicks and field edits to the table's
 * methods, and a change of selection refills the panel below the table. Rows and list are separate
 * copies of the same data, so a change to one has to be made to the other as well.
 */
#include "mainwnd/AttachmentsDlg.h"

#include "mainwnd/AttachmentActions.h"
#include "notesdb/Attachment.h"
#include "notesdb/AttachmentList.h"
#include "notesdb/Note.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "widgets/Orv3StageButton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Row images by type; index 0 stands for a type outside 1..11.
constexpr int kRowImages[] = {241, 329, 330, 331, 332, 333, 335, 336, 334, 337, 338, 350};

// The order matters: the type box is filled from this table and its index plus one is the type, so
// "IMAGE FILE" at index 0 is type 1 and "COMPRESSED FILE" at index 10 is type 11.
const char* const kTypeNames[] = {"IMAGE FILE",       "TEXT FILE",    "DOCUMENT FILE",  "ADOBE PDF FILE",
                                  "SPREADSHEET FILE", "MUSIC FILE",   "VIDEO FILE",     "HTML FILE",
                                  "CODE FILE",        "UNKNOWN FILE", "COMPRESSED FILE"};

// Reload subtracts a little more than this from the list's width to size the second column, so a
// change here needs the same change to the 234 and 251 there.
constexpr int kTitleWidth = 230;
} // namespace

// ---- the list ----

CAttachmentsListCtrl::CAttachmentsListCtrl(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("CAttachmentsListCtrl"));
    setProperty("controlId", int(CAttachmentsDlg::IDC_ATTACHMENT_LIST));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setIconSize(QSize(24, 24));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(28);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
}

QIcon CAttachmentsListCtrl::TypeImage(int type)
{
    // Keeps the index inside the twelve entries of kRowImages: type 11 takes the last one, while
    // -1 or 12 falls back to entry 0.
    const int index = type >= 1 && type <= 11 ? type : 0;
    return QIcon(QPixmap(BitmapResourcePath(kRowImages[index])));
}

void CAttachmentsListCtrl::Reload(CAttachmentList* list)
{
    m_pList = list;
    // clear() drops the cells and the header texts but keeps the row and column counts, which is
    // why the rows are removed and the headers set again below.
    clear();
    setRowCount(0);
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Title"), QStringLiteral("Original File Name")});
    setColumnWidth(0, kTitleWidth);
    // Narrower while a scroll bar shows, so that it fits.
    const bool scrolls = list && list->GetCount() > 8;
    // In the dialog's list, 520 pixels wide, this gives 286 pixels, or 269 once there are more
    // than eight attachments.
    setColumnWidth(1, width() - (scrolls ? 251 : 234));
    if (list)
        FillItems();
}

void CAttachmentsListCtrl::FillItems()
{
    setRowCount(0);
    if (!m_pList)
        return;
    // Renumbering comes before the rows are built because each row keeps a copy of its number, and
    // GetSelected finds the record by that copy.
    m_pList->Renumber();
    for (const CAttachment& a : m_pList->m_Items)
        InsertAttachmentItem(a.m_strTitle, a.m_strAttachedFileName, a.m_nListNumber, a.GetType(), false);
    // Both the selection and the current cell are dropped, so a caller that wants a row selected
    // after a refill has to select it itself, as the two move methods do.
    clearSelection();
    setCurrentItem(nullptr);
}

void CAttachmentsListCtrl::InsertAttachmentItem(const QString& title, const QString& originalName, int number,
                                                int type, bool select)
{
    const int row = rowCount();
    insertRow(row);
    auto* first = new QTableWidgetItem(TypeImage(type), title);
    // The number sits on the item of column 0, the one GetSelected reads; the item of column 1
    // carries only text.
    first->setData(Qt::UserRole, number);
    setItem(row, 0, first);
    setItem(row, 1, new QTableWidgetItem(originalName));
    if (select)
        SelectRow(row);
}

bool CAttachmentsListCtrl::AddAttachment(CAttachment attachment)
{
    if (!m_pList)
        return false;
    // The new number is one past the highest, so 3 gives 4. The parameter is a copy, so the
    // caller's object keeps its own number.
    attachment.m_nListNumber = m_pList->GetMaxNumber() + 1;
    if (!m_pList->AddAttachment(attachment))
        return false;
    // The row is added only once the list has accepted the attachment; a refusal leaves the table
    // as it was. The new row is selected, which also fills the dialog's panel.
    InsertAttachmentItem(attachment.m_strTitle, attachment.m_strAttachedFileName, attachment.m_nListNumber,
                         attachment.GetType(), true);
    return true;
}

int CAttachmentsListCtrl::SelectedRow() const
{
    // Single selection by whole rows means there is at most one selected row, so the top of the
    // first range is that row.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void CAttachmentsListCtrl::SelectRow(int row)
{
    // A row out of range leaves the selection alone, which covers the -1 that stands for no row.
    if (row < 0 || row >= rowCount())
        return;
    selectRow(row);
    setCurrentCell(row, 0);
    scrollToItem(item(row, 0));
}

// Returns the record in the note's own list, so writing through the pointer edits the note. Null
// without a list or a selected row. Fetch it again after adding, removing or moving instead of
// keeping it.
CAttachment* CAttachmentsListCtrl::GetSelected()
{
    const int row = SelectedRow();
    if (!m_pList || row < 0 || !item(row, 0))
        return nullptr;
    return m_pList->FindByNumber(item(row, 0)->data(Qt::UserRole).toInt());
}

void CAttachmentsListCtrl::SetSelectedTitle(const QString& title)
{
    CAttachment* a = GetSelected();
    if (!a)
        return;
    a->m_strTitle = title;
    // The cell has its own copy of the title and would go on showing the old one without this.
    item(SelectedRow(), 0)->setText(title);
}

void CAttachmentsListCtrl::SetSelectedType(int type)
{
    CAttachment* a = GetSelected();
    if (!a)
        return;
    a->SetType(type);
    // The picture follows the type read back from the record, not the argument, so the row shows
    // what the record really holds.
    SetItemImage(SelectedRow(), a->GetType());
}

void CAttachmentsListCtrl::SetItemImage(int row, int image)
{
    if (QTableWidgetItem* first = item(row, 0))
        first->setIcon(TypeImage(image));
}

bool CAttachmentsListCtrl::RemoveSelected()
{
    const CAttachment* a = GetSelected();
    if (!a)
        return false;
    if (Prompts().MessageBox(
            QStringLiteral("Do you wish to remove the selected attachment: \"%1\"?").arg(a->m_strTitle),
            QStringLiteral("Remove Attachment?"), PromptButtons::YesNo, PromptIcon::Question) != IDYES)
        return false;
    // The row is read while it is still selected; after RemoveAttachment the pointer must not be
    // used again, and only this index is left to find the row by.
    const int row = SelectedRow();
    m_pList->RemoveAttachment(a->m_nListNumber, true);
    removeRow(row);
    clearSelection();
    return true;
}

void CAttachmentsListCtrl::OpenSelected()
{
    if (const CAttachment* a = GetSelected())
        AttachmentActions::Open(*a, window());
}

void CAttachmentsListCtrl::ExtractSelected()
{
    if (const CAttachment* a = GetSelected())
        AttachmentActions::Extract(*a, window());
}

void CAttachmentsListCtrl::MoveSelectedUp()
{
    const CAttachment* a = GetSelected();
    if (!a)
        return;
    // FillItems rebuilds the rows and clears the selection, so the old row is remembered first.
    // Row 2 is selected again as row 1; row 0 stays 0 because of the lower bound.
    const int row = SelectedRow();
    m_pList->MoveUp(a->m_nListNumber);
    FillItems();
    SelectRow(std::max(0, row - 1));
}

void CAttachmentsListCtrl::MoveSelectedDown()
{
    const CAttachment* a = GetSelected();
    if (!a)
        return;
    const int row = SelectedRow();
    m_pList->MoveDown(a->m_nListNumber);
    FillItems();
    // With four rows, row 1 becomes 2, while the last row, 3, is held at 3.
    SelectRow(std::min(rowCount() - 1, row + 1));
}

// ---- the dialog ----

CAttachmentsDlg::CAttachmentsDlg(CNote* note, QWidget* parent) : QDialog(parent), m_pNote(note)
{
    setObjectName(QStringLiteral("CAttachmentsDlg"));
    setWindowTitle(QStringLiteral("Attachments"));
    auto* layout = new QVBoxLayout(this);

    auto* listGroup = new QGroupBox(QStringLiteral("Attachments List"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    m_lstAttachments = new CAttachmentsListCtrl(listGroup);
    // Reload works out the second column from width(), so the size has to be fixed before the list
    // is loaded at the end of this constructor.
    m_lstAttachments->setFixedSize(520, 230);
    listLayout->addWidget(m_lstAttachments);
    auto* listButtons = new QHBoxLayout;
    m_btnAdd = new QPushButton(QStringLiteral("Add New Attachment"), listGroup);
    m_btnRemove = new QPushButton(QStringLiteral("Remove"), listGroup);
    m_btnUp = new QPushButton(QStringLiteral("Move Up"), listGroup);
    m_btnDown = new QPushButton(QStringLiteral("Move Down"), listGroup);
    for (QPushButton* button : {m_btnAdd, m_btnRemove, m_btnUp, m_btnDown})
    {
        // Push buttons in a QDialog are auto-default, so Enter in the title field would otherwise
        // click one of them.
        button->setAutoDefault(false);
        listButtons->addWidget(button);
    }
    listButtons->addStretch();
    listLayout->addLayout(listButtons);
    listLayout->addWidget(new QLabel(QStringLiteral("Double-Click on an attachment to open it."), listGroup));
    layout->addWidget(listGroup);

    auto* infoGroup = new QGroupBox(QStringLiteral("Selected Attachment Info"), this);
    auto* info = new QGridLayout(infoGroup);
    m_stcTitle = new QLabel(QStringLiteral("Title:"), infoGroup);
    m_edtTitle = new QLineEdit(infoGroup);
    m_stcType = new QLabel(QStringLiteral("Type:"), infoGroup);
    m_cboType = new QComboBox(infoGroup);
    for (const char* name : kTypeNames)
        m_cboType->addItem(QString::fromLatin1(name));
    m_chkAsIcon = new QCheckBox(QStringLiteral("Display Image as icon"), infoGroup);
    m_btnExtract = new QPushButton(QStringLiteral("Extract"), infoGroup);
    m_btnExtract->setAutoDefault(false);
    info->addWidget(m_stcTitle, 0, 0);
    info->addWidget(m_edtTitle, 0, 1, 1, 3);
    info->addWidget(m_stcType, 1, 0);
    info->addWidget(m_cboType, 1, 1);
    info->addWidget(m_chkAsIcon, 1, 2);
    info->addWidget(m_btnExtract, 1, 3);
    info->setColumnStretch(1, 1);
    layout->addWidget(infoGroup);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_btnSave = new COrv3StageButton(this);
    m_btnSave->LoadBitmaps(this, 285, 287, 286);
    m_btnSave->SetTooltip(QStringLiteral("Save"));
    m_btnSave->setFixedSize(m_btnSave->sizeHint());
    bottom->addWidget(m_btnSave);
    layout->addLayout(bottom);

    const QList<std::pair<QWidget*, int>> ids = {
        {m_edtTitle, IDC_ATTACHMENT_TITLE}, {m_btnRemove, IDC_ATTACHMENT_REMOVE},
        {m_btnUp, IDC_ATTACHMENT_UP},       {m_btnDown, IDC_ATTACHMENT_DOWN},
        {m_cboType, IDC_ATTACHMENT_TYPE},   {m_chkAsIcon, IDC_ATTACHMENT_AS_ICON},
        {m_btnSave, IDC_ATTACHMENT_SAVE},   {m_btnExtract, IDC_ATTACHMENT_EXTRACT},
        {m_btnAdd, IDC_ATTACHMENT_ADD}};
    for (const auto& [widget, id] : ids)
        widget->setProperty("controlId", id);

    // Calls done() directly, because accept() and reject() are overridden to do nothing.
    connect(m_btnSave, &QAbstractButton::clicked, this, [this] { done(IDOK); });
    connect(m_btnAdd, &QPushButton::clicked, this, &CAttachmentsDlg::OnAddNew);
    connect(m_btnRemove, &QPushButton::clicked, this,
            [this]
            {
                m_lstAttachments->RemoveSelected();
                ShowSelectionInfo();
            });
    connect(m_btnUp, &QPushButton::clicked, this,
            [this]
            {
                m_lstAttachments->MoveSelectedUp();
                ShowSelectionInfo();
            });
    connect(m_btnDown, &QPushButton::clicked, this,
            [this]
            {
                m_lstAttachments->MoveSelectedDown();
                ShowSelectionInfo();
            });
    connect(m_btnExtract, &QPushButton::clicked, this, [this] { m_lstAttachments->ExtractSelected(); });
    // textEdited, activated and clicked come from the user's actions and not from setText,
    // setCurrentIndex or setChecked, so filling the panel from code does not write back into the
    // record.
    connect(m_edtTitle, &QLineEdit::textEdited, this, &CAttachmentsDlg::OnTitleEdited);
    connect(m_cboType, &QComboBox::activated, this, &CAttachmentsDlg::OnTypeChosen);
    connect(m_chkAsIcon, &QCheckBox::clicked, this, &CAttachmentsDlg::OnAsIconClicked);
    connect(m_lstAttachments, &QTableWidget::itemSelectionChanged, this, &CAttachmentsDlg::ShowSelectionInfo);
    connect(m_lstAttachments, &QTableWidget::cellDoubleClicked, this,
            [this]
            {
                ShowSelectionInfo();
                m_lstAttachments->OpenSelected();
            });

    if (m_pNote)
        m_lstAttachments->Reload(&m_pNote->m_Attachments);
    // Nothing is selected yet, so this starts with the panel empty and disabled, also when there
    // is no note.
    ShowSelectionInfo();
}

int CAttachmentsDlg::DoModal()
{
    // Without a note there is no list to edit, so the dialog is not shown at all.
    if (!m_pNote)
        return IDCANCEL;
    return exec();
}

void CAttachmentsDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void CAttachmentsDlg::ShowSelectionInfo()
{
    const CAttachment* a = m_lstAttachments->GetSelected();
    const bool selected = a != nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{m_stcTitle, m_edtTitle, m_stcType, m_cboType,
                                                      m_btnRemove, m_btnUp, m_btnDown})
        w->setEnabled(selected);
    // Extracting copies the stored file, so an attachment not stored yet cannot be extracted. The
    // test of selected comes first and keeps a null pointer from being followed.
    m_btnExtract->setEnabled(selected && !a->IsNotStored());
    const bool image = selected && a->GetType() == CAttachment::TypeImage;
    m_chkAsIcon->setEnabled(image);
    const QSignalBlocker blockTitle(m_edtTitle);
    const QSignalBlocker blockType(m_cboType);
    m_edtTitle->setText(selected ? a->m_strTitle : QString());
    // Type 3 shows index 2, "DOCUMENT FILE"; no selection or a type outside 1 to 11 gives -1,
    // which leaves the box blank.
    m_cboType->setCurrentIndex(selected && a->GetType() >= 1 && a->GetType() <= 11 ? a->GetType() - 1 : -1);
    // The box and the flag have opposite senses: the box is checked when an image is not to be
    // shown as an image. For other types it is unchecked and disabled.
    m_chkAsIcon->setChecked(image && !a->m_bShowAsImage);
}

void CAttachmentsDlg::OnTitleEdited(const QString& text)
{
    // The panel is not refilled here, since setText would move the caret to the end while the user
    // is typing in the middle of the title.
    m_lstAttachments->SetSelectedTitle(text);
}

void CAttachmentsDlg::OnTypeChosen(int index)
{
    m_lstAttachments->SetSelectedType(index + 1);
    // The as-icon box is meant for images only, so a new type may have to enable or disable it.
    ShowSelectionInfo();
}

void CAttachmentsDlg::OnAsIconClicked(bool checked)
{
    if (CAttachment* a = m_lstAttachments->GetSelected())
        a->m_bShowAsImage = !checked;
}

void CAttachmentsDlg::OnAddNew()
{
    const QString path =
        Prompts().GetOpenFileName(QStringLiteral("Open"), QString(), QStringLiteral("All Files (*)|*||"));
    // An empty path means that no file was chosen, so this ends without a message.
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    CAttachment attachment;
    attachment.m_strAttachedFileName = file.fileName();
    attachment.m_strTitle = file.fileName();
    attachment.m_strSourcePath = file.absoluteFilePath();
    attachment.SetType(-1);
    // isFile() is false for a folder or a missing path, and then the list is not asked at all.
    // That case and a refusal by the list share one message.
    if (!file.isFile() || !m_lstAttachments->AddAttachment(attachment))
    {
        Prompts().MessageBox(QStringLiteral("File is already attached, or it is an invalid file."),
                             QStringLiteral("Invalid Attachment"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    ShowSelectionInfo();
    // AddAttachment has selected the new row, so with the whole title marked the user can type a
    // better one over the file name at once.
    m_edtTitle->setFocus();
    m_edtTitle->selectAll();
}
