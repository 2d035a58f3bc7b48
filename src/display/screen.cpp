/*
 * Keeps a 16-colour picture as one attribute byte per pixel, next to a grid of the character codes
 * printed in each text cell. Text and graphics drawing both end in SetPixel, which drops points
 * off the screen and raises generation_ only when a pixel changes. Points and lines first go
 * through MapPoint, which applies the world window and the viewport, and are then clipped. Text
 * ignores both and works in whole cells, scrolling within its own text viewport. Lines and points
 * leave the character grid as it was, so the grid records what was printed, not what is still
 * visible.
 */
#include "display/screen.h"

#include <algorithm>
#include <cmath>

#include "display/glyphs.h"

namespace quindle {
namespace {

// The standard 16-colour palette of attributes 1 to 15.
constexpr std::array<std::uint32_t, 16> kStandardPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Two clamped ends differ by at most 2^30, so the product 2*i*minor in DrawClippedLine stays
// within 2^61 and fits 64 bits. Raising the limit needs that sum checked again.
constexpr std::int64_t kCoordinateLimit_px = std::int64_t{1} << 29;

// One colour of the 64-colour set: bits 0-2 blue, green, red at two thirds of
// full intensity, bits 3-5 the same at one third.
std::uint32_t SixBitColour(int colour) {
  // Colour 20 has bits 2 and 4 set: red gets 0xAA from its high bit, green 0x55 from its low bit,
  // which makes 0xAA5500.
  auto component = [colour](int high_bit, int low_bit) -> std::uint32_t {
    return ((colour >> high_bit) & 1 ? 0xAAu : 0u) + ((colour >> low_bit) & 1 ? 0x55u : 0u);
  };
  return (component(2, 5) << 16) | (component(1, 4) << 8) | component(0, 3);
}

// The limits are tested before the cast because converting a double outside the integer range is
// undefined; infinities end at a limit too. A NaN would pass both tests, so MapPoint turns it away
// first. Halves round upwards: 2.5 gives 3 and -2.5 gives -2.
std::int64_t ClampToPixels(double value) {
  const double limit = static_cast<double>(kCoordinateLimit_px);
  if (value > limit) return kCoordinateLimit_px;
  if (value < -limit) return -kCoordinateLimit_px;
  return static_cast<std::int64_t>(std::floor(value + 0.5));
}

int Attribute(int value) { return value & 15; }

}  // namespace

Screen::Screen() : pixels_(static_cast<std::size_t>(kScreenWidth_px * kScreenHeight_px), 0) {}

// The foreground colour is not reset here, and the count goes up even if the picture was blank
// already.
void Screen::Fresh() {
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  cells_.fill(' ');
  background_colour_ = 0;
  cursor_row_ = 1;
  cursor_column_ = 1;
  text_top_ = 1;
  text_bottom_ = kTextRows;
  viewport_.reset();
  world_.reset();
  ++generation_;
}

void Screen::SetMode(int mode) {
  // Asking for the mode already in force keeps the picture, windows and cursor. To force a reset,
  // a caller has to pass through another mode.
  if (mode == mode_) return;
  mode_ = mode;
  Fresh();
}

void Screen::SetColors(int foreground, int background) {
  foreground_ = Attribute(foreground);
  const int colour = background & 63;
  // Pixels of attribute 0 take the background colour only when displayed, so a new background
  // changes the whole picture without touching a pixel and must raise the count itself. The
  // foreground matters only to later drawing and does not.
  if (colour != background_colour_) {
    background_colour_ = colour;
    ++generation_;
  }
}

std::uint32_t Screen::DisplayColour(int attribute) const {
  const int index = Attribute(attribute);
  return index == 0 ? SixBitColour(background_colour_) : kStandardPalette[static_cast<std::size_t>(index)];
}

std::array<std::uint32_t, 16> Screen::Palette() const {
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = DisplayColour(i);
  return palette;
}

void Screen::SetPixel(int x_px, int y_px, int attribute) {
  if (x_px < 0 || y_px < 0 || x_px >= kScreenWidth_px || y_px >= kScreenHeight_px) return;
  std::uint8_t& pixel = pixels_[static_cast<std::size_t>(y_px * kScreenWidth_px + x_px)];
  const auto value = static_cast<std::uint8_t>(Attribute(attribute));
  if (pixel != value) {
    pixel = value;
    ++generation_;
  }
}

// Both corners are inclusive. A rectangle wholly off the screen ends up with right below left or
// bottom below top, and the loops do nothing.
void Screen::FillRect(const Rect& rect, int attribute) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right = std::min(rect.right, kScreenWidth_px - 1);
  const int bottom = std::min(rect.bottom, kScreenHeight_px - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) SetPixel(x, y, attribute);
  }
}

