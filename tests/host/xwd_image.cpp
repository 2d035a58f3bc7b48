/*
 * Turns the bytes of a dump file into packed 0xRRGGBB pixels. The file is read whole, its header
 * fields locate the pixels, and each pixel's bytes are joined in the dump's byte order before the
 * masks pick out its channels. The image is written only once every check has passed, so a failed
 * read leaves it as it was and sets why.
 */
#include "xwd_image.h"

#include <fstream>
#include <iterator>

namespace quindle {
namespace {

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended over the bytes already
  // gathered.
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The mask's value scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // Without this return the loop below would find no set bit to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  // For mask 0xF800 the shift is 11 and max 31, so a channel of 16 becomes 16 * 255 / 31 = 131,
  // and 31 becomes 255.
  const std::uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255u / max;
}

}  // namespace

bool ReadXwd(const std::string& path, WindowImage& image, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, which the size check then turns down.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 100) {
    why = "no window dump in " + path;
    return false;
  }
  // The header: 25 big-endian 32-bit fields, then the window's name.
  auto field = [&](int index) { return BigEndian32(bytes, static_cast<std::size_t>(index) * 4); };
  const std::uint32_t header_size = field(0), version = field(1), format = field(2);
  const std::uint32_t width = field(4), height = field(5), byte_order = field(7);
  const std::uint32_t bits_per_pixel = field(11), bytes_per_line = field(12);
  const std::uint32_t red_mask = field(14), green_mask = field(15), blue_mask = field(16);
  const std::uint32_t colours = field(19);
  if (version != 7 || format != 2 || (bits_per_pixel != 32 && bits_per_pixel != 24)) {
    why = "not a true-colour ZPixmap window dump";
    return false;
  }
  // Colour entries of 12 bytes each lie between header and pixels: a header of 107 bytes with 256
  // colours puts the first pixel at 3179.
  const std::size_t data = header_size + colours * 12u;
  if (bytes.size() < data + static_cast<std::size_t>(bytes_per_line) * height) {
    why = "the window dump is cut short";
    return false;
  }
  image.width_px = static_cast<int>(width);
  image.height_px = static_cast<int>(height);
  image.rgb.assign(static_cast<std::size_t>(width) * height, 0);
  const std::size_t pixel_bytes = bits_per_pixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows are stepped by bytes_per_line because they may be padded: five 24-bit pixels take 15
      // bytes, but a row may take 16.
      const std::size_t at = data + static_cast<std::size_t>(y) * bytes_per_line + x * pixel_bytes;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < pixel_bytes; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        // With byte order 0 the first byte is the lowest: 33 22 11 00 gives 0x00112233.
        pixel |= byte_order == 0 ? static_cast<std::uint32_t>(byte) << (8 * i)
                                 : static_cast<std::uint32_t>(byte) << (8 * (pixel_bytes - 1 - i));
      }
      image.rgb[static_cast<std::size_t>(y) * width + x] =
          (Channel(pixel, red_mask) << 16) | (Channel(pixel, green_mask) << 8) | Channel(pixel, blue_mask);
    }
  }
  return true;
}

}  // namespace quindle
