#include "formula/operator_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "display/number_form.h"
#include "formula/operands.h"
#include "formula/text_routines.h"

namespace quindle {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

using FindFunction = std::size_t (*)(std::string_view text, std::size_t from);

template <char kOperator>
std::size_t FindOperator(std::string_view text, std::size_t from) {
  return text.find(kOperator, from);
}

std::size_t FindMod(std::string_view text, std::size_t from) { return text.find("MOD", from); }

// A "+" from the second character on that does not follow D or E (which
// makes it an exponent's sign).
std::size_t FindPlus(std::string_view text, std::size_t from) {
  for (std::size_t i = std::max<std::size_t>(from, 1); (i = text.find('+', i)) != kNone; ++i) {
    if (text[i - 1] != 'D' && text[i - 1] != 'E') return i;
  }
  return kNone;
}

// A "-" from the second character on that follows a digit; any other "-" is
// the sign of the number after it.
std::size_t FindMinus(std::string_view text, std::size_t from) {
  for (std::size_t i = std::max<std::size_t>(from, 1); (i = text.find('-', i)) != kNone; ++i) {
    if (IsDigit(text[i - 1])) return i;
  }
  return kNone;
}

// The leftmost place of one kind of operator, kept across rewrites so that a
// step with several kinds does not search the whole text for each kind after
// every rewrite.  A rewrite of [start, end) leaves no operator of the step
// before the end of its result (the Head held none, being left of the leftmost
// operator, and a result holds none); after it the text is the old one,
// shifted, except that the first `guard` places may now qualify because the
// character before them changed.
class CachedFind {
 public:
  CachedFind(FindFunction find, std::size_t guard, std::string_view text)
      : find_(find), guard_(guard), position_(find(text, 0)) {}

  std::size_t Position() const { return position_; }

  // The text [.., end) was rewritten into [.., result_end).
  void AfterRewrite(std::string_view text, std::size_t end, std::size_t result_end) {
    if (position_ != kNone && position_ < end + guard_) {
      position_ = find_(text, result_end);
      return;
    }
    if (guard_ > 0) {
      const std::size_t near = find_(text.substr(0, std::min(text.size(), result_end + guard_)), result_end);
      if (near != kNone) {
        position_ = near;
        return;
      }
    }
    if (position_ != kNone) position_ = position_ - end + result_end;
  }

 private:
  FindFunction find_;
  std::size_t guard_;
  std::size_t position_;
};

std::size_t Leftmost(std::initializer_list<const CachedFind*> finds) {
  std::size_t leftmost = kNone;
  for (const CachedFind* find : finds) leftmost = std::min(leftmost, find->Position());
  return leftmost;
}

bool Finite(const LeftOperand& left, const RightOperand& right) {
  return std::isfinite(left.value) && std::isfinite(right.value);
}

// Integer division or remainder of operands rounded to 32 bits; false when
// either cannot be rounded or the divisor is or rounds to 0.  Computed in 64
// bits, so -2147483648 \ -1 gives 2147483648.
bool IntegerDivide(double left, double right, bool remainder, double& value) {
  std::int32_t dividend = 0;
  std::int32_t divisor = 0;
  if (right == 0 || !RoundToInt32(left, dividend) || !RoundToInt32(right, divisor) || divisor == 0) return false;
  const std::int64_t a = dividend;
  const std::int64_t b = divisor;
  value = static_cast<double>(remainder ? a % b : a / b);
  return true;
}

}  // namespace

StepResult ApplyPowers(WorkText& text) {
  std::size_t from = 0;
  for (;;) {
    const std::string_view x = text.View();
    const std::size_t p = x.find('^', from);
    if (p == 0) return StepResult::kFailed;
    if (p == kNone) return StepResult::kDone;
    const LeftOperand left = ScanLeftOperand(x, p + 1);
    const RightOperand right = ScanRightOperand(x, p + 1);
    if (!Finite(left, right)) return StepResult::kFailed;
    const double value = std::pow(left.value, right.value);
    if (!std::isfinite(value)) return StepResult::kFailed;
    const bool whole = left.start == 0 && right.tail == x.size();
    from = Rewrite(text, left.start, right.tail, value);
    if (whole) return StepResult::kFinished;
  }
}

StepResult ApplyProducts(WorkText& text) {
  CachedFind times(FindOperator<'*'>, 0, text.View());
  CachedFind divide(FindOperator<'/'>, 0, text.View());
  CachedFind integer_divide(FindOperator<'\\'>, 0, text.View());
  CachedFind mod(FindMod, 0, text.View());
  for (;;) {
    const std::string_view x = text.View();
    const std::size_t p = Leftmost({&times, &divide, &integer_divide, &mod});
    if (p == kNone || p == x.size() - 1) return StepResult::kDone;  // a last operator is ignored
    if (p == 0) return StepResult::kFailed;
    const char op = x[p];
    const LeftOperand left = ScanLeftOperand(x, p + 1);
    const RightOperand right = ScanRightOperand(x, op == 'M' ? p + 3 : p + 1);
    if (!Finite(left, right)) return StepResult::kFailed;
    double value = 0;
    if (op == '*') {
      value = left.value * right.value;
    } else if (op == '/') {
      if (right.value == 0) return StepResult::kFailed;
      value = left.value / right.value;
    } else if (!IntegerDivide(left.value, right.value, op == 'M', value)) {
      return StepResult::kFailed;
    }
    if (!std::isfinite(value)) return StepResult::kFailed;
    const bool whole = left.start == 0 && right.tail == x.size();
    const std::size_t result_end = Rewrite(text, left.start, right.tail, value);
    if (whole) return StepResult::kFinished;
    for (CachedFind* find : {&times, &divide, &integer_divide, &mod}) {
      find->AfterRewrite(text.View(), right.tail, result_end);
    }
  }
}

