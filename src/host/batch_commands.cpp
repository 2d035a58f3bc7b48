/*
 * Runs the wave and list commands from argument words to exit status. Both split their words with
 * Parse, demand exactly one operand, and send complaints to err. Wave turns a formula into samples
 * and writes them as file text; list reads a waveform file, transforms it and prints the
 * components. Output is written only after the computing or reading has succeeded, so a failed run
 * leaves out untouched.
 */
#include "host/batch_commands.h"

#include "analysis/fft.h"
#include "analysis/listing.h"
#include "display/services.h"
#include "entry/formula_entry.h"
#include "files/waveform_files.h"
#include "formula/evaluator.h"
#include "host/batch.h"
#include "host/command_line.h"
#include "host/os_files.h"

namespace quindle {
namespace {

// Splits options from operands: "--" ends the options; a word that begins
// with "-" before it must be one of the allowed options (those taking a
// value get the next word).
struct Parsed {
  std::vector<std::string> operands;
  std::string date;
  bool csv = false;
};

// On failure why holds the reason. A wrong number of operands is left to the callers, which supply
// their own text when why is empty. A repeated --date keeps the last value.
bool Parse(const std::vector<std::string>& args, bool allow_date, bool allow_csv, Parsed& parsed, std::string& why) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && allow_date && arg == "--date") {
      if (i + 1 >= args.size() || !IsValidDate(args[i + 1])) {
        why = "--date needs a date MM-DD-YYYY";
        return false;
      }
      parsed.date = args[++i];
    } else if (options && allow_csv && arg == "--csv") {
      parsed.csv = true;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // A formula such as "-X" is refused here unless "--" came before it; a lone "-" is too short
      // for this test and counts as an operand.
      why = "unknown option '" + arg + "'";
      return false;
    } else {
      parsed.operands.push_back(arg);
    }
  }
  return true;
}

// "dir/a.wve" gives "A.WVE"; a path without a slash is taken whole.
std::string BaseNameInCapitals(const std::string& path) {
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  return UpperCase(name);
}

}  // namespace

int RunWaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Parsed parsed;
  std::string why;
  if (!Parse(args, true, false, parsed, why) || parsed.operands.size() != 1) {
    err << "quindle wave: " << (why.empty() ? "give one FORMULA" : why)
        << "\nusage: quindle wave [--date MM-DD-YYYY] [--] FORMULA\n";
    return 2;
  }
  const std::string& formula = parsed.operands.front();
  ResetFormulaTables();
  if (!parsed.date.empty()) {
    // The lambda holds its own copy of the date, so the source stays usable after parsed is gone.
    SetFormulaDateSource([date = parsed.date] { return date; });
  }
  Waveform waveform{};
  int failed_t = -1;
  if (!ComputeFormulaWaveform(formula, waveform, failed_t)) {
    err << "quindle wave: the formula fails at t = " << failed_t << "\n";
    return 1;
  }
  std::string file;
  for (float sample : waveform) file += NumberToText(sample) + " \r\n";
  file += "y = " + formula + "\r\n";
  out << file;
  return 0;
}

int RunListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Parsed parsed;
  std::string why;
  if (!Parse(args, false, true, parsed, why) || parsed.operands.size() != 1) {
    err << "quindle list: " << (why.empty() ? "give one FILE.WVE" : why)
        << "\nusage: quindle list [--csv] [--] FILE.WVE\n";
    return 2;
  }
  const std::string& path = parsed.operands.front();
  BatchPlatform platform("01-01-1990");
  OsFileSystem files;
  NoPrinter printer;
  AttachHost(platform, files, printer);
  Waveform waveform{};
  std::string formula_text;
  try {
    // Reading can fail in two ways, a false return with why or a thrown ProgramEnd; both end as
    // status 1.
    if (!ReadWaveformFile(path, waveform, formula_text, why)) {
      err << "quindle list: " << path << ": " << why << "\n";
      return 1;
    }
  } catch (const ProgramEnd& end) {
    err << "quindle list: " << path << ": " << end.report << "\n";
    return 1;
  }
  Coefficients real_part{}, imag_part{};
  ComputeFFT(waveform, real_part, imag_part);
  std::string wave_name = BaseNameInCapitals(path);
  out << (parsed.csv ? ListingCsv(real_part, imag_part) : ListingText(real_part, imag_part, formula_text, wave_name));
  return 0;
}

}  // namespace quindle
