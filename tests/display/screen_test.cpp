/*
 * Drives a Screen through its public calls and checks the text rows and pixel attributes that
 * result. The fixture selects mode 9 with colours 14 on 0 before each test, and its helpers read
 * back a run of pixels or the coordinates of the nonzero ones. Where a test resets the screen
 * midway it passes through mode 1, since selecting the mode in force changes nothing. Lines are
 * compared with a separate integer rasteriser or erased in the opposite direction, and coordinates
 * go as far as infinities and NaN.
 */
#include "display/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>

namespace quindle {
namespace {

// For a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is an
// empty string. Leading blanks stay.
std::string Trim(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetMode(9);
    screen.SetColors(14, 0);
  }
  // Attributes of the pixels of one row of the screen, from x to x + n - 1.
  std::string Pixels(int x, int y, int n) {
    std::string out;
    // Attributes above 9 run on past the digits, so 12 becomes '<'; expected strings have to be
    // built the same way, as '0' + attribute.
    for (int i = 0; i < n; ++i) out += static_cast<char>('0' + screen.Pixel(x + i, y));
    return out;
  }
  std::set<std::pair<int, int>> SetPixels() {
    std::set<std::pair<int, int>> set;
    for (int y = 0; y < kScreenHeight_px; ++y) {
      for (int x = 0; x < kScreenWidth_px; ++x) {
        if (screen.Pixel(x, y) != 0) set.insert({x, y});
      }
    }
    return set;
  }
  Screen screen;
};

TEST_F(ScreenTest, TextThatDoesNotFitStartsOnTheNextRow) {
  screen.MoveCursor(3, 75);
  screen.PrintText("abcdefgh", kNoNewline);  // 8 characters do not fit in columns 75-80
  EXPECT_EQ(Trim(screen.TextRow(3)), "");
  EXPECT_EQ(Trim(screen.TextRow(4)), "abcdefgh");
  // From column 1 a long text runs on over the rows.
  screen.MoveCursor(10, 1);
  screen.PrintText(std::string(85, 'x'), kNoNewline);
  EXPECT_EQ(screen.TextRow(10), std::string(80, 'x'));
  EXPECT_EQ(Trim(screen.TextRow(11)), "xxxxx");
  // A text that exactly fills the row leaves the cursor there: a newline then
  // goes to the next row only once.
  screen.MoveCursor(20, 1);
  screen.PrintText(std::string(80, 'y'), kNewline);
  screen.PrintText("z", kNoNewline);
  EXPECT_EQ(Trim(screen.TextRow(21)), "z");
}

TEST_F(ScreenTest, NewlinesScrollOnlyTheTextViewport) {
  for (int row = 1; row <= 25; ++row) {
    screen.MoveCursor(row, 1);
    screen.PrintText("row" + std::to_string(row), kNoNewline);
  }
  screen.SetTextViewport(22, 25);
  EXPECT_EQ(screen.cursor_row(), 22);
  screen.MoveCursor(25, 1);
  // From the bottom row of the viewport a newline scrolls rows 22-25 up by one: row23 moves to row
  // 22, row25 to row 24, and row 25 goes blank.
  screen.PrintText("", kNewline);
  EXPECT_EQ(Trim(screen.TextRow(21)), "row21");
  EXPECT_EQ(Trim(screen.TextRow(22)), "row23");
  EXPECT_EQ(Trim(screen.TextRow(24)), "row25");
  EXPECT_EQ(Trim(screen.TextRow(25)), "");
  EXPECT_EQ(screen.Pixel(0, 24 * 14 + 5), 0) << "the bottom row's pixels are blanked";
  for (int i = 0; i < 3; ++i) screen.PrintText("", kNewline);
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(Trim(screen.TextRow(row)), "") << row;
  EXPECT_EQ(Trim(screen.TextRow(1)), "row1");
}

TEST_F(ScreenTest, ACharacterReplacesItsWholeCell) {
  screen.DrawLine(0, 0, 7, 13, 5, LineKind::kBox, kSolid);
  screen.MoveCursor(1, 1);
  screen.PrintText(" ", kNoNewline);
  EXPECT_EQ(Pixels(0, 5, 8), "00000000");
  screen.MoveCursor(1, 1);
  screen.SetColors(12, 0);
  screen.PrintText("\xDB", kNoNewline);  // the full block
  EXPECT_EQ(Pixels(0, 5, 8), std::string(8, '0' + 12));
}

TEST_F(ScreenTest, ClearScreenWithAndWithoutAViewport) {
  screen.DrawLine(0, 0, 639, 349, 3, LineKind::kBox, kSolid);
  screen.MoveCursor(5, 5);
  screen.PrintText("kept", kNoNewline);
  screen.SetViewport(100, 100, 199, 149, std::nullopt, std::nullopt);
  screen.Clear();
  EXPECT_EQ(screen.Pixel(100, 100), 0);
  EXPECT_EQ(screen.Pixel(199, 149), 0);
  EXPECT_EQ(screen.Pixel(99, 100), 3);
  EXPECT_EQ(screen.Pixel(200, 149), 3);
  EXPECT_EQ(screen.cursor_row(), 5) << "the cursor stays";
  // Text row 5 covers pixel rows 56-69, above the viewport's top at 100, so its text survives. The
  // four blanks are columns 1-4.
  EXPECT_EQ(Trim(screen.TextRow(5)), "    kept");
  // A fresh mode has no viewport: the whole screen clears, the cursor goes home.
  screen.SetMode(1);
  screen.SetMode(9);
  screen.DrawLine(0, 0, 639, 349, 3, LineKind::kBox, kSolid);
  screen.MoveCursor(5, 5);
  screen.PrintText("gone", kNoNewline);
  screen.Clear();
  EXPECT_TRUE(SetPixels().empty());
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(Trim(screen.TextRow(5)), "");
}

TEST_F(ScreenTest, SelectingTheModeInForceChangesNothing) {
  screen.DrawLine(10, 10, 20, 20, 9, LineKind::kBox, kSolid);
  screen.SetColors(14, 8);
  screen.SetTextViewport(22, 25);
  screen.SetMode(9);
  EXPECT_EQ(screen.Pixel(15, 15), 9);
  EXPECT_EQ(screen.DisplayColour(0), 0x000055u) << "background 8 is dark blue";
  EXPECT_EQ(screen.text_top(), 22);
  screen.SetMode(1);
  screen.SetMode(9);
  EXPECT_EQ(screen.Pixel(15, 15), 0);
  EXPECT_EQ(screen.DisplayColour(0), 0x000000u);
  EXPECT_EQ(screen.text_top(), 1);
}

TEST_F(ScreenTest, LineStyleStartsAtTheLeftEnd) {
  // A pattern of one bit in 16 marks every 16th pixel from the left end,
  // whichever end the line is given from.
  screen.DrawLine(40, 5, 10, 5, 7, LineKind::kLine, 0x8000);
  std::string expected(40, '0');
  // The marks fall on 10 and 26; the next, 42, lies past the right end at 40. Counting from the
  // right end would give 40 and 24 instead.
  for (int x = 10; x <= 40; x += 16) expected[static_cast<std::size_t>(x)] = '7';
  EXPECT_EQ(Pixels(0, 5, 40 + 1).substr(0, 40), expected.substr(0, 40));
  EXPECT_EQ(screen.Pixel(42, 5), 0);
  // Bits that are 0 leave the pixels under them alone.
  screen.DrawLine(0, 8, 15, 8, 2, LineKind::kLine, kSolid);
  // The pattern's highest bit belongs to the leftmost pixel: 0xF0F0 paints pixels 0-3 and 8-11 and
  // skips the rest, where the 2s remain.
  screen.DrawLine(0, 8, 15, 8, 4, LineKind::kLine, 0xF0F0);
  EXPECT_EQ(Pixels(0, 8, 16), "4444222244442222");
}

// An independent rasteriser: every step of the whole line, kept when inside.
std::set<std::pair<int, int>> ReferenceLine(long x1, long y1, long x2, long y2, int left, int top, int right,
                                            int bottom) {
  // Starting from the left end, or from the smaller y of a vertical line, makes the result
  // independent of the order in which the ends are given, even where halves are rounded.
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  std::set<std::pair<int, int>> set;
  const long dx = x2 - x1;
  const long dy = std::labs(y2 - y1);
  const long steps = std::max(dx, dy);
  for (long i = 0; i <= steps; ++i) {
    long x, y;
    if (dx >= dy) {
      x = x1 + i;
      // Adding dx before dividing by 2 * dx rounds to the nearest row, a half going away from y1:
      // with dx = 4 and dy = 2, step 1 gives (4 + 4) / 8 = 1. In this branch dx == 0 means a
      // single point, which must not divide.
      y = y1 + (y2 >= y1 ? 1 : -1) * (dx == 0 ? 0 : (2 * i * dy + dx) / (2 * dx));
    } else {
      y = y1 + (y2 >= y1 ? i : -i);
      x = x1 + (2 * i * dx + dy) / (2 * dy);
    }
    if (x >= left && x <= right && y >= top && y <= bottom) set.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return set;
}

TEST_F(ScreenTest, ClippedLinesSetTheSamePixelsAsTheWholeLine) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(-3000, 3000);
  screen.SetViewport(100, 50, 499, 299, std::nullopt, std::nullopt);
  for (int trial = 0; trial < 300; ++trial) {
    const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
    // The trip through mode 1 blanks the screen between trials but drops the viewport too, so it
    // has to be set again.
    screen.SetMode(1);
    screen.SetMode(9);
    screen.SetViewport(100, 50, 499, 299, std::nullopt, std::nullopt);
    screen.DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                    15, LineKind::kLine, kSolid);
    // Viewport-relative coordinates: the reference works in absolute pixels.
    ASSERT_EQ(SetPixels(), ReferenceLine(x1 + 100, y1 + 50, x2 + 100, y2 + 50, 100, 50, 499, 299))
        << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

TEST_F(ScreenTest, ALineSetsTheSamePixelsDrawnEitherWay) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-10, 650), y(-10, 360);
  for (int trial = 0; trial < 200; ++trial) {
    const float ax = x(random), ay = y(random), bx = x(random), by = y(random);
    screen.DrawLine(ax, ay, bx, by, 15, LineKind::kLine, kSolid);
    const auto forward = SetPixels();
    // Attribute 0 clears just the pixels covered from this end; if halves rounded differently,
    // some of the first pass would remain. The next trial also relies on the empty screen.
    screen.DrawLine(bx, by, ax, ay, 0, LineKind::kLine, kSolid);
    ASSERT_TRUE(SetPixels().empty()) << "erasing the line drawn the other way leaves pixels behind";
    ASSERT_FALSE(forward.empty());
  }
}

