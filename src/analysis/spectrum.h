// The spectrum screen: the bar chart of the magnitudes of harmonics 0 to 64
// and its menu (synthesis, listing, back to the waveform, leave the mode).
#pragma once

#include <cstdint>
#include <string>

#include "display/waveform.h"

namespace quindle {

enum class SpectrumOutcome { kBackToWaveform, kLeaveMode };

SpectrumOutcome ShowSpectrum(std::int16_t& PointCount, Waveform& waveform, Coefficients& RealPart,
                             Coefficients& ImagPart, std::string& FormulaText, std::string& WaveName);

}  // namespace quindle
