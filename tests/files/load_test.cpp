#include <gtest/gtest.h>

#include <cmath>

#include "files/error_handlers.h"
#include "files/files_fixture.h"
#include "files/waveform_files.h"

namespace quindle {
namespace {

using testing::Answers;
using testing::CellColours;
using testing::CountOf;
using testing::FrameX;
using testing::FrameY;
using testing::Repeated;
using testing::TestHost;

const std::string kBlankRow(80, ' ');
const std::string kFileMessage = "     Sorry, I cannot access that file properly.  Press any key to continue.  ";

std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

struct LoadRun {
  Waveform waveform;
  float status = -1;
  std::string formula;
  std::string wave_name;
  double elapsed_s = 0;
  std::optional<int> ended;
};

// Loads with the plot frame's window in force, from a waveform of `fill`.
LoadRun RunLoad(TestHost& host, float fill = 0.25f) {
  LoadRun run;
  run.waveform.fill(fill);
  run.ended = host.Run([&] {
    testing::FreshScreen();
    testing::UsePlotFrameWindow();
    const double start_s = host.now_s();
    LoadWaveform(run.waveform, run.status, run.formula, run.wave_name);
    run.elapsed_s = host.now_s() - start_s;
  });
  return run;
}

// 128 lines as SaveWaveform writes them, of the same sample.
std::string SavedLines(std::string_view sample) { return Repeated(" " + std::string(sample) + " \r\n", 128); }

TEST(LoadWaveform, PromptsForTheName) {
  TestHost host("samp");  // the script runs out while the name is typed
  const LoadRun run = RunLoad(host);
  EXPECT_EQ(run.ended, 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(CurrentErrorHandler(), &FileErrorHandler);
  EXPECT_EQ(host.Row(1), Padded("     Please enter the name of your saved waveform (without the .wve extension)"));
  EXPECT_EQ(host.Row(24), Padded(std::string(13, ' ') + "Enter name e.g. SAMPLE1 --> samp"));
  EXPECT_EQ(host.screen().text_top(), 21);
  EXPECT_EQ(host.screen().text_bottom(), 25);
}

TEST(LoadWaveform, LoadsPlotsAndShowsTheMenu) {
  TestHost host("sample1 <Enter>");
  host.WriteFile("SAMPLE1.WVE", SavedLines(".5"));
  const LoadRun run = RunLoad(host);
  EXPECT_EQ(run.ended, std::nullopt);
  EXPECT_EQ(run.status, 0);
  for (const float sample : run.waveform) EXPECT_EQ(sample, 0.5f);
  EXPECT_EQ(run.wave_name, "SAMPLE1.WVE");
  EXPECT_EQ(run.formula, "");  // no formula line: left as given
  std::string row1 = kBlankRow;
  row1.replace(5, 23, " N-New   F-FFT   X-Exit");
  row1.replace(64, 11, "SAMPLE1.WVE");
  EXPECT_EQ(host.Row(1), row1);
  EXPECT_EQ(CellColours(host, 1, 7), std::set<int>{14});
  EXPECT_EQ(CellColours(host, 1, 65), std::set<int>{13});
  EXPECT_EQ(host.Row(22), kBlankRow);
  EXPECT_EQ(host.Row(24), Padded("          To recall a different saved wave press N.  To take the Fast"));
  EXPECT_EQ(host.Row(25), Padded("          Fourier Transform of your waveform press F.  Press X to exit."));
  EXPECT_EQ(CellColours(host, 25, 11), std::set<int>{10});
  EXPECT_EQ(host.screen().foreground(), 14);
  // The samples are joined by lines in the plot frame's window.
  EXPECT_EQ(host.PixelAt(FrameX(64), FrameY(0.5f)), 15);
  EXPECT_EQ(host.PixelAt(FrameX(126.5f), FrameY(0.5f)), 15);
  EXPECT_EQ(host.PixelAt(FrameX(64), FrameY(0)), 0);
  EXPECT_EQ(CountOf(host.SoundLog(), "beep"), 0);
}

TEST(LoadWaveform, FormulaLineIsTakenAndShownCentredOnRow22) {
  struct FormulaCase {
    std::string formula;
    int column;  // 0: not shown
  };
  const FormulaCase cases[] = {
      {"y = sin(t)", 36}, {"y = t", 38},  // 38.5 and 36.5 go to the even neighbour
      {"y = t*2.", 37},   {"y = t*2.5", 36}, {"y=t", 0}, {std::string(78, 'x'), 2}, {std::string(79, 'x'), 0},
  };
  for (const FormulaCase& c : cases) {
    TestHost host("wave <Enter>");
    host.WriteFile("WAVE.WVE", SavedLines("0") + c.formula + "\r\n");
    const LoadRun run = RunLoad(host);
    EXPECT_EQ(run.status, 0) << c.formula;
    EXPECT_EQ(run.formula, c.formula);
    if (c.column == 0) {
      EXPECT_EQ(host.Row(22), kBlankRow) << c.formula;
    } else {
      EXPECT_EQ(host.Row(22), Padded(std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.formula))
          << c.formula;
      EXPECT_EQ(CellColours(host, 22, c.column), std::set<int>{13}) << c.formula;
    }
  }
}

TEST(LoadWaveform, ReadsBackWhatTheFormulaSaveWrote) {
  TestHost host("abc <Enter> abc <Enter>");
  Waveform saved, loaded{};
  for (int t = 0; t < kSampleCount; ++t) saved[static_cast<std::size_t>(t)] = static_cast<float>(t - 64) / 64;
  std::string formula = "y = (t-64)/64", saved_name, loaded_formula, loaded_name;
  float status = -1;
  host.Run([&] {
    testing::FreshScreen();
    SaveFormulaWaveform(saved, formula, saved_name);
    LoadWaveform(loaded, status, loaded_formula, loaded_name);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(loaded, saved);
  EXPECT_EQ(loaded_formula, formula);
  EXPECT_EQ(loaded_name, "ABC.WVE");
}

TEST(LoadWaveform, NumberAfterThe128thIsTheFormula) {
  std::string one_a_line, one_line;
  for (int n = 1; n <= 200; ++n) {
    one_a_line += std::to_string(n) + "\r\n";
    one_line += std::to_string(n) + (n < 200 ? "," : "\r\n");
  }
  for (const std::string& content : {one_a_line, one_line}) {
    TestHost host("many <Enter>");
    host.WriteFile("MANY.WVE", content);
    const LoadRun run = RunLoad(host);
    EXPECT_EQ(run.status, 0);
    for (int t = 0; t < kSampleCount; ++t) EXPECT_EQ(run.waveform[static_cast<std::size_t>(t)], t + 1);
    EXPECT_EQ(run.formula, "129");  // ends at the comma or the line end
  }
}

// Text editors separate numbers by blanks, commas or line ends, with CR LF
// or LF alone, and may start the file with a byte-order mark or leave blanks
// and empty lines after the numbers.
TEST(LoadWaveform, FilesWrittenByTextEditors) {
  const std::string four = "0.5,-0.25,0,1";
  const std::string cases[] = {
      Repeated(four + "\n", 32),
      Repeated(four + ",\n", 32),
      Repeated("0.5 -.25\t0  1.0\r\n", 32),
      Repeated("5E-1\r\n-2.5e-1\n\n0\r\n 1 \n", 32),
      Repeated(four + "\n", 31) + four,  // no line end at the end
      "\xEF\xBB\xBF" + Repeated(four + "\r\n", 32),
      Repeated(four + "\n", 32) + "\n\n",
      Repeated(four + "\r\n", 32) + "   ",
  };
  for (const std::string& content : cases) {
    TestHost host("edited <Enter>");
    host.WriteFile("EDITED.WVE", content);
    const LoadRun run = RunLoad(host);
    EXPECT_EQ(run.status, 0) << content;
    for (std::size_t t = 0; t < run.waveform.size(); t += 4) {
      ASSERT_EQ(run.waveform[t], 0.5f) << t << content;
      ASSERT_EQ(run.waveform[t + 1], -0.25f) << t << content;
      ASSERT_EQ(run.waveform[t + 2], 0.0f) << t << content;
      ASSERT_EQ(run.waveform[t + 3], 1.0f) << t << content;
    }
    EXPECT_EQ(run.formula, "") << content;
    EXPECT_EQ(CountOf(host.SoundLog(), "beep"), 0) << content;
  }
}

// The handler's message stays on row 1; at least a second passes; the mode
// is left.  The handler's pause alone (a key already waiting) counts too.
TEST(LoadWaveform, FileThatCannotBeOpened) {
  const char* const scripts[] = {
      "nofile <Enter> x",
      "nofile <Enter> <wait 0.5> x",
      "nofile <Enter> <wait 5> x",
      "sample1.wve <Enter> x",  // looks for SAMPLE1.WVE.WVE
      "nodir/sample1 <Enter> x",
  };
  for (const char* keys : scripts) {
    TestHost host(keys);
    host.WriteFile("SAMPLE1.WVE", SavedLines(".5"));
    const LoadRun run = RunLoad(host);
    EXPECT_EQ(run.ended, std::nullopt) << keys;
    EXPECT_EQ(run.status, 1) << keys;
    EXPECT_EQ(host.Row(1), Padded(kFileMessage)) << keys;
    EXPECT_EQ(CountOf(host.SoundLog(), "beep"), 1) << keys;
    EXPECT_GE(run.elapsed_s, 1.0) << keys;
    EXPECT_EQ(run.wave_name, "") << keys;
    for (const float sample : run.waveform) ASSERT_EQ(sample, 0.25f) << keys;
  }
}

TEST(LoadWaveform, NamesMatchWhateverTheirCase) {
  TestHost host("Sample1 <Enter>");
  host.WriteFile("sample1.wve", SavedLines("-1"));
  const LoadRun run = RunLoad(host);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.waveform[127], -1.0f);
  EXPECT_EQ(run.wave_name, "SAMPLE1.WVE");
}

// A failed read that the user answers within two seconds lets the load go on
// with the next sample; a slower answer ends it.
TEST(LoadWaveform, ShortFile) {
  struct ShortCase {
    std::string keys;
    float status;
    int beeps;
  };
  const ShortCase cases[] = {
      {"short <Enter> <wait 3> x", 1, 1},
      {"short <Enter> <wait 1.5> x <wait 3> x", 1, 2},
      {"short <Enter>" + Answers(118), 0, 118},  // each of reads 10 to 127 fails
  };
  for (const ShortCase& c : cases) {
    TestHost host(c.keys);
    host.WriteFile("SHORT.WVE", Repeated(" .5 \r\n", 10));
    const LoadRun run = RunLoad(host);
    EXPECT_EQ(run.status, c.status) << c.keys;
    EXPECT_EQ(CountOf(host.SoundLog(), "beep"), c.beeps) << c.keys;
    for (std::size_t t = 0; t < run.waveform.size(); ++t) {
      ASSERT_EQ(run.waveform[t], t < 10 ? 0.5f : 0.25f) << t << c.keys;
    }
    if (c.status == 1) {
      EXPECT_EQ(host.Row(1), Padded(kFileMessage)) << c.keys;
      EXPECT_EQ(run.wave_name, "") << c.keys;
    }
  }
}

// The clock restarts from 0 at midnight; a slow answer still ends the load.
TEST(LoadWaveform, TimedReadAcrossMidnight) {
  TestHost host("short <Enter> <wait 3> x", "12-31-1991", 86400.0 - 1.5);
  host.WriteFile("SHORT.WVE", Repeated(" .5 \r\n", 10));
  const LoadRun run = RunLoad(host);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(CountOf(host.SoundLog(), "beep"), 1);
}

// A number that single precision cannot hold is a failed read, never a value.
TEST(LoadWaveform, NumberBeyondSinglePrecision) {
  for (const char* big : {"1E39", "-1E39", "1E400", "INF", "-INF", "NAN"}) {
    for (const char* answer : {"x", "<wait 3> x"}) {
      const bool slow = std::string(answer) != "x";
      TestHost host(std::string("big <Enter> ") + answer);
      std::string content = Repeated(" .5 \r\n", 5) + big + "\r\n" + Repeated(" .5 \r\n", 122);
      host.WriteFile("BIG.WVE", content);
      const LoadRun run = RunLoad(host);
      EXPECT_EQ(run.status, slow ? 1 : 0) << big << answer;
      EXPECT_EQ(CountOf(host.SoundLog(), "beep"), 1) << big << answer;
      EXPECT_EQ(run.waveform[5], 0.25f) << big << answer;
      for (const float sample : run.waveform) ASSERT_TRUE(std::isfinite(sample)) << big << answer;
      EXPECT_EQ(run.waveform[slow ? 4 : 127], 0.5f) << big << answer;
    }
  }
}

}  // namespace
}  // namespace quindle
