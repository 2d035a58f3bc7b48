// The 4:3 picture in the window: size, centring, and where screen pixels land.
#include "host/picture_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "display/screen.h"

namespace quindle {
namespace {

struct FitCase {
  int width_px, height_px;
  PixelRect expected;
};

TEST(FitPicture, LetterboxesTheLargestFourByThreeRectangle) {
  const std::vector<FitCase> cases = {
      {933, 700, {0, 0, 933, 700}},        // the starting window: exactly 4:3
      {640, 480, {0, 0, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {1000, 1000, {0, 125, 1000, 750}},   // tall: bars above and below
      {1366, 768, {171, 0, 1024, 768}},
      {640, 350, {86, 0, 467, 350}},       // the screen's own size is too wide for 4:3
      {1, 1, {0, 0, 1, 1}},
      {0, 0, {0, 0, 0, 0}},
      {-5, 100, {0, 0, 0, 0}},
  };
  for (const FitCase& c : cases) {
    const PixelRect got = FitPicture(c.width_px, c.height_px);
    EXPECT_EQ(got.x, c.expected.x) << c.width_px << "x" << c.height_px;
    EXPECT_EQ(got.y, c.expected.y) << c.width_px << "x" << c.height_px;
    EXPECT_EQ(got.w, c.expected.w) << c.width_px << "x" << c.height_px;
    EXPECT_EQ(got.h, c.expected.h) << c.width_px << "x" << c.height_px;
  }
}

TEST(FitPicture, StaysInsideFillsOneWayAndKeepsTheAspectForAnyWindow) {
  for (int width_px = 4; width_px <= 2600; width_px += 37) {
    for (int height_px = 3; height_px <= 2000; height_px += 29) {
      const PixelRect got = FitPicture(width_px, height_px);
      ASSERT_GE(got.x, 0);
      ASSERT_GE(got.y, 0);
      ASSERT_LE(got.x + got.w, width_px);
      ASSERT_LE(got.y + got.h, height_px);
      ASSERT_TRUE(got.w == width_px || got.h == height_px) << width_px << "x" << height_px;
      // Centred: the bars on either side differ by at most a pixel.
      ASSERT_LE(std::abs((width_px - got.x - got.w) - got.x), 1);
      ASSERT_LE(std::abs((height_px - got.y - got.h) - got.y), 1);
      // 4:3 to within the rounding of one side.
      ASSERT_LE(std::abs(got.w * 3 - got.h * 4), 4) << width_px << "x" << height_px;
    }
  }
}

TEST(InitialWindowSize, OpensAt933By700OrAsLargeAsFits) {
  struct Case {
    int usable_w, usable_h, w, h;
  };
  const std::vector<Case> cases = {
      {1920, 1050, 933, 700},
      {1280, 1024, 933, 700},
      {1024, 740, 901, 676},  // a small laptop: 676 px of height once the frame is allowed for
      {800, 570, 675, 506},
      {10, 10, 4, 3},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    InitialWindowSize(c.usable_w, c.usable_h, w, h);
    EXPECT_EQ(w, c.w) << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(h, c.h) << c.usable_w << "x" << c.usable_h;
  }
}

// The window pixel chosen for a screen pixel has its centre inside that
// screen pixel, whichever way a renderer rounds at the pixel edges.
TEST(ScreenPointIn, LandsInsideThePixelsSpanOfThePicture) {
  for (const PixelRect picture : {PixelRect{0, 0, 933, 700}, PixelRect{240, 0, 1440, 1080}, PixelRect{0, 125, 1000, 750}}) {
    for (int x_px = 0; x_px < kScreenWidth_px; ++x_px) {
      int wx = 0, wy = 0;
      ScreenPointIn(picture, x_px, 0, wx, wy);
      ASSERT_EQ(static_cast<int>(std::floor((wx - picture.x + 0.5) * kScreenWidth_px / picture.w)), x_px) << picture.w;
    }
    for (int y_px = 0; y_px < kScreenHeight_px; ++y_px) {
      int wx = 0, wy = 0;
      ScreenPointIn(picture, 0, y_px, wx, wy);
      ASSERT_EQ(static_cast<int>(std::floor((wy - picture.y + 0.5) * kScreenHeight_px / picture.h)), y_px) << picture.h;
    }
  }
}

}  // namespace
}  // namespace quindle
