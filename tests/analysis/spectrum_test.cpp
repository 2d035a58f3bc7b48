#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/spectrum.h"
#include "analysis_fixtures.h"

namespace quindle {
namespace {

using testing::RunData;
using testing::TestHost;

// Pixel positions of the chart, from the world-to-pixel rule of the screen
// model with the viewport (47,54)-(595,285) and the world (-4,-4)-(133,83):
//   px = 47 + floor((x + 4) * 548 / 137 + 0.5) = 63 + 4x, so the bar of
//        harmonic h (x = 2h to 2h + 1) covers pixel columns 63 + 8h to 67 + 8h;
//   py = 54 + floor((83 - y) * 231 / 87 + 0.5): height 0 is row 274, 64 row 104.
int BarLeft(int h) { return 63 + 8 * h; }
int BarRight(int h) { return 67 + 8 * h; }
int BarMiddle(int h) { return 65 + 8 * h; }
constexpr int kZeroRow = 274;
constexpr int kHeight64Row = 104;
constexpr int kMidChartRow = 160;  // height about 43, no grid line there
constexpr int kLowChartRow = 221;  // height about 20, no grid line there
constexpr int kBarColour = 4;

struct SpectrumRun {
  std::optional<int> ended;                // the script ran out while it was still polling
  std::optional<SpectrumOutcome> outcome;  // what ShowSpectrum returned
};

SpectrumRun RunSpectrum(TestHost& host, RunData& data) {
  SpectrumRun run;
  run.ended = host.Run([&] {
    FillSineTable();
    run.outcome = ShowSpectrum(data.PointCount, data.waveform, data.RealPart, data.ImagPart, data.FormulaText,
                               data.WaveName);
  });
  return run;
}

SpectrumRun RunSpectrum(TestHost& host, const Waveform& waveform, std::string WaveName = {}) {
  RunData data;
  data.waveform = waveform;
  data.WaveName = std::move(WaveName);
  return RunSpectrum(host, data);
}

bool BarDrawn(TestHost& host, int h) { return host.PixelAt(BarMiddle(h), kZeroRow) == kBarColour; }

struct TallBarCase {
  const char* name;
  Waveform waveform;
  int harmonic;  // the one bar of height 64
};

TEST(Spectrum, OneTallBarForASingleComponent) {
  const TallBarCase cases[] = {
      {"sine at harmonic 16", testing::Sine(16), 16},
      {"cosine at harmonic 40", testing::Cosine(40), 40},
      {"constant 1", testing::Constant(1), 0},
      {"alternation", testing::Alternation(1), 64},
  };
  for (const TallBarCase& c : cases) {
    TestHost host("<wait 0.2> X");
    EXPECT_EQ(RunSpectrum(host, c.waveform).outcome, SpectrumOutcome::kBackToWaveform) << c.name;
    for (int h = 0; h <= 64; ++h) {
      // Every bar is drawn, a zero one as a line on the zero row.
      EXPECT_EQ(host.PixelAt(BarMiddle(h), kZeroRow), kBarColour) << c.name << ", bar " << h;
      const bool tall = h == c.harmonic;
      EXPECT_EQ(host.PixelAt(BarMiddle(h), kZeroRow - 1) == kBarColour, tall) << c.name << ", bar " << h;
    }
    const int h = c.harmonic;
    for (int x = BarLeft(h); x <= BarRight(h); ++x) {
      EXPECT_EQ(host.PixelAt(x, kHeight64Row), kBarColour) << c.name << ", top row, column " << x;
      EXPECT_NE(host.PixelAt(x, kHeight64Row - 1), kBarColour) << c.name << ", above the top, column " << x;
      EXPECT_EQ(host.PixelAt(x, kMidChartRow), kBarColour) << c.name << ", column " << x;
    }
    EXPECT_NE(host.PixelAt(BarLeft(h) - 1, kMidChartRow), kBarColour) << c.name;
    EXPECT_NE(host.PixelAt(BarRight(h) + 1, kMidChartRow), kBarColour) << c.name;
  }
}

TEST(Spectrum, SineAtHarmonic16IsTheBarAtColumns191To195) {
  TestHost host("<wait 0.2> X");
  RunSpectrum(host, testing::Sine(16));
  const std::vector<int> bar_columns = {191, 192, 193, 194, 195};
  for (int x : bar_columns) {
    EXPECT_EQ(host.PixelAt(x, 104), kBarColour) << x;
    EXPECT_EQ(host.PixelAt(x, 103), x == 191 ? 7 : 2) << x << " (191 is the grid line x = 32)";
  }
  EXPECT_EQ(host.PixelAt(190, 150), 2);
  EXPECT_EQ(host.PixelAt(196, 150), 2);
}

TEST(Spectrum, FrameGridAndTexts) {
  TestHost host("<wait 0.2> X");
  RunSpectrum(host, testing::Constant(0));
  EXPECT_EQ(host.PixelAt(46, 100), 4) << "border";
  EXPECT_EQ(host.PixelAt(596, 100), 4) << "border";
  EXPECT_EQ(host.PixelAt(300, 53), 4) << "border";
  EXPECT_EQ(host.PixelAt(300, 286), 4) << "border";
  EXPECT_EQ(host.PixelAt(50, 60), 2) << "fill";
  EXPECT_EQ(host.PixelAt(63 + 4 * 8, 200), 7) << "grid line x = 8";
  EXPECT_EQ(host.PixelAt(63 + 4 * 128, 200), 7) << "grid line x = 128";
  EXPECT_EQ(host.PixelAt(63 + 4 * 129, 200), 2) << "no grid line past x = 128";
  EXPECT_EQ(host.PixelAt(400, kHeight64Row), 7) << "grid line y = 64";
  EXPECT_EQ(host.screen().DisplayColour(0), 0x000055u) << "background colour 8";
  EXPECT_EQ(host.TextAt(1, 7, 74), " S-Synthesize  L-List  X-Exit" + std::string(45, ' '));
  EXPECT_EQ(host.TextAt(3, 33, 16), "FOURIER SPECTRUM");
  const struct {
    int row, column;
    const char* text;
  } labels[] = {{5, 2, "1.25"},  {8, 2, "1.00"}, {11, 2, "0.75"}, {14, 2, "0.50"},
                {17, 2, "0.25"}, {20, 5, "0"},   {23, 33, "HARMONIC NUMBER"},
                {22, 9, "0              16              32              48              64"}};
  for (const auto& label : labels) {
    EXPECT_EQ(host.TextAt(label.row, label.column, std::string(label.text).size()), label.text) << label.text;
  }
}

struct TitleCase {
  std::string name;
  int column;
};

TEST(Spectrum, TitleIsCentredOnTheName) {
  const TitleCase cases[] = {
      {"ABCDE", 28},          // 31 - 2.5 = 28.5: the half goes to the even 28
      {"SQUARE7", 28},        // 31 - 3.5 = 27.5: to 28
      {"SINE.WVE", 27},
      {"12345678.WVE", 25},
      {std::string(60, 'W'), 1},
      {std::string(200, 'W'), 1},  // 31 - 100 would be off the screen
  };
  for (const TitleCase& c : cases) {
    TestHost host("<wait 0.2> X");
    RunSpectrum(host, testing::Constant(0), c.name);
    const std::string title = "FOURIER SPECTRUM of ";
    EXPECT_EQ(host.TextAt(3, c.column, title.size()), title) << c.name.size();
    EXPECT_EQ(host.TextAt(3, 1, static_cast<std::size_t>(c.column - 1)), std::string(static_cast<std::size_t>(c.column - 1), ' '))
        << c.name.size();
    if (c.name.size() + title.size() + static_cast<std::size_t>(c.column) <= 81) {
      EXPECT_EQ(host.TextAt(3, c.column + 20, c.name.size()), c.name);
    } else {
      EXPECT_EQ(host.TextAt(4, 1, 80), c.name.substr(0, 80)) << "a name that does not fit starts on the next row";
    }
  }
}

// The bars' key polls come one virtual millisecond apart, so a key pressed
// at 10.5 ms is read by the poll before bar 11.
TEST(Spectrum, EscWhileDrawingLeavesAtOnce) {
  TestHost host("<wait 0.0105> <Esc>");
  const SpectrumRun run = RunSpectrum(host, testing::MakeWave([](int n) { return n == 0 ? 64.0 : 0.0; }));
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.outcome, SpectrumOutcome::kLeaveMode);
  for (int h = 0; h <= 64; ++h) {
    EXPECT_EQ(host.PixelAt(BarMiddle(h), kLowChartRow) == kBarColour, h < 11) << "bar " << h;
  }
  EXPECT_EQ(host.TextAt(1, 56, 17), "Press Esc to Exit") << "the menu line is not shown";
}

TEST(Spectrum, OtherKeysWhileDrawingAreDiscarded) {
  for (const char* keys : {"<wait 0.0105> x", "<wait 0.0105> L", "<wait 0.0105> s"}) {
    TestHost host(keys);
    const SpectrumRun run = RunSpectrum(host, testing::MakeWave([](int n) { return n == 0 ? 64.0 : 0.0; }));
    EXPECT_EQ(run.ended, 0) << keys << ": the key acted on the menu";
    for (int h = 0; h <= 64; ++h) EXPECT_TRUE(BarDrawn(host, h)) << keys << ", bar " << h;
    EXPECT_EQ(host.TextAt(1, 7, 29), " S-Synthesize  L-List  X-Exit") << keys;
  }
}

TEST(Spectrum, MenuKeys) {
  const struct {
    const char* keys;
    std::optional<SpectrumOutcome> outcome;
  } cases[] = {
      {"<wait 0.2> X", SpectrumOutcome::kBackToWaveform},
      {"<wait 0.2> x", SpectrumOutcome::kBackToWaveform},
      {"<wait 0.2> <Esc>", SpectrumOutcome::kLeaveMode},
      {"<wait 0.2> q 1 <Enter> <Up> X", SpectrumOutcome::kBackToWaveform},
      {"<wait 0.2> q", std::nullopt},
  };
  for (const auto& c : cases) {
    TestHost host(c.keys);
    EXPECT_EQ(RunSpectrum(host, testing::Constant(0.5)).outcome, c.outcome) << c.keys;
  }
}

// L lists and prints the menu line again; the chart is not drawn again (the
// X right after the listing would be discarded by the bars' key polls).
TEST(Spectrum, ListingLeavesTheChartAndRedrawsTheMenuLine) {
  TestHost plain("<wait 0.2> X");
  RunSpectrum(plain, testing::Sine(3, 0.5), "TEST.WVE");
  TestHost listed("<wait 0.2> L out.txt <Enter> X");
  EXPECT_EQ(RunSpectrum(listed, testing::Sine(3, 0.5), "TEST.WVE").outcome, SpectrumOutcome::kBackToWaveform);
  EXPECT_EQ(listed.screen().pixels(), plain.screen().pixels());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(listed.Row(row), plain.Row(row)) << "row " << row;
  const std::string file = TestHost::ReadFile(listed.dir() / "out.txt");
  EXPECT_NE(file.find("TEST.WVE"), std::string::npos);
  EXPECT_NE(file.find("        Real"), std::string::npos);
}

// L blanks the menu line from column 35 on; the listing's request then
// covers the rest of it.
TEST(Spectrum, ListingPromptUsesRowsOneAndTwo) {
  TestHost host("<wait 0.2> L ab");
  EXPECT_EQ(RunSpectrum(host, testing::Constant(0.5)).ended, 0);
  EXPECT_EQ(host.Row(1),
            std::string(7, ' ') + "Press Enter to list to printer.  Type filename to list to a file." + std::string(8, ' '));
  EXPECT_EQ(host.TextAt(2, 1, 20), "       Print to >ab ");
}

// After the synthesis the whole screen is drawn again, and its bars can be
// broken off with Esc once more.
TEST(Spectrum, SynthesisThenEverythingAgain) {
  TestHost host("<wait 0.2> S <wait 0.5> X <wait 0.0105> <Esc>");
  const SpectrumRun run = RunSpectrum(host, testing::MakeWave([](int n) { return n == 0 ? 64.0 : 0.0; }));
  EXPECT_EQ(run.outcome, SpectrumOutcome::kLeaveMode);
  EXPECT_EQ(host.TextAt(1, 56, 17), "Press Esc to Exit");
  EXPECT_EQ(host.TextAt(3, 33, 16), "FOURIER SPECTRUM");
  for (int h = 0; h <= 64; ++h) {
    EXPECT_EQ(host.PixelAt(BarMiddle(h), kLowChartRow) == kBarColour, h < 11) << "bar " << h;
  }
}

// Samples near the top of the single range make magnitudes that are
// infinite (drawn up to the viewport's edge) or not a number (not drawn);
// nothing is drawn outside the viewport and the menu works as usual.
TEST(Spectrum, HugeWaveformsAreClippedAtTheViewport) {
  const struct {
    const char* name;
    Waveform waveform;
  } cases[] = {
      {"impulse of 3E38", testing::MakeWave([](int n) { return n == 0 ? 3e38 : 0.0; })},
      {"all samples 3E38", testing::Constant(3e38)},
      {"all samples -3E38", testing::Constant(-3e38)},
  };
  for (const auto& c : cases) {
    TestHost host("<wait 0.2> X");
    EXPECT_EQ(RunSpectrum(host, c.waveform).outcome, SpectrumOutcome::kBackToWaveform) << c.name;
    for (int h = 0; h <= 64; ++h) {
      EXPECT_EQ(host.PixelAt(BarMiddle(h), 52), 0) << c.name << ", above the frame, bar " << h;
      EXPECT_EQ(host.PixelAt(BarMiddle(h), 287), 0) << c.name << ", below the frame, bar " << h;
    }
  }
  TestHost host("<wait 0.2> X");
  RunSpectrum(host, testing::MakeWave([](int n) { return n == 0 ? 3e38 : 0.0; }));
  for (int h = 0; h <= 64; ++h) {
    EXPECT_EQ(host.PixelAt(BarMiddle(h), 54), kBarColour) << "infinite bar " << h << " reaches the top row";
  }
}

}  // namespace
}  // namespace quindle