void Screen::Clear() {
  // With a viewport set, only its area is cleared and the cursor stays where it is; the cursor
  // goes home only when the whole screen is cleared.
  if (viewport_) {
    FillRect(*viewport_, 0);
    // Text cells lying wholly inside the cleared rectangle are blank now.
    for (int row = 1; row <= kTextRows; ++row) {
      for (int column = 1; column <= kTextColumns; ++column) {
        const int x = (column - 1) * kCellWidth_px;
        const int y = (row - 1) * kCellHeight_px;
        // A cell that the viewport merely cuts through keeps its code, although part of its
        // picture is gone.
        if (x >= viewport_->left && x + kCellWidth_px - 1 <= viewport_->right && y >= viewport_->top &&
            y + kCellHeight_px - 1 <= viewport_->bottom) {
          cells_[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)] = ' ';
        }
      }
    }
    return;
  }
  FillRect(Rect{0, 0, kScreenWidth_px - 1, kScreenHeight_px - 1}, 0);
  cells_.fill(' ');
  cursor_row_ = 1;
  cursor_column_ = 1;
}

// ---- Text layer -------------------------------------------------------------

void Screen::MoveCursor(int row, int column) {
  // The limits are those of the screen, not of the text viewport, so the cursor may be placed
  // outside the scrolling rows.
  cursor_row_ = std::clamp(row, 1, kTextRows);
  cursor_column_ = std::clamp(column, 1, kTextColumns);
}

std::string Screen::TextRow(int row) const {
  const auto start = cells_.begin() + (std::clamp(row, 1, kTextRows) - 1) * kTextColumns;
  return std::string(start, start + kTextColumns);
}

// Row and column count from 1 and are not checked here, so callers must keep them on the screen.
// Clear bits of the glyph are painted as attribute 0, which wipes whatever the cell showed before.
void Screen::DrawCell(int row, int column, unsigned char code) {
  cells_[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)] = code;
  const auto& glyph = kGlyphs8x14[code];
  const int x0 = (column - 1) * kCellWidth_px;
  const int y0 = (row - 1) * kCellHeight_px;
  for (int r = 0; r < kCellHeight_px; ++r) {
    for (int k = 0; k < kCellWidth_px; ++k) {
      const bool set = (glyph[static_cast<std::size_t>(r)] >> (7 - k)) & 1;
      SetPixel(x0 + k, y0 + r, set ? foreground_ : 0);
    }
  }
}

void Screen::ClearCells(int top_row, int bottom_row) {
  for (int row = top_row; row <= bottom_row; ++row) {
    std::fill_n(cells_.begin() + (row - 1) * kTextColumns, kTextColumns, ' ');
  }
  FillRect(Rect{0, (top_row - 1) * kCellHeight_px, kScreenWidth_px - 1, bottom_row * kCellHeight_px - 1}, 0);
}

