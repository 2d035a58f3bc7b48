// The 128-point transform: bit-reversal reordering, then seven radix-2
// butterfly stages whose twiddle factors come from one cosine and one sine
// per stage and a complex-multiplication recurrence.  Every stored value is
// a float, so the results round exactly as the single-precision design does.
#include "analysis/fft.h"

#include <array>
#include <cmath>
#include <utility>

namespace quindle {
namespace {

constexpr int kStages = 7;
constexpr int kPoints = 1 << kStages;  // 128
static_assert(kPoints == kSampleCount);

// Pi as a single: 3.1415927, bit pattern 40490FDB.
constexpr float kPi = 3.1415927f;

using WorkArray = std::array<float, kPoints>;

void BitReverse(WorkArray& re, WorkArray& im) {
  int j = 0;
  for (int i = 0; i < kPoints - 1; ++i) {
    if (i < j) {
      std::swap(re[static_cast<std::size_t>(i)], re[static_cast<std::size_t>(j)]);
      std::swap(im[static_cast<std::size_t>(i)], im[static_cast<std::size_t>(j)]);
    }
    int k = kPoints / 2;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

void ButterflyStages(WorkArray& re, WorkArray& im) {
  for (int stage = 1; stage <= kStages; ++stage) {
    const int le = 1 << stage;
    const int le2 = le / 2;
    float ur = 1.0f;
    float ui = 0.0f;
    const float angle = kPi / static_cast<float>(le2);
    const auto sr = static_cast<float>(std::cos(static_cast<double>(angle)));
    const auto si = static_cast<float>(-std::sin(static_cast<double>(angle)));
    for (int jj = 0; jj < le2; ++jj) {
      for (int i = jj; i < kPoints; i += le) {
        const auto top = static_cast<std::size_t>(i);
        const auto bottom = static_cast<std::size_t>(i + le2);
        const float tr = re[bottom] * ur - im[bottom] * ui;
        const float ti = re[bottom] * ui + im[bottom] * ur;
        re[bottom] = re[top] - tr;
        im[bottom] = im[top] - ti;
        re[top] = re[top] + tr;
        im[top] = im[top] + ti;
      }
      const float t = ur;
      ur = t * sr - ui * si;
      ui = t * si + ui * sr;
    }
  }
}

}  // namespace

void ComputeFFT(const Waveform& waveform, Coefficients& RealPart, Coefficients& ImagPart) {
  WorkArray re = waveform;
  WorkArray im{};
  BitReverse(re, im);
  ButterflyStages(re, im);
  for (std::size_t k = 0; k < kHarmonicCount; ++k) {
    RealPart[k] = re[k];
    ImagPart[k] = -im[k];
  }
}

float Magnitude(float re, float im) {
  const float squares = re * re + im * im;
  if (std::isinf(squares) && std::isfinite(re) && std::isfinite(im)) return std::hypot(re, im);
  return std::sqrt(squares);
}

}  // namespace quindle
