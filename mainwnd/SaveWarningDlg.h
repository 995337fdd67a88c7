#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// "Continue?": asked before the note editor throws its changes away. Accepted
// (Yes) means discard. Ticking "Do not display this warning again." switches
// the warning off in the settings at once and closes as Yes.
class CSaveWarningDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSaveWarningDlg(QWidget* parent = nullptr);

    QCheckBox* DontShowBox() const { return m_chkDontShow; }
    QPushButton* YesButton() const { return m_btnYes; }
    QPushButton* NoButton() const { return m_btnNo; }

public slots:
    // Once the box is ticked the dialog can only end as Yes.
    void reject() override;

private:
    void OnDontShowToggled(bool checked);

    QCheckBox* m_chkDontShow = nullptr; // 1164
    QPushButton* m_btnYes = nullptr;    // 1
    QPushButton* m_btnNo = nullptr;     // 2
};
