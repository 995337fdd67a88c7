#include "agent/MainFrame.h"

#include "agent/AgentApp.h"
#include "agent/OptionsDlg.h"
#include "platform/HotKeys.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/capture/CaptureBackend.h"
#include "platform/ipc/PeerTypes.h"
#include "platform/shell/PlatformShell.h"

#include <QThread>
#include <QTimer>

namespace Mirrick
{
namespace
{
// The icon's tip and the caption of the agent's own messages.
const QString kAgentName = QStringLiteral("Tallowin Agent");
// Time the program in front is given to put its selection on the clipboard.
constexpr int COPY_SETTLE_MS = 100;
} // namespace

CMainFrame::CMainFrame(CAgentApp& app, std::unique_ptr<CaptureBackend> capture)
    : m_App(app), m_pCapture(std::move(capture)),
      m_InstanceHook(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT)
{
    connect(m_pCapture.get(), &CaptureBackend::hotKeyPressed, this, &CMainFrame::OnHotKey);
    m_menuIcon.addAction(QStringLiteral("Options"), this, &CMainFrame::OnOptions);
    m_menuIcon.addSeparator();
    m_menuIcon.addAction(QStringLiteral("Exit"), this, &CMainFrame::ExitAgent);
}

CMainFrame::~CMainFrame()
{
    if (m_bHotKeyRegistered)
        m_pCapture->UnregisterHotKey(AGENT_HOTKEY_ID);
}

bool CMainFrame::Create()
{
    if (m_Channel.Listen(PEER_CLASS_AGENT) == PeerChannel::ListenResult::PeerRunning)
        return false;
    // Without a usable socket folder the agent still works by its hot key.
    m_Channel.SetWindowProc([this](const PeerMessage& message) { return OnCopyData(message); });
    m_trayIcon.Init([this](QSystemTrayIcon::ActivationReason reason) { OnTrayNotify(reason); }, &m_menuIcon);
    LoadSettings();
    return true;
}

void CMainFrame::LoadSettings()
{
    const unsigned oldKey = unsigned(m_nHotkey);
    const unsigned oldModifiers = unsigned(m_nHotkeyMod);
    m_bStartupAgent = false;
    m_bRunAgent = false;
    m_bTrayIcon = true;
    m_nHotkey = int(CSettings::Hotkey.absentValue);
    m_nHotkeyMod = int(CSettings::HotkeyMod.absentValue);

    // A value that cannot be written leaves the agent working with what it holds.
    std::uint32_t value = 0;
    if (!CSettings::Query(CSettings::TrayIcon, value))
        CSettings::Write(CSettings::TrayIcon, CSettings::RawYes);
    else if (value != CSettings::RawYes)
        m_bTrayIcon = false;
    if (CSettings::Query(CSettings::StartupAgent, value))
        m_bStartupAgent = value == CSettings::RawYes;
    if (!CSettings::Query(CSettings::RunAgent, value))
        CSettings::Write(CSettings::RunAgent, 0);
    else
        m_bRunAgent = value == CSettings::RawYes;
    if (!CSettings::Query(CSettings::Hotkey, value))
        CSettings::Write(CSettings::Hotkey, std::uint32_t(m_nHotkey));
    else
        m_nHotkey = int(value);
    if (!CSettings::Query(CSettings::HotkeyMod, value))
        CSettings::Write(CSettings::HotkeyMod, std::uint32_t(m_nHotkeyMod));
    else
        m_nHotkeyMod = int(value);
    CSettings::Write(CSettings::AgentRunning, CSettings::RawYes);

    // A stored key without Ctrl or Alt is never grabbed: the one in use stays,
    // and the settings are put right so that every program shows it.
    unsigned key = unsigned(m_nHotkey);
    unsigned modifiers = unsigned(m_nHotkeyMod);
    const QString refused = HotKeys::KeepUsable(key, modifiers, oldKey, oldModifiers);
    if (!refused.isEmpty())
    {
        m_nHotkey = int(key);
        m_nHotkeyMod = int(modifiers);
        CSettings::Write(CSettings::Hotkey, key);
        CSettings::Write(CSettings::HotkeyMod, modifiers);
        // Told once the loop runs: the main program's command is answered first.
        QTimer::singleShot(
            0, this,
            [refused] { Prompts().MessageBox(refused, kAgentName, PromptButtons::Ok, PromptIcon::Warning); });
    }

    RegisterHotKey();
    m_trayIcon.Remove();
    if (m_bTrayIcon)
        ShowTrayIcon();
}

void CMainFrame::RegisterHotKey()
{
    if (m_bHotKeyRegistered)
        m_pCapture->UnregisterHotKey(AGENT_HOTKEY_ID);
    // A key another program holds leaves the agent without a hot key, silently.
    m_bHotKeyRegistered =
        m_pCapture->RegisterHotKey(AGENT_HOTKEY_ID, unsigned(m_nHotkeyMod), unsigned(m_nHotkey));
}

void CMainFrame::ShowTrayIcon()
{
    m_trayIcon.SetIcon(AGENT_ICON_ID, kAgentName);
}

void CMainFrame::Shutdown()
{
    CSettings::Write(CSettings::AgentRunning, 0);
    if (m_bHotKeyRegistered)
        m_pCapture->UnregisterHotKey(AGENT_HOTKEY_ID);
    m_bHotKeyRegistered = false;
    m_trayIcon.Remove();
}

void CMainFrame::ExitAgent()
{
    Shutdown();
    emit exitRequested(int(CSettings::RawYes));
}

void CMainFrame::OnHotKey(int id)
{
    if (id != AGENT_HOTKEY_ID)
        return;
    // The program in front copies its selection once the hot key is let go;
    // keys still held would turn the copy into another command.
    if (!m_pCapture->SendCopy(KEY_RELEASE_TIMEOUT_MS))
        return;
    QThread::msleep(COPY_SETTLE_MS);
    // The main program comes to the front by itself.
    if (m_InstanceHook.ForwardToOtherInstance(QLatin1String(PEER_TEXT_CAPTURE), false))
        return;
    PlatformShell::StartDetached(m_App.GetFullPath(QStringLiteral("Tallowin")),
                                 {QLatin1String(PEER_TEXT_CAPTURE)});
}

std::int32_t CMainFrame::OnCopyData(const PeerMessage& message)
{
    const QString text = message.Text();
    if (text.contains(QLatin1String(PEER_TEXT_AGENT_CHECK_SETTINGS)))
    {
        LoadSettings();
        return 1;
    }
    if (text.contains(QLatin1String(PEER_TEXT_AGENT_CLOSE)))
    {
        ExitAgent();
        return 1;
    }
    return 0;
}

void CMainFrame::OnTrayNotify(QSystemTrayIcon::ActivationReason reason)
{
    // The menu of a right click is the icon's own.
    if (reason == QSystemTrayIcon::DoubleClick)
        OnOptions();
}

void CMainFrame::OnOptions()
{
    if (m_pOptionsDlg)
    {
        m_pOptionsDlg->raise();
        m_pOptionsDlg->activateWindow();
        return;
    }
    COptionsDlg dlg(nullptr);
    dlg.m_wVirtualKey = std::uint16_t(m_nHotkey);
    dlg.m_wModifiers = std::uint16_t(m_nHotkeyMod);
    dlg.m_bTrayIcon = m_bTrayIcon;
    dlg.m_bRunAgent = m_bRunAgent;
    dlg.m_bStartupAgent = m_bStartupAgent;
    dlg.SetHotKeyNote(m_pCapture->UnavailableReason());
    m_pOptionsDlg = &dlg;
    const int result = dlg.DoModal();
    m_pOptionsDlg = nullptr;
    if (result != QDialog::Accepted)
        return;
    m_bRunAgent = dlg.m_bRunAgent;
    m_bStartupAgent = dlg.m_bStartupAgent;
    m_nHotkeyMod = dlg.m_wModifiers;
    m_nHotkey = dlg.m_wVirtualKey;
    RegisterHotKey();
    m_bTrayIcon = dlg.m_bTrayIcon;
    m_trayIcon.Remove();
    if (m_bTrayIcon)
        ShowTrayIcon();
}
} // namespace Mirrick
