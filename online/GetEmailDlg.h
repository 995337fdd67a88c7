#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The once-only sign-up: an e-mail address for news of updates, or the choice
// not to give one, and the program's primary use. Only Continue closes it:
// with 69 when an address was accepted, with 1 when the user opted out.
class CGetEmailDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int RESULT_ADDRESS = 69;
    static constexpr int RESULT_OPTED_OUT = 1;

    CGetEmailDlg(const QString& productName, int programId, QWidget* parent = nullptr);

    // The rule an address must meet: more than five characters, an "@" after
    // the first, and a "." after it that is not one of the last two.
    static bool IsAcceptableAddress(const QString& address);
    // "Scholastic", "Research", "Business" or "Home"; empty for any other code.
    static QString UseName(int useCode);

    QString m_strProductName;
    int m_nProgramId;
    int m_nUseCode = -1;
    QString m_strEmail;

    QLineEdit* EmailEdit() const { return m_editEmail; }
    QPushButton* ContinueButton() const { return m_btnContinue; }
    QCheckBox* OptOutCheck() const { return m_chkOptOut; }
    QComboBox* UseList() const { return m_cmbUse; }

public slots:
    // Enter and Esc land here and do nothing.
    void accept() override {}
    void reject() override {}

private:
    void OnInitDialog();
    void OnEmailChanged();
    void OnOptOutClicked();
    void OnContinue();

    QLabel* m_stcAbout = nullptr;         // 4022
    QLabel* m_stcUse = nullptr;           // 4025
    QLineEdit* m_editEmail = nullptr;     // 4021
    QPushButton* m_btnContinue = nullptr; // 4005
    QCheckBox* m_chkOptOut = nullptr;     // 4023
    QComboBox* m_cmbUse = nullptr;        // 4024
};
