#pragma once

#include "notesdb/Note.h"
#include "widgets/BitmapImage.h"

#include <QBasicTimer>
#include <QDialog>
#include <QHash>
#include <QPointer>

#include <array>

class CCategoryTreeCtrl;
class CEditNoteCheckButton;
class CEditNoteComboBox;
class CEditNoteTextCtrl;
class CEditNoteUpDown;
class CSourcePreviewWnd;
class COrv3StageButton;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;

// The one dialog in which a note is written or changed: its rich text with
// character and paragraph formatting, its source, categories, key words and
// attachments, with the background spell check. The application owns the one
// instance for the whole run; each showing starts with SetNote and ends with
// Save (IDOK) or Cancel (IDCANCEL). Every change goes to a copy of the note,
// which only Save stores and hands back.
class CEditNoteDlg : public QDialog
{
    Q_OBJECT

public:
    // The controls, by the numbers the rest of the program knows them by.
    enum ControlId
    {
        IDC_CANCEL = 2,
        IDC_SOURCE_PLACE = 1019,
        IDC_CHOOSE_SOURCE = 1020,
        IDC_CLEAR_SOURCE = 1021,
        IDC_CATEGORY_TREE = 1023,
        IDC_LAST_EDIT = 1028,
        IDC_KEY_WORDS = 1029,
        IDC_NOTE_TEXT = 1031,
        IDC_SAVE = 1057,
        IDC_BOLD = 1059,
        IDC_ITALIC = 1060,
        IDC_UNDERLINE = 1061,
        IDC_TEXT_COLOR = 1062,
        IDC_BULLETS = 1063,
        IDC_ALIGN_LEFT = 1064,
        IDC_ALIGN_CENTER = 1065,
        IDC_ALIGN_RIGHT = 1066,
        IDC_NUMBERING = 1067,
        IDC_HIGHLIGHT = 1068,
        IDC_FONT_FACE = 1074,
        IDC_FONT_SIZE = 1075,
        IDC_LIST_START = 1076,
        IDC_ATTACHMENTS = 1077,
        IDC_GRP_SOURCE = 1120,
        IDC_GRP_NOTE_TEXT = 1126,
        IDC_GRP_CATEGORIES = 1127,
        IDC_GRP_KEY_WORDS = 1128,
        IDC_GRP_ATTACHMENTS = 1129,
        IDC_GRP_LAST_EDIT = 1130,
        IDC_KEY_WORDS_NOTE = 1131,
        IDC_NO_SPELL_CHECK = 1160,
        IDC_CATEGORY_TAB = 1166,
    };

    // Commands of the numbering menu: the styles are the list styles 2 to 6.
    enum NumberingCommand
    {
        CMD_CONTINUE_NUMBERING = 2112,
    };

    // One-shot timers of the spell check.
    enum TimerId
    {
        TIMER_SPELL_CHECK = 2112,
        TIMER_CLEAR_MARKS = 2114,
    };

    static constexpr int kMinWidth = 960;
    static constexpr int kMinHeight = 670;
    static constexpr int kDefaultWidth = 973;
    static constexpr int kDefaultHeight = 683;

    explicit CEditNoteDlg(QWidget* parent = nullptr);
    ~CEditNoteDlg() override;

    // Prepares the next showing: the window that owns it, the caller's note
    // (null for none; it receives the saved note), the template a new note
    // inherits its source, categories and key words from, and whether the
    // clipboard is pasted once the dialog is open.
    void SetNote(QWidget* parent, CNote* note, CNote templateNote, bool agentPaste);
    // Shows the dialog modally; IDOK when the note was saved, IDCANCEL otherwise.
    int DoModal();
    // The start of every showing; DoModal runs it.
    void OnInitDialog();
    // Pastes the clipboard into the open dialog (a capture from the agent).
    void PasteAgentText();
    // The options changed the spell-check setting or the mark style.
    void OnSpellSettingsChanged();

    void UpdateFormatControls();
    void LayoutControls();
    void OnTimer(int id);
    bool IsTimerPending(int id) const;