// Moves the rows below the top one up by a row and blanks the last. With rows 3 to 5, rows 4 and 5
// land on 3 and 4, and row 5 is cleared. Source and destination overlap, so both the codes and the
// pixels must be copied from the top down. A viewport of one row is just cleared.
void Screen::ScrollTextViewport() {
  const int top = text_top_;
  const int bottom = text_bottom_;
  if (bottom > top) {
    std::copy(cells_.begin() + top * kTextColumns, cells_.begin() + bottom * kTextColumns,
              cells_.begin() + (top - 1) * kTextColumns);
    for (int y = (top - 1) * kCellHeight_px; y < (bottom - 1) * kCellHeight_px; ++y) {
      for (int x = 0; x < kScreenWidth_px; ++x) SetPixel(x, y, Pixel(x, y + kCellHeight_px));
    }
  }
  ClearCells(bottom, bottom);
}

void Screen::NewLine() {
  cursor_column_ = 1;
  // Scrolling happens only on the exact bottom row of the text viewport. A cursor below it steps
  // down to the last screen row and then stays on that row.
  if (cursor_row_ == text_bottom_) {
    ScrollTextViewport();
  } else if (cursor_row_ < kTextRows) {
    ++cursor_row_;
  }
}

void Screen::PutCharacter(unsigned char code) {
  // The wrap is put off until another character arrives: after the last column the cursor rests
  // one past it. A text that exactly fills a row and ends with a newline therefore moves down
  // once, not twice.
  if (cursor_column_ > kTextColumns) NewLine();
  DrawCell(cursor_row_, cursor_column_, code);
  ++cursor_column_;
}

void Screen::PrintText(std::string_view text, Ending ending) {
  // A text too long for the rest of the row starts on the next one, unless it already begins at
  // column 1, where it wraps character by character. On a row of 80 columns, column 75 leaves room
  // for 6. A cursor resting past the last column has room 0.
  const int room = kTextColumns - cursor_column_ + 1;
  if (cursor_column_ != 1 && static_cast<int>(text.size()) > room) NewLine();
  for (char c : text) PutCharacter(static_cast<unsigned char>(c));
  if (ending == Ending::kNewline) NewLine();
}

void Screen::SetTextViewport(int top_row, int bottom_row) {
  // The rows may come in either order. Unlike ResetTextViewport, this also moves the cursor, to
  // the start of the top row.
  text_top_ = std::clamp(std::min(top_row, bottom_row), 1, kTextRows);
  text_bottom_ = std::clamp(std::max(top_row, bottom_row), 1, kTextRows);
  cursor_row_ = text_top_;
  cursor_column_ = 1;
}

void Screen::ResetTextViewport() {
  text_top_ = 1;
  text_bottom_ = kTextRows;
}

// ---- Graphics -----------------------------------------------------------------

