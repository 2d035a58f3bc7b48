// Waveform files (NAME.WVE): 128 lines of samples in the number form, and
// for a formula waveform a 129th line with the formula.
//
//   SaveWaveform         arrow-key mode: asks for a name, writes the file
//   SaveFormulaWaveform  formula mode: the same, with the formula line
//   LoadWaveform         disk-file mode: asks for a name, reads and plots it;
//                        EntryStatus 0 loaded, 1 no usable file
#pragma once

#include <string>

#include "display/waveform.h"

namespace quindle {

void SaveWaveform(Waveform& waveform, std::string& WaveName);
void SaveFormulaWaveform(Waveform& waveform, std::string& FormulaText, std::string& WaveName);
void LoadWaveform(Waveform& waveform, float& EntryStatus, std::string& FormulaText, std::string& WaveName);

}  // namespace quindle
