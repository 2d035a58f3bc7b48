/*
 * Works out the picture's place in a window with plain arithmetic and no window behind it.
 * FitPicture holds the 4:3 rule; InitialWindowSize applies it to the display area less the frame
 * allowance, and ScreenPointIn maps points into a rectangle of that kind.
 */
#include "host/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "display/screen.h"

namespace quindle {
namespace {

constexpr int kPreferredWidth_px = 933;
constexpr int kPreferredHeight_px = 700;
// Room for a title bar and borders that the window manager adds.
constexpr int kFrameWidth_px = 16;
constexpr int kFrameHeight_px = 64;

}  // namespace

PixelRect FitPicture(int width_px, int height_px) {
  PixelRect picture;
  if (width_px <= 0 || height_px <= 0) return picture;
  // Wider than 4:3 (width * 3 > height * 4): the height decides.
  if (static_cast<long long>(width_px) * 3 >= static_cast<long long>(height_px) * 4) {
    // For 1920x1080, 5760 is at least 4320, so the picture is 1440 wide and starts at x = 240.
    picture.h = height_px;
    picture.w = std::min(width_px, static_cast<int>(std::lround(height_px * 4.0 / 3.0)));
  } else {
    picture.w = width_px;
    picture.h = std::min(height_px, static_cast<int>(std::lround(width_px * 3.0 / 4.0)));
  }
  picture.x = (width_px - picture.w) / 2;
  picture.y = (height_px - picture.h) / 2;
  return picture;
}

void InitialWindowSize(int usable_width_px, int usable_height_px, int& width_px, int& height_px) {
  const PixelRect fits = FitPicture(std::max(usable_width_px - kFrameWidth_px, 1),
                                    std::max(usable_height_px - kFrameHeight_px, 1));
  if (fits.w >= kPreferredWidth_px && fits.h >= kPreferredHeight_px) {
    width_px = kPreferredWidth_px;
    height_px = kPreferredHeight_px;
  } else {
    // The floor of 4x3 keeps both sides above zero on a tiny display.
    width_px = std::max(fits.w, 4);
    height_px = std::max(fits.h, 3);
  }
}

void ScreenPointIn(const PixelRect& picture, int x_px, int y_px, int& window_x_px, int& window_y_px) {
  // Adding 0.5 aims at the pixel's middle: in a picture 1280 wide at x = 0, screen column 0 lands
  // on 1.
  window_x_px = picture.x + static_cast<int>((x_px + 0.5) * picture.w / kScreenWidth_px);
  window_y_px = picture.y + static_cast<int>((y_px + 0.5) * picture.h / kScreenHeight_px);
}

}  // namespace quindle
