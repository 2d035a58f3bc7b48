/*
 * Runs the program's outer loop: start-up once, then title, main menu and the chosen screen, over
 * and over. TitleShown links the passes, giving the long title once and the short one after that.
 * Each pass sets up the screen from scratch, because the screens it calls leave their own colours
 * and contents behind.
 */
#include "shell/program.h"

#include <cmath>
#include <cstdint>

#include "analysis/sine_table.h"
#include "display/lettering.h"
#include "display/services.h"
#include "formula/evaluator.h"
#include "shell/info_screens.h"
#include "shell/menu_panel.h"
#include "shell/program_menu.h"

namespace quindle {
namespace {

int TitleShown = 0;
std::uint16_t Font14Segment = 0;
std::uint16_t Font14Offset = 0;

// The heading must fit the gap in the frame's top edge, here 245 to 365: nine characters at a step
// of 11 run from 257 to 356.
const MenuLayout kMainMenu = {
    .panel = {{
        {200, 130, 440, 265, 0, true},   // shadow
        {185, 117, 430, 250, 1, true},   // panel
        {195, 245, 420, 245, 14, false},  // frame bottom
        {195, 245, 195, 132, 14, false},  // frame left
        {420, 245, 420, 132, 14, false},  // frame right
        {195, 132, 245, 132, 14, false},  // frame top, left piece
        {420, 132, 365, 132, 14, false},  // frame top, right piece
    }},
    .heading = "Main Menu",
    .heading_x = 257,
    .heading_y = 125,
    .heading_step = 11,
    .items = {"1 - Begin program", "2 - Instructions", "3 - Author's note", "4 - Exit to DOS"},
    .item_x = 230,
    .first_item_y = 155,
    .panel_colour = 1,
    .highlight_text_colour = 4,
};

void DrawSlant(std::string_view text, int x, int y) {
  std::int16_t pen_x = static_cast<std::int16_t>(x);
  std::int16_t pen_y = static_cast<std::int16_t>(y);
  DrawSlantText(text, pen_x, pen_y, 18, 0, 14);
}

// The notice line, one character at a time along two periods of a sine
// across the screen, spread evenly over the width.
void DrawNoticeLine() {
  const auto length = static_cast<float>(kNoticeLine.size());
  const float step = 640.0f / length;
  float x = 1.0f;
  for (char c : kNoticeLine) {
    // The 36 characters are about 17.8 apart and the last stands near 623, so this stops nothing
    // unless the text grows past 640 characters.
    if (!(x <= 640.0f)) break;
    // Scales the sine to 0 to 1, which the next lines turn into heights from 90 at a crest to 240
    // at a trough. At x = 1 the wave is about 0.51 and y is 163.
    const float wave = (std::sin(4.0f * Pi * x / 640.0f) + 1.0f) / 2.0f;
    std::int16_t pen_x = static_cast<std::int16_t>(std::floor(x));
    std::int16_t pen_y = static_cast<std::int16_t>(std::floor(150.0f * (1.0f - wave)) + 90.0f);
    DrawTileText(std::string_view(&c, 1), pen_x, pen_y, 0, 0, 1);
    x += step;
  }
}

void DrawLongTitle() {
  // Even columns take rows 0, 2, 4 and 6, odd ones 1, 3 and 5, which makes a chequered pattern of
  // 14 names. A name is 7 × 18 = 126 wide, so the spacing of 150 leaves gaps.
  for (int column = 0; column <= 3; ++column) {
    for (int row = column % 2; row <= 6; row += 2) DrawSlant(kProductName, 40 + 150 * column, 16 + 48 * row);
  }
  DrawNoticeLine();
  std::int16_t x = 500;
  std::int16_t y = 340;
  DrawStyledText8x8(kVersionText, x, y, 8, 0, 14);
  PlayTone(523, 2);
  PlayTone(659, 2);
  PlayTone(784, 2);
  Delay(0.3f);
  PlayTone(784, 0);
  PlayTone(784, 9);
  PlayTone(659, 4);
  PlayTone(784, 18);
  // Holds the finished title before the menu panel is drawn over it.
  Delay(1.8f);
}

}  // namespace

void StartUp() {
  LocateRomFonts(Font14Segment, Font14Offset);
  FillSineTable();
  // Makes the long title appear again if RunProgram is started a second time in the same process.
  TitleShown = 0;
  // @TODAY is the date of the run's first evaluation, from the host's clock.
  SetFormulaDateSource([] { return CurrentDate(); });
  ResetFormulaTables();
}

void DrawProductName() { DrawSlant(kProductName, 61, 10); }

void DrawTitleScreen() {
  SetScreenMode(9);
  SetColors(14, 0);
  SetViewport(0, 0, 639, 349, 4, std::nullopt);
  // The panel's lines are given in pixels, whereas the waveform view draws in sample units, so any
  // earlier scale has to go first.
  ResetWorldWindow();
  if (TitleShown == 0) DrawLongTitle();
  if (TitleShown == 1) DrawProductName();
  TitleShown = 1;
}

void RunProgram() {
  StartUp();
  for (;;) {
    DrawTitleScreen();
    DrawMenuPanel(kMainMenu);
    switch (PollMenu(kMainMenu)) {
      case 1: RunProgramMenu(); break;
      case 2: ShowInstructions(); break;
      case 3: ShowAuthorNote(); break;
      // PollMenu returns 1 to 4, so this is item 4.
      default: EndProgram(0);
    }
  }
}

}  // namespace quindle
