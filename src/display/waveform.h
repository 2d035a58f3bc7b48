// The data a mode run owns and hands between the screens.
//
//   Waveform      128 single-precision samples; the index is the time t
//   Coefficients  65 single-precision values, index the harmonic 0 to 64
//   PointCount    the number of samples (128), a 16-bit integer
//   EntryStatus   what an entry operation leaves for the mode driver
#pragma once

#include <array>
#include <cstdint>

namespace quindle {

inline constexpr int kSampleCount = 128;
inline constexpr int kHarmonicCount = 65;

using Waveform = std::array<float, kSampleCount>;
using Coefficients = std::array<float, kHarmonicCount>;

}  // namespace quindle
