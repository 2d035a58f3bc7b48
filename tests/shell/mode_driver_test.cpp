#include <gtest/gtest.h>

#include "shell_fixtures.h"

namespace quindle {
namespace {

using namespace quindle::testing;

const std::string kArrowKeys = kAfterTitle + "1 1 ";

// The spectrum chart's pixels (viewport (47,54)-(595,285), world
// (-4,-4)-(133,83)): harmonic h's bar covers columns 63 + 8h to 67 + 8h;
// height 0 is row 274 and height 64 row 104.
bool BarReaches(TestHost& host, int h, int row) { return host.PixelAt(65 + 8 * h, row) == 4; }

TEST(ModeDriver, WaveformMenuKeysInEitherCase) {
  struct Case {
    const char* keys;
    const char* row1;  // what row 1 then says, from column 7
  } cases[] = {
      {"<End>", "N-New   S-Save   F-FFT   X-Exit"},
      {"<End> n", "E-Erase   X-Exit"},
      {"<End> N", "E-Erase   X-Exit"},
      {"<End> f", " S-Synthesize  L-List  X-Exit"},
      {"<End> F", " S-Synthesize  L-List  X-Exit"},
      {"<End> F <wait 1> x", "N-New   S-Save   F-FFT   X-Exit"},
      {"<End> q z 7", "N-New   S-Save   F-FFT   X-Exit"},  // other keys do nothing
  };
  for (const Case& c : cases) {
    TestHost host(kArrowKeys + c.keys);
    EXPECT_EQ(RunQuindle(host), 0);
    EXPECT_EQ(host.TextAt(1, 7, std::string(c.row1).size()), c.row1) << c.keys;
  }
  for (const char* leave : {"x", "X", "<Esc>", "F <wait 1> <Esc>"}) {
    TestHost host(kArrowKeys + "<End> " + leave);
    EXPECT_EQ(RunQuindle(host), 0);
    EXPECT_TRUE(OnProgramMenu(host)) << leave;
  }
}

TEST(ModeDriver, SpectrumOfAWaveformDrawnWithTheEditor) {
  // PgUp puts the cursor at +1 and End fills every sample with it: the
  // constant 1, one bar of height 64 at harmonic 0.
  TestHost host(kArrowKeys + "<PgUp> <End> F");
  EXPECT_EQ(RunQuindle(host), 0);
  EXPECT_TRUE(BarReaches(host, 0, 105));
  EXPECT_FALSE(BarReaches(host, 0, 100));
  for (int h = 1; h <= 64; ++h) EXPECT_FALSE(BarReaches(host, h, 270)) << h;
  EXPECT_EQ(host.TextAt(3, 33, 16), "FOURIER SPECTRUM");
}

TEST(ModeDriver, KeysWhileTheBarsAreDrawn) {
  // Esc pressed while the bars are drawn leaves the mode at once; another
  // key is read and thrown away by the drawing, not taken by the menu.
  TestHost esc(kArrowKeys + "<PgUp> <End> F <Esc>");
  EXPECT_EQ(RunQuindle(esc), 0);
  EXPECT_TRUE(OnProgramMenu(esc));
  TestHost other(kArrowKeys + "<PgUp> <End> F X");
  EXPECT_EQ(RunQuindle(other), 0);
  EXPECT_EQ(other.TextAt(1, 7, 13), " S-Synthesize");
  EXPECT_TRUE(BarReaches(other, 0, 105)) << "the drawing went on";
}

TEST(ModeDriver, BackFromTheSpectrumRedrawsTheWaveformView) {
  TestHost unsaved(kArrowKeys + "<PgUp> <End> F <wait 1> X");
  EXPECT_EQ(RunQuindle(unsaved), 0);
  EXPECT_EQ(unsaved.TextAt(1, 7, 68), "N-New   S-Save   F-FFT   X-Exit" + std::string(37, ' '));
  // The waveform, all samples 1, is drawn in white along the top grid line.
  EXPECT_EQ(unsaved.PixelAt(20 + 50, 20 + 12), 15);

  TestHost saved(kArrowKeys + "<End> S abc <Enter> F <wait 1> X");
  EXPECT_EQ(RunQuindle(saved), 0);
  EXPECT_EQ(saved.TextAt(1, 7, 58), "N-New   F-FFT   X-Exit" + std::string(36, ' '));
  EXPECT_EQ(saved.TextAt(1, 65, 10), "ABC.WVE   ");
}

TEST(ModeDriver, EveryRunStartsFromZero) {
  // A constant 1 entered, the mode left and entered again: End now fills the
  // samples with the fresh cursor's 0, and the spectrum has no d.c. bar.
  TestHost host(kArrowKeys + "<PgUp> <End> X 1 <End> F");
  EXPECT_EQ(RunQuindle(host), 0);
  EXPECT_EQ(host.TextAt(3, 33, 16), "FOURIER SPECTRUM");
  EXPECT_FALSE(BarReaches(host, 0, 270));
  EXPECT_TRUE(BarReaches(host, 0, 274)) << "a bar of zero height is a line on the zero row";
}

TEST(ModeDriver, FormulaModeToTheSpectrumAndBack) {
  TestHost host(kAfterTitle + "1 2 \"sin(2*pi*16*t/128)\" <Enter> F <wait 1> X");
  EXPECT_EQ(RunQuindle(host), 0);
  EXPECT_EQ(host.TextAt(1, 7, 31), "N-New   S-Save   F-FFT   X-Exit");
  EXPECT_EQ(host.TextAt(22, 29, 24), " y = sin(2*pi*16*t/128) ") << "22 characters centred at column 30";
  TestHost spectrum(kAfterTitle + "1 2 \"sin(2*pi*16*t/128)\" <Enter> F");
  EXPECT_EQ(RunQuindle(spectrum), 0);
  EXPECT_TRUE(BarReaches(spectrum, 16, 105));
  EXPECT_FALSE(BarReaches(spectrum, 16, 100));
}

}  // namespace
}  // namespace quindle
