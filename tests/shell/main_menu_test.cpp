#include <gtest/gtest.h>

#include "shell/program.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

// The colour of the middle of item n's bar on the main menu.
int MainBar(TestHost& host, int item) { return host.PixelAt(300, 154 + 20 * (item - 1) + 1); }

int HighlightedMainItem(TestHost& host) {
  int found = 0;
  for (int item = 1; item <= 4; ++item) {
    if (MainBar(host, item) == 7) {
      EXPECT_EQ(found, 0) << "two items highlighted";
      found = item;
    }
  }
  return found;
}

struct MoveCase {
  const char* keys;
  int highlighted;
};

TEST(MainMenu, KeysMoveTheHighlight) {
  const MoveCase cases[] = {
      {"", 1},
      {"<Down>", 2},
      {"<Up>", 4},                   // wraps from 1 to 4
      {"<Up> <Down>", 1},            // and back from 4 to 1
      {"<Down> <Down> <Down> <Down>", 1},
      {"H", 4},                      // capital H and P end in the codes of Up and Down
      {"P P", 3},
      {"h p <Left> <Right> <F1> x", 1},  // lower case and other keys do nothing
  };
  for (const MoveCase& c : cases) {
    TestHost host(std::string("<wait 3> ") + c.keys);
    EXPECT_EQ(host.Run([] { RunProgram(); }), 0) << c.keys;
    EXPECT_EQ(HighlightedMainItem(host), c.highlighted) << c.keys;
  }
}

TEST(MainMenu, EscAndItemFourEndTheProgram) {
  for (const char* keys : {"<Esc>", "4", "<Up> <Enter>"}) {
    TestHost host(keys);
    // The program ends as soon as the title's tune is over and the key is
    // read, not a second later when the script has run out.
    EXPECT_EQ(host.Run([] { RunProgram(); }), 0) << keys;
    EXPECT_LT(host.now_s(), 3.5) << keys;
  }
}

TEST(MainMenu, TitleTuneAndShortTitleOnReturn) {
  TestHost host("2 x <wait 1>");
  EXPECT_EQ(host.Run([] { RunProgram(); }), 0);
  EXPECT_EQ(host.SoundLog(),
            "0.00 tone 523 2\n0.11 tone 659 2\n0.22 tone 784 2\n0.52 tone 784 0\n0.52 tone 784 9\n"
            "1.01 tone 659 4\n1.23 tone 784 18\n");
  // Back from the instructions: the short title, no version text, item 1 lit.
  EXPECT_EQ(HighlightedMainItem(host), 1);
  EXPECT_EQ(host.PixelAt(510, 343), 4) << "version text drawn again";
}

}  // namespace
}  // namespace quindle
