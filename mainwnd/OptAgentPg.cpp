/*
 * Builds the options page for the agent and stores each change as soon as it is made, with no
 * separate apply step. OnInitDialog fills the controls from the settings; after that, the click
 * handlers write the new value and tell the agent to read its settings again. "Run Agent only when
 * Tallowin runs" and "Run Agent when Windows starts" exclude each other, so their two handlers
 * call one another to store both sides. The last hot key pair is kept in members as the fallback
 * for a refused one.
 */
#include "mainwnd/OptAgentPg.h"

#include "mainwnd/NotesApp.h"
#include "mainwnd/OptionsStore.h"
#include "platform/HotKeys.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/shell/AgentAutostart.h"
#include "widgets/HotKeyCtrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString kAgentCaption = QStringLiteral("Tallowin Agent");
} // namespace

COptAgentPg::COptAgentPg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("COptAgentPg"));
    auto* hotKeys = new QGroupBox(QStringLiteral("Hot Key Settings"), this);
    m_ctrlHotKey = new CHotKeyCtrl(hotKeys);
    m_ctrlHotKey->setObjectName(QStringLiteral("1121"));
    m_btnSetHotKeys = new QPushButton(QStringLiteral("Set Hot Keys"), hotKeys);
    m_btnSetHotKeys->setObjectName(QStringLiteral("1122"));
    // Push buttons in a dialog are auto-default in Qt, so without this Enter could press the
    // button while another control has the focus.
    m_btnSetHotKeys->setAutoDefault(false);
    auto* hotKeyGrid = new QGridLayout(hotKeys);
    hotKeyGrid->addWidget(
        new QLabel(QStringLiteral("Change the Hot Keys assinged to Tallowin Agent"), hotKeys), 0, 0, 1, 3);
    hotKeyGrid->addWidget(new QLabel(QStringLiteral("Hot Keys:"), hotKeys), 1, 0);
    hotKeyGrid->addWidget(m_ctrlHotKey, 1, 1);
    hotKeyGrid->addWidget(m_btnSetHotKeys, 1, 2);

    auto* agent = new QGroupBox(QStringLiteral("Agent Settings"), this);
    m_chkTrayIcon = OptionsStore::CheckBox("Display icon in task bar", "1123", agent);
    m_chkRunAgent = OptionsStore::CheckBox("Run Agent only when Tallowin runs", "1126", agent);
    m_chkStartupAgent = OptionsStore::CheckBox("Run Agent when Windows starts", "1125", agent);
    auto* agentColumn = new QVBoxLayout(agent);
    agentColumn->addWidget(m_chkTrayIcon);
    agentColumn->addWidget(m_chkRunAgent);
    agentColumn->addWidget(m_chkStartupAgent);

    m_btnLaunchAgent = new QPushButton(QStringLiteral("Launch Tallowin Agent"), this);
    m_btnLaunchAgent->setObjectName(QStringLiteral("1119"));
    m_btnLaunchAgent->setAutoDefault(false);
    auto* page = new QVBoxLayout(this);
    page->addWidget(hotKeys);
    page->addWidget(agent);
    page->addWidget(m_btnLaunchAgent, 0, Qt::AlignLeft);
    page->addStretch(1);

    // The check boxes are connected to clicked, which setChecked does not emit. Loading the page
    // or clearing the opposite box from code therefore runs no handler; with toggled, the two
    // exclusive options would trigger each other.
    connect(m_btnSetHotKeys, &QPushButton::clicked, this, &COptAgentPg::OnSetHotKeys);
    connect(m_chkTrayIcon, &QCheckBox::clicked, this, &COptAgentPg::OnTrayIcon);
    connect(m_chkRunAgent, &QCheckBox::clicked, this, &COptAgentPg::OnRunAgent);
    connect(m_chkStartupAgent, &QCheckBox::clicked, this, &COptAgentPg::OnStartupAgent);
    connect(m_btnLaunchAgent, &QPushButton::clicked, this, &COptAgentPg::OnLaunchAgent);
}

