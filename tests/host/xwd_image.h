// Reading a window dump written by xwd (X Window Dump, ZPixmap, true colour),
// so a test can look at what the X server shows in the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quindle {

struct WindowImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, rows top to bottom

  std::uint32_t At(int x_px, int y_px) const {
    return rgb[static_cast<std::size_t>(y_px) * static_cast<std::size_t>(width_px) + static_cast<std::size_t>(x_px)];
  }
};

// False, with why, for a file that is not a true-colour ZPixmap dump.
bool ReadXwd(const std::string& path, WindowImage& image, std::string& why);

}  // namespace quindle
