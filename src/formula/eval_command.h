// `quindle eval [--date MM-DD-YYYY] [--] TEXT...`: evaluates each TEXT as a
// formula, exactly as the evaluator receives it (no variable is replaced),
// and prints one line for each: the value's ValueText, or, when it failed,
// the text with its failure mark ("%6/0").
//
//   RunEvalCommand   `args` are the words after "eval"
//
// Options come before the first TEXT; "--" ends them so that a TEXT may begin
// with "-".  --date fixes the date of @TODAY.  Exit status 0 when every TEXT
// succeeded, 1 when any failed, 2 for bad arguments (with one line on `err`).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quindle {

int RunEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quindle
