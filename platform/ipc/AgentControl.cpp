/*
 * Control of a separate agent process: liveness is tested by connecting to its socket, commands
 * travel as copy-data frames, and starting is skipped when a connection succeeds.
 */
#include "platform/ipc/AgentControl.h"

#include "platform/AppPaths.h"

#include <QProcess>

namespace AgentControl
{
namespace
{
std::int32_t SendCommand(const char* command)
{
    return PeerChannel::Send(PEER_CLASS_AGENT, COPYDATA_AGENT_COMMAND, QByteArray(command));
}
} // namespace

bool FindAgentWindow(int timeoutMs)
{
    return PeerChannel::FindPeer(PEER_CLASS_AGENT, timeoutMs);
}

bool StartAgent()
{
    // An agent that already listens counts as success, so repeated calls start no second process
    // then.
    if (FindAgentWindow())
        return true;
    const QString program = AppPaths::JoinPath(AppPaths::ProgramFolder(), QStringLiteral("Mirrick"));
    return QProcess::startDetached(program, {QStringLiteral("Tallowin")});
}

std::int32_t SendAgentCheckSettings()
{
    return SendCommand(PEER_TEXT_AGENT_CHECK_SETTINGS);
}

std::int32_t SendAgentClose()
{
    return SendCommand(PEER_TEXT_AGENT_CLOSE);
}
} // namespace AgentControl
