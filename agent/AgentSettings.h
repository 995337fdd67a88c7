#pragma once

#include <QString>
#include <cstdint>

// The raw values the agent shares with the main program in the "Options"
// section; only YES counts as yes.
namespace Mirrick::AgentSettings
{
inline constexpr std::uint32_t YES = 2112;
inline const QString TRAY_ICON = QStringLiteral("TrayIcon");
inline const QString STARTUP_AGENT = QStringLiteral("StartupAgent");
inline const QString RUN_AGENT = QStringLiteral("RunAgent");
inline const QString HOTKEY = QStringLiteral("Hotkey");
inline const QString HOTKEY_MOD = QStringLiteral("HotkeyMod");
inline const QString AGENT_RUNNING = QStringLiteral("AgentRunning");
} // namespace Mirrick::AgentSettings
