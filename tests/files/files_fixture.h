// Helpers for the waveform file tests: reading back cell colours, the plot
// frame's coordinates, building file contents, and ways to make writing fail
// (even for root, whom permission bits do not stop).
#pragma once

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "display/services.h"
#include "display/waveform.h"
#include "support/test_host.h"

namespace quindle::testing {

// The attributes other than 0 in one text cell (row, column 1-based).
inline std::set<int> CellColours(TestHost& host, int row, int column) {
  std::set<int> colours;
  for (int y = (row - 1) * kCellHeight_px; y < row * kCellHeight_px; ++y) {
    for (int x = (column - 1) * kCellWidth_px; x < column * kCellWidth_px; ++x) {
      if (host.PixelAt(x, y) != 0) colours.insert(host.PixelAt(x, y));
    }
  }
  return colours;
}

// A fresh mode-9 screen, as the waveform screens start from.
inline void FreshScreen() {
  SetScreenMode(1);
  SetScreenMode(9);
}

// The viewport and world window the plot frame leaves in force.
inline void UsePlotFrameWindow() {
  SetViewport(20, 20, 620, 285, std::nullopt, std::nullopt);
  SetWorldWindow(-5, -1.15f, 132, 1.1f);
}

// The pixel sample t of value y is drawn at in that window.
inline int FrameX(float t) { return 20 + static_cast<int>(std::floor((t + 5) * 600 / 137.0 + 0.5)); }
inline int FrameY(float y) { return 20 + static_cast<int>(std::floor((1.1 - y) * 265 / 2.25 + 0.5)); }

inline std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// n keys "x", to answer n reports of an error handler.
inline std::string Answers(int n) { return Repeated(" x", n); }

inline int CountOf(const std::string& text, std::string_view word) {
  int count = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

// The names of the files in the host's directory, the sound log left out.
inline std::set<std::string> FilesIn(const TestHost& host) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(host.dir())) {
    const std::string name = entry.path().filename().string();
    if (name != "sound.log") names.insert(name);
  }
  return names;
}

// Limits the size of every file the process writes (root included) for the
// life of the object: a write past the limit fails with EFBIG ("Disk full").
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit_bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = limit_bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    Lift();
    std::signal(SIGXFSZ, previous_signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool active() const { return active_; }
  void Lift() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
  void (*previous_signal_)(int) = SIG_DFL;
  bool active_ = false;
};

// Makes a directory refuse new files; false when that does not stop this
// process (it runs as root), with the directory's mode put back.
inline bool MakeReadOnly(const std::filesystem::path& dir) {
  ::chmod(dir.c_str(), 0555);
  const auto probe = dir / "probe";
  const bool refused = !std::ofstream(probe).is_open();
  if (!refused) {
    std::filesystem::remove(probe);
    ::chmod(dir.c_str(), 0700);
  }
  return refused;
}

}  // namespace quindle::testing
