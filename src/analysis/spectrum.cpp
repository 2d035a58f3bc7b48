// The spectrum screen: the chart frame with its grid and labels, the
// transform, the 65 bars (Esc breaks off), and the spectrum menu.
#include "analysis/spectrum.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "analysis/fft.h"
#include "analysis/listing.h"
#include "analysis/synthesis.h"
#include "display/services.h"
#include "display/text_layout.h"

namespace quindle {
namespace {

struct Label {
  int row;
  int column;
  std::string_view text;
};

constexpr Label kLabels[] = {
    {5, 2, "1.25"},
    {8, 2, "1.00"},
    {11, 2, "0.75"},
    {14, 2, "0.50"},
    {17, 2, "0.25"},
    {20, 5, "0"},
    {23, 33, "HARMONIC NUMBER"},
    {22, 9, "0              16              32              48              64"},
};

constexpr std::string_view kPlainTitle = "FOURIER SPECTRUM";
constexpr std::string_view kNamedTitle = "FOURIER SPECTRUM of ";
constexpr std::string_view kMenuLine = " S-Synthesize  L-List  X-Exit";
constexpr int kMenuLinePadding = 41;

constexpr int kGridColour = 7;
constexpr int kBarColour = 4;
constexpr int kLastHarmonic = kHarmonicCount - 1;  // 64

void DrawTitle(const std::string& WaveName) {
  if (WaveName.empty()) {
    MoveCursor(3, 33);
    PrintText(kPlainTitle, kNewline);
    return;
  }
  // Centred on column 41 counting the 20 characters before the name.  A name
  // too long to centre starts at column 1 instead of off the screen.
  MoveCursor(3, CentredColumn(31, WaveName.size()));
  PrintText(kNamedTitle, kNoNewline);
  PrintText(WaveName, kNewline);
}

// The chart in world units: x -4 to 133 and y -4 to 83, a grid line every 8
// units; harmonic h has its bar at x = 2h to 2h + 1, 64 units of height
// standing for an amplitude of 1.
void DrawChartFrame() {
  SetViewport(47, 54, 595, 285, 2, 4);
  SetWorldWindow(-4, -4, 133, 83);
  for (int x = 0; x <= 128; x += 8) {
    DrawLine(static_cast<float>(x), 0, static_cast<float>(x), 80, kGridColour);
  }
  for (int y = 0; y <= 80; y += 8) {
    DrawLine(0, static_cast<float>(y), 128, static_cast<float>(y), kGridColour);
  }
  for (const Label& label : kLabels) {
    MoveCursor(label.row, label.column);
    PrintText(label.text, kNoNewline);
  }
}

// The bars, one at a time with a key poll before each.  Returns false when
// Esc broke the drawing off.  A magnitude that is infinite is clipped at the
// viewport's edge; one that is not a number draws nothing.
bool DrawBars(const Coefficients& RealPart, const Coefficients& ImagPart) {
  for (int h = 0; h <= kLastHarmonic; ++h) {
    if (PollKey() == std::string_view("\x1b")) return false;
    const auto index = static_cast<std::size_t>(h);
    float magnitude = Magnitude(RealPart[index], ImagPart[index]);
    if (h == 0 || h == kLastHarmonic) magnitude = magnitude / 2;
    const auto x = static_cast<float>(2 * h);
    DrawLine(x, 0, x + 1, magnitude, kBarColour, LineKind::kBox);
  }
  return true;
}

// Draws the whole screen and the bars; false when Esc broke it off.
bool DrawSpectrumScreen(Waveform& waveform, Coefficients& RealPart, Coefficients& ImagPart,
                        const std::string& WaveName) {
  SetScreenMode(1);
  SetScreenMode(9);
  SetColors(14, 8);
  ClearScreen();
  MoveCursor(1, 56);
  PrintText("Press Esc to Exit", kNoNewline);
  DrawTitle(WaveName);
  DrawChartFrame();
  ComputeFFT(waveform, RealPart, ImagPart);
  return DrawBars(RealPart, ImagPart);
}

void PrintMenuLine() {
  MoveCursor(1, 7);
  PrintText(std::string(kMenuLine) + std::string(kMenuLinePadding, ' '), kNoNewline);
}

enum class MenuChoice { kSynthesize, kList, kLeaveMode, kBackToWaveform };

MenuChoice PollSpectrumMenu() {
  for (;;) {
    const std::string key = UpperCase(PollKey());
    if (key == "S") return MenuChoice::kSynthesize;
    if (key == "L") return MenuChoice::kList;
    if (key == "\x1b") return MenuChoice::kLeaveMode;
    if (key == "X") return MenuChoice::kBackToWaveform;
  }
}

}  // namespace

SpectrumOutcome ShowSpectrum(std::int16_t& PointCount, Waveform& waveform, Coefficients& RealPart,
                             Coefficients& ImagPart, std::string& FormulaText, std::string& WaveName) {
  for (;;) {
    if (!DrawSpectrumScreen(waveform, RealPart, ImagPart, WaveName)) return SpectrumOutcome::kLeaveMode;
    MenuChoice choice = MenuChoice::kList;
    while (choice == MenuChoice::kList) {
      PrintMenuLine();
      choice = PollSpectrumMenu();
      if (choice == MenuChoice::kList) {
        // The right half of the menu line is blanked for the listing's
        // dialogue; afterwards the menu line is printed again over what the
        // listing left on row 1, and the chart stays as it is.
        MoveCursor(1, 35);
        PrintText(std::string(41, ' '), kNewline);
        ListComponents(PointCount, RealPart, ImagPart, FormulaText, WaveName);
      }
    }
    if (choice == MenuChoice::kLeaveMode) return SpectrumOutcome::kLeaveMode;
    if (choice == MenuChoice::kBackToWaveform) return SpectrumOutcome::kBackToWaveform;
    // After the synthesis the whole screen is drawn again, transform included.
    SynthesizeWave(PointCount, RealPart, ImagPart, waveform, FormulaText, WaveName);
  }
}

}  // namespace quindle
