// The program entry and its outer loop: start-up, the title screen (long and
// animated with its tune on the first pass, short afterwards) and the main
// menu, which leads to the program menu, the instructions and the author's
// note.  The program ends (EndProgram) on Esc or item 4.
#pragma once

#include <string_view>

namespace quindle {

inline constexpr std::string_view kProductName = "QUINDLE";
inline constexpr std::string_view kVersionText = "Version 1.1";
inline constexpr std::string_view kNoticeLine = "The Fourier spectrum of any waveform";

// Runs QUINDLE on the attached host; returns only by EndProgram.
[[noreturn]] void RunProgram();

// The parts of the outer loop, for the screens that draw them again.
void StartUp();
void DrawTitleScreen();
void DrawProductName();  // the product name at (61, 10), as every screen shows it

}  // namespace quindle
