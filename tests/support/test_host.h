// A headless host for tests that run screens in-process: a key script on a
// virtual clock, a fresh temporary directory as the current directory while
// the screens run, and a printer that records print-outs (and can be told to
// fail).
//
//   TestHost host("<Down> <Enter>");
//   std::optional<int> ended = host.Run([] { RunProgram(); });
//   EXPECT_EQ(host.Row(1).substr(6, 5), "N-New");
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/lettering.h"
#include "display/services.h"
#include "host/headless.h"
#include "host/key_script.h"
#include "host/os_files.h"
#include "host/recording_printer.h"

namespace quindle::testing {

using ::quindle::RecordingPrinter;

class TestHost {
 public:
  explicit TestHost(std::string_view script, std::string date = "12-20-1991", double day_start_s = 12 * 3600.0) {
    char pattern[] = "/tmp/quindle-test-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) std::abort();
    dir_ = made;
    HeadlessOptions options;
    std::string why;
    if (!ParseKeyScript(script, options.script, why)) {
      ADD_FAILURE() << "bad key script: " << why;
    }
    options.start_date = std::move(date);
    options.day_start_s = day_start_s;
    options.sound_log_path = (dir_ / "sound.log").string();
    platform_.emplace(std::move(options));
  }
  ~TestHost() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // Runs body with the services attached to this host and the temporary
  // directory current.  Returns the exit status when the program ended (by
  // EndProgram, or when the script ran out), nothing when body returned.
  std::optional<int> Run(const std::function<void()>& body) {
    AttachHost(*platform_, files_, printer);
    ForgetRomFonts();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::optional<int> status;
    try {
      body();
    } catch (const ProgramEnd& end) {
      status = end.status;
      report_ = end.report;
    }
    std::filesystem::current_path(previous);
    return status;
  }

  Screen& screen() { return TheScreen(); }
  std::string Row(int row) { return TheScreen().TextRow(row); }
  // The text at row, column (1-based), length characters.
  std::string TextAt(int row, int column, std::size_t length) {
    return Row(row).substr(static_cast<std::size_t>(column - 1), length);
  }
  int PixelAt(int x, int y) { return TheScreen().Pixel(x, y); }
  const std::filesystem::path& dir() const { return dir_; }
  double now_s() { return platform_->Now_s(); }
  const std::string& report() const { return report_; }

  std::string SoundLog() const { return ReadFile(dir_ / "sound.log"); }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& name, std::string_view bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out << bytes;
  }

  RecordingPrinter printer;

 private:
  std::filesystem::path dir_;
  std::optional<HeadlessPlatform> platform_;
  OsFileSystem files_;
  std::string report_;
};

}  // namespace quindle::testing
