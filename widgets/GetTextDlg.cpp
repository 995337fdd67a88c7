/*
 * Lays out a small fixed-size prompt for a name and decides when it may close. Both buttons go
 * through the overridden accept and reject, so the checks there also cover Enter and Esc, which
 * QDialog sends to the same slots. The caller reads GetText after the dialog is accepted.
 */
#include "widgets/GetTextDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
constexpr int kWidth = 300;
constexpr int kHeight = 92;
} // namespace

CGetTextDlg::CGetTextDlg(const QString& caption, const QString& currentText, bool showCancel, QWidget* parent)
    : QDialog(parent), m_strCurrent(currentText), m_bShowCancel(showCancel)
{
    setWindowTitle(caption);
    setFixedSize(kWidth, kHeight);

    m_stcPrompt = new QLabel(QStringLiteral("New Name:"), this);
    m_stcPrompt->setGeometry(12, 16, 72, 20);
    m_editText = new QLineEdit(currentText, this);
    m_editText->setGeometry(86, 14, kWidth - 98, 24);
    // With the old name selected, the first key typed replaces it.
    m_editText->selectAll();

    m_btnSave = new QPushButton(QStringLiteral("Save"), this);
    m_btnSave->setDefault(true);
    m_btnSave->setAutoDefault(true);
    m_btnSave->setGeometry((kWidth - 84) / 2, 54, 84, 28);
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // An auto-default button becomes the default while it has the focus; this keeps Save the
    // default.
    m_btnCancel->setAutoDefault(false);
    m_btnCancel->setGeometry(kWidth / 2 + 8, 54, 84, 28);
    m_btnCancel->setVisible(showCancel);
    if (showCancel)
    {
        // Save goes to Cancel's mirror position across the vertical centre line.
        const QRect cancel = m_btnCancel->geometry();
        // Cancel spans 158 to 242 of the 300 pixels, so Save starts at 300 - 242 = 58 and leaves a
        // gap of 16 between them.
        m_btnSave->setGeometry(kWidth - (cancel.left() + cancel.width()), cancel.top(), cancel.width(),
                               cancel.height());
    }
    connect(m_btnSave, &QPushButton::clicked, this, &CGetTextDlg::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &CGetTextDlg::reject);
    m_editText->setFocus();
}

QString CGetTextDlg::GetText() const
{
    return m_editText->text().trimmed();
}

void CGetTextDlg::SetPrompt(const QString& prompt)
{
    m_stcPrompt->setText(prompt);
}

void CGetTextDlg::accept()
{
    // The check uses the trimmed text, so a name of spaces alone counts as empty.
    const QString text = GetText();
    if (text.isEmpty() || text == m_strCurrent)
    {
        QApplication::beep();
        return;
    }
    QDialog::accept();
}

void CGetTextDlg::reject()
{
    // Without Cancel, Esc and the window's close button do nothing, as both end up here.
    if (m_bShowCancel)
        QDialog::reject();
}
