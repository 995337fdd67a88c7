#pragma once

#include "platform/Settings.h"

#include <QWidget>
#include <vector>

class CColorComboBox;
class CNotesApp;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The spell checker's page of the options: the background check of the note
// editor and how misspelt words are marked, with the spelling options and the
// user's word list behind two buttons.
class OptSpellChkPg : public QWidget
{
    Q_OBJECT

public:
    explicit OptSpellChkPg(QWidget* parent = nullptr);

    void OnInitDialog();

    void OnEnableSpellCheck();
    void OnMarkBox(QCheckBox* box);
    void OnMarkColor(int index);
    void OnMoreOptions();
    void OnUserDictionary();

    QCheckBox* m_chkEnableSpell = nullptr;    // 1149
    QGroupBox* m_grpOptions = nullptr;        // 1150
    QPushButton* m_btnMoreOptions = nullptr;  // 1151
    QPushButton* m_btnUserDict = nullptr;     // 1152
    QCheckBox* m_chkMarkBold = nullptr;       // 1153
    QCheckBox* m_chkMarkItalics = nullptr;    // 1154
    QCheckBox* m_chkMarkUnderline = nullptr;  // 1155
    QCheckBox* m_chkMarkStrike = nullptr;     // 1156
    CColorComboBox* m_cmbMarkColor = nullptr; // 1158
    QLabel* m_stcMarkColor = nullptr;         // 1159

private:
    void EnableOptions();

    // Each mark box with the setting it stands for.
    struct MarkBox
    {
        QCheckBox* m_pBox;
        const IntSetting* m_pSetting;
        int CNotesApp::*m_pMember;
    };
    std::vector<MarkBox> m_MarkBoxes;
};
