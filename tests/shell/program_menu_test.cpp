/*
 * Drives the program menu and the two information pages with scripted keys, then checks the screen
 * the run leaves behind. Each script starts after the title, where 1 opens the program menu and 2
 * or 3 an information page. Every case has its own host, so no highlight or page carries over from
 * the one before.
 */
#include <gtest/gtest.h>

#include "shell_fixtures.h"

namespace quindle {
namespace {

using namespace quindle::testing;

TEST(ProgramMenu, KeysMoveTheHighlightAsOnTheMainMenu) {
  struct Case {
    const char* keys;
    int highlighted;
  } cases[] = {
      {"", 1}, {"<Down>", 2}, {"<Up>", 4}, {"<Up> <Down>", 1}, {"H", 4}, {"P P P P", 1}, {"h p <Right> <F5>", 1},
  };
  // Four presses of P step from item 1 through 4 and wrap to 1 again.
  for (const Case& c : cases) {
    TestHost host(kAfterTitle + "1 " + c.keys);
    EXPECT_EQ(RunQuindle(host), 0);
    // Stops here on another screen, where looking for this menu's highlight would mean nothing.
    ASSERT_TRUE(OnProgramMenu(host)) << c.keys;
    EXPECT_EQ(ProgramMenuItem(host), c.highlighted) << c.keys;
  }
}

TEST(ProgramMenu, EscEndsTheProgramAndItemFourGoesBack) {
  // The 2 is a probe: had Esc only gone back to the main menu, it would have opened the
  // instructions.
  TestHost esc(kAfterTitle + "1 <Esc> 2");
  EXPECT_EQ(RunQuindle(esc), 0);
  EXPECT_TRUE(OnProgramMenu(esc)) << "the program ended at Esc; the 2 was never read";
  EXPECT_LT(esc.now_s(), 3.5);

  // Item 4 is reached by its digit, and by Up, which wraps from 1 to 4, with Enter.
  for (const char* keys : {"4", "<Up> <Enter>"}) {
    TestHost back(kAfterTitle + "1 " + keys);
    EXPECT_EQ(RunQuindle(back), 0);
    EXPECT_EQ(MainMenuItem(back), 1) << keys;
    EXPECT_EQ(back.PixelAt(190, 200), 1) << "the main menu's blue panel";
  }
}

TEST(ProgramMenu, ComingBackFromAModeHighlightsItemOne) {
  // Arrow keys left with X; a disk file that does not exist (the handler's
  // message, a key, and the mode ends).
  for (const char* keys : {"1 X", "<Down> <Down> <Enter> <Enter> k"}) {
    TestHost host(kAfterTitle + "1 " + keys);
    EXPECT_EQ(RunQuindle(host), 0);
    ASSERT_TRUE(OnProgramMenu(host)) << keys;
    // The second script entered its mode from item 3, so a 1 here shows the highlight was reset,
    // not kept.
    EXPECT_EQ(ProgramMenuItem(host), 1) << keys;
  }
}

TEST(InformationScreens, ShowTheirPageAndCloseOnAnyKey) {
  struct Case {
    const char* item;
    const char* heading;
    int heading_column;
  } cases[] = {{"2", "Instructions", 34}, {"3", "Author's Note", 34}};
  for (const Case& c : cases) {
    TestHost open(kAfterTitle + c.item);
    EXPECT_EQ(RunQuindle(open), 0);
    EXPECT_EQ(open.TextAt(3, c.heading_column, std::string(c.heading).size()), c.heading);
    EXPECT_EQ(MainMenuItem(open), 0) << "the page covers the menu";
    for (const char* key : {"<Left>", "<F1>", "q"}) {
      TestHost closed(kAfterTitle + c.item + " " + key);
      EXPECT_EQ(RunQuindle(closed), 0);
      EXPECT_EQ(MainMenuItem(closed), 1) << c.item << " " << key;
    }
  }
  // The instructions fill rows 5 to 22, each line indented six blanks.
  TestHost host(kAfterTitle + "2");
  RunQuindle(host);
  EXPECT_EQ(host.TextAt(5, 1, 20), "      QUINDLE provid");
  EXPECT_EQ(host.TextAt(22, 1, 34), "      the Author's Note for inform");
  // A blank start to row 23 shows that the text stops at row 22.
  EXPECT_EQ(host.TextAt(23, 1, 10), "          ");
}

}  // namespace
}  // namespace quindle
