/*
 * Lets the user edit one note of an import list on a private copy, m_note, and writes it back only
 * on Save. The constructor copies the caller's note and creates the controls; DoModal then runs
 * OnInitDialog, which fills them from the copy, before exec(). Save collects the controls'
 * contents in a second copy, and only when its text and size pass does that replace m_note and the
 * caller's note. Source authors get temporary ids for the preview, and attachments are looked up
 * in the import folder.
 */
#include "panels/EditImpNoteDlg.h"

#include "mainwnd/AttachmentActions.h"
#include "mainwnd/AttachmentsDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/NoteSaver.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/AttachmentStore.h"
#include "notesdb/IdCounter.h"
#include "panels/CategoryTreeCtrl.h"
#include "panels/SourcePreviewWnd.h"
#include "platform/AppPaths.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "tools/DialogTemplate.h"
#include "widgets/Orv3StageButton.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace
{
// Template 171 in pixels: the note text on the left, source, categories, key
// words and last edit on the right, the attachments and the buttons below.
constexpr QSize kClient(800, 572);
constexpr QRect kNoteGroup(10, 6, 440, 400);
constexpr int kRightLeft = 460;
constexpr int kRightWidth = 330;
constexpr QRect kSourceGroup(kRightLeft, 6, kRightWidth, 100);
constexpr QRect kCategoryGroup(kRightLeft, 110, kRightWidth, 172);
constexpr QRect kKeyWordsGroup(kRightLeft, 286, kRightWidth, 68);
constexpr QRect kLastEditGroup(kRightLeft, 358, kRightWidth, 48);
constexpr QRect kAttachmentsGroup(10, 412, 570, 154);
constexpr int kButtonsBottom = kClient.height() - 10;
constexpr int kTextHeight = 16;

// Inside a group box: its rectangle less the frame and the title line.
QRect Inside(const QRect& group, int top = 20)
{
    // The key words group at (460, 286), 330 by 68, gives (470, 306), 310 by 40. A larger top
    // moves the upper edge down and leaves the lower one where it is.
    return group.adjusted(10, top, -10, -8);
}
} // namespace

// Files a control under its id for GetDlgItem and returns it with its own type, so creation and
// assignment fit in one statement. Ids must differ: a second insert under the same id would
// replace the first control in the table.
template <class T> T* CEditImpNoteDlg::Register(int id, T* control)
{
    control->setObjectName(QString::number(id));
    m_controls.insert(id, control);
    return control;
}

CEditImpNoteDlg::CEditImpNoteDlg(QWidget* parent, CNote* note, const QString& importFolder)
    : QDialog(parent), m_pNote(note),
      m_strImportFolder(importFolder.isEmpty()
                            ? AppPaths::GetFullPath(QStringLiteral("Data Files/ImportTemp"))
                            : importFolder)
{
    setObjectName(QStringLiteral("CEditImpNoteDlg"));
    setWindowTitle(QStringLiteral("View/Edit Import Note"));
    setWindowIcon(QIcon(IconResourcePath(128)));
    setFixedSize(kClient);
    // All editing works on this copy. With a null note the dialog starts from a default CNote, and
    // Save has no caller's note to write to.
    if (m_pNote)
        m_note = *m_pNote;
    CreateControls();
    connect(m_btnSave, &QAbstractButton::clicked, this, &CEditImpNoteDlg::OnBnClickedSave);
    // reject() is virtual, so this connection reaches the class's own override, which ends with
    // IDCANCEL and not with Qt's 0.
    connect(m_btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_lstAttachments, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { OnAttachmentDoubleClicked(row); });
}

CEditImpNoteDlg::~CEditImpNoteDlg() = default;