void Screen::SetViewport(int x1_px, int y1_px, int x2_px, int y2_px, std::optional<int> fill,
                         std::optional<int> border) {
  Rect rect{std::min(x1_px, x2_px), std::min(y1_px, y2_px), std::max(x1_px, x2_px), std::max(y1_px, y2_px)};
  // Clamping both edges keeps at least one pixel in the viewport, even when the corners given lie
  // off the screen.
  rect.left = std::clamp(rect.left, 0, kScreenWidth_px - 1);
  rect.right = std::clamp(rect.right, 0, kScreenWidth_px - 1);
  rect.top = std::clamp(rect.top, 0, kScreenHeight_px - 1);
  rect.bottom = std::clamp(rect.bottom, 0, kScreenHeight_px - 1);
  viewport_ = rect;
  if (fill) FillRect(rect, *fill);
  if (border) {
    // The border lies one pixel outside the viewport, in absolute pixels, so a side beyond the
    // screen edge is not drawn.
    const Rect outside{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
    FillRect(Rect{outside.left, outside.top, outside.right, outside.top}, *border);
    FillRect(Rect{outside.left, outside.bottom, outside.right, outside.bottom}, *border);
    FillRect(Rect{outside.left, outside.top, outside.left, outside.bottom}, *border);
    FillRect(Rect{outside.right, outside.top, outside.right, outside.bottom}, *border);
  }
}

void Screen::SetWorldWindow(float x1, float y1, float x2, float y2) {
  // The bounds are sorted, so x always grows to the right and y upwards, whichever way round the
  // corners are given.
  world_ = World{std::min<double>(x1, x2), std::min<double>(y1, y2), std::max<double>(x1, x2),
                 std::max<double>(y1, y2)};
}

void Screen::ResetWorldWindow() { world_.reset(); }

// Without a world window, x and y are pixels from the viewport's corner, y downwards. With
// viewport x 20 to 620 and world x -5 to 132, x = 64 gives 69 * 600 / 137 = 302.2, so pixel 322.
// Points outside the area are mapped as well, and callers must clip. On false the outputs are not
// set.
bool Screen::MapPoint(double x, double y, std::int64_t& x_px, std::int64_t& y_px) const {
  if (std::isnan(x) || std::isnan(y)) return false;
  const Rect area = viewport_.value_or(Rect{0, 0, kScreenWidth_px - 1, kScreenHeight_px - 1});
  double fx = x;
  double fy = y;
  if (world_) {
    const double width = world_->x_max - world_->x_min;
    const double height = world_->y_max - world_->y_min;
    // A window without width puts every finite x on the left edge instead of dividing by zero;
    // height is treated alike.
    fx = width > 0 ? (x - world_->x_min) * (area.right - area.left) / width : 0.0;
    fy = height > 0 ? (world_->y_max - y) * (area.bottom - area.top) / height : 0.0;
    if (std::isnan(fx) || std::isnan(fy)) return false;  // infinity times zero width
  }
  x_px = ClampToPixels(fx) + area.left;
  y_px = ClampToPixels(fy) + area.top;
  return true;
}

void Screen::PlotPoint(float x, float y, int attribute) {
  std::int64_t x_px = 0;
  std::int64_t y_px = 0;
  if (!MapPoint(x, y, x_px, y_px)) return;
  const Rect clip = viewport_.value_or(Rect{0, 0, kScreenWidth_px - 1, kScreenHeight_px - 1});
  if (x_px < clip.left || x_px > clip.right || y_px < clip.top || y_px > clip.bottom) return;
  SetPixel(static_cast<int>(x_px), static_cast<int>(y_px), attribute);
}

void Screen::DrawLine(float x1, float y1, float x2, float y2, int attribute, LineKind kind,
                      std::uint16_t style) {
  std::int64_t ax = 0, ay = 0, bx = 0, by = 0;
  if (!MapPoint(x1, y1, ax, ay) || !MapPoint(x2, y2, bx, by)) return;
  // A box is filled solid and ignores the style. It is cut to the viewport here because FillRect
  // only knows the screen edges.
  if (kind == LineKind::kBox) {
    const Rect clip = viewport_.value_or(Rect{0, 0, kScreenWidth_px - 1, kScreenHeight_px - 1});
    const std::int64_t left = std::max<std::int64_t>(std::min(ax, bx), clip.left);
    const std::int64_t right = std::min<std::int64_t>(std::max(ax, bx), clip.right);
    const std::int64_t top = std::max<std::int64_t>(std::min(ay, by), clip.top);
    const std::int64_t bottom = std::min<std::int64_t>(std::max(ay, by), clip.bottom);
    if (left > right || top > bottom) return;
    FillRect(Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                  static_cast<int>(bottom)},
             attribute);
    return;
  }
  DrawClippedLine(ax, ay, bx, by, attribute, style);
}