    // The dialog's copy of the note.
    const CNote& GetNote() const { return m_note; }
    bool IsHighlightMode() const { return m_bHighlightMode; }
    CEditNoteTextCtrl* NoteText() const { return m_ctlNoteText; }
    CCategoryTreeCtrl* CategoryTree() const { return m_ctlCategoryTree; }
    CSourcePreviewWnd* SourcePreview() const { return m_wndSourcePreview; }
    // A control by its number; null for none.
    QWidget* GetDlgItem(int id) const { return m_controls.value(id); }

public slots:
    // Enter never closes the dialog; only Save ends it with IDOK.
    void accept() override {}
    // Esc and the window's close button are Cancel.
    void reject() override;
    // Ends the showing with a result; the spell-check timers stop with it.
    void done(int result) override;

protected:
    // Shows a popup menu at a global position; the command of the chosen
    // entry (its action's data), or 0.
    virtual int TrackPopupMenu(QMenu& menu, const QPoint& globalPos);

    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the controls and placing them (EditNoteDlgLayout.cpp).
    void CreateControls();
    void CreateFormatBar(QWidget* noteGroup);
    QToolButton* AddFormatButton(int id, QToolButton* button, const QRect& rect, const QString& tip);
    template <class T> T* Register(int id, T* control);
    void LoadBitmaps();
    void SetUpCategoryTab();
    void FillFontBoxes();
    void PlaceWindow();

    // The formatting controls (EditNoteDlgFormat.cpp).
    void ConnectFormatControls();
    void OnCharEffect(int id);
    void OnBullets();
    void OnAlign(int id);
    void OnTextColor();
    void OnHighlight();
    void OnColorCommand(int command);
    void OnNumbering();
    void OnListStartDelta(int delta);
    void OnFontDropDown();
    void OnFontCloseUp();
    void OnFontFace(int index);
    void OnFontSize(int index);
    void RememberSelection();
    void RestoreSelection();
    void FocusNoteText();
    void SetHighlightBitmap(int command);

    // The rest (EditNoteDlg.cpp).
    void SetUpNoteFont();
    void OnSpellCheckBox();
    void RunSpellTimer(int id);
    void OnSave();
    void OnCancel();
    void OnChooseSource();
    void OnClearSource();
    void OnAttachments();
    void StoreWindowRect();
    void ShowBusy(const QString& text);

    // The 27 bitmaps: nine formatting buttons, 16 highlight colours, two tab images.
    std::array<CBitmapImage, 9> m_bmpFormat;
    std::array<CBitmapImage, 16> m_bmpHighlight;
    std::array<CBitmapImage, 2> m_bmpTab;

    CNote* m_pNote = nullptr;
    CNote m_note;
    QPointer<QWidget> m_pOwner;
    bool m_bPasteAgentText = false;
    bool m_bHighlightMode = false;
    QString m_strLastEdit;
    QString m_strKeyWords;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;

    QHash<int, QWidget*> m_controls;
    CEditNoteTextCtrl* m_ctlNoteText = nullptr;
    CEditNoteCheckButton* m_btnBold = nullptr;
    CEditNoteCheckButton* m_btnItalic = nullptr;
    CEditNoteCheckButton* m_btnUnderline = nullptr;
    QToolButton* m_btnTextColor = nullptr;
    CEditNoteCheckButton* m_btnHighlight = nullptr;
    CEditNoteCheckButton* m_btnBullets = nullptr;
    CEditNoteCheckButton* m_btnAlignLeft = nullptr;
    CEditNoteCheckButton* m_btnAlignCenter = nullptr;
    CEditNoteCheckButton* m_btnAlignRight = nullptr;
    QToolButton* m_btnNumbering = nullptr;
    CEditNoteUpDown* m_spinListStart = nullptr;
    CEditNoteComboBox* m_cboFontFace = nullptr;
    CEditNoteComboBox* m_cboFontSize = nullptr;
    COrv3StageButton* m_btnSave = nullptr;
    COrv3StageButton* m_btnCancel = nullptr;
    COrv3StageButton* m_btnAttachments = nullptr;
    COrv3StageButton* m_btnChooseSource = nullptr;
    COrv3StageButton* m_btnClearSource = nullptr;
    QFrame* m_stcSourcePlace = nullptr;
    CSourcePreviewWnd* m_wndSourcePreview = nullptr;
    CCategoryTreeCtrl* m_ctlCategoryTree = nullptr;
    QTabWidget* m_tabCategories = nullptr;
    QLineEdit* m_editKeyWords = nullptr;
    QLabel* m_stcKeyWordsNote = nullptr;
    QLabel* m_stcLastEdit = nullptr;
    QCheckBox* m_chkNoSpellCheck = nullptr;
    QGroupBox* m_grpSource = nullptr;
    QGroupBox* m_grpNoteText = nullptr;
    QGroupBox* m_grpCategories = nullptr;
    QGroupBox* m_grpKeyWords = nullptr;
    QGroupBox* m_grpAttachments = nullptr;
    QGroupBox* m_grpLastEdit = nullptr;

    QBasicTimer m_timerSpellCheck;
    QBasicTimer m_timerClearMarks;
};
