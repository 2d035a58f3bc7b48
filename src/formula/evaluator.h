// The formula evaluator: one formula text, in which the variable has already
// been replaced by a number, becomes one double by rewriting the text step by
// step (brackets, functions, factorials, signs, ^, * / \ MOD, + -, = > <,
// AND, OR), each step writing its result back as ValueText.
//
//   EvaluateFormula       the whole evaluation
//   SetFormulaDateSource  where the date of @TODAY comes from
//   ResetFormulaTables    make the next evaluation build the tables afresh
//   kMaxBracketDepth      the deepest nesting of brackets evaluated
//
// Any text of any bytes and any length gives a value or a failure.  One
// program run evaluates on one thread: the tables and working buffers are
// shared state.
#pragma once

#include <functional>
#include <string>

namespace quindle {

// Each level of brackets is one level of recursion.  Brackets nested deeper
// than this fail as a formula error instead of exhausting the stack.
inline constexpr int kMaxBracketDepth = 1000;

// On success `result` is the value, `text` is unchanged and the answer is
// true.  On failure `result` is 0, the failure mark "%" is put in front of
// `text` and the answer is false.  A text that begins with "%" always fails.
bool EvaluateFormula(std::string& text, double& result);

// The source gives today's date as "MM-DD-YYYY"; it is asked once, when the
// tables are built on the first evaluation.  The host sets it (the program
// to its clock); without one, or after an empty function, @TODAY reads as an
// unreadable date (-32768).  Gives the previous source.
std::function<std::string()> SetFormulaDateSource(std::function<std::string()> source);

void ResetFormulaTables();

}  // namespace quindle