TEST_F(ScreenTest, WorldWindowPutsItsLimitsOnTheOutermostPixels) {
  screen.SetViewport(20, 20, 620, 285, 0, 0);
  screen.SetWorldWindow(-5, 1.1f, 132, -1.15f);  // corners in any order
  screen.PlotPoint(-5, 1.1f, 1);
  screen.PlotPoint(132, -1.15f, 2);
  screen.PlotPoint(-5, -1.15f, 3);
  EXPECT_EQ(screen.Pixel(20, 20), 1);
  EXPECT_EQ(screen.Pixel(620, 285), 2);
  EXPECT_EQ(screen.Pixel(20, 285), 3) << "the smaller y is at the bottom";
  // Sample 128 of the plot frame falls on pixel 582 (582.48 before rounding).
  screen.PlotPoint(128, 0, 4);
  // Value 0 is 1.1 below the top limit: 1.1 * 265 / 2.25 = 129.56, which rounds to 130 and so to
  // screen row 150.
  EXPECT_EQ(screen.Pixel(20 + 582, 20 + static_cast<int>(std::floor(1.1 * 265 / 2.25 + 0.5))), 4);
  // Outside the window nothing is drawn.
  screen.PlotPoint(-6, 0, 5);
  screen.PlotPoint(0, 1.2f, 5);
  for (const auto& [px, py] : SetPixels()) EXPECT_NE(screen.Pixel(px, py), 5);
}

