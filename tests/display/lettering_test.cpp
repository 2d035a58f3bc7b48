/*
 * Draws text with each lettering routine on a mode 9 screen and compares single pixels with the
 * bits of the glyph tables. The fixture runs a drawing body inside the test host, and the pixels
 * are read after that run has ended. The pen position is passed by reference and moved by the
 * routines, so tests that draw again from a known place set it anew.
 */
#include "display/lettering.h"

#include <gtest/gtest.h>

#include "display/glyphs.h"
#include "display/services.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

// Bit 0 is the lowest. Where a row is drawn in full, its leftmost pixel is bit 7, hence the 7 - k
// in the tests below.
bool GlyphBit(std::uint8_t row, int bit) { return (row >> bit) & 1; }

class LetteringTest : public ::testing::Test {
 protected:
  // Runs body on a fresh mode 9 screen with the whole-screen viewport.
  void Draw(const std::function<void()>& body) {
    host.Run([&] {
      SetScreenMode(9);
      std::uint16_t segment = 0, offset = 0;
      LocateRomFonts(segment, offset);
      body();
    });
  }
  int Pixel(int x, int y) { return host.PixelAt(x, y); }
  TestHost host{""};
};

TEST_F(LetteringTest, PenAdvancesOncePerCharacterHandled) {
  using Draw16 = void (*)(std::string_view, std::int16_t&, std::int16_t&, std::int16_t, std::int16_t, std::int16_t);
  const Draw16 routines[] = {DrawTileText, DrawStyledText8x8, DrawSlantText, DrawStyledText8x14, DrawString8x14};
  for (Draw16 routine : routines) {
    std::int16_t x = 30, y = 40;
    // An empty string must leave the pen at (30, 40), which is also where the five-character call
    // below starts. That one ends at (75, 50).
    Draw([&] { routine("", x, y, 8, 3, 14); });
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    Draw([&] { routine("ABCDE", x, y, 9, 2, 14); });
    EXPECT_EQ(x, 30 + 5 * 9);
    EXPECT_EQ(y, 40 + 5 * 2);
  }
}

TEST_F(LetteringTest, StyledTextShowsGlyphBitsOneToTheRight) {
  // Pixel x + k shows glyph bit 8 - k: pixel x and glyph bit 0 never show,
  // and whatever is under the gaps shows through.
  for (unsigned char code = 33; code < 127; ++code) {
    std::int16_t x = 100, y = 100;
    Draw([&] {
      // The box puts colour 2 under the whole character, so a pixel the routine leaves alone reads
      // 2 and one it cleared would read 0.
      DrawLine(90, 95, 120, 115, 2, LineKind::kBox);
      DrawStyledText8x8(std::string_view(reinterpret_cast<const char*>(&code), 1), x, y, 8, 0, 14);
    });
    for (int r = 0; r < 8; ++r) {
      const std::uint8_t bits = kGlyphs8x8[code][static_cast<std::size_t>(r)];
      EXPECT_EQ(Pixel(100, 100 + r), 2) << int(code);
      for (int k = 1; k <= 7; ++k) {
        ASSERT_EQ(Pixel(100 + k, 100 + r), GlyphBit(bits, 8 - k) ? 14 : 2) << "code " << int(code) << " row " << r;
      }
    }
  }
}

TEST_F(LetteringTest, StyledText8x14DrawsRowsOneToTwelve) {
  const unsigned char code = 'W';
  std::int16_t x = 200, y = 50;
  Draw([&] { DrawStyledText8x14("W", x, y, 10, 0, 13); });
  for (int r = 0; r < 14; ++r) {
    const std::uint8_t bits = kGlyphs8x14[code][static_cast<std::size_t>(r)];
    for (int k = 1; k <= 7; ++k) {
      // Rows 0 and 13 must stay blank even where the glyph has bits set there.
      const bool shown = r >= 1 && r <= 12 && GlyphBit(bits, 8 - k);
      ASSERT_EQ(Pixel(200 + k, 50 + r), shown ? 13 : 0) << "row " << r << " pixel " << k;
    }
  }
}

TEST_F(LetteringTest, TileTextOfASpaceIsTheTileAndItsEdges) {
  std::int16_t x = 50, y = 60;
  // With steps of 0 the pen stays put. The tile fills x 50 to 67 and y 60 to 79 in colour 7, with
  // its edges in 15 just outside, above and to the right.
  Draw([&] { DrawTileText(" ", x, y, 0, 0, 1); });
  EXPECT_EQ(Pixel(50, 60), 7);
  EXPECT_EQ(Pixel(67, 79), 7);
  EXPECT_EQ(Pixel(51, 59), 15) << "top edge";
  EXPECT_EQ(Pixel(67, 59), 15);
  EXPECT_EQ(Pixel(50, 59), 0) << "the top edge starts one pixel in";
  EXPECT_EQ(Pixel(68, 60), 15) << "right edge";
  EXPECT_EQ(Pixel(68, 78), 15);
  EXPECT_EQ(Pixel(68, 79), 0);
  EXPECT_EQ(Pixel(69, 70), 0);
  int coloured = 0;
  for (int py = 60; py <= 79; ++py) {
    for (int px = 50; px <= 67; ++px) coloured += Pixel(px, py) == 1;
  }
  EXPECT_EQ(coloured, 0);
}