void CEditImpNoteDlg::CreateControls()
{
    const auto group = [this](const QString& title, const QRect& rect)
    {
        auto* box = new QGroupBox(title, this);
        box->setGeometry(rect);
        return box;
    };
    group(QStringLiteral("Note Text"), kNoteGroup);
    group(QStringLiteral("Source"), kSourceGroup);
    group(QStringLiteral("Category Assignments"), kCategoryGroup);
    group(QStringLiteral("Key Words"), kKeyWordsGroup);
    group(QStringLiteral("Date/Time of Last Edit"), kLastEditGroup);
    group(QStringLiteral("Attachments:"), kAttachmentsGroup);

    m_ctlNoteText = Register(IDC_NOTE_TEXT, new CEditNoteTextCtrl(this));
    m_ctlNoteText->setGeometry(Inside(kNoteGroup));
    m_ctlNoteText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* place = new QFrame(this);
    place->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    place->setGeometry(Inside(kSourceGroup));
    m_stcSourcePlace = Register(IDC_SOURCE_PLACE, place);
    m_wndSourcePreview = new CSourcePreviewWnd(this);

    const QRect tree = Inside(kCategoryGroup);
    m_ctlCategoryTree = Register(IDC_CATEGORY_TREE, new CCategoryTreeCtrl(this));
    // The lowest 32 pixels stay free for the level row. The inner rectangle covers y 130 to 273,
    // so the tree ends at 241 and the caption and combo box take 249 to 272.
    m_ctlCategoryTree->setGeometry(tree.adjusted(0, 0, 0, -32));
    m_stcLevelCaption = Register(IDC_LEVEL_CAPTION, new QLabel(QStringLiteral("Level # Category:"), this));
    m_stcLevelCaption->setGeometry(tree.left(), tree.bottom() - 24, 110, 24);
    m_cboLevel = Register(IDC_LEVEL_COMBO, new QComboBox(this));
    m_cboLevel->setEditable(true);
    m_cboLevel->setGeometry(tree.left() + 112, tree.bottom() - 24, tree.width() - 112, 24);

    const QRect keys = Inside(kKeyWordsGroup);
    m_editKeyWords = Register(IDC_KEY_WORDS, new QLineEdit(this));
    m_editKeyWords->setGeometry(keys.left(), keys.top(), keys.width(), 22);
    auto* keysNote = new QLabel(QStringLiteral("NOTE:  Separate all key words with commas."), this);
    keysNote->setGeometry(keys.left(), keys.top() + 26, keys.width(), 16);

    m_stcLastEdit = Register(IDC_LAST_EDIT, new QLabel(this));
    m_stcLastEdit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_stcLastEdit->setGeometry(Inside(kLastEditGroup));

    const QRect files = Inside(kAttachmentsGroup, 18);
    m_lstAttachments = Register(IDC_ATTACHMENT_LIST, new CAttachmentsListCtrl(this));
    m_lstAttachments->setProperty("controlId", int(IDC_ATTACHMENT_LIST));
    m_lstAttachments->setGeometry(files.adjusted(0, 0, 0, -18));
    auto* filesNote = new QLabel(QStringLiteral("Double-Click on a title to open the attachment."), this);
    filesNote->setGeometry(files.left(), files.bottom() - 16, files.width(), 16);

    m_btnSave = Register(IDC_SAVE, new COrv3StageButton(this));
    m_btnCancel = Register(IDC_CANCEL, new COrv3StageButton(this));
    m_btnSave->SetTooltip(QStringLiteral("Save"));
    m_btnCancel->SetTooltip(QStringLiteral("Cancel"));
    // Cancel is placed first because Save is measured from its left edge: x 700 for Cancel, 600
    // for Save, both at y 532.
    m_btnCancel->setGeometry(kClient.width() - 10 - 90, kButtonsBottom - 30, 90, 30);
    m_btnSave->setGeometry(m_btnCancel->x() - 10 - 90, kButtonsBottom - 30, 90, 30);
}

int CEditImpNoteDlg::DoModal()
{
    OnInitDialog();
    // The result needs no mapping, since Save and reject() both end through done() with IDOK or
    // IDCANCEL.
    return exec();
}

void CEditImpNoteDlg::OnInitDialog()
{
    m_btnSave->LoadBitmaps(this, 219, 220, 221);
    m_btnSave->SizeToBitmap(true, true);
    m_btnCancel->LoadBitmaps(this, 224, 222, 223);
    m_btnCancel->SizeToBitmap(true, true);

    m_ctlNoteText->Setup(this, true, false);
    m_ctlNoteText->SetFormatMargins(10, 6, 11);
    m_ctlNoteText->SetLimitText(CNoteEditCtrl::kDefaultTextLimit);
    ApplyEditFont();

    // The constructor made only the preview object and the frame that marks its place. Create gets
    // that frame here, before ShowSourcePreview supplies the content.
    m_wndSourcePreview->Create(m_stcSourcePlace, this, kTextHeight);
    ShowSourcePreview();

    m_ctlCategoryTree->Init(this);
    m_ctlCategoryTree->Fill(m_note.m_Categories);
    m_cboLevel->setEnabled(false);
    m_stcLevelCaption->setText(QStringLiteral("Level # Category:"));
    m_stcLevelCaption->setEnabled(false);

    m_strLastEdit = m_note.m_dtModified.Format(QStringLiteral("%m/%d/%Y  -  %I:%M:%S %p"));
    m_strKeyWords = m_note.m_strKeyWords;
    FillAttachmentList();

    if (!m_note.m_strRtf.isEmpty())
        m_ctlNoteText->LoadRtf(m_note.m_strRtf);
    m_ctlNoteText->moveCursor(QTextCursor::Start);

    DialogTemplate::PrepareToShow(this, parentWidget());
    m_stcLastEdit->setText(m_strLastEdit);
    m_editKeyWords->setText(m_strKeyWords);
    m_ctlNoteText->setFocus();
}

void CEditImpNoteDlg::ApplyEditFont()
{
    // Without the application object there are no settings to read, and the editor keeps the font
    // it has.
    if (!theApp)
        return;
    theApp->m_fontEditText.LoadSetting(CSettings::EditTextFont);
    m_ctlNoteText->ApplyNoteFont(theApp->m_fontEditText);
}

