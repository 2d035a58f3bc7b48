/*
 * Draws strings glyph by glyph from font tables read through RomByte, either by writing video
 * memory through the adapter's registers or by building the shapes from DrawLine calls. The
 * callers' x and y serve as the pen: they move by dx and dy after each character and are left
 * where the next one would go. The location of the 8x14 table is shared state; DrawString8x14
 * fills it in on demand, while the slanted and styled 8x14 forms use it as it stands, so
 * LocateRomFonts must come before them.
 */
#include "display/lettering.h"

#include "display/rom_fonts.h"
#include "display/services.h"
#include "display/video_adapter.h"

namespace quindle {
namespace {

constexpr int kGlyph8x14Bytes = 14;
constexpr std::int16_t kPenLimitY = 480;

// The located 8x14 table; a segment of 0 means not located yet.
std::uint16_t g_font14_segment = 0;
std::uint16_t g_font14_offset = 0;

// The sum is formed as an int and then narrowed, so a pen stepped past 32767 wraps to negative
// values.
std::int16_t Advance(std::int16_t value, std::int16_t step) {
  return static_cast<std::int16_t>(value + step);
}

std::uint8_t Font8x8Row(unsigned char code, int row) {
  return RomByte(kFont8x8Segment, static_cast<std::uint16_t>(kFont8x8Offset + 8 * code + row));
}

std::uint8_t Font8x14Row(unsigned char code, int row) {
  return RomByte(g_font14_segment, static_cast<std::uint16_t>(g_font14_offset + kGlyph8x14Bytes * code + row));
}

void Box(int x1, int y1, int x2, int y2, int colour) {
  DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), colour,
           LineKind::kBox);
}

// One glyph row as an 8-pixel styled line drawn from its left end: pixel
// x + k shows glyph bit 8 - k, so pixel x and glyph bit 0 never show.
void StyledRow(int x, int y, std::uint8_t bits, int colour) {
  // Multiplying by 128 puts glyph bit 7 at style bit 14, so 0x80 becomes 0x4000 and lights pixel x
  // + 1.
  DrawLine(static_cast<float>(x + 7), static_cast<float>(y), static_cast<float>(x), static_cast<float>(y), colour,
           LineKind::kLine, static_cast<std::uint16_t>(bits * 128));
}

// Writes one 8x14 glyph with its cell's top-left at (x, y).
void WriteGlyph(VideoAdapter& adapter, unsigned char code, std::int16_t x, std::int16_t y) {
  const int byte_column = x >> 3;
  const int shift = x & 7;
  // The cast turns a negative column into a large number, so this one test rejects glyphs starting
  // off either side.
  if (static_cast<std::uint16_t>(byte_column) >= kVideoBytesPerLine) return;
  for (int row = 0; row < kGlyph8x14Bytes; ++row) {
    const int line = y + row;
    if (line < 0) continue;  // wraps to memory past the screen
    const unsigned glyph = Font8x14Row(code, row);
    const auto main_bits = static_cast<std::uint8_t>(glyph >> shift);
    // With x = 13 the shift is 5: the top three glyph bits end byte 1 and the other five start
    // byte 2. A shift of 0 leaves this mask zero, so the neighbouring byte keeps its pixels.
    const auto spill_bits = static_cast<std::uint8_t>((glyph << (8 - shift)) & 0xFF);
    const auto offset = static_cast<std::uint32_t>(line * kVideoBytesPerLine + byte_column);
    // A glyph in the last byte column is clipped at the right edge.
    if (byte_column + 1 < kVideoBytesPerLine) {
      adapter.SetBitMask(spill_bits);
      // The read loads the adapter's latches, from which the write restores the pixels outside the
      // bit mask.
      adapter.Read(offset + 1);
      adapter.Write(offset + 1, 0xFF);
    }
    adapter.SetBitMask(main_bits);
    adapter.Read(offset);
    adapter.Write(offset, 0xFF);
  }
}

}  // namespace

