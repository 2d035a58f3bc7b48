/*
 * Turns the words of an interactive command line into RunOptions and checks dates and times.
 * ParseRunOptions walks the words once, stopping at the first error with a one-line reason, and
 * hands date and time values to IsValidDate and ParseTimeOfDay. Both of these check the shape of
 * the text first and convert numbers only afterwards. On failure the options may be partly filled,
 * so they are meaningful only when the result is true.
 */
#include "host/command_line.h"

#include <fstream>
#include <sstream>

namespace quindle {
namespace {

bool AllDigits(const std::string& text, std::size_t from, std::size_t count) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Call it only after AllDigits has accepted the same range: std::stoi throws on text that does not
// start with a number.
int Number(const std::string& text, std::size_t from, std::size_t count) {
  return std::stoi(text.substr(from, count));
}

}  // namespace

bool IsValidDate(const std::string& date) {
  // The size test comes first, so the fixed positions read after it exist.
  if (date.size() != 10 || date[2] != '-' || date[5] != '-' || !AllDigits(date, 0, 2) || !AllDigits(date, 3, 2) ||
      !AllDigits(date, 6, 4)) {
    return false;
  }
  const int month = Number(date, 0, 2);
  const int day = Number(date, 3, 2);
  const int year = Number(date, 6, 4);
  // February is allowed 29 days here, and the last test takes the 29th back in common years:
  // 02-29-2000 passes, 02-29-1900 does not.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

std::optional<double> ParseTimeOfDay(const std::string& text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':' || !AllDigits(text, 0, 2) || !AllDigits(text, 3, 2) ||
      !AllDigits(text, 6, 2)) {
    return std::nullopt;
  }
  const int hours = Number(text, 0, 2);
  const int minutes = Number(text, 3, 2);
  const int seconds = Number(text, 6, 2);
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  // "12:30:05" gives 43200 + 1800 + 5 = 45005.
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& why) {
  bool keys_given = false;
  std::string headless_only;  // the first option given that needs --headless
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Noted for the check after the loop, so --headless may stand before or after the options that
    // need it.
    if (headless_only.empty() && (arg == "--keys" || arg == "--keys-file" || arg == "--screenshot" ||
                                  arg == "--text" || arg == "--sound-log" || arg == "--date" || arg == "--time")) {
      headless_only = arg;
    }
    // Takes the next word as it stands, even one that begins with "-", and moves i past it. arg
    // stays bound to the option's own word, so messages still name the option.
    auto value = [&](std::string& target) {
      if (i + 1 >= args.size()) {
        why = arg + " needs a value";
        return false;
      }
      target = args[++i];
      return true;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--keys") {
      // A flag rather than a test for empty text, so that an empty script also counts as given.
      if (keys_given) {
        why = "give the key script once, with --keys or --keys-file";
        return false;
      }
      if (!value(options.keys)) return false;
      keys_given = true;
    } else if (arg == "--keys-file") {
      std::string path;
      if (keys_given) {
        why = "give the key script once, with --keys or --keys-file";
        return false;
      }
      if (!value(path)) return false;
      // Binary mode keeps the script's bytes, line ends included, as they are in the file.
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        why = "cannot read the key script " + path;
        return false;
      }
      std::ostringstream text;
      text << in.rdbuf();
      options.keys = text.str();
      keys_given = true;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshot_path)) return false;
    } else if (arg == "--text") {
      if (!value(options.text_path)) return false;
    } else if (arg == "--sound-log") {
      if (!value(options.sound_log_path)) return false;
    } else if (arg == "--printer") {
      if (!value(options.printer_path)) return false;
      // An empty path stands for the system spooler, so it is refused when given outright.
      if (options.printer_path.empty()) {
        why = "--printer needs a file or device name";
        return false;
      }
    } else if (arg == "--date") {
      if (!value(options.date)) return false;
      if (!IsValidDate(options.date)) {
        why = "bad date '" + options.date + "' (give MM-DD-YYYY)";
        return false;
      }
    } else if (arg == "--time") {
      std::string text;
      if (!value(text)) return false;
      options.time_s = ParseTimeOfDay(text);
      // This asks whether a time was parsed, not whether it is zero: "00:00:00" gives 0.0 and
      // passes.
      if (!options.time_s) {
        why = "bad time '" + text + "' (give HH:MM:SS)";
        return false;
      }
    } else {
      why = "unknown option '" + arg + "'";
      return false;
    }
  }
  if (!options.headless && !headless_only.empty()) {
    why = headless_only + " works only with --headless";
    return false;
  }
  return true;
}

// The batch commands are listed here too, although ParseRunOptions would refuse their names as
// unknown options.
std::string UsageText() {
  return "usage:\n"
         "  quindle [--mute] [--printer FILE]          open QUINDLE in a window\n"
         "  quindle --headless [OPTIONS]               run with no window, on a virtual clock\n"
         "      --keys SCRIPT | --keys-file FILE       the keys to press (see quindle(1))\n"
         "      --screenshot FILE.png                  the screen when the run ends\n"
         "      --text FILE                            the text layer when the run ends\n"
         "      --sound-log FILE                       every tone and beep, with its time\n"
         "      --date MM-DD-YYYY  --time HH:MM:SS     the virtual calendar and clock\n"
         "      --printer FILE                         print-outs to FILE instead of lp\n"
         "  quindle eval [--date MM-DD-YYYY] [--] TEXT...   evaluate formulas\n"
         "  quindle wave [--date MM-DD-YYYY] [--] FORMULA   the waveform file of a formula\n"
         "  quindle list [--csv] FILE.WVE              the component listing of a waveform file\n"
         "  quindle --help | --version\n";
}

}  // namespace quindle
