#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "analysis/synthesis.h"
#include "analysis_fixtures.h"

namespace quindle {
namespace {

using testing::RunData;
using testing::TestHost;

// The virtual schedule of a synthesis: the user's wave alone for 3 s; then
// before each harmonic a pause of 0.8 + 0.3 s (harmonics 0 to 2) or 0.3 s,
// and during it 128 key polls, each of which moves the test host's clock on
// by 1 ms when it finds no key.
constexpr double kPollStep_s = 0.001;
double PauseBefore_s(int h) { return h < 3 ? 1.1 : 0.3; }
double SweepStart_s(int h) {
  double t = 3.0;
  for (int j = 0; j < h; ++j) t += PauseBefore_s(j) + 128 * kPollStep_s;
  return t + PauseBefore_s(h);
}
// A key pressed halfway through the pause before harmonic h is read by the
// first key poll of h's sweep.
std::string KeyAtHarmonic(int h, const std::string& key) {
  return "<wait " + std::to_string(SweepStart_s(h) - PauseBefore_s(h) / 2) + "> " + key;
}

std::optional<int> RunSynthesis(TestHost& host, RunData& data) {
  return host.Run([&] {
    FillSineTable();
    SynthesizeWave(data.PointCount, data.RealPart, data.ImagPart, data.waveform, data.FormulaText, data.WaveName);
  });
}

// Pixel of a world point: viewport (20,20)-(620,270), world (0,-1.15)-(127,1.15).
int PlotX(double t) { return 20 + static_cast<int>(std::floor(t * 600 / 127 + 0.5)); }
int PlotY(double y) { return 20 + static_cast<int>(std::floor((1.15 - y) * 250 / 2.3 + 0.5)); }

struct StatusCase {
  const char* name;
  Waveform waveform;
  int harmonic;          // stopped with X at the start of this harmonic's sweep
  std::string status;    // 21 characters from row 23, column 13
  std::string amplitude; // from column 62
};

TEST(Synthesis, StatusLineNamesTheHarmonicAndItsAmplitude) {
  const StatusCase cases[] = {
      {"cosine at 5", testing::Cosine(5), 5, "Adding harmonic 5    ", "1.00000"},
      {"cosine at 5", testing::Cosine(5), 4, "Adding harmonic 4    ", "0.00000"},
      {"cosine at 5", testing::Cosine(5), 6, "Adding harmonic 6    ", "0.00000"},
      {"cosine at 5", testing::Cosine(5), 0, "Adding d.c. component", "0.00000"},
      {"cosine at 5", testing::Cosine(5), 1, "Adding fundamental   ", "0.00000"},
      {"cosine at 5", testing::Cosine(5), 2, "Adding harmonic 2    ", "0.00000"},
      {"sine at 1, 0.75", testing::Sine(1, 0.75), 1, "Adding fundamental   ", "0.75000"},
      {"sine at 12, 0.3", testing::Sine(12, 0.3), 12, "Adding harmonic 12   ", "0.30000"},
      {"mean -0.25", testing::Constant(-0.25), 0, "Adding d.c. component", "0.25000"},
      {"alternation 0.5", testing::Alternation(0.5), 64, "Adding harmonic 64   ", "0.50000"},
  };
  for (const StatusCase& c : cases) {
    TestHost host(KeyAtHarmonic(c.harmonic, "X"));
    RunData data = testing::WithTransform(c.waveform);
    EXPECT_EQ(RunSynthesis(host, data), std::nullopt) << c.name << ": X did not end it";
    EXPECT_EQ(host.TextAt(23, 13, 21), c.status) << c.name << " at " << c.harmonic;
    EXPECT_EQ(host.TextAt(23, 50, 27), "Amplitude = " + c.amplitude + std::string(8, ' '))
        << c.name << " at " << c.harmonic;
    EXPECT_EQ(host.TextAt(1, 7, 16), "P-Pause   X-Exit") << c.name;
  }
}

TEST(Synthesis, ExitKeysLeaveInTheMiddleAtOnce) {
  for (const char* key : {"X", "x", "<Esc>"}) {
    TestHost host(KeyAtHarmonic(7, key));
    RunData data = testing::WithTransform(testing::Cosine(5));
    EXPECT_EQ(RunSynthesis(host, data), std::nullopt) << key;
    EXPECT_LT(host.now_s(), SweepStart_s(7) + 0.01) << key << ": went on after the key";
    EXPECT_EQ(host.TextAt(23, 13, 18), "Adding harmonic 7 ") << key;
    EXPECT_EQ(host.TextAt(1, 7, 16), "P-Pause   X-Exit") << key;
  }
}

TEST(Synthesis, PauseShowsItsMessageUntilAKey) {
  for (const char* key : {"P", "p"}) {
    TestHost host(KeyAtHarmonic(5, key));
    RunData data = testing::WithTransform(testing::Cosine(5));
    EXPECT_EQ(RunSynthesis(host, data), 0) << key << ": the pause did not wait";
    EXPECT_EQ(host.TextAt(1, 7, 25), "Press any key to continue") << key;
    EXPECT_EQ(host.TextAt(23, 13, 18), "Adding harmonic 5 ") << key;
  }
}

// The key that ends a pause only resumes: an X there does not leave.
TEST(Synthesis, ResumeKeyIsNotACommand) {
  TestHost host(KeyAtHarmonic(5, "P <wait 0.5> X <wait 2>"));
  RunData data = testing::WithTransform(testing::Cosine(5));
  EXPECT_EQ(RunSynthesis(host, data), 0) << "X after the pause ended the synthesis";
  EXPECT_EQ(host.TextAt(1, 7, 25), "P-Pause   X-Exit         ");
  EXPECT_NE(host.TextAt(23, 13, 18), "Adding harmonic 5 ") << "the synthesis did not go on";
}

TEST(Synthesis, FullRunEndsOnTheUsersWave) {
  TestHost host("<wait 40> <Enter>");
  RunData data = testing::WithTransform(testing::Cosine(5, 0.9));
  EXPECT_EQ(RunSynthesis(host, data), std::nullopt);
  EXPECT_GT(host.now_s(), 40);
  EXPECT_EQ(host.TextAt(1, 7, 51), "Press any key to exit" + std::string(30, ' '));
  EXPECT_EQ(host.TextAt(23, 13, 19), "Adding harmonic 64 ");
  // The sum, drawn last in white, lies on the user's wave.
  for (int t = 1; t <= 127; ++t) {
    const float w = data.waveform[static_cast<std::size_t>(t)];
    EXPECT_EQ(host.PixelAt(PlotX(t), PlotY(w)), 15) << "t = " << t;
  }
}

TEST(Synthesis, UsersWaveFromSampleOne) {
  TestHost host(KeyAtHarmonic(0, "X"));
  RunData data = testing::WithTransform(testing::Cosine(1, 1));
  RunSynthesis(host, data);
  for (int t = 1; t <= 127; ++t) {
    const float w = data.waveform[static_cast<std::size_t>(t)];
    EXPECT_EQ(host.PixelAt(PlotX(t), PlotY(w)), 13) << "t = " << t;
  }
  EXPECT_EQ(host.PixelAt(PlotX(0), PlotY(1.0)), 0) << "sample 0 is not drawn";
  EXPECT_EQ(host.PixelAt(19, 100), 9) << "border";
  EXPECT_EQ(host.PixelAt(621, 100), 9) << "border";
}

struct TitleCase {
  std::string formula;
  int formula_column;  // 0: "Your Wave" instead
};

TEST(Synthesis, TitleRowsFollowTheFormula) {
  const TitleCase cases[] = {
      {"", 0},
      {"abc", 0},
      {"sin(t)", 38},
      {"t*t+1", 38},            // 41 - 2.5 = 38.5, the half to the even 38
      {"t*t+1.5", 38},          // 41 - 3.5 = 37.5, to 38
      {std::string(78, 'z'), 2},
      {std::string(79, 'z'), 0},
  };
  for (const TitleCase& c : cases) {
    TestHost host(KeyAtHarmonic(0, "X"));
    RunData data = testing::WithTransform(testing::Cosine(2));
    data.FormulaText = c.formula;
    RunSynthesis(host, data);
    const int title_mode = c.formula_column == 0 ? 0 : 1;
    if (title_mode == 1) {
      EXPECT_EQ(host.TextAt(21, c.formula_column, c.formula.size()), c.formula) << c.formula;
      EXPECT_EQ(host.TextAt(21, 1, static_cast<std::size_t>(c.formula_column - 1)),
                std::string(static_cast<std::size_t>(c.formula_column - 1), ' '))
          << c.formula;
    }
    EXPECT_EQ(host.TextAt(21 + title_mode, 26, 30), "Fourier Synthesis of Your Wave") << c.formula;
    EXPECT_EQ(host.TextAt(23 + title_mode, 13, 21), "Adding d.c. component") << c.formula;
    EXPECT_EQ(host.TextAt(23 + title_mode, 50, 12), "Amplitude = ") << c.formula;
    EXPECT_EQ(host.TextAt(24 - title_mode, 1, 80), std::string(80, ' ')) << c.formula;
  }
}

TEST(Synthesis, WaveNameInTheCorner) {
  TestHost host(KeyAtHarmonic(0, "X"));
  RunData data = testing::WithTransform(testing::Cosine(2));
  data.WaveName = "SQUARE.WVE";
  RunSynthesis(host, data);
  EXPECT_EQ(host.TextAt(1, 65, 10), "SQUARE.WVE");
  int magenta = 0;
  for (int y = 0; y < 14; ++y) {
    for (int x = 64 * 8; x < 74 * 8; ++x) magenta += host.PixelAt(x, y) == 13;
  }
  EXPECT_GT(magenta, 20) << "the name is not in colour 13";
}

// Samples near the top of the single range give infinite and not-a-number
// sums; the synthesis still runs its course.
TEST(Synthesis, HugeWaveformRunsToTheEnd) {
  TestHost host("<wait 40> <Enter>");
  RunData data = testing::WithTransform(testing::Constant(3e38));
  EXPECT_EQ(RunSynthesis(host, data), std::nullopt);
  EXPECT_EQ(host.TextAt(1, 7, 21), "Press any key to exit");
}

}  // namespace
}  // namespace quindle
