/*
 * Parses the whole command line before evaluating anything, so a bad argument returns 2 with
 * nothing written to `out`. Each text then goes through EvaluateFormula in order, and a failure is
 * remembered without stopping the later ones. A fixed date is lent to the evaluator's shared
 * tables for the call and withdrawn at the end.
 */
#include "formula/eval_command.h"

#include <optional>

#include "formula/day_number.h"
#include "formula/evaluator.h"
#include "formula/text_routines.h"

namespace quindle {
namespace {

constexpr const char* kUsage = "usage: quindle eval [--date MM-DD-YYYY] [--] TEXT...";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "MM-DD-YYYY" with a month 1 to 12 and a day 1 to 31.
bool IsDate(const std::string& date) {
  // The length test comes first because the indexing here and below relies on ten characters.
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!IsDigit(date[i])) return false;
  }
  const int month = (date[0] - '0') * 10 + (date[1] - '0');
  const int day = (date[3] - '0') * 10 + (date[4] - '0');
  // DayNumber adds the year limit: 01-01-1899 gives year -1 counted from 1900 and is refused.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && DayNumber(date) != kUnreadableDate;
}

int BadArguments(std::ostream& err, const std::string& message) {
  err << "quindle eval: " << message << '\n';
  return 2;
}

}  // namespace

int RunEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<std::string> date;
  std::vector<const std::string*> texts;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is a TEXT, and so is "-5" once a TEXT or "--" has come before it.
    if (!options_ended && texts.empty() && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        options_ended = true;
      } else if (arg == "--date" || arg.starts_with("--date=")) {
        std::string value;
        if (arg == "--date") {
          if (i + 1 == args.size()) return BadArguments(err, "--date needs a date MM-DD-YYYY");
          value = args[++i];
        } else {
          value = arg.substr(7);
        }
        if (!IsDate(value)) return BadArguments(err, "bad date '" + value + "', want MM-DD-YYYY");
        // When --date is repeated, the last one wins, though each must be valid.
        date = value;
      } else {
        return BadArguments(err, "unknown option '" + arg + "'; " + kUsage);
      }
      continue;
    }
    texts.push_back(&arg);
  }
  if (texts.empty()) return BadArguments(err, std::string("no TEXT given; ") + kUsage);

  std::function<std::string()> previous_source;
  if (date) {
    previous_source = SetFormulaDateSource([fixed = *date] { return fixed; });
    // The date is read only while the tables are built, so tables from an earlier evaluation would
    // keep their old @TODAY.
    ResetFormulaTables();
  }
  bool any_failed = false;
  for (const std::string* text : texts) {
    // EvaluateFormula puts its failure mark into the text it is given, so it works on a copy.
    std::string working = *text;
    double result = 0;
    if (EvaluateFormula(working, result)) {
      out << ValueText(result) << '\n';
    } else {
      out << working << '\n';
      any_failed = true;
    }
  }
  if (date) {
    SetFormulaDateSource(std::move(previous_source));
    // Without this, later evaluations in the same run would still see the fixed date.
    ResetFormulaTables();
  }
  return any_failed ? 1 : 0;
}

}  // namespace quindle
