// Waveform files whose samples lie at the top of single precision (where the
// transform's sums overflow) or are subnormal, loaded in disk-file mode and
// taken through the spectrum, the synthesis, the listing to a file and the
// batch listing: nothing is drawn outside the charts, every number that is
// not finite prints as %INF, %-INF or %NAN, and the listing keeps one line
// per harmonic with its number in columns 11-12.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/random_walk.h"
#include "shell_fixtures.h"
#include "support/run_command.h"

namespace quindle {
namespace {

using namespace quindle::testing;

std::string Lines(const std::function<std::string(int)>& sample) {
  std::string file;
  for (int t = 0; t < 128; ++t) file += sample(t) + " \r\n";
  return file;
}

struct HugeFile {
  std::string name;  // without .WVE
  std::string text;
};

const std::vector<HugeFile>& Files() {
  static const std::vector<HugeFile> files = {
      {"HUGE", Lines([](int) { return " 3E+38"; })},
      {"ALT", Lines([](int t) { return t % 2 == 0 ? " 3E+38" : "-3E+38"; })},
      {"RAMP", Lines([](int t) { return " " + std::to_string(t % 10 + 1) + "E+37"; })},
      {"SUBNORM", Lines([](int t) {
         const char* mix[] = {" 3E+38", "-1E-45", " 1.17549E-38", "-3E+38", " 1E-40"};
         return std::string(mix[t % 5]);
       })},
  };
  return files;
}

std::string LoadKeys(const HugeFile& file) { return kAfterTitle + "1 3 " + file.name + " <Enter> "; }

// Each harmonic's bar: 'F' from the zero line to the top of the chart, '0' a
// bar of zero height, '-' none (its magnitude is not a number).
std::string Bars(TestHost& host) {
  std::string bars;
  for (int h = 0; h <= 64; ++h) {
    const int x = 65 + 8 * h;
    if (host.PixelAt(x, 54) == 4 && host.PixelAt(x, 274) == 4) {
      bars += 'F';
    } else if (host.PixelAt(x, 274) == 4) {
      bars += host.PixelAt(x, 273) == 4 ? '?' : '0';
    } else {
      bars += '-';
    }
  }
  return bars;
}

// Pixels of the given colours outside a rectangle, in pixel rows 14 to
// last_y (below text row 1, above any text rows under the chart).
int ColouredOutside(TestHost& host, int left, int top, int right, int bottom, std::initializer_list<int> colours,
                    int last_y = 349) {
  int found = 0;
  for (int y = 14; y <= last_y; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x >= left && x <= right && y >= top && y <= bottom) continue;
      for (int colour : colours) found += host.PixelAt(x, y) == colour ? 1 : 0;
    }
  }
  return found;
}

// Every number in the text that is not finite is %INF, %-INF or %NAN.
void ExpectOneFormOfNotFinite(const std::string& text, const std::string& what) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(" \r\n", at);
    if (start == std::string::npos) break;
    const std::size_t end = text.find_first_of(" \r\n", start);
    const std::string word = text.substr(start, end - start);
    const std::string bare = UpperCase(word.substr(word.find_first_not_of("%+-") == std::string::npos
                                                 ? word.size()
                                                 : word.find_first_not_of("%+-")));
    if (bare == "INF" || bare == "NAN" || bare == "INFINITY") {
      EXPECT_TRUE(word == "%INF" || word == "%-INF" || word == "%NAN") << what << ": '" << word << "'";
    }
    at = end;
  }
}

TEST(HugeValues, SpectrumBarsAreClippedAtTheChart) {
  const std::string expected[] = {
      // The transform's sums overflow to infinities, whose differences are
      // not a number: no bars at the even harmonics, 0 at the odd ones.
      "-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-",
      "-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-",
      // Huge but finite magnitudes run off the top; some sums overflow.
      "-FFFFFFF-FFFF-FF-FF-FFFF-FFFFFFF-FFFFF---FFFF-FF-FF-FFFF-FFFFFFF-",
      "F---------------F---------------F---------------F---------------F",
  };
  for (std::size_t i = 0; i < Files().size(); ++i) {
    const HugeFile& file = Files()[i];
    TestHost host(LoadKeys(file) + "F");
    host.WriteFile(file.name + ".WVE", file.text);
    EXPECT_EQ(RunQuindle(host), 0) << file.name;
    EXPECT_EQ(host.TextAt(1, 7, 29), " S-Synthesize  L-List  X-Exit") << file.name;
    const std::string title = "FOURIER SPECTRUM of " + file.name + ".WVE";
    const int column = static_cast<int>(std::nearbyint(31 - (file.name.size() + 4) / 2.0));
    EXPECT_EQ(host.TextAt(3, column, title.size()), title) << file.name;
    EXPECT_EQ(Bars(host), expected[i]) << file.name;
    // The chart with its border, (46, 53) to (596, 286), holds every bar.
    EXPECT_EQ(ColouredOutside(host, 46, 53, 596, 286, {4}), 0) << file.name;
  }
}

TEST(HugeValues, SynthesisRunsToItsEnd) {
  const std::string amplitude_64[] = {"%NAN", "%NAN", "%NAN", "%2.34375E+36"};
  for (std::size_t i = 0; i < Files().size(); ++i) {
    const HugeFile& file = Files()[i];
    TestHost host(LoadKeys(file) + "F <wait 1> S <wait 40>");
    host.WriteFile(file.name + ".WVE", file.text);
    EXPECT_EQ(RunQuindle(host), 0) << file.name;
    EXPECT_EQ(host.TextAt(1, 7, 21), "Press any key to exit") << file.name;
    EXPECT_EQ(host.TextAt(1, 65, file.name.size() + 4), file.name + ".WVE");
    const std::string status = std::string(12, ' ') + "Adding harmonic 64                   Amplitude = " +
                               amplitude_64[i];
    EXPECT_EQ(host.Row(23), status + std::string(80 - status.size(), ' ')) << file.name;
    // The plot with its border, (19, 19) to (621, 271), holds both curves:
    // none of their colours around it, down to the text rows below it.
    EXPECT_EQ(ColouredOutside(host, 19, 19, 621, 271, {10, 13, 15}, 279), 0) << file.name;
  }
}

