/*
 * Runs the note editor as a modal dialog on a working copy of a note. SetNote takes the copy,
 * DoModal fills the window from it through OnInitDialog, and the handlers for source, attachments
 * and spelling change that copy. OnSave gathers text, keywords and categories into a second copy
 * and gives it to CNoteSaver along with the original pointer, while OnCancel leaves without
 * saving. Two timers put off the spelling work until the event loop runs, and done() stops them
 * however the dialog ends. The same window serves again and again, so OnInitDialog has to reset
 * what the last run left.
 */
#include "mainwnd/EditNoteDlg.h"

#include "mainwnd/AttachmentsDlg.h"
#include "mainwnd/EditNoteCheckButton.h"
#include "mainwnd/EditNoteComboBox.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/NoteSaver.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/SaveWarningDlg.h"
#include "notesdb/Guid.h"
#include "notesdb/IdCounter.h"
#include "panels/CategoryTreeCtrl.h"
#include "panels/SourcePreviewWnd.h"
#include "panels/ViewSourcesDlg.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "resources/TwResources.h"
#include "tools/CommandGate.h"
#include "widgets/NotificationDlg.h"
#include "widgets/Orv3StageButton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

namespace
{
int Truncated(double value)
{
    return int(value);
}
} // namespace

CEditNoteDlg::CEditNoteDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edit Note"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDefaultWidth, kDefaultHeight);
    CreateControls();
    ConnectFormatControls();
    connect(m_btnSave, &QAbstractButton::clicked, this, &CEditNoteDlg::OnSave);
    connect(m_btnCancel, &QAbstractButton::clicked, this, &CEditNoteDlg::OnCancel);
    connect(m_btnChooseSource, &QAbstractButton::clicked, this, &CEditNoteDlg::OnChooseSource);
    connect(m_btnClearSource, &QAbstractButton::clicked, this, &CEditNoteDlg::OnClearSource);
    connect(m_btnAttachments, &QAbstractButton::clicked, this, &CEditNoteDlg::OnAttachments);
    connect(m_chkNoSpellCheck, &QAbstractButton::clicked, this, &CEditNoteDlg::OnSpellCheckBox);
}

