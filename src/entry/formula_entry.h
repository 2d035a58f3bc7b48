// Formula entry: the user types a formula in t, which is evaluated and
// plotted for t = 0 to 127; and the scrolling help on the formula language.
// EntryStatus on return: 0 the waveform is computed (the waveform menu is on
// screen), 1 the user left after a formula error.
#pragma once

#include <cstdint>
#include <string>

#include "display/waveform.h"

namespace quindle {

void EnterFormula(std::int16_t& PointCount, Waveform& waveform, float& EntryStatus, std::string& FormulaText);
void ShowFormulaHelp();

}  // namespace quindle
