/*
 * Asks whether to discard changes and can switch itself off for later. Yes and No end the dialog
 * in the usual way, while ticking the box stores the setting, locks all the controls and accepts
 * after a short delay. The reject override and the disabled controls together ensure that nothing
 * turns the answer into No during that delay.
 */
#include "mainwnd/SaveWarningDlg.h"

#include "mainwnd/NotesApp.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CSaveWarningDlg::CSaveWarningDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Continue?"));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(QStringLiteral("Are you sure you wish to cancel?"), this);
    QFont bold = question->font();
    bold.setBold(true);
    question->setFont(bold);
    layout->addWidget(question);
    layout->addWidget(
        new QLabel(QStringLiteral("Your changes will be lost and not saved in your database!"), this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnYes = new QPushButton(QStringLiteral("Yes"), this);
    m_btnYes->setAutoDefault(false);
    m_btnNo = new QPushButton(QStringLiteral("No"), this);
    // No is the default button and also gets the focus, so pressing Enter straight away keeps the
    // user's changes.
    m_btnNo->setDefault(true);
    buttons->addWidget(m_btnYes);
    buttons->addWidget(m_btnNo);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_chkDontShow = new QCheckBox(QStringLiteral("Do not display this warning again."), this);
    layout->addWidget(m_chkDontShow);

    connect(m_btnYes, &QPushButton::clicked, this, &QDialog::accept);
    // Although QDialog::reject is named here, the call is virtual and reaches the override below.
    connect(m_btnNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chkDontShow, &QCheckBox::toggled, this, &CSaveWarningDlg::OnDontShowToggled);
    m_btnNo->setFocus();
}

// Without an application object the setting is skipped, but the dialog still closes as Yes.
void CSaveWarningDlg::OnDontShowToggled(bool checked)
{
    if (!checked)
        return;
    if (theApp)
    {
        theApp->m_nSaveWarning = 0;
        theApp->SaveSettings();
    }
    // A short pause so the tick is seen; nothing else can be chosen meanwhile.
    m_btnYes->setEnabled(false);
    m_btnNo->setEnabled(false);
    m_chkDontShow->setEnabled(false);
    // The dialog is the timer's context object, so the call is dropped if the dialog is destroyed
    // within the 100 ms.
    QTimer::singleShot(100, this, &QDialog::accept);
}

// Escape and the window's close button also arrive here, so disabling the buttons alone would not
// be enough to hold them off.
void CSaveWarningDlg::reject()
{
    if (!m_chkDontShow->isChecked())
        QDialog::reject();
}
