#pragma once

#include "notesdb/AuthorList.h"
#include "notesdb/Note.h"
#include "platform/Prompts.h"

#include <QDialog>
#include <QHash>

class CAttachment;
class CAttachmentsListCtrl;
class CCategoryTreeCtrl;
class CEditNoteTextCtrl;
class COrv3StageButton;
class CSourcePreviewWnd;
class QComboBox;
class QLabel;
class QLineEdit;

// "View/Edit Import Note": one note of an archive before it is imported. The
// user may change its text, categories and key words; Save writes them into
// the caller's note of the import list and stamps it modified now, Cancel
// leaves that note as it was. The attached files are opened from the folder
// the archive was unpacked into, never from anywhere else.
class CEditImpNoteDlg : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDC_CANCEL = 2,
        IDC_SOURCE_PLACE = 1019,
        IDC_CATEGORY_TREE = 1023,
        IDC_LEVEL_COMBO = 1024,
        IDC_LEVEL_CAPTION = 1025,
        IDC_LAST_EDIT = 1028,
        IDC_KEY_WORDS = 1029,
        IDC_NOTE_TEXT = 1031,
        IDC_SAVE = 1057,
        IDC_ATTACHMENT_LIST = 1083,
    };

    // note: the import list's note, which Save overwrites. importFolder: where
    // the archive was unpacked; empty means "Data Files/ImportTemp".
    CEditImpNoteDlg(QWidget* parent, CNote* note, const QString& importFolder = QString());
    ~CEditImpNoteDlg() override;

    // IDOK when the note now holds the saved changes, IDCANCEL when it is untouched.
    int DoModal();
    void OnInitDialog();
    void OnBnClickedSave();
    // Opens the attachment with the list number: a picture in the image
    // viewer, any other file with its program (never a program or script).
    void OpenAttachment(int number);
    // The unpacked file of an attachment; empty when its stored name is no
    // bare name or the file does not lie in the import folder itself.
    QString AttachmentFile(const CAttachment& attachment) const;

    const CNote& GetNote() const { return m_note; }
    const QString& ImportFolder() const { return m_strImportFolder; }
    QWidget* GetDlgItem(int id) const { return m_controls.value(id); }
    CEditNoteTextCtrl* NoteText() const { return m_ctlNoteText; }
    CCategoryTreeCtrl* CategoryTree() const { return m_ctlCategoryTree; }
    CSourcePreviewWnd* SourcePreview() const { return m_wndSourcePreview; }
    CAttachmentsListCtrl* AttachmentList() const { return m_lstAttachments; }

public slots:
    // Enter writes into the text; only Save ends the dialog with IDOK.
    void accept() override {}
    // Cancel, Esc and the window's close button.
    void reject() override { done(IDCANCEL); }

private:
    void CreateControls();
    template <class T> T* Register(int id, T* control);
    void ApplyEditFont();
    void ShowSourcePreview();
    void FillAttachmentList();
    void OnAttachmentDoubleClicked(int row);

    CNote* m_pNote = nullptr;
    CNote m_note;
    QString m_strImportFolder;
    // The archive source's own authors under fresh ids, which the preview's
    // citation is formatted with; the application's table stays as it is.
    CAuthorList m_PreviewAuthors;
    QString m_strKeyWords;
    QString m_strLastEdit;

    QHash<int, QWidget*> m_controls;
    CSourcePreviewWnd* m_wndSourcePreview = nullptr;
    QWidget* m_stcSourcePlace = nullptr;
    CEditNoteTextCtrl* m_ctlNoteText = nullptr;
    COrv3StageButton* m_btnSave = nullptr;
    COrv3StageButton* m_btnCancel = nullptr;
    CCategoryTreeCtrl* m_ctlCategoryTree = nullptr;
    QComboBox* m_cboLevel = nullptr;
    QLabel* m_stcLevelCaption = nullptr;
    QLineEdit* m_editKeyWords = nullptr;
    QLabel* m_stcLastEdit = nullptr;
    CAttachmentsListCtrl* m_lstAttachments = nullptr;
};