CEditNoteDlg::~CEditNoteDlg()
{
    // The base class hides the controls of a dialog destroyed while shown, and
    // the font boxes report that as a close-up: by then there is no editor.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Call this before DoModal. The pointer is kept for the saver and the copy is what gets edited, so
// the caller's note is not changed by typing; a null note starts from a default one.
void CEditNoteDlg::SetNote(QWidget* parent, CNote* note, CNote templateNote, bool agentPaste)
{
    m_bPasteAgentText = agentPaste;
    m_pOwner = parent;
    setWindowIcon(QIcon(IconResourcePath(128)));
    m_pNote = note;
    m_note = note ? *note : CNote();
    // A negative id marks a new note: it gets a fresh GUID and takes source, categories and
    // keywords from the template. For a note that already has an id the template is ignored.
    if (m_note.m_nId < 0)
    {
        CGuid guid;
        m_note.m_strGuid = guid.CreateNew();
        m_note.m_Source = templateNote.m_Source;
        m_note.m_Categories = templateNote.m_Categories;
        m_note.m_strKeyWords = templateNote.m_strKeyWords;
    }
}

int CEditNoteDlg::DoModal()
{
    // While it shows, the editor is what runs: a capture may paste into it,
    // nothing else starts.
    const CCommandGate::Hold editing(CCommandGate::Holder::Editor);
    OnInitDialog();
    return exec();
}

void CEditNoteDlg::OnInitDialog()
{
    // The editor belongs to its owner's window without being its child: the
    // application keeps the one instance for the whole run.
    winId();
    // The winId() call above makes the native window exist; before the first show there would be
    // no window handle to attach to the owner.
    if (QWindow* window = windowHandle())
        window->setTransientParent(m_pOwner ? m_pOwner->window()->windowHandle() : nullptr);
    setResult(0);
    m_bHighlightMode = false;
    m_btnHighlight->SetCheck(CEditNoteCheckButton::Unchecked);
    m_ctlNoteText->SetPaintMode(false);
    m_ctlNoteText->SetPaintColor(CNoteEditCtrl::kDefaultPaintColor);

    const bool spellSetting = theApp && theApp->m_nEnableSpellCheck == 1;
    // Spelling runs only when both the note and the program setting allow it.
    const bool spellOn = m_note.m_bSpellCheck && spellSetting;
    m_ctlNoteText->Setup(this, true, spellOn);
    m_chkNoSpellCheck->setEnabled(spellOn || spellSetting);
    // The box means "no spell check": it is checked when the setting is on and the note has opted
    // out. With the setting off it is disabled and unchecked.
    m_chkNoSpellCheck->setChecked(!spellOn && spellSetting);

    LoadBitmaps();
    FillFontBoxes();
    SetUpNoteFont();
    m_ctlNoteText->SetFormatMargins(10, 6, 11);
    m_ctlNoteText->SetLimitText(CNoteEditCtrl::kDefaultTextLimit);

    m_strLastEdit = m_note.m_dtModified.Format(QStringLiteral("%m/%d/%Y  -  %I:%M:%S %p"));
    m_strKeyWords = m_note.m_strKeyWords;
    m_ctlNoteText->LoadRtf(m_note.m_strRtf);
    if (m_note.m_strRtf.isEmpty() && theApp && theApp->m_fontEditText.m_crText != 0)
    {
        // New text takes the note font's colour.
        QTextCharFormat format;
        format.setForeground(ColorFromColorref(theApp->m_fontEditText.m_crText));
        m_ctlNoteText->setCurrentCharFormat(format);
    }

    UpdateFormatControls();
    PlaceWindow();
    LayoutControls();
    m_stcLastEdit->setText(m_strLastEdit);
    m_editKeyWords->setText(m_strKeyWords);
    m_wndSourcePreview->Create(m_stcSourcePlace, this, 17);
    m_wndSourcePreview->SetSource(m_note.m_Source);
    m_ctlCategoryTree->Init(this);
    m_ctlCategoryTree->Fill(m_note.m_Categories);

    if (m_bPasteAgentText)
        PasteAgentText();
    FocusNoteText();
    m_timerSpellCheck.stop();
    m_timerClearMarks.stop();
    // unused
    if (spellOn)
        m_timerSpellCheck.start(200, this);
}

void CEditNoteDlg::SetUpNoteFont()
{
    if (!theApp)
        return;
    CFontInfo& font = theApp->m_fontEditText;
    font.LoadSetting(CSettings::EditTextFont);
    m_ctlNoteText->ApplyNoteFont(font);
}

void CEditNoteDlg::PlaceWindow()
{
    const bool scaled = theApp && theApp->m_bLargeFonts && theApp->m_dDpiScale > 0.0;
    CRect stored = theApp ? theApp->m_rcEditNote : CRect();
    QSize size;
    if (!stored.IsRectEmpty())
    {
        // Only the size of the stored rectangle is used; the position comes from the centring
        // below. A width under the minimum is raised here, a height by expandedTo.
        size = QSize(std::max(stored.Width(), kMinWidth), stored.Height());
    }
    else
    {
        size = scaled ? QSize(Truncated(kDefaultWidth * theApp->m_dDpiScale),
                              Truncated(kDefaultHeight * theApp->m_dDpiScale) - 5)
                      : QSize(kDefaultWidth, kDefaultHeight);
        const QPoint corner = m_pOwner ? m_pOwner->window()->geometry().topLeft() : QPoint(0, 0);
        if (theApp)
            theApp->m_rcEditNote =
                CRect(corner.x(), corner.y(), corner.x() + size.width(), corner.y() + size.height());
    }
    resize(size.expandedTo(minimumSize()));

    // Centred on the owner (on the screen without one).
    QRect area;
    if (m_pOwner)
        area = m_pOwner->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    // With an owner at 0,0 measuring 1000 by 800 and a frame of 600 by 400, the centre is 499,399
    // and the window goes to 199,199.
    if (area.isValid())
        move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void CEditNoteDlg::StoreWindowRect()
{
    if (theApp)
        theApp->m_rcEditNote = CRect::FromQRect(geometry());
}

void CEditNoteDlg::PasteAgentText()
{
    FocusNoteText();
    m_ctlNoteText->paste();
    m_bPasteAgentText = false;
}

void CEditNoteDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

// ---- spell check -----------------------------------------------------------

void CEditNoteDlg::OnSpellCheckBox()
{
    if (!m_chkNoSpellCheck->isChecked())
    {
        m_note.m_bSpellCheck = true;
        m_ctlNoteText->EnableSpellCheck(true);
        m_timerClearMarks.stop();
        m_timerSpellCheck.start(10, this);
    }
    else
    {
        m_note.m_bSpellCheck = false;
        m_timerSpellCheck.stop();
        m_timerClearMarks.start(10, this);
    }
}

void CEditNoteDlg::OnSpellSettingsChanged()
{
    if (!isVisible() || !theApp)
        return;
    const bool spellSetting = theApp->m_nEnableSpellCheck == 1;
    const bool spellOn = m_note.m_bSpellCheck && spellSetting;
    m_chkNoSpellCheck->setEnabled(spellSetting);
    m_chkNoSpellCheck->setChecked(!spellOn && spellSetting);
    // The caret stays where the user left it.
    m_timerSpellCheck.stop();
    m_timerClearMarks.stop();
    if (spellOn != m_ctlNoteText->HasSpellHook())
        m_ctlNoteText->EnableSpellCheck(spellOn);
    m_ctlNoteText->SpellRecheckAll();
}

void CEditNoteDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerSpellCheck.timerId())
        OnTimer(TIMER_SPELL_CHECK);
    else if (event->timerId() == m_timerClearMarks.timerId())
        OnTimer(TIMER_CLEAR_MARKS);
    else
        QDialog::timerEvent(event);
}

bool CEditNoteDlg::IsTimerPending(int id) const
{
    if (id == TIMER_SPELL_CHECK)
        return m_timerSpellCheck.isActive();
    if (id == TIMER_CLEAR_MARKS)
        return m_timerClearMarks.isActive();
    return false;
}

