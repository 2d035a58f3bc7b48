// The 128-point fast Fourier transform of a Waveform: radix 2, decimation in
// time, in single precision, unscaled.  RealPart(k) is the cosine sum and
// ImagPart(k) the sine sum of harmonic k, for k = 0 to 64:
//   RealPart(k) = sum w(n) cos(2 pi k n / 128),  ImagPart(k) = sum w(n) sin(2 pi k n / 128)
#pragma once

#include "display/waveform.h"

namespace quindle {

void ComputeFFT(const Waveform& waveform, Coefficients& RealPart, Coefficients& ImagPart);

}  // namespace quindle
