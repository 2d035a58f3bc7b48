// The framed menu panels of the main menu and the program menu: a shadow, a
// filled panel, a frame with a gap for the heading, four items with a
// highlight bar, and the keys both menus share.
#pragma once

#include <array>
#include <string_view>

namespace quindle {

struct PanelLine {
  int x1, y1, x2, y2;
  int colour;
  bool box;
};

struct MenuLayout {
  std::array<PanelLine, 7> panel;   // shadow, panel, frame bottom/left/right, top pieces
  std::string_view heading;
  int heading_x, heading_y, heading_step;
  std::array<std::string_view, 4> items;
  int item_x, first_item_y;         // item n's text stands at first_item_y + 20 (n - 1)
  int panel_colour;                 // the bar's colour without the highlight
  int highlight_text_colour;        // the text's colour on the highlight bar
};

void DrawMenuPanel(const MenuLayout& layout);
// Puts the highlight on item n (1 to 4), or takes it off.
void HighlightItem(const MenuLayout& layout, int item);
void UnhighlightItem(const MenuLayout& layout, int item);

// Polls the menu's keys with item 1 highlighted until an item is chosen and
// returns it (1 to 4).  Esc ends the program.  Enter chooses the highlighted
// item, a digit 1-4 its item at once; Up and Down (any key string whose last
// character code is 72 or 80) move the highlight, wrapping round.
int PollMenu(const MenuLayout& layout);

}  // namespace quindle
