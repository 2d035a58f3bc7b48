// Costs of the spectral analysis: one transform, and whole screens run on
// the headless host's virtual clock, so that the time measured is the pure
// computing and drawing cost (the pauses of the synthesis take no time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>

#include "analysis/fft.h"
#include "analysis/listing.h"
#include "analysis/sine_table.h"
#include "analysis/spectrum.h"
#include "analysis/synthesis.h"
#include "display/services.h"
#include "host/headless.h"
#include "host/key_script.h"
#include "host/os_files.h"

namespace quindle {
namespace {

Waveform TestWave() {
  Waveform w{};
  for (int n = 0; n < kSampleCount; ++n) {
    const double t = 2 * std::numbers::pi * n / kSampleCount;
    w[static_cast<std::size_t>(n)] = static_cast<float>(0.6 * std::sin(3 * t) + 0.3 * std::cos(7 * t) + 0.1);
  }
  return w;
}

class NoPrinter final : public PrinterPort {
 public:
  int Print(std::string_view /*bytes*/, std::string& /*why*/) override { return 0; }
};

// Runs body on a fresh headless host fed by a key script.
template <typename Body>
void RunHeadless(std::string_view script, Body body) {
  HeadlessOptions options;
  std::string why;
  if (!ParseKeyScript(script, options.script, why)) std::abort();
  HeadlessPlatform platform(std::move(options));
  OsFileSystem files;
  NoPrinter printer;
  AttachHost(platform, files, printer);
  try {
    body();
  } catch (const ProgramEnd&) {
    std::abort();  // the script ran out before the screen was done
  }
}

void BM_ComputeFFT(benchmark::State& state) {
  Waveform w = TestWave();
  Coefficients real{}, imag{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(w);
    ComputeFFT(w, real, imag);
    benchmark::DoNotOptimize(real);
    benchmark::DoNotOptimize(imag);
  }
}
BENCHMARK(BM_ComputeFFT);

// The whole synthesis, 65 harmonics of 128 steps, to "Press any key to
// exit" (reached at 33.2 virtual seconds) and the key at 34.
void BM_SynthesizeWave(benchmark::State& state) {
  FillSineTable();
  std::int16_t point_count = 128;
  Waveform w = TestWave();
  Coefficients real{}, imag{};
  ComputeFFT(w, real, imag);
  std::string formula = "t", name;
  for (auto _ : state) {
    RunHeadless("<wait 34> <Enter>", [&] { SynthesizeWave(point_count, real, imag, w, formula, name); });
  }
}
BENCHMARK(BM_SynthesizeWave)->Unit(benchmark::kMillisecond);

// The spectrum screen: frame, grid, labels, transform and 65 bars, then X.
void BM_ShowSpectrum(benchmark::State& state) {
  std::int16_t point_count = 128;
  Waveform w = TestWave();
  Coefficients real{}, imag{};
  std::string formula, name = "BENCH.WVE";
  for (auto _ : state) {
    RunHeadless("<wait 0.2> X", [&] { ShowSpectrum(point_count, w, real, imag, formula, name); });
  }
}
BENCHMARK(BM_ShowSpectrum)->Unit(benchmark::kMillisecond);

void BM_ListingText(benchmark::State& state) {
  Waveform w = TestWave();
  Coefficients real{}, imag{};
  ComputeFFT(w, real, imag);
  for (auto _ : state) benchmark::DoNotOptimize(ListingText(real, imag, "formula", "BENCH.WVE"));
}
BENCHMARK(BM_ListingText);

}  // namespace
}  // namespace quindle

BENCHMARK_MAIN();
