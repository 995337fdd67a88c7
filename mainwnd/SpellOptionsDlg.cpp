/*
 * Shows the spelling service's ignore options as check boxes and writes them back on OK. The boxes
 * are filled once on construction, and the service is not touched again until accept, so Cancel
 * needs nothing undone.
 */
#include "mainwnd/SpellOptionsDlg.h"

#include "platform/Prompts.h"
#include "platform/spell/SpellService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

// The service is held by reference and must outlive the dialog.
CSpellOptionsDlg::CSpellOptionsDlg(SpellService& service, QWidget* parent)
    : QDialog(parent), m_Service(service)
{
    setWindowTitle(QStringLiteral("Spelling Options"));
    auto* column = new QVBoxLayout(this);
    // A further option needs only a row here: the loop makes its box and records the pair that
    // accept and OptionBox use.
    const QPair<SpellOption, const char*> options[] = {
        {SpellOption::IgnoreAllCapsWords, "Ignore words in capital letters"},
        {SpellOption::IgnoreNonAlphaWords, "Ignore words with numbers"},
        {SpellOption::IgnoreDomainNames, "Ignore Internet and e-mail addresses"},
        {SpellOption::IgnoreHtmlMarkups, "Ignore HTML tags"},
    };
    for (const auto& [option, text] : options)
    {
        auto* box = new QCheckBox(QString::fromLatin1(text), this);
        box->setChecked(service.Option(option));
        column->addWidget(box);
        m_Boxes.append({option, box});
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSpellOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSpellOptionsDlg::reject);
}

// Returns null for an option that has no box in this dialog. The box belongs to the dialog, so the
// pointer must not be kept after the dialog is gone.
QCheckBox* CSpellOptionsDlg::OptionBox(SpellOption option) const
{
    for (const auto& [boxOption, box] : m_Boxes)
        if (boxOption == option)
            return box;
    return nullptr;
}

// All options are set first and then saved once. A failed save is reported, but the dialog still
// closes as accepted, because the service already has the new values.
void CSpellOptionsDlg::accept()
{
    for (const auto& [option, box] : m_Boxes)
        m_Service.SetOption(option, box->isChecked());
    if (!m_Service.SaveOptions())
        Prompts().MessageBox(m_Service.LastError() +
                                 QStringLiteral("\nThe options apply until Tallowin ends."),
                             QStringLiteral("Spelling Options"), PromptButtons::Ok, PromptIcon::Warning);
    QDialog::accept();
}
