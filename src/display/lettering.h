// Text drawn at any pixel position from the bitmap fonts.
//
//   LocateRomFonts       finds the 8x14 table (once, at start-up)
//   DrawString8x14       8x14 cells written straight into video memory;
//                        absolute pixels, no viewport, no clipping but its own
//   DrawTileText         8x8 glyphs as 2x3 dots on a grey tile
//   DrawStyledText8x8    8x8 glyphs at their own size
//   DrawSlantText        8x14 glyphs (rows 1-12) as slanted 2x3 dots
//   DrawStyledText8x14   8x14 glyphs (rows 1-12) at their own size
//
// All but DrawString8x14 build each glyph from DrawLine calls, so they obey
// the viewport and its clipping.  Each takes a pen position (x, y), handed
// back advanced past the last character handled, and adds the pen step
// (dx, dy) after each character.  Arithmetic is 16-bit, as the pen's is.
#pragma once

#include <cstdint>
#include <string_view>

namespace quindle {

void LocateRomFonts(std::uint16_t& segment, std::uint16_t& offset);

void DrawString8x14(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                    std::int16_t dy, std::int16_t colour);
void DrawTileText(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                  std::int16_t dy, std::int16_t colour);
void DrawStyledText8x8(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                       std::int16_t dy, std::int16_t colour);
void DrawSlantText(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                   std::int16_t dy, std::int16_t colour);
void DrawStyledText8x14(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                        std::int16_t dy, std::int16_t colour);

// For tests and for a new run on a fresh host: forgets the located table.
void ForgetRomFonts();

}  // namespace quindle
