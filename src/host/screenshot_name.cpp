/*
 * Finds a free screenshot name by trying the numbers upwards from 1, without creating the file.
 */
#include "host/screenshot_name.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quindle {

std::optional<std::string> NextScreenshotPath(const std::string& directory) {
  const std::filesystem::path folder = directory.empty() ? std::filesystem::path(".") : std::filesystem::path(directory);
  for (int number = 1; number <= kMostScreenshots; ++number) {
    char name[32];
    // Four digits with leading zeros: 7 gives "quindle-0007.png".
    std::snprintf(name, sizeof name, "quindle-%04d.png", number);
    const std::filesystem::path path = directory.empty() ? std::filesystem::path(name) : folder / name;
    // With an error code given, a failed lookup does not throw.
    std::error_code error;
    // A broken symbolic link counts as taken too.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return path.string();
  }
  return std::nullopt;
}

}  // namespace quindle
