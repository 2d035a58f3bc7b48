// picture_tool: crops and resizes an indexed PNG written by QUINDLE (nearest
// neighbour, so each pixel keeps its attribute), for the README's pictures
// shown at the 4:3 shape of the screen and for the program's icon.
//
//   picture_tool IN.png OUT.png --size W,H [--crop X,Y,W,H]
#include <cstdio>
#include <iostream>
#include <string>

#include "host/png_file.h"

namespace {

// Cuts a rectangle out of an indexed PNG and scales it to a given size, copying palette indexes
// without blending them. main parses the options first, through ParseNumbers, then reads the
// picture, checks the crop against it, fills the output pixel by pixel and writes it. ParseNumbers
// wants exactly count integers with single commas between them: "12,34" passes for two, while "12"
// and "12,34,56" fail. Bad options or sizes exit with 2, failed reads or writes with 1.
bool ParseNumbers(const std::string& text, int* values, int count) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    std::size_t used = 0;
    try {
      values[i] = std::stoi(text.substr(at), &used);
    } catch (...) {
      return false;
    }
    at += used;
    if (i + 1 < count) {
      if (at >= text.size() || text[at] != ',') return false;
      ++at;
    }
  }
  return at == text.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: picture_tool IN.png OUT.png --size W,H [--crop X,Y,W,H]\n";
    return 2;
  }
  // The zeros make a missing --size fail the size check below.
  int size[2] = {0, 0};
  int crop[4] = {-1, -1, -1, -1};
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const bool ok = option == "--size"   ? ParseNumbers(argv[i + 1], size, 2)
                    : option == "--crop" ? ParseNumbers(argv[i + 1], crop, 4)
                                         : false;
    if (!ok) {
      std::cerr << "picture_tool: bad option " << option << "\n";
      return 2;
    }
  }
  quindle::IndexedPicture in;
  std::string why;
  if (!quindle::ReadPng(argv[1], in, why)) {
    std::cerr << "picture_tool: " << why << "\n";
    return 1;
  }
  // A negative left edge stands for no crop, so the whole picture is taken.
  if (crop[0] < 0) {
    crop[0] = crop[1] = 0;
    crop[2] = in.width_px;
    crop[3] = in.height_px;
  }
  if (size[0] <= 0 || size[1] <= 0 || crop[2] <= 0 || crop[3] <= 0 || crop[0] + crop[2] > in.width_px ||
      crop[1] + crop[3] > in.height_px) {
    std::cerr << "picture_tool: the size or the crop does not fit the picture\n";
    return 2;
  }
  quindle::IndexedPicture out;
  out.width_px = size[0];
  out.height_px = size[1];
  // The pixels are indexes into this palette, so it has to go along unchanged.
  out.palette_rgb = in.palette_rgb;
  out.pixels.resize(static_cast<std::size_t>(size[0]) * static_cast<std::size_t>(size[1]));
  for (int y = 0; y < size[1]; ++y) {
    // The division rounds down, which keeps the source row inside the crop: with crop top 10, crop
    // height 200 and output height 400, the last row, 399, reads 10 + 199 = 209.
    const int from_y = crop[1] + y * crop[3] / size[1];
    for (int x = 0; x < size[0]; ++x) {
      const int from_x = crop[0] + x * crop[2] / size[0];
      out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size[0]) + static_cast<std::size_t>(x)] =
          in.pixels[static_cast<std::size_t>(from_y) * static_cast<std::size_t>(in.width_px) +
                    static_cast<std::size_t>(from_x)];
    }
  }
  if (!quindle::WritePng(argv[2], out, false, why)) {
    std::cerr << "picture_tool: " << why << "\n";
    return 1;
  }
  return 0;
}