// The listing that L writes to a file, and the batch listing of the same
// file, agree and have these rows.
TEST(HugeValues, ListingsKeepOneLinePerHarmonic) {
  const std::string blanks10(10, ' ');
  const std::vector<std::vector<std::string>> rows = {
      {"           0         %NAN       %NAN        %NAN       %NAN",
       "           1          0.0000        0.0000         0.0000          0.0",
       "          64         %NAN       %NAN        %NAN       %NAN"},
      {"           0         %NAN       %NAN        %NAN       %NAN",
       "           1          0.0000        0.0000         0.0000          0.0",
       "          64         %NAN       %NAN        %NAN       %NAN"},
      // The magnitude of these huge but finite parts was %INF when it was
      // found from their squares, which overflow.
      {"           0         %NAN       %NAN        %NAN       %NAN",
       "           1         %-1.25227E+36       %9.249246E+34        %1.255681E+36        175.8",
       "          64         %NAN       %NAN        %NAN       %NAN"},
      {"           0         %2.34375E+36        0.0000        %2.34375E+36          0.0",
       "           1         %NAN       %NAN        %NAN       %NAN",
       "          64         %2.34375E+36        0.0000        %2.34375E+36          0.0"},
  };
  const std::vector<std::vector<std::string>> csv_lines = {
      {"0,nan,nan,nan,nan", "1,0,0,1.56249996e-07,0", "64,nan,nan,nan,nan"},
      {"0,nan,nan,nan,nan", "1,0,0,1.56249996e-07,0", "64,nan,nan,nan,nan"},
      {"0,nan,nan,nan,nan", "1,-1.25227035e+36,9.24924623e+34,1.25568144e+36,175.773666", "64,nan,nan,nan,nan"},
      {"0,2.34375e+36,0,2.34375e+36,0", "1,nan,nan,nan,nan", "64,2.34375e+36,0,2.34375e+36,0"},
  };
  for (std::size_t i = 0; i < Files().size(); ++i) {
    const HugeFile& file = Files()[i];
    TestHost host(LoadKeys(file) + "F <wait 1> L out.txt <Enter> <wait 1>");
    host.WriteFile(file.name + ".WVE", file.text);
    EXPECT_EQ(RunQuindle(host), 0) << file.name;
    EXPECT_EQ(host.TextAt(1, 7, 29), " S-Synthesize  L-List  X-Exit") << "back at the spectrum menu";
    const std::string listed = TestHost::ReadFile(host.dir() / "out.txt");
    std::string why;
    EXPECT_TRUE(IsCompleteListing(listed, false, why)) << file.name << ": " << why;
    for (const std::string& row : rows[i]) {
      EXPECT_NE(listed.find("\r\n" + row + "\r\n"), std::string::npos) << file.name << ": " << row;
    }
    ExpectOneFormOfNotFinite(listed, file.name);

    const std::string path = (host.dir() / (file.name + ".WVE")).string();
    const CommandResult text = RunQuindle(std::vector<std::string>{"list", path});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, listed) << file.name << ": the batch listing differs from the one L wrote";
    const CommandResult csv = RunQuindle(std::vector<std::string>{"list", "--csv", path});
    EXPECT_EQ(csv.status, 0) << csv.err;
    for (const std::string& line : csv_lines[i]) {
      EXPECT_NE(("\n" + csv.out).find("\n" + line + "\n"), std::string::npos) << file.name << ": " << line;
    }
  }
}

// A formula whose every sample is 3E38 is saved in formula mode, and its
// file loads back in disk-file mode to the same spectrum.
TEST(HugeValues, FormulaOfHugeSamplesSavesAndLoadsBack) {
  TestHost host(kAfterTitle + "1 2 3E38 <Enter> S big <Enter> X 3 big <Enter> F");
  EXPECT_EQ(RunQuindle(host), 0);
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "BIG.WVE"), Lines([](int) { return " 3E+38"; }) + "y = 3E38\r\n");
  EXPECT_EQ(host.TextAt(3, 28, 27), "FOURIER SPECTRUM of BIG.WVE");
  EXPECT_EQ(Bars(host), "-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-");
}

// The same road through the quindle program itself, run headless in the
// files' folder: load, spectrum, synthesis to its end, back, listing to a
// file, the waveform view, the spectrum again, and out through the menus.
// It ends normally and says nothing on standard error (where a sanitizer
// would report).
TEST(HugeValues, TheHeadlessProgramTakesThemThroughEveryScreen) {
  for (const HugeFile& file : Files()) {
    TestHost host("");
    host.WriteFile(file.name + ".WVE", file.text);
    const std::string keys = LoadKeys(file) + "F <wait 1> S <wait 40> k <wait 1> L out.txt <Enter> <wait 1> " +
                             "X <wait 1> F <wait 1> X X 4";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(host.dir());
    const CommandResult run = RunQuindle(std::vector<std::string>{"--headless", "--keys", keys});
    const CommandResult listed = RunQuindle(std::vector<std::string>{"list", file.name + ".WVE"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(run.status, 0) << file.name;
    EXPECT_EQ(run.err, "") << file.name;
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(TestHost::ReadFile(host.dir() / "out.txt"), listed.out) << file.name;
  }
}

}  // namespace
}  // namespace quindle
