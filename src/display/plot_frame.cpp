#include "display/plot_frame.h"

#include <cmath>
#include <string_view>

#include "display/lettering.h"
#include "display/services.h"

namespace quindle {
namespace {

struct AxisLabel {
  std::string_view text;
  int x_px, y_px;  // relative to the viewport's top-left corner
};

// Left of the lines y = 1, 0 and -1, then under samples 0, 32, 64, 96, 128.
constexpr AxisLabel kAxisLabels[] = {
    {"+1", 1, 9},    {"0", 5, 127},    {"-1", 0, 244},   {"0", 18, 255},
    {"32", 154, 255}, {"64", 294, 255}, {"96", 434, 255}, {"128", 570, 255},
};

constexpr int kFrameColour = 14;
constexpr int kGridColour = 2;
constexpr int kZeroLineColour = 10;

void DrawAxisLabels() {
  for (const AxisLabel& label : kAxisLabels) {
    std::int16_t x = static_cast<std::int16_t>(label.x_px);
    std::int16_t y = static_cast<std::int16_t>(label.y_px);
    DrawStyledText8x8(label.text, x, y, 8, 0, kFrameColour);
  }
}

// 21 lines from y = -1 to 1, the value stepped by 0.1 in single precision.
// The zero line (light green) and the lines at +-1 start one sample early, so
// they stick out to the left of the grid as ticks.
void DrawHorizontalLines(float q, float point_count) {
  for (float v = -1.0f; v <= 1.05f; v += 0.1f) {
    int colour = kGridColour;
    float x0 = 0.0f;
    if (-0.05f < v && v < 0.05f) {
      colour = kZeroLineColour;
      x0 = -q;
    }
    if (v > 0.95f || v < -0.95f) x0 = -q;
    DrawLine(x0, v, point_count, v, colour);
  }
}

// 33 lines every 4 samples; those at multiples of 32 reach down to -1.05 as
// ticks above the x labels.  Drawn after the horizontal lines, so crossings
// are green.
void DrawVerticalLines(float q) {
  const float step = 4.0f * q;
  const float end = 128.0f * q;
  const long major_spacing = std::lrint(32.0f * q);
  if (!(step > 0.0f)) return;  // no grid for a sample count below one
  for (float x = 0.0f; x <= end; x += step) {
    const bool major = major_spacing != 0 && std::lrint(x) % major_spacing == 0;
    DrawLine(x, major ? -1.05f : -1.0f, x, 1.0f, kGridColour);
  }
}

}  // namespace

void DrawPlotFrame(std::int16_t& PointCount) {
  SetScreenMode(1);
  SetScreenMode(9);
  SetColors(kFrameColour, 0);
  ClearScreen();
  SetViewport(20, 20, 620, 285, 0, 0);
  const float q = static_cast<float>(PointCount) / 128.0f;
  DrawAxisLabels();
  const float point_count = static_cast<float>(PointCount);
  SetWorldWindow(-5.0f * q, -1.15f, point_count + 4.0f * q, 1.1f);
  DrawHorizontalLines(q, point_count);
  DrawVerticalLines(q);
}

}  // namespace quindle
