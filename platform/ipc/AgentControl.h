#pragma once

#include "platform/ipc/PeerChannel.h"

#include <cstdint>

// The main program's control of the capture agent (Mirrick).
namespace AgentControl
{
// An agent of this user listens under "TallowinAgent".
bool FindAgentWindow(int timeoutMs = PeerChannel::DEFAULT_TIMEOUT_MS);

// Unless an agent runs, starts "Mirrick" from the program folder with the
// argument "Tallowin" and does not wait for it. False when it could not be started.
bool StartAgent();

// The agent's two commands; the answer, or PeerChannel::NO_PEER when no agent runs.
std::int32_t SendAgentCheckSettings();
std::int32_t SendAgentClose();
} // namespace AgentControl
