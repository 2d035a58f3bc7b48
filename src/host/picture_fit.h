// Where the 640x350 screen goes in a window: a 4:3 picture, as on the
// monitors it was made for (each pixel about 1.37 times as tall as wide),
// as large as fits and centred, with black bars on the other sides.
//
//   FitPicture         the picture's rectangle in a window (or full screen)
//   InitialWindowSize  the window to open on a display of a given usable size
//   ScreenPointIn      which window pixel shows a given screen pixel's middle
#pragma once

namespace quindle {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The largest 4:3 rectangle inside width_px x height_px, centred; its sides
// are rounded to whole pixels.  Empty for an empty window.
PixelRect FitPicture(int width_px, int height_px);

// 933x700, or the largest 4:3 size that fits the usable area of the display
// with room left for the window's frame.
void InitialWindowSize(int usable_width_px, int usable_height_px, int& width_px, int& height_px);

// The window pixel at the middle of screen pixel (x_px, y_px) when the
// screen is shown in picture.
void ScreenPointIn(const PixelRect& picture, int x_px, int y_px, int& window_x_px, int& window_y_px);

}  // namespace quindle
