#pragma once

#include "notesdb/CategoryTreeList.h"

#include <QDialog>

class CEditCategoriesCtrl;
class COrv3StageButton;
class QLabel;

// "Edit Category Trees": the user reorganises a copy of the application's
// category forest; Save hands the copy to the application in one assignment,
// Cancel drops it. Rewriting the notes is the caller's work.
class CEditCategoriesDlg : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDC_CANCEL = 2,
        IDC_SAVE = 3,
        IDC_TREE = 1051,
        IDC_HELP_PLACE = 1114
    };

    explicit CEditCategoriesDlg(QWidget* parent = nullptr);
    ~CEditCategoriesDlg() override;

    // IDOK after Save, IDCANCEL otherwise.
    int DoModal();
    void OnInitDialog();
    void OnBnClickedSave();

    CEditCategoriesCtrl* Tree() const { return m_ctlTree; }
    COrv3StageButton* SaveButton() const { return m_btnSave; }
    COrv3StageButton* CancelButton() const { return m_btnCancel; }

public slots:
    // Enter does not close the dialog.
    void accept() override {}

private:
    QLabel* m_wndHelp = nullptr;
    CCategoryTreeList m_InitialForest;
    COrv3StageButton* m_btnCancel = nullptr;
    COrv3StageButton* m_btnSave = nullptr;
    CEditCategoriesCtrl* m_ctlTree = nullptr;
};
