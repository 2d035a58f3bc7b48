// The character tables as the lettering routines address them, by segment
// and offset: the 8x8 table of codes 0 to 127 at F000:FA6E (addressed as
// FFA6:000E + 8 x code), and the 8x14 table of codes 0 to 255 where the
// video adapter keeps it, found with LocateRomFonts (lettering.h).  Bytes
// outside the two tables read as 0.
#pragma once

#include <cstdint>

namespace quindle {

inline constexpr std::uint16_t kFont8x8Segment = 0xFFA6;
inline constexpr std::uint16_t kFont8x8Offset = 0x000E;
inline constexpr std::uint16_t kFont8x14Segment = 0xC000;
inline constexpr std::uint16_t kFont8x14Offset = 0x0100;

std::uint8_t RomByte(std::uint16_t segment, std::uint16_t offset);

}  // namespace quindle
