// The SDL2 window: the real platform for people.
//
//   RunWindow        opens the window and runs QUINDLE in it
//   SetPresentHook   for measurements: hears of every frame the window shows
#pragma once

#include <functional>

#include "host/command_line.h"

namespace quindle {

class Screen;

// Opens the window and runs QUINDLE in it; returns the exit status.  Without
// a display it says so (naming --headless) and returns non-zero.
int RunWindow(const RunOptions& options);

// Called on the program's thread right after each frame is presented, with
// the screen it shows.  For benchmarks and tests; empty by default.
using PresentHook = std::function<void(const Screen& screen)>;
void SetPresentHook(PresentHook hook);

}  // namespace quindle
