// Reading operands out of a formula text and writing results back.
//
//   ScanLeftOperand    the number written just before an operator: Head and L
//   ScanRightOperand   the number written just after an operator: R and Tail
//   Rewrite            Head + ValueText(V) + Tail
//   ReadNumber         a formula's reading of a number (fails beyond range)
//   RoundToInt32       an operand of \, MOD, AND, OR or NOT as an integer
//
// Positions given to the scanners count from 1, as in the formula language;
// what they give back are lengths (the number of characters before the
// operand, or before the Tail), which are also 0-based indices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formula/work_text.h"

namespace quindle {

struct LeftOperand {
  std::size_t start = 0;  // Head is text[0, start); the operand runs to the operator
  double value = 0;       // 0 when no character belongs to it
};

// `position` is the operator's position.  Walks left over digits, points,
// signs that belong to the number, and one exponent letter D or E.
LeftOperand ScanLeftOperand(std::string_view text, std::size_t position);

struct RightOperand {
  double value = 0;      // the leading number of the Tail, 0 if none
  std::size_t tail = 0;  // the Tail left after the operand is text[tail, end)
};

// The operand starts after `position`, the last character of the operator or
// function name.  A sign is taken only when the number read has that sign, so
// a written "-0" or "+0" stays in the Tail.
RightOperand ScanRightOperand(std::string_view text, std::size_t position);

// Puts ValueText(value) in place of text[start, end); gives the position just
// after the written result.
std::size_t Rewrite(WorkText& text, std::size_t start, std::size_t end, double value);

// The leading decimal number of `text`; false when it lies beyond the double
// range, which makes the evaluation fail.
bool ReadNumber(std::string_view text, double& value);

// Nearest integer, halves to the even neighbour; false outside 32 bits.
bool RoundToInt32(double value, std::int32_t& rounded);

}  // namespace quindle
