#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include "analysis/fft.h"

namespace quindle {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFloatEpsilon = std::numeric_limits<float>::epsilon();

// How far a float transform may be from the exact sums.  Every output is
// built from the samples through 7 rounded butterfly stages, and the stage
// twiddles come from a recurrence that adds a rounding at each of up to 63
// steps; all of these errors scale with the size of the values, which is at
// most the sum of |w(n)|.  Over 2000 random waveforms the worst error seen
// was 2.5 eps times that sum, so 8 eps times it is single-precision accuracy
// with a margin, while a wrong twiddle, sign or reordering gives errors of
// the order of the sum itself.
double Tolerance(const Waveform& w) {
  double sum = 0;
  for (float x : w) sum += std::fabs(x);
  return 8 * kFloatEpsilon * sum;
}

// The sums the transform stands for, evaluated directly in double.
void DirectSums(const Waveform& w, std::array<double, kHarmonicCount>& real, std::array<double, kHarmonicCount>& imag) {
  for (int k = 0; k < kHarmonicCount; ++k) {
    double re = 0, im = 0;
    for (int n = 0; n < kSampleCount; ++n) {
      const double angle = kTwoPi * k * n / kSampleCount;
      re += w[static_cast<std::size_t>(n)] * std::cos(angle);
      im += w[static_cast<std::size_t>(n)] * std::sin(angle);
    }
    real[static_cast<std::size_t>(k)] = re;
    imag[static_cast<std::size_t>(k)] = im;
  }
}

Waveform Generate(const std::function<double(int)>& sample) {
  Waveform w{};
  for (int n = 0; n < kSampleCount; ++n) w[static_cast<std::size_t>(n)] = static_cast<float>(sample(n));
  return w;
}

struct ExampleCase {
  const char* name;
  std::function<double(int)> sample;
  std::function<double(int)> real;  // expected RealPart(k)
  std::function<double(int)> imag;  // expected ImagPart(k)
};

TEST(ComputeFFT, KnownTransforms) {
  const ExampleCase cases[] = {
      {"constant 0.75", [](int) { return 0.75; }, [](int k) { return k == 0 ? 96.0 : 0.0; },
       [](int) { return 0.0; }},
      {"cosine at harmonic 5", [](int n) { return std::cos(kTwoPi * 5 * n / 128); },
       [](int k) { return k == 5 ? 64.0 : 0.0; }, [](int) { return 0.0; }},
      {"sine at harmonic 16", [](int n) { return std::sin(kTwoPi * 16 * n / 128); }, [](int) { return 0.0; },
       [](int k) { return k == 16 ? 64.0 : 0.0; }},
      {"sine at harmonic 63", [](int n) { return std::sin(kTwoPi * 63 * n / 128); }, [](int) { return 0.0; },
       [](int k) { return k == 63 ? 64.0 : 0.0; }},
      {"alternation", [](int n) { return n % 2 == 0 ? 1.0 : -1.0; }, [](int k) { return k == 64 ? 128.0 : 0.0; },
       [](int) { return 0.0; }},
      {"impulse at 0", [](int n) { return n == 0 ? 1.0 : 0.0; }, [](int) { return 1.0; }, [](int) { return 0.0; }},
      {"impulse at 1", [](int n) { return n == 1 ? 1.0 : 0.0; }, [](int k) { return std::cos(kTwoPi * k / 128); },
       [](int k) { return std::sin(kTwoPi * k / 128); }},
  };
  for (const ExampleCase& c : cases) {
    const Waveform w = Generate(c.sample);
    Coefficients real{}, imag{};
    ComputeFFT(w, real, imag);
    const double tolerance = Tolerance(w);
    for (int k = 0; k < kHarmonicCount; ++k) {
      EXPECT_NEAR(real[static_cast<std::size_t>(k)], c.real(k), tolerance) << c.name << ", real part " << k;
      EXPECT_NEAR(imag[static_cast<std::size_t>(k)], c.imag(k), tolerance) << c.name << ", imaginary part " << k;
    }
  }
}

TEST(ComputeFFT, AgreesWithDirectSumsOnRandomWaveforms) {
  std::mt19937 generator(20240611);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> scale(0.001f, 1000.0f);
  for (int run = 0; run < 200; ++run) {
    Waveform w{};
    const float size = scale(generator);
    for (float& x : w) x = size * unit(generator);
    const Waveform before = w;
    Coefficients real{}, imag{};
    ComputeFFT(w, real, imag);
    std::array<double, kHarmonicCount> exact_real{}, exact_imag{};
    DirectSums(w, exact_real, exact_imag);
    const double tolerance = Tolerance(w);
    for (std::size_t k = 0; k < kHarmonicCount; ++k) {
      ASSERT_NEAR(real[k], exact_real[k], tolerance) << "run " << run << ", real part " << k;
      ASSERT_NEAR(imag[k], exact_imag[k], tolerance) << "run " << run << ", imaginary part " << k;
    }
    ASSERT_EQ(w, before) << "the waveform changed";
  }
}

// An impulse at n = 128 / (2 le2) reaches the stage whose half-block is le2
// as 1s in the lower halves, and leaves it with that stage's twiddle
// factors, unchanged by the later stages; so harmonic 1 is exactly the
// stage's first twiddle: cos and -sin of pi / le2 with pi held as the single
// 3.1415927.  The stage of le2 = 4 tells it from the 3.141593 of the sine
// table, that of le2 = 8 from pi in double precision.
TEST(ComputeFFT, TwiddlesUseSinglePrecisionPi) {
  const float pi = std::bit_cast<float>(std::uint32_t{0x40490FDB});
  for (int le2 : {4, 8, 64}) {
    Waveform w{};
    w[static_cast<std::size_t>(kSampleCount / (2 * le2))] = 1;
    Coefficients real{}, imag{};
    ComputeFFT(w, real, imag);
    const auto angle = static_cast<double>(pi / static_cast<float>(le2));
    EXPECT_EQ(real[1], static_cast<float>(std::cos(angle))) << "le2 " << le2;
    EXPECT_EQ(imag[1], static_cast<float>(std::sin(angle))) << "le2 " << le2;
  }
}

TEST(ComputeFFT, OverwritesEveryCoefficient) {
  Waveform w{};
  Coefficients real{}, imag{};
  real.fill(5);
  imag.fill(5);
  ComputeFFT(w, real, imag);
  for (std::size_t k = 0; k < kHarmonicCount; ++k) {
    EXPECT_EQ(real[k], 0) << k;
    EXPECT_EQ(imag[k], 0) << k;
  }
}

// Samples near the top of the single range overflow in the first stage; the
// infinities and not-a-numbers that follow are results, not faults.  Odd
// harmonics come out 0, as the first stage's differences cancel exactly.
TEST(ComputeFFT, HugeSamplesGiveNonFiniteResults) {
  Waveform w{};
  w.fill(3e38f);
  const Waveform before = w;
  Coefficients real{}, imag{};
  ComputeFFT(w, real, imag);
  for (std::size_t k = 0; k < kHarmonicCount; ++k) {
    if (k % 2 == 0) {
      EXPECT_FALSE(std::isfinite(real[k])) << k;
    } else {
      EXPECT_EQ(real[k], 0) << k;
      EXPECT_EQ(imag[k], 0) << k;
    }
  }
  EXPECT_EQ(w, before);
}

// The magnitude of one component as every screen finds it: the single-
// precision square root of the squares, except where the squares overflow
// though the magnitude does not.
TEST(Magnitude, SquaresInSinglePrecisionAndHugePartsWithoutOverflow) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    float re, im, magnitude;
  } cases[] = {
      {3, 4, 5},
      {-64, 0, 64},
      {0, 0, 0},
      {1E19f, 0, 1E19f},                      // the squares still fit
      // A listing of 1E38 ramps listed these as %INF: the squares overflow.
      {-8.059040E+37f, 1.201774E+37f, std::hypot(-8.059040E+37f, 1.201774E+37f)},
      {3E38f, 0, 3E38f},
      {3E38f, 3E38f, kInf},                    // the magnitude itself is beyond single precision
      {kInf, 1, kInf},
      {-kInf, kInf, kInf},
  };
  for (const auto& c : cases) EXPECT_EQ(Magnitude(c.re, c.im), c.magnitude) << c.re << ", " << c.im;
  EXPECT_TRUE(std::isnan(Magnitude(std::numeric_limits<float>::quiet_NaN(), 1)));
  EXPECT_TRUE(std::isnan(Magnitude(kInf, std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace quindle
