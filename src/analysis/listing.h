// The component listing: an explanatory paragraph and the table of all 65
// Fourier components (real, imaginary, magnitude, phase) to the printer or
// to a file named by the user.
#pragma once

#include <cstdint>
#include <string>

#include "display/waveform.h"

namespace quindle {

void ListComponents(std::int16_t& PointCount, Coefficients& RealPart, Coefficients& ImagPart,
                    std::string& FormulaText, std::string& WaveName);

}  // namespace quindle
