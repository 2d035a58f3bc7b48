// Shared pieces of the analysis tests: test waveforms and the runs of the
// screens under a TestHost.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "analysis/fft.h"
#include "analysis/sine_table.h"
#include "display/waveform.h"
#include "support/test_host.h"

namespace quindle::testing {

inline Waveform MakeWave(const std::function<double(int)>& sample) {
  Waveform w{};
  for (int n = 0; n < kSampleCount; ++n) w[static_cast<std::size_t>(n)] = static_cast<float>(sample(n));
  return w;
}

inline Waveform Sine(int harmonic, double amplitude = 1) {
  return MakeWave([=](int n) { return amplitude * std::sin(2 * std::numbers::pi * harmonic * n / kSampleCount); });
}

inline Waveform Cosine(int harmonic, double amplitude = 1) {
  return MakeWave([=](int n) { return amplitude * std::cos(2 * std::numbers::pi * harmonic * n / kSampleCount); });
}

inline Waveform Constant(double value) {
  return MakeWave([=](int) { return value; });
}

inline Waveform Alternation(double amplitude) {
  return MakeWave([=](int n) { return n % 2 == 0 ? amplitude : -amplitude; });
}

// The data a mode run hands to the analysis screens.
struct RunData {
  std::int16_t PointCount = 128;
  Waveform waveform{};
  Coefficients RealPart{};
  Coefficients ImagPart{};
  std::string FormulaText;
  std::string WaveName;
};

inline RunData WithTransform(const Waveform& waveform) {
  RunData data;
  data.waveform = waveform;
  ComputeFFT(data.waveform, data.RealPart, data.ImagPart);
  return data;
}

// How many times the sound log shows a beep (each handler call beeps).
inline int Beeps(const TestHost& host) {
  const std::string log = host.SoundLog();
  int count = 0;
  for (std::size_t at = log.find(" beep\n"); at != std::string::npos; at = log.find(" beep\n", at + 1)) ++count;
  return count;
}

}  // namespace quindle::testing
