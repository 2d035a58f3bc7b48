#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "display/plot_frame.h"
#include "entry/formula_entry.h"
#include "plot_pixels.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

using testing::PixelX;
using testing::PixelY;

// A key script that types the line and presses Enter.
std::string Typed(const std::string& line) {
  std::string quoted = "\"";
  for (char c : line) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\" <Enter> ";
}

const std::string kPrompt = " Please enter your formula, e.g. sin(2*pi*t/64).   Enter H for Help.";
const std::string kWaveMenu = "N-New   S-Save   F-FFT   X-Exit";
const std::string kFailureMenu = "N-New formula   X-Exit";

// Draws the frame, as the formula mode does, and runs formula entry on a
// waveform of 9s.
struct FormulaRun {
  explicit FormulaRun(const std::string& keys, std::int16_t point_count = 128) : host(keys), PointCount(point_count) {
    waveform.fill(9.0f);
    ended = host.Run([this] {
      std::int16_t frame_points = 128;
      DrawPlotFrame(frame_points);
      EnterFormula(PointCount, waveform, status, FormulaText);
    });
  }
  float Sample(int t) { return waveform[static_cast<std::size_t>(t)]; }
  // White pixels in the plot between the columns of samples t0 and t1.
  int WhiteBetween(int t0, int t1) {
    int count = 0;
    for (int x = PixelX(static_cast<float>(t0)) + 1; x < PixelX(static_cast<float>(t1)); ++x) {
      for (int y = 20; y <= 285; ++y) count += host.PixelAt(x, y) == 15;
    }
    return count;
  }
  std::set<int> Colours(int row, int first, int last) {
    std::set<int> colours;
    for (int y = (row - 1) * 14; y < row * 14; ++y) {
      for (int x = (first - 1) * 8; x < last * 8; ++x) colours.insert(host.PixelAt(x, y));
    }
    return colours;
  }

  TestHost host;
  std::int16_t PointCount;
  Waveform waveform{};
  float status = 7.0f;
  std::string FormulaText = "old";
  std::optional<int> ended;
};

TEST(FormulaEntry, AsksForTheFormulaOnRowOneAndReadsItOnRowTwentyThree) {
  FormulaRun run("si");
  EXPECT_EQ(run.ended, 0);
  EXPECT_EQ(run.host.TextAt(1, 7, kPrompt.size()), kPrompt);
  EXPECT_EQ(run.host.TextAt(23, 7, 6), "y = si");
  EXPECT_EQ(run.status, 0.0f);
}

TEST(FormulaEntry, SineOfTwoPeriods) {
  FormulaRun run(Typed("sin(2*pi*t/64)"));
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.status, 0.0f);
  EXPECT_EQ(run.FormulaText, "y = sin(2*pi*t/64)");
  EXPECT_EQ(run.Sample(0), 0.0f);
  EXPECT_FLOAT_EQ(run.Sample(16), 1.0f);
  EXPECT_NEAR(run.Sample(32), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(run.Sample(48), -1.0f);
  // Plotted in white: the crest at sample 16, the trough at 48.
  EXPECT_EQ(run.host.PixelAt(PixelX(16), PixelY(1)), 15);
  EXPECT_EQ(run.host.PixelAt(PixelX(48), PixelY(-1)), 15);
  // The prompt is cleared, the menu shown, the formula centred on row 22.
  EXPECT_EQ(run.host.TextAt(1, 1, 80), "      " + kWaveMenu + std::string(43, ' '));
  EXPECT_EQ(run.host.TextAt(23, 1, 80), std::string(80, ' '));
  const int column = 41 - 9;  // "y = sin(2*pi*t/64)" has 18 characters
  EXPECT_EQ(run.host.TextAt(22, column, 18), "y = sin(2*pi*t/64)");
  EXPECT_EQ(run.host.TextAt(22, column - 1, 1), " ");
  EXPECT_EQ(run.Colours(22, column, column + 17), std::set<int>({0, 13}));
  EXPECT_EQ(run.host.screen().foreground(), 14);
}

TEST(FormulaEntry, ComparisonGivesMinusOneForTrue) {
  FormulaRun run(Typed("(t<64) * t/64"));
  EXPECT_EQ(run.status, 0.0f);
  for (int t : {0, 1, 5, 63}) EXPECT_EQ(run.Sample(t), -static_cast<float>(t) / 64.0f) << t;
  for (int t : {64, 100, 127}) EXPECT_EQ(run.Sample(t), 0.0f) << t;
}

