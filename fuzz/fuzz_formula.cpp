// Fuzzes the formula evaluator: the bytes are a formula.  Checks that an
// evaluation either succeeds with a finite value and the text untouched, or
// fails with result 0 and the mark in front; that it agrees with the plain
// reference evaluator of the tests; and that ValueText reads back to itself
// (see CheckValueTextReadsBack for the one exception).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "../tests/formula/reference_evaluator.cpp"
#include "display/number_form.h"
#include "formula/evaluator.h"
#include "formula/text_routines.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// "1", "1000", ".001", "1D+166", "-1D-20": the digits are one 1 and zeros.
bool IsPowerOfTen(const std::string& text) {
  const std::string digits = text.substr(0, text.find('D'));
  return std::count(digits.begin(), digits.end(), '1') == 1 &&
         digits.find_first_not_of("-.01") == std::string::npos;
}

// ValueText read back gives the same text, except that a power of ten may
// read back as the double just below it, whose text is the 16-digit number
// just below it ("1D+166" reads as 9.999999999999999D+165): below a power of
// ten the 16-digit steps are finer than the doubles.  Either way a second
// round changes nothing.  And the text of the largest doubles reads beyond
// the double range.
void CheckValueTextReadsBack(double x) {
  if (!std::isfinite(x)) return;
  const std::string text = quindle::ValueText(x);
  const double back = quindle::TextToNumber(text);
  if (!std::isfinite(back)) {
    // The largest doubles round to a text beyond the double range.
    Check(text == "1.797693134862316D+308" || text == "-1.797693134862316D+308");
    return;
  }
  const std::string once = quindle::ValueText(back);
  Check(once == text || IsPowerOfTen(text));
  Check(quindle::ValueText(quindle::TextToNumber(once)) == once);
}

// The reference copies its text at every level and rewrite; keep it to
// inputs it handles in good time.
bool SuitsTheReference(const std::string& text) {
  long long depth = 0;
  long long deepest = 0;
  for (char c : text) {
    if (c == '(') deepest = std::max(deepest, ++depth);
    if (c == ')') --depth;
  }
  return deepest <= 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool date_fixed = [] {
    quindle::SetFormulaDateSource([] { return std::string("12-20-1991"); });
    return true;
  }();
  (void)date_fixed;

  const std::string formula(reinterpret_cast<const char*>(data), size);
  std::string text = formula;
  double result = 1;
  const bool succeeded = quindle::EvaluateFormula(text, result);
  if (succeeded) {
    Check(text == formula);
    Check(std::isfinite(result));
    CheckValueTextReadsBack(result);
  } else {
    Check(result == 0);
    Check(text == "%" + formula);
  }

  if (SuitsTheReference(formula)) {
    std::string plain_text = formula;
    double plain = 2;
    Check(quindle::reference::EvaluateFormula(plain_text, plain) == succeeded);
    Check(plain_text == text);
    Check(std::memcmp(&plain, &result, sizeof plain) == 0);
  }

  if (size >= sizeof(double)) {
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    CheckValueTextReadsBack(x);
  }
  return 0;
}
