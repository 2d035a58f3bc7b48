// The synthesis animation: the user's wave in light magenta, then harmonics
// 0 to 64 added one at a time to a running sum that is swept across the plot
// in white, with a status line naming the harmonic and its amplitude.
#include "analysis/synthesis.h"

#include <array>
#include <cmath>
#include <string_view>

#include "analysis/fft.h"
#include "analysis/sine_table.h"
#include "display/services.h"
#include "display/text_layout.h"

namespace quindle {
namespace {

constexpr int kUserWaveColour = 13;
constexpr int kSumColour = 15;
constexpr int kEraseColour = 0;
constexpr float kShowWave_s = 3.0f;
constexpr float kFirstHarmonicsDelay_s = 0.8f;  // before each of harmonics 0 to 2
constexpr float kHarmonicDelay_s = 0.3f;        // before every harmonic
constexpr long kQuarterPeriod = 32;             // SineTable offset that gives a cosine
constexpr long kTableSize = 128;

// The running sum: S(1) to S(128) are used, S(128) standing for sample 0 one
// period later.
using RunningSum = std::array<float, kSampleCount + 1>;

std::size_t At(int t) { return static_cast<std::size_t>(t); }

// 1 when the formula is shown under the plot, which moves the two lines
// below it down by one row.
int TitleMode(const std::string& FormulaText) {
  return FormulaText.size() > 3 && FormulaText.size() < 79 ? 1 : 0;
}

void ShowWaveTitle(int title_mode, const std::string& FormulaText) {
  SetColors(13, 0);
  if (title_mode == 0) {
    MoveCursor(21, 36);
    PrintText("Your Wave", kNoNewline);
  } else {
    MoveCursor(21, CentredColumn(41, FormulaText.size()));
    PrintText(FormulaText, kNoNewline);
  }
}

void DrawUserWave(const Waveform& waveform) {
  for (int t = 1; t <= 126; ++t) {
    DrawLine(static_cast<float>(t), waveform[At(t)], static_cast<float>(t + 1), waveform[At(t + 1)],
             kUserWaveColour);
  }
}

void ShowHarmonicStatus(int h, int status_row, float amplitude) {
  MoveCursor(status_row, 13);
  if (h == 0) {
    PrintText("Adding d.c. component", kNoNewline);
  } else if (h == 1) {
    PrintText("Adding fundamental   ", kNoNewline);
  } else {
    PrintText("Adding harmonic", kNoNewline);
    PrintNumber(static_cast<float>(h), kNoNewline);
  }
  MoveCursor(status_row, 62);
  PrintSpaces(15);
  MoveCursor(status_row, 50);
  PrintText("Amplitude = ", kNoNewline);
  MoveCursor(status_row, 62);
  PrintFormatted("#.#####", amplitude);
}

enum class SweepEnd { kDone, kLeave };

// Adds harmonic h to the running sum, sweeping the curve from left to right:
// at each t the old segment (t, t+1) is erased before S(t) changes, the
// user's wave is repaired where the eraser crossed it, and the new segment
// (t-1, t) is drawn once both its ends hold the new sum.  The keyboard is
// polled once per step.
SweepEnd SweepHarmonic(int h, float n, const Coefficients& RealPart, const Coefficients& ImagPart,
                       const Waveform& waveform, RunningSum& sum) {
  const bool halved = h == 0 || h == kHarmonicCount - 1;
  for (int t = 1; t <= kSampleCount; ++t) {
    const long product = static_cast<long>(h) * static_cast<long>(t);
    const float c = SineTable[static_cast<std::size_t>((product + kQuarterPeriod) % kTableSize)] * RealPart[At(h)];
    const float s = SineTable[static_cast<std::size_t>(product % kTableSize)] * ImagPart[At(h)];
    float v = (c + s) * 2.0f / n;
    if (halved) v = v / 2.0f;
    if (t < kSampleCount) {
      DrawLine(static_cast<float>(t + 1), sum[At(t + 1)], static_cast<float>(t), sum[At(t)], kEraseColour);
    }
    sum[At(t)] = sum[At(t)] + v;
    if (t < kSampleCount - 1) {
      DrawLine(static_cast<float>(t), waveform[At(t)], static_cast<float>(t + 1), waveform[At(t + 1)],
               kUserWaveColour);
    }
    if (t > 1) {
      DrawLine(static_cast<float>(t - 1), sum[At(t - 1)], static_cast<float>(t), sum[At(t)], kSumColour);
    }
    const std::string key = UpperCase(PollKey());
    if (key == "P") {
      PauseSynthesis();
    } else if (key == "\x1b" || key == "X") {
      return SweepEnd::kLeave;
    }
  }
  return SweepEnd::kDone;
}

}  // namespace

void DrawSynthesisScreen() {
  SetScreenMode(9);
  SetColors(14, 0);
  ClearScreen();
  SetViewport(20, 20, 620, 270, 0, 9);
  SetWorldWindow(0, -1.15f, 127, 1.15f);
  MoveCursor(1, 7);
  PrintText("P-Pause   X-Exit" + std::string(53, ' '), kNewline);
}

void PauseSynthesis() {
  SetColors(14, 0);
  MoveCursor(1, 7);
  PrintText("Press any key to continue", kNewline);
  WaitForKey();
  MoveCursor(1, 7);
  PrintText("P-Pause   X-Exit" + std::string(9, ' '), kNewline);
  SetColors(10, 0);
}

void SynthesizeWave(std::int16_t& PointCount, Coefficients& RealPart, Coefficients& ImagPart, Waveform& waveform,
                    std::string& FormulaText, std::string& WaveName) {
  SetScreenMode(1);
  SetScreenMode(9);
  ClearScreen();
  const int title_mode = TitleMode(FormulaText);
  const auto n = static_cast<float>(PointCount);
  DrawSynthesisScreen();
  if (!WaveName.empty()) {
    SetColors(13, 0);
    MoveCursor(1, 65);
    PrintText(WaveName, kNoNewline);
  }
  RunningSum sum{};
  ShowWaveTitle(title_mode, FormulaText);
  DrawUserWave(waveform);
  Delay(kShowWave_s);
  SetColors(15, 0);
  MoveCursor(21 + title_mode, 26);
  PrintText("Fourier Synthesis of Your Wave", kNoNewline);
  SetColors(10, 0);
  const int status_row = 23 + title_mode;
  const int last_harmonic = static_cast<int>(n / 2);
  for (int h = 0; h <= last_harmonic && h < kHarmonicCount; ++h) {
    if (h < 3) Delay(kFirstHarmonicsDelay_s);
    Delay(kHarmonicDelay_s);
    const float magnitude = Magnitude(RealPart[At(h)], ImagPart[At(h)]);
    // magnitude / (n / 2) is magnitude * 2 / n, exactly, without the
    // overflow of doubling a magnitude above 1.7E+38.
    float amplitude = magnitude / (n / 2.0f);
    if (h == 0 || h == kHarmonicCount - 1) amplitude = amplitude / 2.0f;
    ShowHarmonicStatus(h, status_row, amplitude);
    if (SweepHarmonic(h, n, RealPart, ImagPart, waveform, sum) == SweepEnd::kLeave) return;
  }
  SetColors(14, 0);
  MoveCursor(1, 7);
  PrintText("Press any key to exit" + std::string(30, ' '), kNewline);
  WaitForKey();
}

}  // namespace quindle