void COptAgentPg::OnInitDialog()
{
    // Missing values show what the agent does without them.
    m_chkTrayIcon->setChecked(CSettings::Read(CSettings::TrayIcon) == CSettings::RawYes);
    m_chkStartupAgent->setChecked(CSettings::Read(CSettings::StartupAgent) == CSettings::RawYes);
    // Should both options be stored as on, starting with Windows wins, so the page never opens
    // with both boxes checked.
    m_chkRunAgent->setChecked(CSettings::Read(CSettings::RunAgent) == CSettings::RawYes &&
                              !m_chkStartupAgent->isChecked());
    // Kept beside the field's own contents, because OnSetHotKeys offers this pair to KeepUsable as
    // the previous hot key.
    m_wVirtualKey = std::uint16_t(CSettings::Read(CSettings::Hotkey));
    m_wModifiers = std::uint16_t(CSettings::Read(CSettings::HotkeyMod));
    m_ctrlHotKey->SetHotKey(m_wVirtualKey, HotKeys::FieldFlagsFromModifiers(m_wModifiers));
}

void COptAgentPg::OnSetHotKeys()
{
    // The field refuses a bare key, but a stored one it shows (or a Windows
    // key, which is not carried over) can still leave none.
    unsigned virtualKey = m_ctrlHotKey->VirtualKey();
    // The field has its own flag layout, so flags are converted on the way out here and converted
    // back whenever the field is set.
    unsigned modifiers = HotKeys::ModifiersFromFieldFlags(m_ctrlHotKey->Flags());
    const QString refused = HotKeys::KeepUsable(virtualKey, modifiers, m_wVirtualKey, m_wModifiers);
    if (!refused.isEmpty())
    {
        // Puts the pair that will be stored into the field, so the page shows what is in force.
        // There is no return after the message: the code below still stores the pair and notifies
        // the agent.
        m_ctrlHotKey->SetHotKey(virtualKey, HotKeys::FieldFlagsFromModifiers(modifiers));
        Prompts().MessageBox(refused, kAgentCaption, PromptButtons::Ok, PromptIcon::Warning);
    }
    // The members are updated first and then written, so they become the fallback for the next
    // press of the button.
    m_wVirtualKey = std::uint16_t(virtualKey);
    m_wModifiers = std::uint16_t(modifiers);
    OptionsStore::WriteRaw(this, CSettings::Hotkey, m_wVirtualKey);
    OptionsStore::WriteRaw(this, CSettings::HotkeyMod, m_wModifiers);
    theApp->SendAgentCheckSettings();
}

// Writes RawYes or 0; OnInitDialog shows the box checked for RawYes alone.
void COptAgentPg::OnTrayIcon()
{
    OptionsStore::WriteRaw(this, CSettings::TrayIcon, m_chkTrayIcon->isChecked() ? CSettings::RawYes : 0);
    theApp->SendAgentCheckSettings();
}

// Checking this box clears the other one and calls OnStartupAgent, which then sees its box
// unchecked, removes the start entry and stores 0. As it calls back only when its own box is
// checked, the mutual calls end there.
void COptAgentPg::OnRunAgent()
{
    const bool checked = m_chkRunAgent->isChecked();
    const std::uint32_t value = checked ? CSettings::RawYes : 0;
    if (checked)
        m_chkStartupAgent->setChecked(false);
    // The running program's copy follows the setting only if WriteRaw returns true, so the two do
    // not drift apart after a failed write.
    if (OptionsStore::WriteRaw(this, CSettings::RunAgent, value))
        theApp->m_nRunAgent = int(value);
    if (checked)
    {
        // Runs before StartAgent, so the start entry and its setting are already dealt with when
        // the agent comes up.
        OnStartupAgent();
        theApp->StartAgent();
    }
    theApp->SendAgentCheckSettings();
}

// The mirror of OnRunAgent: when checked, it clears the other box and has OnRunAgent store 0 for
// it. That call finds its box unchecked, so it neither starts the agent nor calls back.
void COptAgentPg::OnStartupAgent()
{
    bool checked = m_chkStartupAgent->isChecked();
    if (checked)
        m_chkRunAgent->setChecked(false);
    // A start entry that could not be written leaves the option off.
    QString error;
    // Runs for both states, since unchecking has to take the start entry away. The setting is
    // written afterwards, from the result and not from the click.
    if (!AgentAutostart::Set(checked, theApp->GetFullPath(QString()), &error))
    {
        m_chkStartupAgent->setChecked(false);
        checked = false;
        Prompts().MessageBox(error, kAgentCaption, PromptButtons::Ok, PromptIcon::Warning);
    }
    OptionsStore::WriteRaw(this, CSettings::StartupAgent, checked ? CSettings::RawYes : 0);
    if (checked)
        OnRunAgent();
    theApp->SendAgentCheckSettings();
}

// Starts the agent whatever the check boxes say, and changes no setting.
void COptAgentPg::OnLaunchAgent()
{
    theApp->StartAgent();
}