TEST_F(ScreenTest, HugeAndNonFiniteCoordinatesAreClippedOrSkipped) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float big = std::numeric_limits<float>::max();
  screen.SetViewport(20, 20, 620, 285, 0, std::nullopt);
  screen.SetWorldWindow(-5, -1.15f, 132, 1.1f);
  // A sample of 3E38 next to 0: the segment runs straight up off the top.
  screen.DrawLine(10, 0, 11, 3e38f, 15, LineKind::kLine, kSolid);
  // x = 10 maps to 15 * 600 / 137 = 65.69, rounded to column 66 of the viewport. The rise is so
  // steep that the line is still in that column at the top edge.
  EXPECT_EQ(screen.Pixel(20 + static_cast<int>(std::floor(15 * 600 / 137.0 + 0.5)), 20), 15);
  screen.DrawLine(20, inf, 21, -inf, 14, LineKind::kLine, kSolid);
  screen.DrawLine(-big, -big, big, big, 13, LineKind::kLine, kSolid);
  screen.DrawLine(-big, big, inf, -inf, 12, LineKind::kBox, kSolid);  // fills the viewport
  EXPECT_EQ(screen.Pixel(20, 20), 12);
  EXPECT_EQ(screen.Pixel(620, 285), 12);
  EXPECT_EQ(screen.Pixel(19, 20), 0) << "nothing outside the viewport";
  // The box has just filled the viewport with 12, so even one pixel drawn in 1 would make the
  // comparison fail.
  const auto before = screen.pixels();
  screen.DrawLine(nan, 0, 5, 0, 1, LineKind::kLine, kSolid);
  screen.DrawLine(0, 0, 5, nan, 1, LineKind::kBox, kSolid);
  screen.PlotPoint(nan, nan, 1);
  EXPECT_EQ(screen.pixels(), before) << "a coordinate that is not a number draws nothing";
  // A world window of no width maps everything to its left edge.
  screen.SetWorldWindow(3, 0, 3, 1);
  screen.DrawLine(-inf, 0, inf, 1, 2, LineKind::kLine, kSolid);
}

TEST_F(ScreenTest, BoxesAreFilledAndClipped) {
  screen.SetViewport(10, 10, 19, 19, std::nullopt, 4);
  screen.DrawLine(-100, 5, 100, 200, 6, LineKind::kBox, kSolid);
  // The 12 pixels are columns 9-20: the border at 9 and 20, and ten box pixels between them. The
  // box is cut at the viewport, so it leaves the border alone.
  EXPECT_EQ(Pixels(9, 16, 12), "466666666664");
  EXPECT_EQ(screen.Pixel(15, 14), 0) << "above the box";
  EXPECT_EQ(screen.Pixel(15, 9), 4) << "the border stands just outside the viewport";
}

}  // namespace
}  // namespace quindle
