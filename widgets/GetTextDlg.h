#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A one-line prompt for a new, non-empty name (category renames and new
// categories). Save refuses blanks and the unchanged text with a beep; without
// Cancel the prompt can only be left with a new name.
class CGetTextDlg : public QDialog
{
    Q_OBJECT

public:
    CGetTextDlg(const QString& caption, const QString& currentText, bool showCancel,
                QWidget* parent = nullptr);

    // The edited text, trimmed at both ends.
    QString GetText() const;
    // Replaces the label "New Name:".
    void SetPrompt(const QString& prompt);

    QLineEdit* Edit() const { return m_editText; }
    QPushButton* SaveButton() const { return m_btnSave; }
    QPushButton* CancelButton() const { return m_btnCancel; }

public slots:
    void accept() override;
    void reject() override;

private:
    QString m_strCurrent;
    bool m_bShowCancel;
    QLabel* m_stcPrompt = nullptr;
    QLineEdit* m_editText = nullptr;    // 1047
    QPushButton* m_btnSave = nullptr;   // 1
    QPushButton* m_btnCancel = nullptr; // 2
};
