// Names for the screenshots the window's F12 key takes: quindle-0001.png,
// quindle-0002.png, ... in a folder, the first number not yet taken.
#pragma once

#include <optional>
#include <string>

namespace quindle {

inline constexpr int kMostScreenshots = 9999;

// The path of the first quindle-NNNN.png not present in directory ("" for
// the current one), or nullopt when all are taken.
std::optional<std::string> NextScreenshotPath(const std::string& directory);

}  // namespace quindle
