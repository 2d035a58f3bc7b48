// The command line of QUINDLE's interactive runs (the window and the
// headless mode); the batch commands (eval, wave, list) parse their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quindle {

struct RunOptions {
  bool headless = false;
  bool mute = false;
  bool help = false;
  bool version = false;
  std::string keys;            // the key script (from --keys or --keys-file)
  std::string screenshot_path;
  std::string text_path;
  std::string sound_log_path;
  std::string printer_path;    // empty: the system spooler
  std::string date;            // MM-DD-YYYY, empty: today
  std::optional<double> time_s;  // seconds since midnight, from --time HH:MM:SS
};

// Parses the words after the program name.  On a bad command line returns
// false and says why in one line.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& why);

// Checks "MM-DD-YYYY" (a real calendar date) and "HH:MM:SS".
bool IsValidDate(const std::string& date);
std::optional<double> ParseTimeOfDay(const std::string& text);

// The usage text of --help.
std::string UsageText();

}  // namespace quindle
