// Fuzz target: lines, boxes and points with any coordinates, in any world
// window and viewport, never write outside the screen or the viewport and
// never invoke undefined behaviour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "display/screen.h"

namespace {

float TakeFloat(const std::uint8_t*& data, std::size_t& size) {
  float value = 0;
  if (size >= sizeof value) {
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
  }
  return value;
}

int TakeInt(const std::uint8_t*& data, std::size_t& size, int low, int high) {
  std::uint16_t value = 0;
  if (size >= sizeof value) {
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
  }
  return low + static_cast<int>(value % static_cast<unsigned>(high - low + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static quindle::Screen screen;
  screen.SetMode(1);
  screen.SetMode(9);
  const int x1 = TakeInt(data, size, -50, 700), y1 = TakeInt(data, size, -50, 400);
  const int x2 = TakeInt(data, size, -50, 700), y2 = TakeInt(data, size, -50, 400);
  screen.SetViewport(x1, y1, x2, y2, std::nullopt, std::nullopt);
  const bool world = size > 0 && (data[0] & 1);
  if (world) {
    const float a = TakeFloat(data, size), b = TakeFloat(data, size), c = TakeFloat(data, size),
                d = TakeFloat(data, size);
    screen.SetWorldWindow(a, b, c, d);
  }
  while (size >= 18) {
    const float ax = TakeFloat(data, size), ay = TakeFloat(data, size), bx = TakeFloat(data, size),
                by = TakeFloat(data, size);
    const int kind = TakeInt(data, size, 0, 2);
    if (kind == 2) {
      screen.PlotPoint(ax, ay, 15);
    } else {
      screen.DrawLine(ax, ay, bx, by, 15, kind == 1 ? quindle::LineKind::kBox : quindle::LineKind::kLine,
                      quindle::kSolid);
    }
  }
  // Nothing may stand outside the viewport (clamped to the screen).  Every
  // pixel outside it is checked, a row piece at a time: whole rows above and
  // below, and the pieces left and right of the viewport in between.
  const int left = std::clamp(std::min(x1, x2), 0, 639), right = std::clamp(std::max(x1, x2), 0, 639);
  const int top = std::clamp(std::min(y1, y2), 0, 349), bottom = std::clamp(std::max(y1, y2), 0, 349);
  static const std::uint8_t kBlankRow[quindle::kScreenWidth_px] = {};
  const std::uint8_t* pixels = screen.pixels().data();
  auto blank = [&](int y, int from_x, int to_x) {  // pixels from_x to to_x - 1 of row y
    const std::uint8_t* row = pixels + y * quindle::kScreenWidth_px;
    return from_x >= to_x || std::memcmp(row + from_x, kBlankRow, static_cast<std::size_t>(to_x - from_x)) == 0;
  };
  for (int y = 0; y < quindle::kScreenHeight_px; ++y) {
    const bool outside_rows = y < top || y > bottom;
    const bool holds = outside_rows ? blank(y, 0, quindle::kScreenWidth_px)
                                    : blank(y, 0, left) && blank(y, right + 1, quindle::kScreenWidth_px);
    if (!holds) std::abort();
  }
  return 0;
}
