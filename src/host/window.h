// The SDL2 window: the real platform for people.
#pragma once

#include "host/command_line.h"

namespace quindle {

// Opens the window and runs QUINDLE in it; returns the exit status.  Without
// a display it says so (naming --headless) and returns non-zero.
int RunWindow(const RunOptions& options);

}  // namespace quindle
