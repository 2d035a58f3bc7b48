// The glyph tables: an 8x8 font for codes 0 to 127 and an 8x14 font for codes
// 0 to 255, in code page 437 order.  One byte per glyph row, top row first,
// the most significant bit the leftmost pixel.  The tables are generated at
// build time from the system's console fonts (tools/fontgen.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace quindle {

extern const std::array<std::array<std::uint8_t, 8>, 128> kGlyphs8x8;
extern const std::array<std::array<std::uint8_t, 14>, 256> kGlyphs8x14;

}  // namespace quindle
