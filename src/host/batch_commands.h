// The batch commands that work on waveforms without a screen.
//
//   quindle wave [--date MM-DD-YYYY] [--] FORMULA
//       the waveform file that formula mode would save for FORMULA
//   quindle list [--csv] [--] FILE.WVE
//       the component listing of a waveform file, as L writes it to a file
//
// `args` are the words after the command's name.  Exit status 0 on success,
// 1 when the formula fails or the file cannot be read (nothing on `out`),
// 2 for bad arguments.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quindle {

int RunWaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quindle
