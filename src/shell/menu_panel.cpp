/*
 * Draws a four-item menu from a MenuLayout and turns key presses into an item number.
 * DrawMenuPanel must come first, since PollMenu only repaints single item rows on a panel already
 * on the screen. The highlighted item lives in a local of PollMenu, so each call starts again at
 * item 1.
 */
#include "shell/menu_panel.h"

#include <cstdint>

#include "display/lettering.h"
#include "display/services.h"

namespace quindle {
namespace {

// The bar's sides are fixed here and not in MenuLayout, so a layout's item_x and item lengths must
// suit them. At x 230, a 17-character item with a step of 8 ends at 366, inside 380.
constexpr int kBarLeft = 227;
constexpr int kBarRight = 380;

void DrawItemText(const MenuLayout& layout, int item, int colour) {
  std::int16_t x = static_cast<std::int16_t>(layout.item_x);
  std::int16_t y = static_cast<std::int16_t>(layout.first_item_y + 20 * (item - 1));
  DrawString8x14(layout.items[static_cast<std::size_t>(item - 1)], x, y, 8, 0, static_cast<std::int16_t>(colour));
}

// With first_item_y 155, item 1's bar spans 154 to 169 and item 2's starts at 174, so repainting
// one never touches its neighbour. The box covers the item's text, which is why callers draw the
// text again afterwards.
void DrawBar(const MenuLayout& layout, int item, int colour) {
  const int top = layout.first_item_y - 1 + 20 * (item - 1);
  DrawLine(kBarLeft, static_cast<float>(top), kBarRight, static_cast<float>(top + 15), colour, LineKind::kBox);
}

}  // namespace

void DrawMenuPanel(const MenuLayout& layout) {
  // Array order is paint order: the shadow has to precede the panel that partly covers it, and the
  // frame lines follow the panel.
  for (const PanelLine& line : layout.panel) {
    DrawLine(static_cast<float>(line.x1), static_cast<float>(line.y1), static_cast<float>(line.x2),
             static_cast<float>(line.y2), line.colour, line.box ? LineKind::kBox : LineKind::kLine);
  }
  std::int16_t x = static_cast<std::int16_t>(layout.heading_x);
  std::int16_t y = static_cast<std::int16_t>(layout.heading_y);
  DrawStyledText8x14(layout.heading, x, y, static_cast<std::int16_t>(layout.heading_step), 0, 14);
  for (int item = 1; item <= 4; ++item) DrawItemText(layout, item, 14);
}

void HighlightItem(const MenuLayout& layout, int item) {
  DrawBar(layout, item, 7);
  DrawItemText(layout, item, layout.highlight_text_colour);
}

void UnhighlightItem(const MenuLayout& layout, int item) {
  DrawBar(layout, item, layout.panel_colour);
  DrawItemText(layout, item, 14);
}

int PollMenu(const MenuLayout& layout) {
  int highlighted = 1;
  HighlightItem(layout, highlighted);
  for (;;) {
    const std::string key = PollKey();
    const std::string upper = UpperCase(key);
    if (upper == std::string(1, kEsc)) EndProgram(0);
    if (upper == std::string(1, kEnter)) return highlighted;
    if (upper == "1" || upper == "2" || upper == "3" || upper == "4") return upper[0] - '0';
    // An empty string means no key is waiting, so the loop polls again before LastCode looks at
    // the key.
    if (key.empty()) continue;
    const int previous = highlighted;
    // Takes the key as typed, not the upper-case copy: a capital H has code 72 and moves up, while
    // a small h, code 104, does nothing.
    const int code = LastCode(key);
    if (code == kScanUp) {
      highlighted = highlighted == 1 ? 4 : highlighted - 1;
    } else if (code == kScanDown) {
      highlighted = highlighted == 4 ? 1 : highlighted + 1;
    } else {
      continue;
    }
    UnhighlightItem(layout, previous);
    HighlightItem(layout, highlighted);
  }
}

}  // namespace quindle
