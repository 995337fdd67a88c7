#pragma once

#include <QDialog>

class COptAgentPg;
class COptGeneralPg;
class COrv3StageButton;
class OptSpellChkPg;
class QTabWidget;

// The options: three pages whose controls act at once, and one button that
// closes the sheet. There is nothing to apply or cancel.
class COptionsPropSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDC_CLOSE = 21134;

    COptionsPropSheet(const QString& caption, QWidget* parent, int selectPage);

    int DoModal();
    void OnInitDialog();

    QTabWidget* m_tabPages = nullptr;
    COptGeneralPg* m_pgGeneral = nullptr;
    COptAgentPg* m_pgAgent = nullptr;
    OptSpellChkPg* m_pgSpellChk = nullptr;
    COrv3StageButton* m_btnOK = nullptr;
};
