// The three input modes, each one mode run: entry, the waveform menu, the
// spectrum and back, until the user leaves.  RedrawWaveformView puts the
// waveform view back when the user returns from the spectrum.
#pragma once

#include <string>

#include "display/waveform.h"

namespace quindle {

void RunArrowKeyMode();
void RunFormulaMode();
void RunDiskFileMode();
void RedrawWaveformView(Waveform& waveform, std::string& FormulaText, std::string& WaveName);

}  // namespace quindle