// A line is always stepped from its left end (the upper end of a vertical
// line), so that drawing it in either direction sets the same pixels and the
// style pattern starts at the left.  Step i along the major axis lands on
// minor offset floor((2*i*minor + major) / (2*major)), the midpoint rule.
// Only the steps that fall inside the clip rectangle are visited.
void Screen::DrawClippedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                             int attribute, std::uint16_t style) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const Rect clip = viewport_.value_or(Rect{0, 0, kScreenWidth_px - 1, kScreenHeight_px - 1});
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  // Ties go to x, so an exact diagonal is stepped along x. After the swap dx is never negative, so
  // only y can run backwards.
  const bool x_major = dx >= (dy < 0 ? -dy : dy);
  const std::int64_t major = x_major ? dx : (dy < 0 ? -dy : dy);
  const std::int64_t minor = x_major ? (dy < 0 ? -dy : dy) : dx;
  const std::int64_t major_step = x_major ? 1 : (dy < 0 ? -1 : 1);
  const std::int64_t minor_step = x_major ? (dy < 0 ? -1 : 1) : 1;
  const std::int64_t major_start = x_major ? x1 : y1;
  const std::int64_t minor_start = x_major ? y1 : x1;
  const std::int64_t major_low = x_major ? clip.left : clip.top;
  const std::int64_t major_high = x_major ? clip.right : clip.bottom;
  const std::int64_t minor_low = x_major ? clip.top : clip.left;
  const std::int64_t minor_high = x_major ? clip.bottom : clip.right;

  auto minor_at = [&](std::int64_t i) {
    // With major 4 and minor 2, steps 0 to 4 give offsets 0, 1, 1, 2, 2. A line of a single point
    // has major 0 and would otherwise divide by zero.
    const std::int64_t offset = major == 0 ? 0 : (2 * i * minor + major) / (2 * major);
    return minor_start + minor_step * offset;
  };
  // Steps whose major coordinate lies inside the clip rectangle.
  std::int64_t first = 0;
  std::int64_t last = major;
  // Clipping narrows the range of steps and leaves the end points alone, so the visible part sets
  // the same pixels as the whole line would. A line starting 1000 pixels left of the clip edge
  // begins at step 1000.
  if (major_step > 0) {
    first = std::max(first, major_low - major_start);
    last = std::min(last, major_high - major_start);
  } else {
    first = std::max(first, major_start - major_high);
    last = std::min(last, major_start - major_low);
  }
  if (first > last) return;
  // The minor coordinate moves monotonically with i: narrow the range by
  // binary search to the steps whose minor coordinate is inside too.
  auto inside_minor_low = [&](std::int64_t i) {
    // Low and high mean the order along the line, not the value: when the minor coordinate falls,
    // the line enters through minor_high and leaves through minor_low. Along the steps this test
    // turns from false to true, and the next from true to false, as the searches need.
    return minor_step > 0 ? minor_at(i) >= minor_low : minor_at(i) <= minor_high;
  };
  auto inside_minor_high = [&](std::int64_t i) {
    return minor_step > 0 ? minor_at(i) <= minor_high : minor_at(i) >= minor_low;
  };
  {
    // The value last + 1 stands for no step found and makes the drawing loop empty.
    std::int64_t low = first, high = last + 1;  // first i that satisfies the low bound
    while (low < high) {
      const std::int64_t mid = low + (high - low) / 2;
      if (inside_minor_low(mid)) high = mid; else low = mid + 1;
    }
    first = low;
  }
  {
    // Here first - 1 stands for none. The midpoint rounds up because low = mid would otherwise
    // never advance once low and high are neighbours.
    std::int64_t low = first - 1, high = last;  // last i that satisfies the high bound
    while (low < high) {
      const std::int64_t mid = high - (high - low) / 2;
      if (inside_minor_high(mid)) low = mid; else high = mid - 1;
    }
    last = low;
  }
  for (std::int64_t i = first; i <= last; ++i) {
    // The top bit of the style belongs to step 0 and the pattern repeats every 16 steps: 0xF0F0
    // draws four and skips four. Since i counts from the unclipped start, clipping does not shift
    // the pattern.
    if (((style >> (15 - (i & 15))) & 1) == 0) continue;
    const std::int64_t major_at = major_start + major_step * i;
    const std::int64_t minor_value = minor_at(i);
    const std::int64_t x = x_major ? major_at : minor_value;
    const std::int64_t y = x_major ? minor_value : major_at;
    SetPixel(static_cast<int>(x), static_cast<int>(y), attribute);
  }
}

}  // namespace quindle
