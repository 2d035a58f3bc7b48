// The Fourier synthesis animation: the user's wave in light magenta, and the
// running sum of harmonics 0 to 64 swept in white, one harmonic at a time.
#pragma once

#include <cstdint>
#include <string>

#include "display/waveform.h"

namespace quindle {

void SynthesizeWave(std::int16_t& PointCount, Coefficients& RealPart, Coefficients& ImagPart, Waveform& waveform,
                    std::string& FormulaText, std::string& WaveName);
void DrawSynthesisScreen();
void PauseSynthesis();

}  // namespace quindle
