// The steps of an evaluation that work on a single operand: the 29 named
// functions and the postfix factorial "!".
//
//   FunctionTable    the rows in search order: name and formula
//   ApplyFunctions   rewrite every function name and the number after it
//   ApplyFactorials  rewrite every "!" and the digits before it
//   FactorialValue   n! for 0 <= n <= 170, -1 otherwise
//
// Both steps give false when the evaluation must fail: an operand outside a
// function's domain, or any intermediate value that is not finite (a division
// by zero, an invalid operation, an overflow).
#pragma once

#include <array>
#include <string_view>

#include "formula/work_text.h"

namespace quindle {

struct FunctionRow {
  std::string_view name;
  // The row's formula, computed in extended precision and rounded to a double;
  // NaN when it fails.
  double (*value)(long double x);
};

const std::array<FunctionRow, 29>& FunctionTable();

bool ApplyFunctions(WorkText& text);
bool ApplyFactorials(WorkText& text);

double FactorialValue(int n);

}  // namespace quindle
