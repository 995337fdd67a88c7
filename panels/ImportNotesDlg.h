#pragma once

#include "notesdb/NoteCategories.h"
#include "notesdb/NoteList.h"

#include <QDialog>

class CCategoryTreeCtrlImp;
class CImportListCtrl;
class COrv3StageButton;
class CViewImageWnd;
class QCheckBox;
class QComboBox;
class QLabel;

// "Import Notes": the archive's notes beside the database's. The user checks
// the notes to import, may give all checked notes new category levels in one
// step, and imports; the checked notes are handed back as copies in the
// result list. The notes of the import list change in place (status,
// categories applied, edits in the note viewer).
class CImportNotesDlg : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDC_CANCEL = 2,
        IDC_CHECK_ALL = 4,
        IDC_UNCHECK_ALL = 5,
        IDC_PICKER = 1023,
        IDC_LEVEL_COMBO = 1024,
        IDC_LEVEL_LABEL = 1025,
        IDC_LIST = 1104,
        IDC_DISPLAY_IMPORTED = 1108,
        IDC_SHOW_SAME = 1109,
        IDC_APPLY = 1110,
        IDC_IMPORT = 1111,
        IDC_LEGEND = 1113
    };

    // importFolder: where the archive was unpacked, for the note viewer.
    CImportNotesDlg(CNoteList* importList, CNoteList* databaseList, QWidget* parent = nullptr,
                    const QString& importFolder = QString());
    ~CImportNotesDlg() override;

    // IDOK after Import, IDCANCEL otherwise.
    int DoModal();
    void OnInitDialog();

    void OnCategoryPicked(int level);
    void OnBnClickedApplyCategories();
    void OnBnClickedShowSame();
    void OnBnClickedImport();
    // The chosen text for the picked level: the previous choice is replaced,
    // and "<SET UNASSIGNED>" carries down to the deeper levels.
    void ChooseForPickedLevel(const QString& text);
    void ResetLevelsBelow(int level);

    const CNoteList& ResultList() const { return m_ResultList; }
    bool DisplayImported() const { return m_bDisplayImported; }
    const CNoteCategories& CategoryChoice() const { return m_Categories; }
    int PickedLevel() const { return m_nPickedLevel; }

    CImportListCtrl* List() const { return m_ctlList; }
    CCategoryTreeCtrlImp* Picker() const { return m_ctlPicker; }
    QComboBox* LevelCombo() const { return m_cboLevel; }
    QLabel* LevelLabel() const { return m_lblLevel; }
    QCheckBox* ShowSameCheck() const { return m_chkShowSame; }
    QCheckBox* DisplayImportedCheck() const { return m_chkDisplayImported; }
    COrv3StageButton* Button(int id) const;

public slots:
    // Enter does not close the dialog.
    void accept() override {}

private:
    CViewImageWnd* m_wndLegend = nullptr;
    QLabel* m_placeLegend = nullptr;
    CNoteList* m_pImportList;
    CNoteList* m_pDatabaseList;
    QString m_strImportFolder;
    CNoteCategories m_Categories;
    int m_nPickedLevel = -1;
    bool m_bDisplayImported = true;
    CNoteList m_ResultList;
    CImportListCtrl* m_ctlList = nullptr;
    CCategoryTreeCtrlImp* m_ctlPicker = nullptr;
    QLabel* m_lblLevel = nullptr;
    QComboBox* m_cboLevel = nullptr;
    QCheckBox* m_chkShowSame = nullptr;
    QCheckBox* m_chkDisplayImported = nullptr;
    COrv3StageButton* m_btnApply = nullptr;
    COrv3StageButton* m_btnImport = nullptr;
    COrv3StageButton* m_btnCheckAll = nullptr;
    COrv3StageButton* m_btnUncheckAll = nullptr;
    COrv3StageButton* m_btnCancel = nullptr;
};
