#pragma once

#include "platform/capture/CaptureBackend.h"

// Hot keys grabbed on the root window of the X display, copies typed through
// the XTest extension. Null when the display cannot be opened.
std::unique_ptr<CaptureBackend> CreateX11CaptureBackend();
