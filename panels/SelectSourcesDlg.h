#pragma once

#include <QDialog>

class CSourceList;
class CSourcesSelWnd;
class COrv3StageButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Select Sources For Bibliography": the user moves sources between the
// available and the selected pane and chooses their formatting. Save ends
// with YES_VALUE; the caller then takes the selected pane's sources.
// "Data Files\Sources.dat" is never written here.
class CSelectSourcesDlg : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDC_CANCEL = 2,
        IDC_CLEAR_ALL = 5,
        IDC_STYLE = 1085,
        IDC_INDENT = 1094, // with its spin (1093)
        IDC_ET_AL = 1095,  // with its spin (1096)
        IDC_SELECTED_PANE = 1139,
        IDC_AVAILABLE_PANE = 1140,
        IDC_SELECT_ALL = 1141,
        IDC_SORTED = 1142,
        IDC_INDIVIDUAL = 1143,
        IDC_SET_ALL = 1144,
        IDC_INDENT_LABEL = 1145,
        IDC_ET_AL_LABEL = 1146,
        IDC_STYLE_LABEL = 1147,
        IDC_SAVE = 1148
    };

    explicit CSelectSourcesDlg(QWidget* parent = nullptr);
    ~CSelectSourcesDlg() override;

    // YES_VALUE after Save, IDCANCEL otherwise.
    int DoModal();
    void OnInitDialog();
    // The selected pane's sources in their shown order and formatting.
    void GetSelectedSources(CSourceList& out) const;

    CSourcesSelWnd* AvailablePane() const { return m_wndAvailable; }
    CSourcesSelWnd* SelectedPane() const { return m_wndSelected; }
    QWidget* GetDlgItem(int id) const;

    void OnSourceDblClk(int sourceId, int placeholderId);
    void OnSelectAll();
    void OnClearAll();
    void OnIndividualClicked();
    void OnSetAllClicked();
    void OnSortedClicked();
    void ApplyAllFormatting();

public slots:
    // Enter does not close the dialog.
    void accept() override {}

private:
    void EnableFormattingControls(bool enable);

    CSourcesSelWnd* m_wndAvailable = nullptr;
    CSourcesSelWnd* m_wndSelected = nullptr;
    QPushButton* m_btnSelectAll = nullptr;
    QPushButton* m_btnClearAll = nullptr;
    QCheckBox* m_chkSorted = nullptr;
    QCheckBox* m_chkIndividual = nullptr;
    QCheckBox* m_chkSetAll = nullptr;
    QLabel* m_lblStyle = nullptr;
    QComboBox* m_cmbStyle = nullptr;
    QLabel* m_lblIndent = nullptr;
    QSpinBox* m_spnIndent = nullptr;
    QLabel* m_lblEtAl = nullptr;
    QSpinBox* m_spnEtAl = nullptr;
    COrv3StageButton* m_btnSave = nullptr;
    COrv3StageButton* m_btnCancel = nullptr;
};
