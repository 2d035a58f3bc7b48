// The screen model: a 640x350 framebuffer of colour attributes with the
// 16-colour palette, the 80x25 text layer of 8x14 cells printed over it, and
// the graphics state (viewport, world window) that drawing goes through.
// Plain code with no window behind it: hosts read the pixels to show them,
// tests read them to check what a screen drew.
//
//   SetMode, SetColors, Clear                      mode, colours, clearing
//   MoveCursor, PrintText, SetTextViewport         the text layer
//   SetViewport, SetWorldWindow, DrawLine, PlotPoint   graphics
//   Pixel, SetPixel, DisplayColour, TextRow        reading back
//   generation                                     bumped on every visible change
//
// World coordinates map to pixels by one rule, used everywhere:
//   px = left + floor((x - x_min) * (width - 1) / (x_max - x_min) + 0.5)
//   py = top  + floor((y_max - y) * (height - 1) / (y_max - y_min) + 0.5)
// so the window's limits fall on the viewport's outermost pixels.  Mapped
// coordinates are clamped to +-2^29 pixels, so huge values are drawn as lines
// running off the viewport (and clipped there) instead of overflowing.  A
// line or point with a coordinate that is not a number is not drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quindle {

inline constexpr int kScreenWidth_px = 640;
inline constexpr int kScreenHeight_px = 350;
inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kCellWidth_px = 8;
inline constexpr int kCellHeight_px = 14;

// Whether PrintText ends the line.
enum class Ending { kNone, kNewline };
inline constexpr Ending kNewline = Ending::kNewline;
inline constexpr Ending kNoNewline = Ending::kNone;

// DrawLine's kind: a line between the points, or a filled box with the points
// as opposite corners.
enum class LineKind { kLine, kBox };
inline constexpr std::uint16_t kSolid = 0xFFFF;

class Screen {
 public:
  Screen();

  // 9 starts the 640x350 screen fresh: all pixels 0, attribute 0 black, no
  // viewports, no world window, text viewport 1-25, cursor at 1,1.  Selecting
  // the mode already in force changes nothing.  Mode 1 is never drawn on: it
  // shows a blank screen until mode 9 is selected again.
  void SetMode(int mode);
  int mode() const { return mode_; }

  // The foreground attribute for text and default drawing, and the display
  // colour of attribute 0 as a 6-bit colour (bits 0-2 blue, green, red at two
  // thirds, bits 3-5 at one third).
  void SetColors(int foreground, int background);
  int foreground() const { return foreground_; }

  // Clears the graphics viewport if one was set since the last mode change
  // (the cursor stays), otherwise the whole screen (cursor to 1,1).
  void Clear();

  // ---- Text layer (rows and columns 1-based) ----
  void MoveCursor(int row, int column);
  void PrintText(std::string_view text, Ending ending);
  void SetTextViewport(int top_row, int bottom_row);
  void ResetTextViewport();
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  int text_top() const { return text_top_; }
  int text_bottom() const { return text_bottom_; }
  // The characters of one row as written through the text layer (code page
  // 437 codes), 80 of them.
  std::string TextRow(int row) const;

  // ---- Graphics ----
  // Pixel coordinates relative to the viewport's top-left corner from now on.
  void SetViewport(int x1_px, int y1_px, int x2_px, int y2_px, std::optional<int> fill,
                   std::optional<int> border);
  void SetWorldWindow(float x1, float y1, float x2, float y2);
  void ResetWorldWindow();
  void DrawLine(float x1, float y1, float x2, float y2, int attribute, LineKind kind,
                std::uint16_t style);
  void PlotPoint(float x, float y, int attribute);

  // ---- Reading back, and raw access for the string drawer ----
  std::uint8_t Pixel(int x_px, int y_px) const {
    return pixels_[static_cast<std::size_t>(y_px * kScreenWidth_px + x_px)];
  }
  void SetPixel(int x_px, int y_px, int attribute);
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // 0xRRGGBB shown for an attribute (attribute 0 follows SetColors).
  std::uint32_t DisplayColour(int attribute) const;
  std::array<std::uint32_t, 16> Palette() const;
  std::uint64_t generation() const { return generation_; }

 private:
  struct Rect {
    int left, top, right, bottom;  // inclusive pixel bounds
  };
  struct World {
    double x_min, y_min, x_max, y_max;
  };

  void Fresh();
  void FillRect(const Rect& rect, int attribute);
  void PutCharacter(unsigned char code);
  void NewLine();
  void ScrollTextViewport();
  void ClearCells(int top_row, int bottom_row);
  void DrawCell(int row, int column, unsigned char code);
  // Viewport-relative (or world) coordinates to absolute screen pixels.
  bool MapPoint(double x, double y, std::int64_t& x_px, std::int64_t& y_px) const;
  void DrawClippedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       int attribute, std::uint16_t style);

  std::vector<std::uint8_t> pixels_;
  std::array<unsigned char, kTextRows * kTextColumns> cells_{};
  int mode_ = 0;
  int foreground_ = 15;
  int background_colour_ = 0;  // 6-bit display colour of attribute 0
  int cursor_row_ = 1;
  int cursor_column_ = 1;      // 81 after the last column: the next character wraps
  int text_top_ = 1;
  int text_bottom_ = kTextRows;
  std::optional<Rect> viewport_;
  std::optional<World> world_;
  std::uint64_t generation_ = 0;
};

}  // namespace quindle
