// Waveform files (NAME.WVE): 128 lines of samples in the number form, and
// for a formula waveform a 129th line with the formula.
//
//   SaveWaveform         arrow-key mode: asks for a name, writes the file
//   SaveFormulaWaveform  formula mode: the same, with the formula line
//   LoadWaveform         disk-file mode: asks for a name, reads and plots it;
//                        EntryStatus 0 loaded, 1 no usable file
//   ReadWaveformFile     the same reading with no screen, for batch commands
#pragma once

#include <string>

#include "display/waveform.h"

namespace quindle {

void SaveWaveform(Waveform& waveform, std::string& WaveName);
void SaveFormulaWaveform(Waveform& waveform, std::string& FormulaText, std::string& WaveName);
void LoadWaveform(Waveform& waveform, float& EntryStatus, std::string& FormulaText, std::string& WaveName);

// Reads a waveform file (the path as given, nothing added) as LoadWaveform
// reads one: 128 numbers, then the formula item when the file holds one.  On
// failure returns false and says why (the failure's message).  Needs the
// services attached to a host; installs its own error handler, which never
// waits for a key.
bool ReadWaveformFile(const std::string& path, Waveform& waveform, std::string& FormulaText, std::string& why);

}  // namespace quindle
