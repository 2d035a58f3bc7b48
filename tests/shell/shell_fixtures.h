// Shared pieces of the whole-program tests: running QUINDLE under a TestHost
// and reading which menu item is highlighted.
#pragma once

#include <string>

#include "shell/program.h"
#include "support/test_host.h"

namespace quindle::testing {

// Keys that pass the title screen (its tune holds up the menu for about 3 s).
inline const std::string kAfterTitle = "<wait 3> ";

inline std::optional<int> RunQuindle(TestHost& host) {
  return host.Run([] { RunProgram(); });
}

// The highlighted item (1 to 4) of a menu whose item 1 text stands at
// first_item_y, or 0 when none is; -1 when more than one is.
inline int HighlightedItem(TestHost& host, int first_item_y) {
  int found = 0;
  for (int item = 1; item <= 4; ++item) {
    if (host.PixelAt(300, first_item_y + 20 * (item - 1)) == 7) found = found == 0 ? item : -1;
  }
  return found;
}
inline int MainMenuItem(TestHost& host) { return HighlightedItem(host, 155); }
inline int ProgramMenuItem(TestHost& host) { return HighlightedItem(host, 170); }

// Whether the program menu is on the screen: its panel is colour 4 on blue.
inline bool OnProgramMenu(TestHost& host) {
  return host.PixelAt(5, 340) == 1 && host.PixelAt(190, 250) == 4 && ProgramMenuItem(host) > 0;
}

}  // namespace quindle::testing
