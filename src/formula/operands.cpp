/*
 * Finds the numbers on either side of an operator by walking over characters, and puts a computed
 * result back as text. An operator step scans left and right, computes, then hands the left
 * operand's start and the right operand's tail to Rewrite as the range to replace. The scanners
 * only read; Rewrite changes the text, so offsets past the range must be worked out again after
 * it.
 */
#include "formula/operands.h"

#include <cmath>

#include "display/number_form.h"

namespace quindle {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

LeftOperand ScanLeftOperand(std::string_view text, std::size_t position) {
  // Positions i count from 1; the character at i is text[i - 1].
  bool sign_taken = false;
  bool exponent_allowed = true;
  std::size_t start = 1;
  for (std::size_t i = position; i-- > 1;) {
    const char c = text[i - 1];
    const bool sign = c == '-' || c == '+';
    const bool letter = exponent_allowed && (c == 'D' || c == 'E');
    if (!sign && !letter && !IsDigit(c) && c != '.') {
      start = i + 1;
      break;
    }
    // In "5-3^2" the minus follows a digit, so the left operand of ^ is 3; in "2*-3^2" it follows
    // "*", so the operand is -3.
    if (sign && !sign_taken && i > 1) {
      const char before = text[i - 2];
      if (IsDigit(before) || before == '.') {  // an operator of its own
        start = i + 1;
        break;
      }
      sign_taken = true;
    } else if (letter) {
      // The sign met so far was the exponent's, so the mantissa may still have its own, as in
      // -1E-5.
      sign_taken = false;
      exponent_allowed = false;
    } else if (sign) {  // a second sign, or a sign in position 1
      start = sign_taken ? i + 1 : i;
      break;
    }
  }
  LeftOperand operand;
  operand.start = start - 1;
  if (start < position) operand.value = ReadDecimal(text.substr(start - 1, position - start));
  return operand;
}

RightOperand ScanRightOperand(std::string_view text, std::size_t position) {
  // A Tail that is exactly ValueText(R) is taken whole by the walk below, so
  // the walk alone decides where the Tail begins.
  const std::string_view tail = position < text.size() ? text.substr(position) : std::string_view();
  RightOperand operand;
  operand.value = ReadDecimal(tail);
  const double r = operand.value;
  std::size_t j = 0;  // characters taken
  std::size_t remembered = std::string_view::npos;
  bool point_seen = false;
  bool exponent_seen = false;
  while (j < tail.size()) {
    const char c = tail[j];
    if (j == 0 && (c == '+' || c == '-')) {
      if (!((c == '+' && r > 0) || (c == '-' && r < 0))) break;
      j = 1;
    } else if (IsDigit(c)) {
      ++j;
    } else if (c == '.') {
      if (!point_seen) ++j;
      point_seen = true;
    } else if (c == 'D' || c == 'E') {
      if (!exponent_seen) ++j;
      exponent_seen = true;
    } else if ((c == '+' || c == '-') && (tail[j - 1] == 'D' || tail[j - 1] == 'E')) {
      ++j;
    }
    // A pass that takes nothing ends the walk: in "1.2.3" the second point leaves j at 3, so the
    // Tail is ".3".
    if (j == remembered) break;
    remembered = j;
  }
  operand.tail = (position < text.size() ? position : text.size()) + j;
  return operand;
}

std::size_t Rewrite(WorkText& text, std::size_t start, std::size_t end, double value) {
  char result[kNumberTextCapacity];
  const std::size_t length = WriteNumberText(value, result);
  text.Replace(start, end - start, std::string_view(result, length));
  return start + length;
}

bool ReadNumber(std::string_view text, double& value) {
  value = ReadDecimal(text);
  return std::isfinite(value);
}

bool RoundToInt32(double value, std::int32_t& rounded) {
  // The negated form makes NaN fail too.
  if (!(value >= -2147483648.5 && value <= 2147483647.5)) return false;
  double whole = std::floor(value);
  const double fraction = value - whole;  // exact
  // For -2.5 the floor is -3 and the fraction 0.5; -3 is odd, so the result is -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  // 2147483647.5 passes the range test but rounds up to 2147483648, which does not fit.
  if (whole > 2147483647.0) return false;
  rounded = static_cast<std::int32_t>(whole);
  return true;
}

}  // namespace quindle
