// The three input modes, each one mode run: entry, the waveform menu, the
// spectrum and back, until the user leaves.
#pragma once

namespace quindle {

void RunArrowKeyMode();
void RunFormulaMode();
void RunDiskFileMode();

}  // namespace quindle
