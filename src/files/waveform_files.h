// Waveform files (NAME.WVE): 128 lines of samples in the number form, and
// for a formula waveform a 129th line with the formula.
//
//   SaveWaveform         arrow-key mode: asks for a name, writes the file
//   SaveFormulaWaveform  formula mode: the same, with the formula line
//   LoadWaveform         disk-file mode: asks for a name, reads and plots it;
//                        EntryStatus 0 loaded, 1 no usable file
//   ReadWaveformFile     the same reading with no screen, for batch commands
//
// Saves report failures to the installed handler, or to the file-error
// handler (which stays installed) when none has been installed yet; a save
// that failed leaves the old file and WaveName as they were and shows the
// menu with S-Save.  An existing file is replaced only once the new one is
// completely written.
#pragma once

#include <string>

#include "display/waveform.h"

namespace quindle {

void SaveWaveform(Waveform& waveform, std::string& WaveName);
void SaveFormulaWaveform(Waveform& waveform, std::string& FormulaText, std::string& WaveName);
void LoadWaveform(Waveform& waveform, float& EntryStatus, std::string& FormulaText, std::string& WaveName);

// Reads a waveform file (the path as given, nothing added) as LoadWaveform
// reads one: 128 numbers, then the formula item when the file holds one.
// Stops at the first failure (no such file, fewer than 128 numbers, a number
// beyond single precision) and returns false with the failure's message in
// why ("File not found", "Input past end of file", "Overflow"), leaving
// waveform and FormulaText as they were; FormulaText is also left alone when
// the file holds no formula.  Needs the services attached to a host; for the
// call it installs a handler of its own that never shows anything or waits
// for a key, then puts back the one installed before.
bool ReadWaveformFile(const std::string& path, Waveform& waveform, std::string& FormulaText, std::string& why);

}  // namespace quindle
