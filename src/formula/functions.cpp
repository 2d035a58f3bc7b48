#include "formula/functions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "display/number_form.h"
#include "formula/operands.h"

namespace quindle {
namespace {

using Real = long double;  // the x87 extended format on this platform

constexpr double kNotAValue = std::numeric_limits<double>::quiet_NaN();

// The quarter turn of ARCCOS, ARCSEC and ARCCSC: pi/2 in 8 digits only.
constexpr Real kQuarterTurn = 1.57079637050629;

// Keeps every intermediate and notes whether one was not finite.
class Checked {
 public:
  Real operator()(Real v) {
    if (!std::isfinite(v)) finite_ = false;
    return v;
  }
  double Result(Real v) {
    (*this)(v);
    return finite_ ? static_cast<double>(v) : kNotAValue;
  }

 private:
  bool finite_ = true;
};

Real Sgn(Real x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// e^x and e^-x, checked.
struct Exponentials {
  Real up;
  Real down;
};
Exponentials Exp2(Real x, Checked& c) { return {c(std::exp(x)), c(std::exp(-x))}; }

double ArcSinh(Real x) { Checked c; return c.Result(std::log(c(x + c(std::sqrt(c(x * x + 1)))))); }
double ArcCosh(Real x) { Checked c; return c.Result(std::log(c(x + c(std::sqrt(c(x * x - 1)))))); }
double ArcTanh(Real x) { Checked c; return c.Result(c(std::log(c(c(1 + x) / c(1 - x)))) / 2); }
double ArcSech(Real x) { Checked c; return c.Result(std::log(c(c(c(std::sqrt(c(-x * x + 1))) + 1) / x))); }
double ArcCsch(Real x) {
  Checked c;
  return c.Result(std::log(c(c(Sgn(x) * c(std::sqrt(c(x * x + 1))) + 1) / x)));
}
double ArcCoth(Real x) { Checked c; return c.Result(c(std::log(c(c(x + 1) / c(x - 1)))) / 2); }
double ArcSin(Real x) { Checked c; return c.Result(std::atan(c(x / c(std::sqrt(c(-x * x + 1)))))); }
double ArcCos(Real x) { Checked c; return c.Result(-c(std::atan(c(x / c(std::sqrt(c(-x * x + 1)))))) + kQuarterTurn); }
double ArcSec(Real x) {
  Checked c;
  return c.Result(c(std::atan(c(x / c(std::sqrt(c(x * x - 1)))))) + Sgn(Sgn(x) - 1) * kQuarterTurn);
}
double ArcCsc(Real x) {
  Checked c;
  return c.Result(c(std::atan(c(x / c(std::sqrt(c(x * x - 1)))))) + (Sgn(x) * kQuarterTurn - kQuarterTurn));
}
double ArcCot(Real x) { Checked c; return c.Result(c(std::atan(x)) + 2 * std::atan(Real{1})); }
double Sinh(Real x) { Checked c; const auto e = Exp2(x, c); return c.Result(c(e.up - e.down) / 2); }
double Tanh(Real x) { Checked c; const auto e = Exp2(x, c); return c.Result(c(e.up - e.down) / c(e.up + e.down)); }
double Sech(Real x) { Checked c; const auto e = Exp2(x, c); return c.Result(2 / c(e.up + e.down)); }
double Csch(Real x) { Checked c; const auto e = Exp2(x, c); return c.Result(2 / c(e.up - e.down)); }
double Coth(Real x) { Checked c; const auto e = Exp2(x, c); return c.Result(c(e.up + e.down) / c(e.up - e.down)); }
double Sec(Real x) { Checked c; return c.Result(1 / c(std::cos(x))); }
double Csc(Real x) { Checked c; return c.Result(1 / c(std::sin(x))); }
double Cot(Real x) { Checked c; return c.Result(1 / c(std::tan(x))); }
double Sin(Real x) { Checked c; return c.Result(std::sin(x)); }
double Cos(Real x) { Checked c; return c.Result(std::cos(x)); }
double Tan(Real x) { Checked c; return c.Result(std::tan(x)); }
double Atn(Real x) { Checked c; return c.Result(std::atan(x)); }
double Log(Real x) { Checked c; return x > 0 ? c.Result(std::log(x)) : kNotAValue; }
double Exp(Real x) { Checked c; return c.Result(std::exp(x)); }
double Sqr(Real x) { Checked c; return x >= 0 ? c.Result(std::sqrt(x)) : kNotAValue; }
double Clg(Real x) { Checked c; return x > 0 ? c.Result(c(std::log(x)) / std::log(Real{10})) : kNotAValue; }
double Abs(Real x) { return static_cast<double>(std::fabs(x)); }
double Not(Real x) {
  std::int32_t rounded = 0;
  if (!RoundToInt32(static_cast<double>(x), rounded)) return kNotAValue;
  return static_cast<double>(~rounded);
}

// Every name comes before the shorter names inside it.
constexpr std::array<FunctionRow, 29> kFunctionTable{{
    {"ARCSINH", ArcSinh}, {"ARCCOSH", ArcCosh}, {"ARCTANH", ArcTanh}, {"ARCSECH", ArcSech}, {"ARCCSCH", ArcCsch},
    {"ARCCOTH", ArcCoth}, {"ARCSIN", ArcSin},   {"ARCCOS", ArcCos},   {"ARCSEC", ArcSec},   {"ARCCSC", ArcCsc},
    {"ARCCOT", ArcCot},   {"SINH", Sinh},       {"TANH", Tanh},       {"SECH", Sech},       {"CSCH", Csch},
    {"COTH", Coth},       {"SEC", Sec},         {"CSC", Csc},         {"COT", Cot},         {"SIN", Sin},
    {"COS", Cos},         {"TAN", Tan},         {"ATN", Atn},         {"LOG", Log},         {"EXP", Exp},
    {"SQR", Sqr},         {"CLG", Clg},         {"ABS", Abs},         {"NOT", Not},
}};

constexpr int kLargestFactorial = 170;

// n! exactly, as a big integer in base 10^9, read as a decimal: correctly
// rounded, and computed once.
std::vector<double> MakeFactorials() {
  std::vector<double> table;
  std::vector<std::uint32_t> limbs{1};  // least significant first
  for (int n = 0; n <= kLargestFactorial; ++n) {
    if (n > 1) {
      std::uint64_t carry = 0;
      for (auto& limb : limbs) {
        const std::uint64_t product = std::uint64_t{limb} * static_cast<std::uint64_t>(n) + carry;
        limb = static_cast<std::uint32_t>(product % 1000000000);
        carry = product / 1000000000;
      }
      if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
      const std::string part = std::to_string(limbs[i]);
      digits.append(9 - part.size(), '0').append(part);
    }
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    table.push_back(value);
  }
  return table;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bit r is set when the name of row r occurs in the text.
std::uint32_t RowsPresent(std::string_view text) {
  std::uint32_t rows = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c < 'A' || c > 'Z') continue;
    for (std::size_t r = 0; r < kFunctionTable.size(); ++r) {
      const std::string_view name = kFunctionTable[r].name;
      if (name[0] == c && text.compare(i, name.size(), name) == 0) rows |= std::uint32_t{1} << r;
    }
  }
  return rows;
}

}  // namespace

const std::array<FunctionRow, 29>& FunctionTable() { return kFunctionTable; }

double FactorialValue(int n) {
  static const std::vector<double> table = MakeFactorials();
  if (n < 0 || n > kLargestFactorial) return -1;
  return table[static_cast<std::size_t>(n)];
}

// Each row rewrites its leftmost name until none is left.  A result is digits
// with at most the letter D, which no name contains, so a row's next name
// always lies after the result just written.
//
// Neither can a rewrite make a name that was not there (its result stands
// between what was left and right of it), so one pass first finds the rows
// whose names occur at all.
bool ApplyFunctions(WorkText& text) {
  const std::uint32_t rows = RowsPresent(text.View());
  for (std::size_t r = 0; r < kFunctionTable.size(); ++r) {
    if ((rows >> r & 1) == 0) continue;
    const FunctionRow& row = kFunctionTable[r];
    std::size_t from = 0;
    for (;;) {
      const std::size_t at = text.View().find(row.name, from);
      if (at == std::string_view::npos) break;
      const RightOperand operand = ScanRightOperand(text.View(), at + row.name.size());
      if (!std::isfinite(operand.value)) return false;
      const double value = row.value(operand.value);
      if (!std::isfinite(value)) return false;
      from = Rewrite(text, at, operand.tail, value);
    }
  }
  return true;
}

// Each "!" takes the digits just before it (at most four; five fail) as its
// operand; anything before them, a sign or a point included, stays in front.
bool ApplyFactorials(WorkText& text) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.View().find('!', from);  // 0-based: position at + 1
    if (at == std::string_view::npos) return true;
    const std::size_t lowest = at >= 5 ? at - 5 : 0;  // lowest index looked at
    std::size_t head = lowest;                         // characters kept in front
    bool all_digits = true;
    for (std::size_t i = at; i-- > lowest;) {
      if (!IsDigit(text[i])) {
        head = i + 1;
        all_digits = false;
        break;
      }
    }
    if (all_digits && at >= 5) return false;  // five digits before the "!"
    const double operand = ReadDecimal(text.View().substr(head, at - head));
    if (operand > kLargestFactorial) return false;
    from = Rewrite(text, head, at + 1, FactorialValue(static_cast<int>(operand)));
  }
}

}  // namespace quindle