struct LineCase {
  std::string line;
  std::string formula_text;
  float sample_5;
};

// Only a line that is exactly "h" or "H" asks for the help.
TEST(FormulaEntry, LinesThatAreNoHelp) {
  const LineCase cases[] = {
      {"help", "y = help", 0.0f},  // a formula: 'e' is the constant, the rest no number
      {"", "y = ", 0.0f},          // no formula is no failure: every sample 0
      {" h", "y =  h", 0.0f},
      {"t", "y = t", 5.0f},
      {"T*T", "y = T*T", 25.0f},
  };
  for (const LineCase& c : cases) {
    FormulaRun run(Typed(c.line));
    EXPECT_FALSE(run.ended) << c.line;
    EXPECT_EQ(run.status, 0.0f) << c.line;
    EXPECT_EQ(run.FormulaText, c.formula_text) << c.line;
    EXPECT_EQ(run.Sample(5), c.sample_5) << c.line;
    EXPECT_EQ(run.host.TextAt(1, 7, kWaveMenu.size()), kWaveMenu) << c.line;
  }
}

TEST(FormulaEntry, HShowsTheHelpThenAsksAgain) {
  for (const char* h : {"h", "H"}) {
    FormulaRun run(Typed(h) + "<Down> <Esc> " + Typed("t/128"));
    EXPECT_FALSE(run.ended) << h;
    EXPECT_EQ(run.FormulaText, "y = t/128") << h;
    EXPECT_EQ(run.Sample(64), 0.5f) << h;
    // The frame was drawn afresh: its grid is back, the help's text gone.
    EXPECT_EQ(run.host.PixelAt(103, 150), 10) << h;
    EXPECT_EQ(run.host.Row(5), std::string(80, ' ')) << h;
  }
  FormulaRun waiting(Typed("H"));
  EXPECT_EQ(waiting.host.TextAt(1, 48, 8), "\x19-Scroll");
}

struct ShownCase {
  std::size_t length;
  bool shown;
  int column;
};

// "y = " and the formula are shown on row 22 only when shorter than 79.
TEST(FormulaEntry, FormulaTextIsShownWhenItFits) {
  // 41 - length / 2 rounded, halves to even: 41 - 5 / 2 = 38.5 gives 38,
  // 41 - 7 / 2 = 37.5 gives 38, 41 - 77 / 2 = 2.5 gives 2.
  const ShownCase cases[] = {{1, true, 38}, {2, true, 38}, {3, true, 38}, {73, true, 2}, {74, true, 2}, {75, false, 0}};
  for (const ShownCase& c : cases) {
    // t or -t, then "+0" pairs: a valid formula of the length.
    std::string formula = c.length % 2 == 1 ? "t" : "-t";
    while (formula.size() < c.length) formula += "+0";
    ASSERT_EQ(formula.size(), c.length);
    FormulaRun run(Typed(formula));
    EXPECT_EQ(run.status, 0.0f) << formula;
    EXPECT_EQ(run.FormulaText, "y = " + formula);
    if (c.shown) {
      EXPECT_EQ(run.host.TextAt(22, c.column, 4 + c.length), "y = " + formula) << c.length;
      EXPECT_EQ(run.host.TextAt(22, 1, static_cast<std::size_t>(c.column - 1)),
                std::string(static_cast<std::size_t>(c.column - 1), ' '));
    } else {
      EXPECT_EQ(run.host.Row(22), std::string(80, ' ')) << c.length;
    }
  }
}

TEST(FormulaEntry, AFailureKeepsTheSamplesBeforeIt) {
  // 1/(t-3) divides by zero at t = 3.
  FormulaRun run(Typed("1/(t-3)"));
  EXPECT_EQ(run.ended, 0);  // waiting in the failure menu
  EXPECT_FLOAT_EQ(run.Sample(0), -1.0f / 3.0f);
  EXPECT_EQ(run.Sample(1), -0.5f);
  EXPECT_EQ(run.Sample(2), -1.0f);
  EXPECT_EQ(run.Sample(3), 0.0f);
  EXPECT_EQ(run.Sample(4), 9.0f);
  EXPECT_GT(run.WhiteBetween(1, 2), 0) << "segment from sample 1 to 2";
  EXPECT_EQ(run.WhiteBetween(2, 3), 0) << "no segment to the failing sample";
  EXPECT_NE(run.host.SoundLog().find("beep"), std::string::npos);
  EXPECT_EQ(run.host.TextAt(1, 1, 80), "      " + kFailureMenu + std::string(52, ' '));
  EXPECT_EQ(run.host.TextAt(22, 1, 80), "      Error in 1/(t-3)" + std::string(58, ' '));
  EXPECT_EQ(run.Colours(22, 7, 22), std::set<int>({0, 13}));
  EXPECT_EQ(run.host.screen().foreground(), 14);
}

