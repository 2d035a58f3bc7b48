/*
 * Serves font bytes by real-mode address, folding segment and offset into one linear address so
 * that different pairs naming the same byte read the same glyph row.
 */
#include "display/rom_fonts.h"

#include "display/glyphs.h"

namespace quindle {
namespace {

constexpr std::uint32_t Physical(std::uint16_t segment, std::uint16_t offset) {
  return ((std::uint32_t{segment} << 4) + offset) & 0xFFFFF;  // 20 address lines
}

constexpr std::uint32_t kFont8x8Start = Physical(kFont8x8Segment, kFont8x8Offset);
constexpr std::uint32_t kFont8x14Start = Physical(kFont8x14Segment, kFont8x14Offset);

}  // namespace

std::uint8_t RomByte(std::uint16_t segment, std::uint16_t offset) {
  const std::uint32_t address = Physical(segment, offset);
  // FFA6:0017 is linear FFA77, 9 bytes past the start, which is row 1 of code 1.
  if (address >= kFont8x8Start && address < kFont8x8Start + 128 * 8) {
    const std::uint32_t at = address - kFont8x8Start;
    return kGlyphs8x8[at / 8][at % 8];
  }
  if (address >= kFont8x14Start && address < kFont8x14Start + 256 * 14) {
    const std::uint32_t at = address - kFont8x14Start;
    return kGlyphs8x14[at / 14][at % 14];
  }
  return 0;
}

}  // namespace quindle
