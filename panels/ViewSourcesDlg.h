#pragma once

#include <QDialog>

class COrv3StageButton;
class CSourcesListWnd;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// "View Sources": every stored source as a formatted citation, filtered by
// title, author and publication, with new, edit and delete. In select mode
// ("Select Source") the user picks the source of a note.
class CViewSourcesDlg : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDC_CANCEL = 2,
        IDC_LIST_PLACE = 1007,
        IDC_GRP_LIST = 1008,
        IDC_EDIT = 1009,
        IDC_NEW = 1010,
        IDC_PUBLICATION = 1011,
        IDC_GRP_FILTERS = 1012,
        IDC_AUTHOR = 1013,
        IDC_DELETE = 1014,
        IDC_TITLE = 1015,
        IDC_SHOW_FILTERS = 1016,
        IDC_LBL_PUBLICATION = 1019,
        IDC_LBL_AUTHOR = 1020,
        IDC_LBL_TITLE = 1021,
        IDC_SELECT = 1057
    };

    // initialId -1 or 0 for none.
    CViewSourcesDlg(QWidget* parent, int initialId, bool selectMode);
    ~CViewSourcesDlg() override;

    // Select mode: IDOK when a source was picked, IDCANCEL when cancelled.
    // Browse mode: always IDOK.
    int DoModal();
    void OnInitDialog();
    // The id picked at closing (-1 for none); the initial id when cancelled.
    int GetSelectedSourceId() const { return m_nChosenId; }

    void RecalcLayout();
    void OnSelect();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnShowFilters();
    // The filter's choice changed: 0 title, 1 author, 2 publication.
    void OnFilterChosen(int which);
    void ReloadFilters();

    CSourcesListWnd* List() const { return m_wndList; }
    QComboBox* Filter(int which) const { return m_cboFilters[which]; }
    QGroupBox* FiltersGroup() const { return m_grpFilters; }
    QGroupBox* ListGroup() const { return m_grpList; }
    QPushButton* ShowFiltersButton() const { return m_btnShowFilters; }
    COrv3StageButton* Button(int id) const;

public slots:
    // Enter does not close the dialog.
    void accept() override {}
    // Esc and the close box.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FillFilters();
    void StoreWindowRect();

    CSourcesListWnd* m_wndList = nullptr;
    int m_nChosenId = -1;
    bool m_bSelectMode = false;
    bool m_bInitialised = false;

    QFrame* m_stcListPlace = nullptr;
    QGroupBox* m_grpList = nullptr;
    QGroupBox* m_grpFilters = nullptr;
    QComboBox* m_cboFilters[3] = {}; // title, author, publication
    QLabel* m_lblFilters[3] = {};
    QPushButton* m_btnShowFilters = nullptr;
    COrv3StageButton* m_btnNew = nullptr;
    COrv3StageButton* m_btnEdit = nullptr;
    COrv3StageButton* m_btnDelete = nullptr;
    COrv3StageButton* m_btnSelect = nullptr;
    COrv3StageButton* m_btnCancel = nullptr;
};