TEST(FormulaEntry, ValueTooLargeForASingleIsAFailure) {
  // 10^(10t): 1E30 fits in a single, 1E40 does not.
  FormulaRun run(Typed("10^(10*t)"));
  EXPECT_EQ(run.ended, 0);
  EXPECT_EQ(run.Sample(3), 1e30f);
  EXPECT_EQ(run.Sample(4), 0.0f);
  EXPECT_EQ(run.Sample(5), 9.0f);
  EXPECT_EQ(run.host.TextAt(1, 7, kFailureMenu.size()), kFailureMenu);
  EXPECT_EQ(run.host.TextAt(22, 7, 18), "Error in 10^(10*t)");
}

TEST(FormulaEntry, FailingFormulaIsQuotedUpToSixtyFourCharacters) {
  const std::string f64 = std::string(62, '1') + "/0";
  const std::string f65 = std::string(63, '1') + "/0";
  {
    FormulaRun run(Typed(f64));
    EXPECT_EQ(run.host.TextAt(22, 1, 80), "      Error in " + f64 + " ");
    EXPECT_EQ(run.host.TextAt(23, 4, 63), std::string(63, ' '));
  }
  {
    FormulaRun run(Typed(f65));
    // The 69-character formula text stood from column 6 (41 - 34.5 rounds to
    // even); the sentence is printed from column 7 over the rest of it.
    EXPECT_EQ(run.host.TextAt(22, 1, 80),
              "     yError in formula or overflow.  Please try again." + std::string(26, ' '));
    EXPECT_EQ(run.Colours(22, 7, 54), std::set<int>({0, 13}));
  }
}

struct ChoiceCase {
  std::string keys;
  float status;
};

TEST(FormulaEntry, FailureMenuKeys) {
  const ChoiceCase cases[] = {
      {"<Esc>", 1}, {"X", 1}, {"x", 1}, {"a <Enter> <Down> x", 1}, {"n " + Typed("t"), 0}, {"N " + Typed("t"), 0},
  };
  for (const ChoiceCase& c : cases) {
    FormulaRun run(Typed("1/0") + c.keys, 100);
    EXPECT_FALSE(run.ended) << c.keys;
    EXPECT_EQ(run.status, c.status) << c.keys;
    if (c.status == 0.0f) {
      EXPECT_EQ(run.PointCount, 128) << "set before the frame is drawn again";
      EXPECT_EQ(run.Sample(7), 7.0f);
      EXPECT_EQ(run.host.Row(22).find("Error"), std::string::npos);
      EXPECT_EQ(run.host.TextAt(1, 7, kWaveMenu.size()), kWaveMenu);
    }
  }
}

TEST(FormulaEntry, BatchWaveformMatchesTheScreen) {
  const char* formulas[] = {"sin(2*pi*t/64)", "(t<64) * t/64", "t^2/16384", "1/(t-3)", "10^(10*t)", "tan(t)*cot(t)"};
  for (const char* formula : formulas) {
    FormulaRun run(Typed(formula));
    Waveform batch{};
    batch.fill(9.0f);
    int failed_t = 99;
    const bool ok = ComputeFormulaWaveform(formula, batch, failed_t);
    EXPECT_EQ(ok, run.status == 0.0f && !run.ended) << formula;
    EXPECT_EQ(batch, run.waveform) << formula;
    if (ok) {
      EXPECT_EQ(failed_t, -1) << formula;
    }
  }
  Waveform batch{};
  int failed_t = 0;
  EXPECT_FALSE(ComputeFormulaWaveform("1/(t-3)", batch, failed_t));
  EXPECT_EQ(failed_t, 3);
  EXPECT_FALSE(ComputeFormulaWaveform("10^(10*t)", batch, failed_t));
  EXPECT_EQ(failed_t, 4);
}

}  // namespace
}  // namespace quindle
