#pragma once

#include "agent/OptionsDlg.h"
#include "agent/TrayIcon.h"
#include "platform/ipc/InstanceHook.h"
#include "platform/ipc/PeerChannel.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>

class CaptureBackend;

namespace Mirrick
{
class CAgentApp;

// The id the agent's hot key is registered under.
inline constexpr int AGENT_HOTKEY_ID = 21127;
// The icon of the notification area and the options dialog.
inline constexpr int AGENT_ICON_ID = 132;
// Keys still held this long after the hot key cancel the capture.
inline constexpr int KEY_RELEASE_TIMEOUT_MS = 5000;

// The agent's hidden frame: it owns the hot key, the icon with its menu, the
// options and the channel on which the main program reaches the agent.
class CMainFrame : public QObject
{
    Q_OBJECT

public:
    CMainFrame(CAgentApp& app, std::unique_ptr<CaptureBackend> capture);
    ~CMainFrame() override;

    // Takes the agent's channel name, then sets up the icon and the settings.
    // False when another agent of this user holds the name.
    bool Create();

    // Reads the shared values (writing the missing ones), registers the hot key
    // again and shows or hides the icon.
    void LoadSettings();
    // Clears "AgentRunning", gives up the hot key and the icon, and asks for
    // the program to end with the exit code 2112.
    void ExitAgent();
    // What ExitAgent does before the program ends.
    void Shutdown();

    void OnHotKey(int id);
    // A command from the main program.
    std::int32_t OnCopyData(const PeerMessage& message);
    void OnOptions();
    void OnTrayNotify(QSystemTrayIcon::ActivationReason reason);

    CaptureBackend& Capture() const { return *m_pCapture; }
    bool IsHotKeyRegistered() const { return m_bHotKeyRegistered; }
    // The options dialog while it is open.
    COptionsDlg* OptionsDialog() const { return m_pOptionsDlg; }

signals:
    // The program ends with this code; the program's main connects it.
    void exitRequested(int code);

public:
    CTrayIcon m_trayIcon;
    int m_nHotkey = 83;
    int m_nHotkeyMod = 6;
    bool m_bTrayIcon = true;
    bool m_bStartupAgent = false;
    bool m_bRunAgent = false;

private:
    void RegisterHotKey();
    void ShowTrayIcon();

    CAgentApp& m_App;
    std::unique_ptr<CaptureBackend> m_pCapture;
    PeerChannel m_Channel;
    // Reaches the main program; the agent's own channel is never hooked.
    CInstanceHook m_InstanceHook;
    QMenu m_menuIcon;
    QPointer<COptionsDlg> m_pOptionsDlg;
    bool m_bHotKeyRegistered = false;
};
} // namespace Mirrick