void LocateRomFonts(std::uint16_t& segment, std::uint16_t& offset) {
  segment = kFont8x14Segment;
  offset = kFont8x14Offset;
  g_font14_segment = segment;
  g_font14_offset = offset;
}

// The zero segment makes the next DrawString8x14 locate the table again.
void ForgetRomFonts() {
  g_font14_segment = 0;
  g_font14_offset = 0;
}

void DrawString8x14(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                    std::int16_t dy, std::int16_t colour) {
  if (g_font14_segment == 0) {
    std::uint16_t scratch_segment = 0;
    std::uint16_t scratch_offset = 0;
    LocateRomFonts(scratch_segment, scratch_offset);
  }
  VideoAdapter adapter(TheScreen());
  adapter.SetSetReset(static_cast<std::uint8_t>(colour));
  adapter.SetEnableSetReset(0x0F);
  adapter.SetMapMask(0x0F);
  std::int16_t pen_x = x;
  std::int16_t pen_y = y;
  for (char c : text) {
    WriteGlyph(adapter, static_cast<unsigned char>(c), pen_x, pen_y);
    pen_x = Advance(pen_x, dx);
    pen_y = Advance(pen_y, dy);
    // Tested only after a glyph is drawn and the pen moved, so the first character is always
    // attempted; y = 0 with dy = 0 stops after one.
    if (pen_y >= kPenLimitY || pen_y <= 0) break;
  }
  adapter.RestoreDefaults();
  x = pen_x;
  y = pen_y;
}

void DrawTileText(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                  std::int16_t dy, std::int16_t colour) {
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    Box(x, y, x + 17, y + 19, 7);
    DrawLine(static_cast<float>(x + 1), static_cast<float>(y - 1), static_cast<float>(x + 17),
             static_cast<float>(y - 1), 15);
    DrawLine(static_cast<float>(x + 18), static_cast<float>(y), static_cast<float>(x + 18),
             static_cast<float>(y + 18), 15);
    for (int r = 0; r < 8; ++r) {
      const std::uint8_t bits = Font8x8Row(code, r);
      for (int k = 0; k < 8; ++k) {
        // Each glyph pixel is two wide and three high on a pitch of two, so successive rows
        // overlap by one line.
        if ((bits >> (7 - k)) & 1) Box(x + 2 + 2 * k, y + 2 + 2 * r, x + 3 + 2 * k, y + 4 + 2 * r, colour);
      }
    }
    x = Advance(x, dx);
    y = Advance(y, dy);
  }
}

void DrawStyledText8x8(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                       std::int16_t dy, std::int16_t colour) {
  for (char c : text) {
    for (int r = 0; r < 8; ++r) StyledRow(x, y + r, Font8x8Row(static_cast<unsigned char>(c), r), colour);
    x = Advance(x, dx);
    y = Advance(y, dy);
  }
}

void DrawSlantText(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                   std::int16_t dy, std::int16_t colour) {
  for (char c : text) {
    for (int r = 1; r <= 12; ++r) {
      const std::uint8_t bits = Font8x14Row(static_cast<unsigned char>(c), r);
      for (int k = 0; k < 8; ++k) {
        if ((bits >> (7 - k)) & 1) {
          // Each row down shifts one pixel left and each column right shifts one up. Row 12,
          // column 0 lands at x - 12, y + 36, so the shape reaches outside the pen position on the
          // left.
          const int left = x + 2 * k - r;
          const int top = y + 3 * r - k;
          Box(left, top, left + 1, top + 2, colour);
        }
      }
    }
    x = Advance(x, dx);
    y = Advance(y, dy);
  }
}

void DrawStyledText8x14(std::string_view text, std::int16_t& x, std::int16_t& y, std::int16_t dx,
                        std::int16_t dy, std::int16_t colour) {
  for (char c : text) {
    for (int r = 1; r <= 12; ++r) StyledRow(x, y + r, Font8x14Row(static_cast<unsigned char>(c), r), colour);
    x = Advance(x, dx);
    y = Advance(y, dy);
  }
}

}  // namespace quindle
