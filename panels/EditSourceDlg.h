#pragma once

#include "notesdb/Source.h"

#include <QDialog>
#include <QIcon>
#include <array>

class CDatePickerCtrl;
class CDragListCtrl;
class COrv3StageButton;
class CSourceList;
class CSourcePreviewWnd;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// "Edit Source": the user creates or changes one source on a working copy,
// which Save hands back to the caller's source (the caller stores it). The
// author buttons change the application's author table and its file at once,
// whatever the dialog's result.
class CEditSourceDlg : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDC_SAVE = 1,
        IDC_CANCEL = 2,
        IDC_TITLE = 1011,
        IDC_PUBLICATION = 1010,
        IDC_CITY = 1012,
        IDC_VOLUME = 1014,
        IDC_PAGES = 1015,
        IDC_FIRST = 1017,
        IDC_LAST = 1018,
        IDC_MIDDLE = 1019,
        IDC_EDITION = 1020,
        IDC_EDITORS = 1021,
        IDC_CHAPTER = 1022,
        IDC_AVAILABLE = 1064,
        IDC_SOURCE_AUTHORS = 1065,
        IDC_STYLE = 1085,
        IDC_TYPE = 1086,
        IDC_ADD_AUTHOR = 1089,
        IDC_UPDATE_AUTHOR = 1090,
        IDC_DELETE_AUTHOR = 1091,
        IDC_INDENT = 1094,
        IDC_ETAL = 1095,
        IDC_LBL_CHAPTER = 1097,
        IDC_LBL_EDITORS = 1098,
        IDC_LBL_CITY = 1099,
        IDC_LBL_EDITION = 1100,
        IDC_LBL_VOLUME = 1101,
        IDC_LBL_PAGES = 1102,
        IDC_LBL_PUBLICATION = 1103,
        IDC_DATE = 1162,
        IDC_YEAR_ONLY = 1163,
        IDC_PREVIEW_PLACE = 1016
    };

    // One row of the fields that depend on the type.
    struct FieldRow
    {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        int field = 0;
    };

    CEditSourceDlg(QWidget* parent, CSource* source);
    ~CEditSourceDlg() override;

    // IDOK when Save handed the edited record to the caller's source.
    int DoModal();
    void OnInitDialog();

    // Every variable row disabled and empty, then the type's rows enabled
    // with its captions and the working source's values.
    void SetFieldLabels(int type, int style);
    void ShowSelectedAuthor();
    void UpdateSourceDate();
    void ClearUnusedFields();
    void OnBnClickedSave();
    void OnAddAuthor();
    void OnUpdateAuthor();
    void OnDeleteAuthor();

    const CSource& WorkingSource() const { return m_Source; }
    QComboBox* TypeCombo() const { return m_cboType; }
    QComboBox* StyleCombo() const { return m_cboStyle; }
    QComboBox* PublicationCombo() const { return m_cboPublication; }
    QLineEdit* TitleEdit() const { return m_edtTitle; }
    QLabel* PublicationLabel() const { return m_lblPublication; }
    const std::array<FieldRow, 6>& FieldRows() const { return m_Rows; }
    QTreeWidget* AvailableList() const { return m_lstAvailable; }
    CDragListCtrl* SourceAuthorList() const { return m_lstSource; }
    QLineEdit* FirstEdit() const { return m_edtFirst; }
    QLineEdit* MiddleEdit() const { return m_edtMiddle; }
    QLineEdit* LastEdit() const { return m_edtLast; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* UpdateButton() const { return m_btnUpdate; }
    QPushButton* DeleteButton() const { return m_btnDelete; }
    CDatePickerCtrl* DatePicker() const { return m_dtpDate; }
    QCheckBox* YearOnlyCheck() const { return m_chkYearOnly; }
    QSpinBox* IndentEdit() const { return m_spnIndent; }
    QSpinBox* EtAlEdit() const { return m_spnEtAl; }
    CSourcePreviewWnd* Preview() const { return m_wndPreview; }
    COrv3StageButton* SaveButton() const { return m_btnSave; }
    COrv3StageButton* CancelButton() const { return m_btnCancel; }

public slots:
    // Enter does not close the dialog.
    void accept() override {}

private:
    void CreateControls();
    void FillAuthorLists();
    void FillPublications(const CSourceList& stored);
    void SelectPublication();
    void RefreshPreview();
    // The column clears the vertical scroll bar once the list holds
    // scrollRows rows.
    static void SizeAuthorColumn(QTreeWidget* list, int scrollRows);
    void SizeAuthorColumns();
    QTreeWidgetItem* AddAvailableRow(const CAuthor& author);
    void AddSourceRow(const CAuthor& author);
    const CAuthor* SelectedAvailableAuthor() const;
    void ShowAuthor(QTreeWidgetItem* row);
    void RebuildAuthorIds();

    void OnTypeChosen(int index);
    void OnStyleChosen(int index);
    void OnFieldEdited(int field, const QString& text);
    void StoreTitle(const QString& typed);
    void OnIndentChanged(int value);
    void OnEtAlChanged(int value);
    void OnDateChanged();
    void OnYearOnlyClicked();
    void ApplyPickerFormat();
    void OnAvailableDoubleClicked();
    void OnSourceDoubleClicked();
    // Writes the author table; on failure restores before into the table,
    // reports and returns false.
    bool SaveAuthors(const CAuthorList& before);

    QIcon m_hIcon;
    CSource* m_pSource = nullptr;
    CSource m_Source;
    CSourcePreviewWnd* m_wndPreview = nullptr;

    QComboBox* m_cboType = nullptr;
    QComboBox* m_cboStyle = nullptr;
    QTreeWidget* m_lstAvailable = nullptr;
    CDragListCtrl* m_lstSource = nullptr;
    QLineEdit* m_edtFirst = nullptr;
    QLineEdit* m_edtMiddle = nullptr;
    QLineEdit* m_edtLast = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnUpdate = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QLineEdit* m_edtTitle = nullptr;
    QComboBox* m_cboPublication = nullptr;
    QLabel* m_lblPublication = nullptr;
    std::array<FieldRow, 6> m_Rows;
    CDatePickerCtrl* m_dtpDate = nullptr;
    QCheckBox* m_chkYearOnly = nullptr;
    QSpinBox* m_spnIndent = nullptr;
    QSpinBox* m_spnEtAl = nullptr;
    QWidget* m_wndPreviewPlace = nullptr;
    COrv3StageButton* m_btnSave = nullptr;
    COrv3StageButton* m_btnCancel = nullptr;
    bool m_bOpening = false;
};
