// Writing a screen picture as a PNG file: 8-bit indexed colour, the palette
// giving the display colour of each attribute and each pixel value its
// attribute, so that a test can read the attributes back exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quindle {

struct IndexedPicture {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> pixels;               // one attribute per pixel, rows top to bottom
  std::array<std::uint32_t, 16> palette_rgb{};    // 0xRRGGBB for attributes 0 to 15
};

// Writes the picture; with aspect_4_3 the pHYs chunk states the 48:35 pixel
// aspect of a 640x350 screen on a 4:3 monitor.  Returns false and sets why
// when the file cannot be written.
bool WritePng(const std::string& path, const IndexedPicture& picture, bool aspect_4_3,
              std::string& why);

// Reads a PNG written by WritePng (or any 8-bit indexed PNG); for tests.
bool ReadPng(const std::string& path, IndexedPicture& picture, std::string& why);

}  // namespace quindle
