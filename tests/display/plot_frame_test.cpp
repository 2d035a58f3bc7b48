#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "display/glyphs.h"
#include "display/plot_frame.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

// Pixels worked out from the screen's rule, viewport (20,20)-(620,285) and
// window x -5..132, y -1.15..1.1 (1.1f + 1.15f is exactly 2.25):
//   px = 20 + floor((x + 5) * 600 / 137 + 0.5)
//   py = 20 + floor((1.1f - y) * 265 / 2.25 + 0.5)
// x: -1 -> 38, 0 -> 42, 4 -> 59, 12 -> 94, 16 -> 112, 32 -> 182, 128 -> 602
// y: 1 -> 32, 0.1 -> 138, 0 -> 150, -1 -> 267, -1.05 -> 273
constexpr int kXMinus1 = 38, kX0 = 42, kX4 = 59, kX14 = 103, kX32 = 182, kX128 = 602;
constexpr int kYPlus1 = 32, kY01 = 138, kY0 = 150, kYMinus1 = 267, kYMinus105 = 273;

class PlotFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.Run([] {
      std::int16_t point_count = 128;
      DrawPlotFrame(point_count);
    });
  }
  int At(int x, int y) { return host_.PixelAt(x, y); }
  TestHost host_{""};
};

struct PixelCase {
  const char* what;
  int x, y;
  int colour;
};

TEST_F(PlotFrame, GridColoursAndTicks) {
  const PixelCase cases[] = {
      {"zero line between verticals", kX14, kY0, 10},
      {"zero line sticks out to x = -1", kXMinus1, kY0, 10},
      {"nothing left of the zero line's tick", kXMinus1 - 1, kY0, 0},
      {"zero line crossing a vertical is green", kX32, kY0, 2},
      {"zero line crossing x = 0", kX0, kY0, 2},
      {"line at 0.1 between verticals", kX14, kY01, 2},
      {"line at 0.1 starts at x = 0", kX0 - 1, kY01, 0},
      {"line at +1 sticks out", kXMinus1, kYPlus1, 2},
      {"line at -1 sticks out", kXMinus1, kYMinus1, 2},
      {"lines end at x = 128", kX128 + 1, kY0, 0},
      {"vertical at 128 reaches the zero line", kX128, kY0, 2},
      {"vertical at 32 reaches -1.05", kX32, kYMinus105, 2},
      {"and no further", kX32, kYMinus105 + 1, 0},
      {"vertical at 0 reaches -1.05", kX0, kYMinus105, 2},
      {"vertical at 128 reaches -1.05", kX128, kYMinus105, 2},
      {"vertical at 4 stops at -1", kX4, kYMinus1, 2},
      {"below -1 at x = 4", kX4, kYMinus1 + 1, 0},
      {"verticals stop at +1", kX32, kYPlus1 - 1, 0},
      {"between grid lines", kX14, kY0 - 5, 0},
      {"outside the viewport", 10, 10, 0},
  };
  for (const PixelCase& c : cases) EXPECT_EQ(At(c.x, c.y), c.colour) << c.what;
}

TEST_F(PlotFrame, TwentyOneHorizontalAndThirtyThreeVerticalLines) {
  int horizontal = 0;
  int light_green = 0;
  for (int y = 20; y <= 285; ++y) {
    const int colour = At(kX14, y);
    if (colour != 0) ++horizontal;
    if (colour == 10) ++light_green;
  }
  EXPECT_EQ(horizontal, 21);
  EXPECT_EQ(light_green, 1);
  // A row with no horizontal line, just below +1.
  int vertical = 0;
  for (int x = 20; x <= 620; ++x) vertical += At(x, kYPlus1 + 3) == 2;
  EXPECT_EQ(vertical, 33);
}

TEST(PlotFrameState, LeavesTheWindowAndColoursForCallers) {
  TestHost host("");
  host.Run([] {
    std::int16_t point_count = 128;
    DrawPlotFrame(point_count);
    // A caller plots sample 32 at value 0.1: it lands on the grid pixel.
    PlotPoint(32.0f, 0.1f, 15);
    // and a value beyond the window is clipped at the viewport's edge.
    DrawLine(60.0f, 0.0f, 60.0f, 5.0f, 15);
  });
  EXPECT_EQ(host.screen().mode(), 9);
  EXPECT_EQ(host.screen().foreground(), 14);
  EXPECT_EQ(host.PixelAt(kX32, kY01), 15);
  const int x60 = 20 + 285;  // (60 + 5) * 600 / 137 = 284.67
  EXPECT_EQ(host.PixelAt(x60, 20), 15);
  EXPECT_EQ(host.PixelAt(x60, 19), 0);
}

struct LabelCase {
  std::string_view text;
  int x, y;  // relative to the viewport
};

// Each label is drawn from the 8x8 font one pixel right of its pen, in yellow
// on black: every pixel of its cells is either a glyph bit or background.
TEST_F(PlotFrame, AxisLabelsStandAtTheirPositions) {
  const LabelCase labels[] = {{"+1", 1, 9},     {"0", 5, 127},    {"-1", 0, 244},
                              {"0", 18, 255},   {"32", 154, 255}, {"64", 294, 255},
                              {"96", 434, 255}, {"128", 570, 255}};
  for (const LabelCase& label : labels) {
    int lit = 0;
    for (std::size_t i = 0; i < label.text.size(); ++i) {
      const auto& glyph = kGlyphs8x8[static_cast<unsigned char>(label.text[i])];
      for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) {
          const bool bit = k > 0 && ((glyph[static_cast<std::size_t>(r)] >> (8 - k)) & 1);
          const int x = 20 + label.x + 8 * static_cast<int>(i) + k;
          const int y = 20 + label.y + r;
          ASSERT_EQ(At(x, y), bit ? 14 : 0) << label.text << " at " << x << "," << y;
          lit += bit;
        }
      }
    }
    EXPECT_GT(lit, 0) << label.text;
  }
}

}  // namespace
}  // namespace quindle