void CEditImpNoteDlg::ShowSourcePreview()
{
    // The archive's author records carry ids of another database: the preview
    // cites them under ids above every id this database has handed out.
    CSource source = m_note.m_Source;
    // Only the local copy of the source loses its ids, so m_note keeps the archive's ids and Save
    // writes them back unchanged. Clearing the table as well lets this method run again without
    // doubling authors.
    source.m_AuthorIds.RemoveAll();
    m_PreviewAuthors.RemoveAllAuthors();
    // Near the top of the ids they start from 1 instead: the preview's table is its own.
    int nextId = theApp ? theApp->m_nMaxAuthorID : 0;
    // The last id handed out is nextId plus the author count, which must not pass kMaxId;
    // subtracting on the right avoids an overflow in the test itself. With three authors, a
    // counter of 40 gives 41, 42 and 43, while kMaxId - 2 falls back to 1, 2 and 3.
    if (nextId < 0 || nextId > IdCounter::kMaxId - source.m_Authors.GetCount())
        nextId = 0;
    for (int i = 0; i < source.m_Authors.GetCount(); ++i)
    {
        CAuthor author = *source.m_Authors.GetAt(i);
        // The same new id goes into the preview's table and into the source's id list, in the
        // order of the authors, so the two match.
        author.m_nId = ++nextId;
        m_PreviewAuthors.AddAuthor(author);
        source.m_AuthorIds.AddTail(CIdList::Id(author.m_nId));
    }
    // The table is passed by address; as a member it lives on after this method returns.
    m_wndSourcePreview->SetSource(source, &m_PreviewAuthors);
}

void CEditImpNoteDlg::FillAttachmentList()
{
    // The list gets the address of the attachments in m_note. Save assigns to m_note as a whole,
    // so that address stays valid as long as the dialog.
    m_lstAttachments->Reload(&m_note.m_Attachments);
    m_lstAttachments->setColumnWidth(0, 270);
    // The second column takes what the first leaves. At the list's initial width of 550 that is
    // 276 pixels for up to three attachments and 259 from the fourth on.
    m_lstAttachments->setColumnWidth(1, m_lstAttachments->width() -
                                            (m_note.m_Attachments.GetCount() >= 4 ? 291 : 274));
}

QString CEditImpNoteDlg::AttachmentFile(const CAttachment& attachment) const
{
    // The store is opened on the import folder, so the name is looked up among the unpacked files
    // and not among the application's own attachments.
    return CAttachmentStore(m_strImportFolder)
        .RegularFileOf(AppPaths::FileNameOf(attachment.m_strStoredFileName));
}

void CEditImpNoteDlg::OnAttachmentDoubleClicked(int row)
{
    const QTableWidgetItem* item = m_lstAttachments->item(row, 0);
    // The attachment's number comes from the data of the first column's item, not from the row
    // index, since OpenAttachment searches by number.
    if (item)
        OpenAttachment(item->data(Qt::UserRole).toInt());
}

void CEditImpNoteDlg::OpenAttachment(int number)
{
    const CAttachment* attachment = m_note.m_Attachments.FindByNumber(number);
    if (!attachment)
        return;
    // Opened as a file not stored yet, from the unpacked archive.
    CAttachment unpacked = *attachment;
    unpacked.m_strStoredFileName.clear();
    // The stored name is already cleared in the copy, so the file is looked up through the
    // original record.
    unpacked.m_strSourcePath = AttachmentFile(*attachment);
    AttachmentActions::Open(unpacked, this);
}

void CEditImpNoteDlg::OnBnClickedSave()
{
    m_strKeyWords = m_editKeyWords->text();
    const QString text = m_ctlNoteText->GetPlainText();
    // The text is tested untrimmed, so a single blank counts as text. On refusal the dialog stays
    // open with the user's input in place.
    if (text.isEmpty())
    {
        Prompts().MessageBox(QStringLiteral("Note must contain some text."),
                             QStringLiteral("No Text In Note"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    // Changes gather in a separate copy, so a note refused by CheckSize leaves both m_note and the
    // caller's note as they were.
    CNote saving = m_note;
    saving.m_strPlainText = text;
    saving.m_bPlainTextExact = true;
    saving.m_strRtf = m_ctlNoteText->GetRtf();
    // Only the outer blanks go: " a, b " is stored as "a, b".
    saving.m_strKeyWords = m_strKeyWords.trimmed();
    m_ctlCategoryTree->StoreLevels(saving.m_Categories);
    // The import writes the note as it stands: one that no note file can hold
    // is refused here, while the user can still shorten it.
    if (!CNoteSaver::CheckSize(saving))
        return;
    if (theApp)
        theApp->ShowBusy(QStringLiteral("Saving Information...."));
    // The time is stamped after the checks, so it marks the save that succeeded and not a refused
    // attempt.
    saving.m_dtModified = OleDate::CurrentTime();
    m_note = saving;
    // The caller's note must outlive the dialog, because it is written through the pointer here.
    // When the pointer is null, the result can be read only through GetNote().
    if (m_pNote)
        *m_pNote = m_note;
    if (theApp)
        theApp->ShowBusy(QString());
    // Comes last, so a caller that receives IDOK finds its note already updated.
    done(IDOK);
}
