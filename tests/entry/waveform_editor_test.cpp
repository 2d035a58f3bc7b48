/*
 * Plays scripted keys into the waveform editor on a simulated screen, then compares the samples,
 * the returned status, the text and single pixels with expected values. One EditorRun does the
 * whole run in its constructor, so a test body just inspects what is left behind. A script without
 * an ending key stops the editor in the middle of its work, which lets a test look at the cursor
 * and its readout. A script that ends the editor leaves the run's result empty and puts a status
 * in place. Pixel checks go from plot coordinates to screen positions by the frame's own rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "display/plot_frame.h"
#include "entry/waveform_editor.h"
#include "plot_pixels.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

using testing::PixelX;
using testing::PixelY;

// Each copy ends in a blank, so the result can be joined directly to further keys: two copies of
// "<Up>" give "<Up> <Up> ". A count of 0 gives an empty string.
std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key + " ";
  return keys;
}

// Draws the frame and runs the editor on a waveform of 9s (so stored samples
// show), remembering the status.  A script that runs out ends the run.
struct EditorRun {
  // The lambda writes to the members through this, which works because their initialisers have run
  // before the constructor body starts. The fill must come before the run, or it would overwrite
  // the editor's results.
  explicit EditorRun(const std::string& keys) : host(keys) {
    waveform.fill(9.0f);
    ended = host.Run([this] {
      std::int16_t point_count = 128;
      DrawPlotFrame(point_count);
      EditWaveform(waveform, status);
    });
  }
  // The fields have fixed widths, 8 cells here and 9 for y, so expected texts must include their
  // trailing blanks.
  std::string ReadoutX() { return host.TextAt(1, 57, 8); }
  std::string ReadoutY() { return host.TextAt(1, 66, 9); }
  // Takes plot coordinates, not pixels. (0, 0) becomes pixel (42, 150): 5 * 600 / 137 rounds to
  // 22, 1.1 * 265 / 2.25 rounds to 130, and each gets the viewport's 20 added.
  int At(float x, float y) { return host.PixelAt(PixelX(x), PixelY(y)); }

  TestHost host;
  Waveform waveform{};
  // 7 is none of the statuses 0, 1 and 2 expected below, so a status that was not set stands out.
  float status = 7.0f;
  // Holds 0 when the script ran out while the editor still waited, and is empty when the editor
  // returned by itself.
  std::optional<int> ended;
};

TEST(WaveformEditor, ShowsTheKeysAndItsMenu) {
  EditorRun run("");
  // Bytes \x18 to \x1b are the arrow glyphs of the PC character set. The blank after each escape
  // is needed: a "c" directly behind it would be read as another hex digit.
  const struct {
    int row, column;
    std::string text;
  } texts[] = {
      {23, 5, "\x1a cursor right"}, {24, 5, "\x1b cursor left"}, {23, 24, "\x18 cursor up"},
      {24, 24, "\x19 cursor down"}, {23, 43, "PgUp: cursor +1"}, {24, 43, "PgDn: cursor -1"},
      {23, 63, "Home: cursor 0"},   {24, 63, "End: autoplot "},  {1, 7, "E-Erase   X-Exit"},
  };
  for (const auto& t : texts) EXPECT_EQ(run.host.TextAt(t.row, t.column, t.text.size()), t.text) << t.text;
  // No readout before a key is pressed; the cursor stands at (0, 0).
  EXPECT_EQ(run.host.TextAt(1, 52, 29), std::string(29, ' '));
  EXPECT_EQ(run.At(0, 0), 15);
}

struct CursorCase {
  const char* what;
  std::string keys;
  std::string readout_x;
  std::string readout_y;
};

// Each script ends with the cursor's readout on row 1.
TEST(WaveformEditor, KeysMoveTheCursor) {
  // One hundred steps of 0.01 lead from 0 to a limit, so the 101st press tests the stop. In the
  // case of Left at 3, Home has already set the cursor to 0, so the expected 1 can come just from
  // stored sample 2. The capitals are the second bytes of the PC's extended key codes, such as H
  // for Up.
  const CursorCase cases[] = {
      {"Up 101 times stops at 1", Repeat("<Up>", 101), "x = 0   ", "y =  1   "},
      {"Down 101 times stops at -1", Repeat("<Down>", 101), "x = 0   ", "y = -1   "},
      {"a quarter", Repeat("<Up>", 25), "x = 0   ", "y =  .25 "},
      {"a negative quarter", Repeat("<Down>", 25), "x = 0   ", "y = -.25 "},
      {"PgUp", "<PgUp>", "x = 0   ", "y =  1   "},
      {"PgDn", "<PgDn>", "x = 0   ", "y = -1   "},
      {"Home", "<PgUp> <Home>", "x = 0   ", "y =  0   "},
      {"Right steps on", Repeat("<Right>", 5), "x = 5   ", "y =  0   "},
      {"Left at 0 moves nothing", Repeat("<Up>", 5) + "<Left>", "x = 0   ", "y =  .05 "},
      {"Left at 1 goes back onto sample 0", Repeat("<Up>", 5) + "<Right> <Up> <Up> <Up> <Left>", "x = 0   ",
       "y =  .05 "},
      {"Left at 3 goes back onto sample 2", "<Right> <Right> <PgUp> <Right> <Home> <Left>", "x = 2   ",
       "y =  1   "},
      {"capital H P I Q G act as Up Down PgUp PgDn Home", "H H H P", "x = 0   ", "y =  .02 "},
      {"capital I", "H I", "x = 0   ", "y =  1   "},
      {"capital Q", "H Q", "x = 0   ", "y = -1   "},
      {"capital G", "H I G", "x = 0   ", "y =  0   "},
      {"capital M moves right and K left", "M M M K", "x = 2   ", "y =  0   "},
      {"small letters are no keys", "<Right> <Up> h p i q g k m o", "x = 1   ", "y =  .01 "},
  };
  for (const CursorCase& c : cases) {
    EditorRun run(c.keys);
    EXPECT_EQ(run.ended, 0) << c.what;  // still editing when the script ran out
    EXPECT_EQ(run.ReadoutX(), c.readout_x) << c.what;
    EXPECT_EQ(run.ReadoutY(), c.readout_y) << c.what;
  }
}

// Right stores the cursor value in the sample it leaves. The script thus stores 1, -1, 1 less one
// step, three steps and ten steps in samples 0 to 4, then leaves sample 5 untouched with Esc. The
// 201 Downs are 200 steps from 1 to -1 and one more against the limit.
TEST(WaveformEditor, StoredSamplesCarryTheSinglePrecisionSteps) {
  EditorRun run(Repeat("<Up>", 101) + "<Right> " + Repeat("<Down>", 201) + "<Right> " + Repeat("<PgUp> <Down>", 1) +
                "<Right> <Home> " + Repeat("<Up>", 3) + "<Right> <Home> " + Repeat("<Up>", 10) + "<Right> <Esc>");
  // A volatile step has to be read anew for each addition, so the sums cannot be folded at compile
  // time. They are built by repeated addition, since 3 * step could round differently and the
  // comparisons are exact.
  volatile float step = 0.01f;
  float three = 0.0f, ten = 0.0f, below_one = 1.0f;
  for (int i = 0; i < 3; ++i) three = three + step;
  for (int i = 0; i < 10; ++i) ten = ten + step;
  below_one = below_one - step;
  EXPECT_EQ(run.waveform[0], 1.0f);
  EXPECT_EQ(run.waveform[1], -1.0f);
  EXPECT_EQ(run.waveform[2], below_one);
  EXPECT_EQ(run.waveform[3], three);
  EXPECT_NE(static_cast<double>(run.waveform[3]), 0.03);
  // Ten steps of 0.01f add up to less than 0.1f: the sum is kept in a float.
  EXPECT_EQ(run.waveform[4], ten);
  EXPECT_LT(run.waveform[4], 0.1f);
  // The readout rounds: the stored sum lies just below 0.1f and still shows as .1.
  EXPECT_EQ(run.ReadoutY(), "y =  .1  ");
  EXPECT_EQ(run.waveform[5], 9.0f) << "samples not reached keep their value";
}

TEST(WaveformEditor, LeftStoresTheSampleAgain) {
  // Samples 0 and 1 are stored at 0.05; Left goes back onto sample 1 and the
  // next Right stores the raised cursor value there anew.
  EditorRun run(Repeat("<Up>", 5) + "<Right> <Right> <Left> <Up> <Right> <Esc>");
  volatile float step = 0.01f;
  float five = 0.0f;
  for (int i = 0; i < 5; ++i) five = five + step;
  // One more addition to the same float. It matches only if Left brings the stored value back at
  // full precision rather than as the readout shows it.
  const float six = five + step;
  EXPECT_EQ(run.waveform[0], five);
  EXPECT_EQ(run.waveform[1], six);
  // The cursor ends on sample 2, but no Right has left it, so the fill value remains.
  EXPECT_EQ(run.waveform[2], 9.0f);
  EXPECT_EQ(run.ReadoutX(), "x = 2   ");
}

struct StatusCase {
  std::string keys;
  float status;
};

TEST(WaveformEditor, EraseAndExitReturnTheirStatus) {
  const StatusCase cases[] = {
      {"E", 1}, {"e", 1}, {"<Right> <Up> E", 1}, {"<Esc>", 2}, {"X", 2}, {"x", 2}, {"<Right> <Right> x", 2},
  };
  for (const StatusCase& c : cases) {
    EditorRun run(c.keys);
    // This tests for an empty optional. One that holds 0 counts as true, so a script that ran out
    // fails here.
    EXPECT_FALSE(run.ended) << c.keys;  // returned, not ended by the script
    EXPECT_EQ(run.status, c.status) << c.keys;
  }
}

struct PixelCase {
  const char* what;
  std::string keys;
  float x, y;
  int colour;
};

TEST(WaveformEditor, CursorPixelIsRestoredOrErased) {
  const std::string at_1_01 = Repeat("<Up>", 10) + "<Right> ";  // cursor at (1, 0.1), on a grid line
  const PixelCase cases[] = {
      {"the cursor", at_1_01, 1, 0.1f, 15},
      {"PgUp erases a grid pixel", at_1_01 + "<PgUp>", 1, 0.1f, 0},
      {"PgDn erases a grid pixel", at_1_01 + "<PgDn>", 1, 0.1f, 0},
      {"Home erases a grid pixel", at_1_01 + "<Home>", 1, 0.1f, 0},
      {"Up restores a grid pixel", at_1_01 + "<Up>", 1, 0.1f, 2},
      {"Down restores a grid pixel", at_1_01 + "<Down>", 1, 0.1f, 2},
      {"off the grid Up restores black", Repeat("<Up>", 5) + "<Right> <Up>", 1, 0.05f, 0},
      {"on a vertical line Up restores green", Repeat("<Up>", 5) + Repeat("<Right>", 4) + "<Up>", 4, 0.05f, 2},
      {"on the zero line Up restores light green", "<Right> <Up>", 1, 0, 10},
  };
  for (const PixelCase& c : cases) {
    EditorRun run(c.keys);
    EXPECT_EQ(run.At(c.x, c.y), c.colour) << c.what;
  }
}

// The second Right draws the segment between samples 0 and 1, and Left from sample 2 removes it.
// The probe halfway between them is covered by neither the cursor nor a sample's own pixel.
TEST(WaveformEditor, LeftTakesTheSegmentBackInTheColourUnderIt) {
  const std::string at_01 = Repeat("<Up>", 10);
  const std::string at_005 = Repeat("<Up>", 5);
  const PixelCase cases[] = {
      {"segment on the zero line", "<Right> <Right>", 0.5f, 0, 15},
      {"taken back in light green", "<Right> <Right> <Left>", 0.5f, 0, 10},
      {"segment on the line at 0.1", at_01 + "<Right> <Right>", 0.5f, 0.1f, 15},
      {"taken back in green", at_01 + "<Right> <Right> <Left>", 0.5f, 0.1f, 2},
      {"segment off the grid", at_005 + "<Right> <Right>", 0.5f, 0.05f, 15},
      {"taken back in black", at_005 + "<Right> <Right> <Left>", 0.5f, 0.05f, 0},
      // From (0, 0) to (1, 0.5) the line passes pixel (44, 120).
      {"rising segment", "<Right> " + Repeat("<Up>", 50) + "<Right>", 0.5f, 0.25f, 15},
      {"taken back in black", "<Right> " + Repeat("<Up>", 50) + "<Right> <Left>", 0.5f, 0.25f, 0},
  };
  for (const PixelCase& c : cases) {
    EditorRun run(c.keys);
    // x = 0.5 is pixel 44, between samples 0 (42) and 1 (46).
    EXPECT_EQ(run.At(c.x, c.y), c.colour) << c.what;
  }
}

// The attributes found in the cells of rows first to last.
std::set<int> TextColours(TestHost& host, int first, int last) {
  std::set<int> colours;
  // Rows count from 1 and are 14 pixels high, so rows 22 to 24 cover y 294 to 335. The
  // background's 0 is collected too.
  for (int y = (first - 1) * 14; y < last * 14; ++y) {
    for (int x = 0; x < 640; ++x) colours.insert(host.PixelAt(x, y));
  }
  return colours;
}

// After the last sample: status 0 and the waveform menu, whose 68 characters
// wipe the readout from row 1, and the help text in light green on rows 22
// to 24.
void ExpectCompleted(EditorRun& run) {
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.status, 0.0f);
  // Comparing all 80 columns also shows that nothing of the readout in columns 57 to 74 is left.
  EXPECT_EQ(run.host.TextAt(1, 1, 80), "      N-New   S-Save   F-FFT   X-Exit" + std::string(43, ' '));
  EXPECT_EQ(run.host.TextAt(22, 1, 80),
            "       To enter a new wave press N.  To save the above waveform to a disk" + std::string(7, ' '));
  EXPECT_EQ(run.host.TextAt(23, 1, 80),
            "       file press S.  To take the Fast Fourier Transform of your waveform" + std::string(7, ' '));
  EXPECT_EQ(run.host.TextAt(24, 1, 80), "       and view its Fourier spectrum, press F." + std::string(34, ' '));
  EXPECT_EQ(TextColours(run.host, 22, 24), std::set<int>({0, 10}));
  EXPECT_EQ(run.host.screen().foreground(), 14);
  EXPECT_EQ(run.host.screen().text_top(), 1);
  EXPECT_EQ(run.host.screen().text_bottom(), 25);
}

TEST(WaveformEditor, RightAtTheLastSampleCompletes) {
  {
    // After 127 Rights the cursor stands on sample 127 and the editor still waits for keys, so
    // reaching the last sample does not complete the waveform.
    EditorRun before(Repeat("<Right>", 127) + "<PgUp>");
    EXPECT_EQ(before.ended, 0);
    EXPECT_EQ(before.ReadoutX(), "x = 127 ");
  }
  EditorRun run(Repeat("<Right>", 127) + "<PgUp> <Right> <Right>");
  ExpectCompleted(run);
  EXPECT_EQ(run.waveform[126], 0.0f);
  EXPECT_EQ(run.waveform[127], 1.0f);
  EXPECT_EQ(run.At(126.5f, 0.5f), 15) << "the segment to sample 127";
}

TEST(WaveformEditor, EndFillsEverySampleWithTheCursorValue) {
  EditorRun run(Repeat("<Up>", 25) + "<End>");
  ExpectCompleted(run);
  // The samples must equal each other exactly, but 0.25 only nearly, because 25 additions of 0.01f
  // gather rounding errors.
  for (int t = 0; t < 128; ++t) ASSERT_EQ(run.waveform[static_cast<std::size_t>(t)], run.waveform[0]) << t;
  EXPECT_NEAR(run.waveform[0], 0.25f, 1e-6f);
  // 127 segments: one white line from sample 0 to sample 127, and no further.
  const int y_px = PixelY(run.waveform[0]);
  for (int x_px = PixelX(0); x_px <= PixelX(127); ++x_px) ASSERT_EQ(run.host.PixelAt(x_px, y_px), 15) << x_px;
  // The line ends at pixel 598. Its row, 120, lies between grid lines, so the next pixel must be
  // black.
  EXPECT_EQ(run.host.PixelAt(PixelX(127) + 1, y_px), 0);
}

TEST(WaveformEditor, EndAfterSomeSamplesFillsTheRest) {
  EditorRun run("<Right> <Right> O");  // capital O acts as End
  ExpectCompleted(run);
  // Samples 2 to 127 held 9 before the run, so a 0 there shows that End filled them.
  for (float sample : run.waveform) ASSERT_EQ(sample, 0.0f);
}

}  // namespace
}  // namespace quindle
