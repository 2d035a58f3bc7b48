// The 128-point fast Fourier transform of a Waveform: radix 2, decimation in
// time, in single precision, unscaled.  RealPart(k) is the cosine sum and
// ImagPart(k) the sine sum of harmonic k, for k = 0 to 64:
//   RealPart(k) = sum w(n) cos(2 pi k n / 128),  ImagPart(k) = sum w(n) sin(2 pi k n / 128)
//
//   ComputeFFT  the transform
//   Magnitude   sqrt(re^2 + im^2) of one component, as every screen finds it
#pragma once

#include "display/waveform.h"

namespace quindle {

void ComputeFFT(const Waveform& waveform, Coefficients& RealPart, Coefficients& ImagPart);

// sqrt(re^2 + im^2) in single precision, each step stored as a float.  When
// the squares overflow though the magnitude itself is within range (parts
// beyond about 1.8E+19), it is found without squaring, so that a huge but
// finite component does not come out infinite.
float Magnitude(float re, float im);

}  // namespace quindle
