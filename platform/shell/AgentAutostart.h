#pragma once

#include <QString>

// The desktop's autostart entry that starts the capture agent when the user
// logs in ($XDG_CONFIG_HOME/autostart/Mirrick.desktop). The agent started this
// way runs only while the setting "StartupAgent" says yes.
namespace AgentAutostart
{
QString EntryPath();
bool IsSet();
// Writes the entry for the agent beside the programs in programFolder, or
// removes it. False (and error set) when the file could not be written or removed.
bool Set(bool on, const QString& programFolder, QString* error = nullptr);
// The Exec value of an entry that runs this program without arguments.
QString ExecLine(const QString& program);
} // namespace AgentAutostart