void CEditNoteDlg::OnTimer(int id)
{
    if (id == TIMER_SPELL_CHECK)
    {
        m_timerSpellCheck.stop();
        ShowBusy(QStringLiteral("Running spell check...."));
        m_ctlNoteText->SpellRecheckAll();
    }
    else if (id == TIMER_CLEAR_MARKS)
    {
        m_timerClearMarks.stop();
        ShowBusy(QStringLiteral("Removing spell check marks...."));
        m_ctlNoteText->SpellClearMarks();
        m_ctlNoteText->EnableSpellCheck(false);
    }
    else
    {
        return;
    }
    ShowBusy(QString());
    m_ctlNoteText->moveCursor(QTextCursor::Start);
    FocusNoteText();
}

void CEditNoteDlg::ShowBusy(const QString& text)
{
    if (theApp)
        theApp->ShowBusy(text);
}

// ---- source ----------------------------------------------------------------

void CEditNoteDlg::OnChooseSource()
{
    CViewSourcesDlg browser(this, m_note.m_Source.m_nId, true);
    const bool picked = browser.DoModal() == IDOK;
    const int id = picked ? browser.GetSelectedSourceId() : m_note.m_Source.m_nId;
    if (picked && id <= 0)
        m_note.m_Source.Reset();
    else if (id > 0)
    {
        // The stored record, so that edits made in the browser show.
        static const CAuthorList none;
        CSourceList stored;
        const NoteFileStatus status =
            stored.LoadFile(QStringLiteral("Data Files/Sources.dat"), theApp ? theApp->m_Authors : none);
        const CSource* source = stored.GetSource(id);
        if (source)
            m_note.m_Source = *source;
        else if (status == NoteFileStatus::Ok || status == NoteFileStatus::Missing)
            m_note.m_Source.Reset();
        // An unreadable file leaves the note's source as it was.
    }
    m_wndSourcePreview->SetSource(m_note.m_Source);
}

void CEditNoteDlg::OnClearSource()
{
    m_note.m_Source.Reset();
    m_wndSourcePreview->SetSource(m_note.m_Source);
}

// ---- Save and Cancel ---------------------------------------------------------

void CEditNoteDlg::OnSave()
{
    StoreWindowRect();
    m_strKeyWords = m_editKeyWords->text();
    if (!theApp)
        return;

    // The dialog's copy changes only when the save succeeded, so that a refused
    // or failed save can be tried again as it stood.
    CNote saving = m_note;
    m_ctlNoteText->selectAll();
    saving.m_strPlainText = m_ctlNoteText->GetPlainText();
    saving.m_strKeyWords = m_strKeyWords;
    m_ctlCategoryTree->StoreLevels(saving.m_Categories);
    if (!saving.m_strPlainText.isEmpty())
    {
        m_ctlNoteText->moveCursor(QTextCursor::Start);
        // Spelling marks are drawn over the text and never reach the RTF.
        saving.m_strRtf = m_ctlNoteText->GetRtf();
    }

    const NoteIndexes indexes{theApp->m_CategoryForest,  theApp->m_Sources,
                              theApp->m_KeyWords,        theApp->m_UnassignedNoteIds,
                              theApp->m_NoSourceNoteIds, theApp->m_NoteFileIndex};
    // The id is durable before any note file is written.
    const auto nextId = []
    {
        const std::optional<int> id = IdCounter::Next(
            theApp->m_nMaxNoteID, [] { return IdCounter::HighestNoteId(theApp->m_NoteFileIndex); });
        if (!id)
            return 0;
        theApp->m_nMaxNoteID = *id;
        theApp->SaveSettings();
        return *id;
    };
    const auto busy = [this](const QString& text) { ShowBusy(text); };
    if (CNoteSaver::Save(saving, m_pNote, indexes, nextId, busy) != CNoteSaver::Result::Saved)
    {
        FocusNoteText();
        return;
    }
    m_note = saving;
    done(IDOK);
}

void CEditNoteDlg::reject()
{
    OnCancel();
}

void CEditNoteDlg::OnCancel()
{
    StoreWindowRect();
    if (theApp && theApp->m_nSaveWarning != 0)
    {
        CSaveWarningDlg warning(this);
        if (warning.exec() != QDialog::Accepted)
            return;
    }
    done(IDCANCEL);
}

void CEditNoteDlg::done(int result)
{
    m_timerSpellCheck.stop();
    m_timerClearMarks.stop();
    QDialog::done(result);
}

void CEditNoteDlg::closeEvent(QCloseEvent* event)
{
    // The program closing all its windows is not the user's Cancel: nothing to ask.
    if (!event->spontaneous())
    {
        StoreWindowRect();
        done(IDCANCEL);
        event->accept();
        return;
    }
    event->ignore();
    OnCancel();
}

int CEditNoteDlg::TrackPopupMenu(QMenu& menu, const QPoint& globalPos)
{
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

void CEditNoteDlg::OnAttachments()
{
    // The dialog works on the note copy: only Save keeps what it changed.
    CAttachmentsDlg dialog(&m_note, this);
    dialog.DoModal();
}
