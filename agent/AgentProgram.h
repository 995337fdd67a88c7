#pragma once

#include "platform/capture/CaptureBackend.h"

#include <memory>

class QApplication;

namespace Mirrick
{
// The agent program once its application object exists: its messages show on
// screen, the agent starts and the loop runs until the agent exits. Without a
// backend the one of the running session is used. Returns the exit code.
int RunAgent(QApplication& app, std::unique_ptr<CaptureBackend> capture = nullptr);
} // namespace Mirrick
