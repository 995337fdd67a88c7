#pragma once

#include <QDialog>
#include <QTableWidget>

class CAttachment;
class CAttachmentList;
class CNote;
class COrv3StageButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The attachments of the note being edited, one row each: the title, the
// original file name, the list number as item data and the type as image.
class CAttachmentsListCtrl : public QTableWidget
{
    Q_OBJECT

public:
    explicit CAttachmentsListCtrl(QWidget* parent = nullptr);

    // Shows the list (null forgets it).
    void Reload(CAttachmentList* list);
    // Renumbers the list and shows one row per attachment, none selected.
    void FillItems();
    void InsertAttachmentItem(const QString& title, const QString& originalName, int number, int type,
                              bool select);
    // A copy with the next list number; false when the list refuses it.
    bool AddAttachment(CAttachment attachment);
    CAttachment* GetSelected();
    void SetSelectedTitle(const QString& title);
    void SetSelectedType(int type);
    // Asks first; true when the attachment was removed (its stored copy is
    // deleted when the note is saved).
    bool RemoveSelected();
    void OpenSelected();
    void ExtractSelected();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void SetItemImage(int row, int image);

    CAttachmentList* List() const { return m_pList; }
    // The row image of a type (0 for a type outside 1..11).
    static QIcon TypeImage(int type);

private:
    int SelectedRow() const;
    void SelectRow(int row);

    CAttachmentList* m_pList = nullptr;
};

// "Attachments": adds, titles, types, orders, removes, opens and extracts the
// files of the edited note's copy; they are stored when the note is saved.
// Save is the only way out.
class CAttachmentsDlg : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDC_ATTACHMENT_LIST = 1133,
        IDC_ATTACHMENT_TITLE = 1135,
        IDC_ATTACHMENT_REMOVE = 1134,
        IDC_ATTACHMENT_UP = 1080,
        IDC_ATTACHMENT_DOWN = 1081,
        IDC_ATTACHMENT_TYPE = 1136,
        IDC_ATTACHMENT_AS_ICON = 1137,
        IDC_ATTACHMENT_SAVE = 1132,
        IDC_ATTACHMENT_EXTRACT = 1141,
        IDC_ATTACHMENT_ADD = 1082
    };

    CAttachmentsDlg(CNote* note, QWidget* parent = nullptr);

    int DoModal();

    CAttachmentsListCtrl* ListCtrl() const { return m_lstAttachments; }
    QLineEdit* TitleEdit() const { return m_edtTitle; }
    QComboBox* TypeCombo() const { return m_cboType; }
    QCheckBox* AsIconBox() const { return m_chkAsIcon; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* RemoveButton() const { return m_btnRemove; }
    QPushButton* UpButton() const { return m_btnUp; }
    QPushButton* DownButton() const { return m_btnDown; }
    QPushButton* ExtractButton() const { return m_btnExtract; }
    COrv3StageButton* SaveButton() const { return m_btnSave; }

    void OnAddNew();
    void ShowSelectionInfo();

public slots:
    // Enter, Esc and the close box do nothing: Save ends the dialog.
    void reject() override {}
    void accept() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnTitleEdited(const QString& text);
    void OnTypeChosen(int index);
    void OnAsIconClicked(bool checked);

    CNote* m_pNote = nullptr;
    CAttachmentsListCtrl* m_lstAttachments = nullptr;
    QLineEdit* m_edtTitle = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
    QComboBox* m_cboType = nullptr;
    QCheckBox* m_chkAsIcon = nullptr;
    QLabel* m_stcTitle = nullptr;
    QLabel* m_stcType = nullptr;
    COrv3StageButton* m_btnSave = nullptr;
    QPushButton* m_btnExtract = nullptr;
    QPushButton* m_btnAdd = nullptr;
};
