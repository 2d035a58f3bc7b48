#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "display/plot_frame.h"
#include "entry/formula_entry.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

// A few lines of the help, as the user reads them.
const std::string kLine1 = "  Please enter your formula as a function of the variable, t.  Your";
const std::string kLine7 = "ARCCOT   Arc Cotangent           ARCCOTH   Arc Hyperbolic Cotangent";
const std::string kLine20 = "TANH     Hyperbolic Tangent      !         Factorial";
const std::string kLine21 = "^        Exponentiation          *         Multiplication";
const std::string kLine24 = "<        Less than               =         Equal";
const std::string kLine26 = "  QUINDLE also recognizes the constants pi and e.";
const std::string kLine43 = "option from the menu.";
const std::string kLine44 = "                           --END--";
const std::string kScrollHint = "\x19-Scroll   T-Top   X-Exit";
// Eleven blanks stand in for the scroll part and its gap, so both hints are 25 characters long and
// one wholly covers the other.
const std::string kEndHint = "           T-Top   X-Exit";

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key + " ";
  return keys;
}

struct HelpRun {
  explicit HelpRun(const std::string& keys) : host(keys) {
    ended = host.Run([] {
      std::int16_t point_count = 128;
      DrawPlotFrame(point_count);
      ShowFormulaHelp();
    });
  }
  // The text of a help row after its 7 blanks, trailing blanks dropped.
  std::string Line(int row) {
    const std::string text = host.Row(row);
    EXPECT_EQ(text.substr(0, 7), "       ") << "row " << row;
    const auto end = text.find_last_not_of(' ');
    // end is the index of the last character, so the length from index 7 is end - 7 + 1 = end - 6.
    // Without the check for end < 7 this unsigned subtraction could wrap.
    return end == std::string::npos || end < 7 ? std::string() : text.substr(7, end - 6);
  }
  std::string Hint() { return host.TextAt(1, 48, 25); }
  // The attributes of the pixels of text cells row, first..last column.
  std::set<int> Colours(int row, int first, int last) {
    std::set<int> colours;
    for (int y = (row - 1) * 14; y < row * 14; ++y) {
      for (int x = (first - 1) * 8; x < last * 8; ++x) colours.insert(host.PixelAt(x, y));
    }
    return colours;
  }

  TestHost host;
  std::optional<int> ended;
};

TEST(FormulaHelp, FirstPageShowsLinesOneToTwenty) {
  HelpRun run("");
  EXPECT_EQ(run.Hint(), kScrollHint);
  EXPECT_EQ(run.Colours(1, 48, 72), std::set<int>({0, 14}));
  EXPECT_EQ(run.Line(3), kLine1);
  EXPECT_EQ(run.Line(9), kLine7);
  EXPECT_EQ(run.Line(22), kLine20);
  EXPECT_EQ(run.Line(23), "");
  EXPECT_EQ(run.Colours(3, 1, 80), std::set<int>({0, 10}));
  // The help is written over the plot frame: its grid is cleared.
  EXPECT_EQ(run.host.PixelAt(103, 150), 0);
}

struct ScrollCase {
  std::string keys;
  std::string bottom_line;  // the line shown on row 22
  bool at_end;
};

TEST(FormulaHelp, ScrollKeysMoveOneLineUntilTheEnd) {
  const ScrollCase cases[] = {
      {"<Down>", kLine21, false},
      {"D d <Enter> <Space>", kLine24, false},
      {Repeat("<Down>", 23), kLine43, false},
      {Repeat("<Down>", 24), kLine44, true},
      {Repeat("<Down>", 30), kLine44, true},  // further Downs do nothing
      {Repeat("<Down>", 30) + "<Up> <PgDn> A", kLine44, true},
      {Repeat("<Down>", 5) + "T", kLine20, false},
      {Repeat("<Down>", 5) + "t", kLine20, false},
      {Repeat("<Down>", 30) + "<PgUp>", kLine20, false},
      {Repeat("<Down>", 30) + "<PgUp> <Down>", kLine21, false},
      {Repeat("<Down>", 6) + "I <Home> <Right> <Up>", kLine26, false},  // only the extended PgUp is T
  };
  for (const ScrollCase& c : cases) {
    HelpRun run(c.keys);
    EXPECT_EQ(run.ended, 0) << c.keys;  // still in the help when the script ran out
    EXPECT_EQ(run.Line(22), c.bottom_line) << c.keys;
    EXPECT_EQ(run.Line(23), "") << c.keys;
    EXPECT_EQ(run.Hint(), c.at_end ? kEndHint : kScrollHint) << c.keys;
  }
}

TEST(FormulaHelp, TheLastPageEndsWithLineFortyFour) {
  HelpRun run(Repeat("<Down>", 24));
  EXPECT_EQ(run.Line(3), "");  // line 25
  EXPECT_EQ(run.Line(4), kLine26);
  EXPECT_EQ(run.Line(21), kLine43);
  EXPECT_EQ(run.Line(22), kLine44);
  // "T-Top   X-Exit" in light magenta, the scroll hint covered.
  EXPECT_EQ(run.host.TextAt(1, 41, 32), std::string(18, ' ') + "T-Top   X-Exit");
  EXPECT_EQ(run.Colours(1, 59, 72), std::set<int>({0, 13}));
}

TEST(FormulaHelp, TopDrawsTheFirstPageAgain) {
  HelpRun run(Repeat("<Down>", 24) + "T");
  EXPECT_EQ(run.Hint(), kScrollHint);
  EXPECT_EQ(run.Colours(1, 48, 72), std::set<int>({0, 14}));
  EXPECT_EQ(run.Line(3), kLine1);
  EXPECT_EQ(run.Line(22), kLine20);
}

TEST(FormulaHelp, LeaveKeys) {
  for (const char* keys : {"<Esc>", "Q", "q", "X", "x", "<Down> <Down> x"}) {
    HelpRun run(keys);
    EXPECT_FALSE(run.ended) << keys;  // returned
    // The help writes its lines in 10, yet on return the caller must find foreground 14 and a text
    // viewport of rows 1-25.
    EXPECT_EQ(run.host.screen().foreground(), 14) << keys;
    EXPECT_EQ(run.host.screen().text_top(), 1) << keys;
    EXPECT_EQ(run.host.screen().text_bottom(), 25) << keys;
  }
}

}  // namespace
}  // namespace quindle
