/*
 * Writes and reads 8-bit palette PNG files through libpng. Both functions follow the same course:
 * open the file, create the two libpng structures, set the error return point, then handle header,
 * rows and end in that order. libpng reports an error by jumping back to the setjmp, where the
 * structures are freed and why is set. The File object closes the file on each return.
 */
#include "host/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace quindle {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool WritePng(const std::string& path, const IndexedPicture& picture, bool aspect_4_3,
              std::string& why) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    why = "cannot create " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The destroy call copes with null pointers, so one branch serves whichever of the two
  // allocations failed.
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    why = "out of memory";
    return false;
  }
  // This must precede the first libpng call that can fail. Do not create objects with destructors
  // between here and the last libpng call, because the jump back would not run them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    why = "cannot write " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width_px),
               static_cast<png_uint_32>(picture.height_px), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = picture.palette_rgb[static_cast<std::size_t>(i)];
    // Each cast keeps the low eight bits, so 0xAA5500 splits into AA, 55 and 00.
    colours[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, colours, 16);
  // The values are pixels per unit across and down: 640 / 48 is 13.33 and 350 / 35 is 10, which
  // makes 4:3.
  if (aspect_4_3) png_set_pHYs(png, info, 48, 35, PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  for (int y = 0; y < picture.height_px; ++y) {
    // Rows lie end to end at one byte per pixel, so pixels must hold at least width_px * height_px
    // bytes.
    png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width_px));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Brings out errors from data still buffered, such as a full disk; the closer ignores what
  // fclose returns.
  if (std::fflush(file.get()) != 0) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, IndexedPicture& picture, std::string& why) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    why = "cannot open " + path;
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    why = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    why = "cannot read " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Only at one byte per pixel does a row fill exactly width_px bytes, which the reading loop
  // below relies on.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    why = path + " is not an 8-bit indexed PNG";
    return false;
  }
  // The caller's picture is overwritten from here on, so a later read error leaves it partly
  // filled.
  picture.width_px = static_cast<int>(png_get_image_width(png, info));
  picture.height_px = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  picture.palette_rgb.fill(0);
  if (png_get_PLTE(png, info, &colours, &count) != 0) {
    // A PNG palette may have up to 256 entries, but only the first 16 are kept. With fewer, the
    // remaining colours stay 0, and pixel values above 15 are still stored as they are.
    for (int i = 0; i < count && i < 16; ++i) {
      picture.palette_rgb[static_cast<std::size_t>(i)] =
          (std::uint32_t{colours[i].red} << 16) | (std::uint32_t{colours[i].green} << 8) | colours[i].blue;
    }
  }
  // The buffer gets its full size before any row is read, because png_read_row writes straight
  // into it.
  picture.pixels.assign(static_cast<std::size_t>(picture.width_px) * static_cast<std::size_t>(picture.height_px), 0);
  for (int y = 0; y < picture.height_px; ++y) {
    png_read_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width_px), nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace quindle