TEST_F(LetteringTest, TileAndSlantDotsFollowTheGlyph) {
  const unsigned char code = 'A';
  std::int16_t x = 300, y = 100;
  Draw([&] { DrawTileText("A", x, y, 0, 0, 1); });
  for (int r = 0; r < 8; ++r) {
    for (int k = 0; k < 8; ++k) {
      // The top-left pixel of each dot (rows overlap by one scan line below).
      const bool set = GlyphBit(kGlyphs8x8[code][static_cast<std::size_t>(r)], 7 - k);
      // Clear dots are not checked, because the dot above may have painted their top-left pixel
      // through the overlap.
      if (set) {
        EXPECT_EQ(Pixel(300 + 2 + 2 * k, 100 + 2 + 2 * r), 1) << r << "," << k;
      }
    }
  }
  x = 100;
  y = 100;
  Draw([&] { DrawSlantText("A", x, y, 18, 0, 14); });
  for (int r = 1; r <= 12; ++r) {
    for (int k = 0; k < 8; ++k) {
      if (GlyphBit(kGlyphs8x14[code][static_cast<std::size_t>(r)], 7 - k)) {
        // Each glyph row goes 3 pixels down and 1 left, each column 2 right and 1 up. Row 1,
        // column 0 lands on (100, 105) and row 12, column 7 on (103, 131).
        EXPECT_EQ(Pixel(100 + 2 * k - r + 1, 100 + 3 * r - k + 2), 14) << r << "," << k;
      }
    }
  }
}

TEST_F(LetteringTest, LetteringIsClippedToTheViewport) {
  std::int16_t x = 0, y = 0;
  Draw([&] {
    SetViewport(100, 100, 109, 109, std::nullopt, std::nullopt);
    // Pen (0, 0) is screen pixel (100, 100). The tile is larger than the 10 by 10 viewport, so it
    // would cover both outside pixels checked below if it were not clipped.
    DrawTileText("M", x, y, 0, 0, 1);  // at the viewport's corner, relative coordinates
  });
  EXPECT_EQ(Pixel(100, 100), 7);
  EXPECT_EQ(Pixel(110, 105), 0) << "right of the viewport";
  EXPECT_EQ(Pixel(105, 110), 0) << "below the viewport";
}

TEST_F(LetteringTest, StringDrawerWritesTheWholeCellAtAnyBitOffset) {
  for (int shift = 0; shift < 8; ++shift) {
    // 160 is a multiple of 8, so shift 0 starts on a byte boundary and shifts 1 to 7 spread the
    // glyph over two screen bytes.
    std::int16_t x = static_cast<std::int16_t>(160 + shift), y = 70;
    Draw([&] {
      DrawLine(150, 60, 200, 100, 9, LineKind::kBox);
      DrawString8x14("R", x, y, 8, 0, 12);
    });
    for (int r = 0; r < 14; ++r) {
      for (int k = 0; k < 8; ++k) {
        const bool set = GlyphBit(kGlyphs8x14['R'][static_cast<std::size_t>(r)], 7 - k);
        // Clear glyph bits keep the 9 of the box beneath.
        ASSERT_EQ(Pixel(160 + shift + k, 70 + r), set ? 12 : 9) << "shift " << shift;
      }
    }
  }
}

TEST_F(LetteringTest, StringDrawerStopAndSkipRules) {
  // dy = 0 and y = 0: the pen's y is 0 after the first character, which stops it.
  std::int16_t x = 8, y = 0;
  Draw([&] { DrawString8x14("WW", x, y, 8, 0, 15); });
  // One step of 8 from 8: the second W neither draws nor moves the pen.
  EXPECT_EQ(x, 16);
  int second = 0;
  for (int py = 0; py < 14; ++py) {
    for (int px = 16; px < 24; ++px) second += Pixel(px, py) != 0;
  }
  EXPECT_EQ(second, 0);
  // y advancing downwards stops after the character that takes it to 480.
  x = 0;
  y = 400;
  Draw([&] { DrawString8x14("ABCD", x, y, 0, 40, 15); });
  // A is drawn at 400 and B at 440, which takes the pen to 480, so C and D are never reached.
  EXPECT_EQ(y, 480);
  EXPECT_EQ(x, 0);
  // Characters off the left or right edge are skipped but the pen moves past
  // them, so a later character back on screen is drawn.
  x = -16;
  y = 200;
  Draw([&] { DrawString8x14("\xDB\xDB\xDB", x, y, 8, 0, 15); });
  // The cells start at -16, -8 and 0, so just the third is on screen.
  EXPECT_EQ(x, 8);
  for (int px = 0; px < 8; ++px) EXPECT_EQ(Pixel(px, 205), 15) << px;
  x = 624;
  y = 200;
  Draw([&] { DrawString8x14("\xDB\xDB\xDB", x, y, 8, 0, 15); });
  // The cells start at 624, 632 and 640. The third is off the right edge yet still moves the pen.
  EXPECT_EQ(x, 648);
  EXPECT_EQ(Pixel(624, 205), 15);
  EXPECT_EQ(Pixel(639, 205), 15);
  EXPECT_EQ(Pixel(0, 206), 0) << "nothing spills onto the next line";
}

TEST_F(LetteringTest, StringDrawerIgnoresTheViewport) {
  std::int16_t x = 10, y = 10;
  Draw([&] {
    SetViewport(300, 300, 310, 310, std::nullopt, std::nullopt);
    SetWorldWindow(0, 0, 1, 1);
    // The pen is in screen pixels here: the cell at x 10 to 17 lies wholly outside the viewport
    // and is still drawn, whatever the world window.
    DrawString8x14("\xDB", x, y, 8, 0, 6);
  });
  EXPECT_EQ(Pixel(10, 15), 6);
  EXPECT_EQ(Pixel(17, 15), 6);
}

}  // namespace
}  // namespace quindle