StepResult ApplySums(WorkText& text) {
  CachedFind plus(FindPlus, 1, text.View());
  CachedFind minus(FindMinus, 1, text.View());
  for (;;) {
    const std::string_view x = text.View();
    if (!x.empty() && x[0] == '-') {
      // A text that is one negative number, judged by the length of its
      // number form, is the result.
      double value = 0;
      if (!ReadNumber(x, value)) return StepResult::kFailed;
      char form[kNumberTextCapacity];
      const std::size_t length = WriteNumberText(value, form) + (value < 0 ? 0 : 1);
      if (length == x.size()) return StepResult::kFinished;
    }
    const std::size_t p = Leftmost({&plus, &minus});
    if (p == kNone || p == x.size() - 1) return StepResult::kDone;
    const LeftOperand left = ScanLeftOperand(x, p + 1);
    const RightOperand right = ScanRightOperand(x, p + 1);
    if (!Finite(left, right)) return StepResult::kFailed;
    const double value = p == plus.Position() ? left.value + right.value : left.value - right.value;
    if (!std::isfinite(value)) return StepResult::kFailed;
    const bool whole = left.start == 0 && right.tail == x.size();
    const std::size_t result_end = Rewrite(text, left.start, right.tail, value);
    if (whole) return StepResult::kFinished;
    plus.AfterRewrite(text.View(), right.tail, result_end);
    minus.AfterRewrite(text.View(), right.tail, result_end);
  }
}

StepResult ApplyRelations(WorkText& text) {
  CachedFind equal(FindOperator<'='>, 0, text.View());
  CachedFind greater(FindOperator<'>'>, 0, text.View());
  CachedFind less(FindOperator<'<'>, 0, text.View());
  for (;;) {
    const std::string_view x = text.View();
    const std::size_t p = Leftmost({&equal, &greater, &less});
    if (p == kNone || p == x.size() - 1) return StepResult::kDone;
    if (p == 0) return StepResult::kFailed;
    const char op = x[p];
    std::size_t start = 0;
    std::size_t end = 0;
    int order = 0;  // <0, 0, >0 as left is less, equal, greater
    if (x[p - 1] == '"') {
      // Strings: the left one opens at the quote before the closing one; the
      // right one is taken to open just after the operator.
      const std::size_t opening = FindBackward(static_cast<long long>(p) - 1, x, "\"");
      if (opening == 0) return StepResult::kFailed;
      const std::size_t closing = x.find('"', p + 2);
      if (closing == kNone) return StepResult::kFailed;
      const std::string_view left = x.substr(opening, p - 1 - opening);
      const std::string_view right = x.substr(p + 2, closing - p - 2);
      order = left.compare(right);
      start = opening - 1;
      end = closing + 1;
    } else {
      const LeftOperand left = ScanLeftOperand(x, p + 1);
      const RightOperand right = ScanRightOperand(x, p + 1);
      if (!Finite(left, right)) return StepResult::kFailed;
      order = left.value < right.value ? -1 : left.value > right.value ? 1 : 0;
      start = left.start;
      end = right.tail;
    }
    const bool holds = op == '=' ? order == 0 : op == '>' ? order > 0 : order < 0;
    const bool whole = start == 0 && end == x.size();
    const std::size_t result_end = Rewrite(text, start, end, holds ? -1.0 : 0.0);
    if (whole) return StepResult::kFinished;
    for (CachedFind* find : {&equal, &greater, &less}) find->AfterRewrite(text.View(), end, result_end);
  }
}

StepResult ApplyLogic(WorkText& text) {
  for (const std::string_view word : {std::string_view("AND"), std::string_view("OR")}) {
    std::size_t from = 0;
    for (;;) {
      const std::string_view x = text.View();
      const std::size_t p = x.find(word, from);
      if (p == kNone) break;
      const LeftOperand left = ScanLeftOperand(x, p + 1);
      const RightOperand right = ScanRightOperand(x, p + word.size());
      std::int32_t a = 0;
      std::int32_t b = 0;
      if (!RoundToInt32(left.value, a) || !RoundToInt32(right.value, b)) return StepResult::kFailed;
      from = Rewrite(text, left.start, right.tail, static_cast<double>(word == "AND" ? (a & b) : (a | b)));
    }
  }
  return StepResult::kDone;
}

}  // namespace quindle
