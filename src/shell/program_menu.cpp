/*
 * Offers the three input modes and runs the chosen one, then shows the menu again. The whole
 * screen is redrawn on each pass, since a mode run puts its plot in place of it. Item 4 returns to
 * the main menu's loop, while Esc ends the program inside PollMenu.
 */
#include "shell/program_menu.h"

#include <cstdint>

#include "display/lettering.h"
#include "display/services.h"
#include "shell/menu_panel.h"
#include "shell/mode_driver.h"
#include "shell/program.h"

namespace quindle {
namespace {

// Set 15 pixels lower than the main menu to make room for the prompt, whose last line starts at
// 105 and is 14 high, clear of the panel's top at 132.
const MenuLayout kProgramMenu = {
    .panel = {{
        {200, 145, 440, 280, 0, true},    // shadow
        {185, 132, 430, 265, 4, true},    // panel
        {195, 260, 420, 260, 14, false},  // frame bottom
        {195, 260, 195, 147, 14, false},  // frame left
        {420, 260, 420, 147, 14, false},  // frame right
        {195, 147, 240, 147, 14, false},  // frame top, left piece
        {420, 147, 370, 147, 14, false},  // frame top, right piece
    }},
    .heading = "Program Menu",
    .heading_x = 245,
    .heading_y = 140,
    .heading_step = 10,
    .items = {"1 - Arrow keys", "2 - Math formula", "3 - Disk file", "4 - Main Menu"},
    .item_x = 230,
    .first_item_y = 170,
    .panel_colour = 4,
    .highlight_text_colour = 1,
};

void DrawProgramMenu() {
  SetScreenMode(9);
  SetColors(14, 0);
  // Passes 1 where the title screen passes 4; the panel and highlight text colours are swapped to
  // match.
  SetViewport(0, 0, 639, 349, 1, std::nullopt);
  ResetWorldWindow();
  DrawProductName();
  static constexpr std::string_view kPrompt[] = {"Please select how you would like to",
                                                 "input your data or waveform. Select",
                                                 "number 4 to return to the Main Menu."};
  for (int line = 0; line < 3; ++line) {
    std::int16_t x = 113;
    std::int16_t y = static_cast<std::int16_t>(75 + 15 * line);
    DrawStyledText8x14(kPrompt[line], x, y, 11, 0, 14);
  }
  DrawMenuPanel(kProgramMenu);
}

}  // namespace

void RunProgramMenu() {
  for (;;) {
    DrawProgramMenu();
    switch (PollMenu(kProgramMenu)) {
      case 1: RunArrowKeyMode(); break;
      case 2: RunFormulaMode(); break;
      case 3: RunDiskFileMode(); break;
      default: return;
    }
  }
}

}  // namespace quindle
