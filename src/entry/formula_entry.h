// Formula entry: the user types a formula in t, which is evaluated and
// plotted for t = 0 to 127; and the scrolling help on the formula language.
// EntryStatus on return: 0 the waveform is computed (the waveform menu is on
// screen), 1 the user left after a formula error.
//
//   EnterFormula            the formula mode's entry screen
//   ShowFormulaHelp         the help pages (formula_help.cpp)
//   ComputeFormulaWaveform  the same 128 samples without a screen, for batch use
#pragma once

#include <cstdint>
#include <string>

#include "display/waveform.h"

namespace quindle {

void EnterFormula(std::int16_t& PointCount, Waveform& waveform, float& EntryStatus, std::string& FormulaText);
void ShowFormulaHelp();

// Sample t is the formula (as typed, without "y = ") evaluated with its
// variable written as t, in single precision.  True when all 128 samples are
// computed (failed_t is then -1).  Otherwise false: failed_t is the first t
// whose evaluation failed or whose value is beyond single precision, that
// sample is 0, those before it are computed and those after it untouched.
bool ComputeFormulaWaveform(const std::string& formula, Waveform& waveform, int& failed_t);

}  // namespace quindle
