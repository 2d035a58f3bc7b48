/*
 * Evaluates a formula by rewriting its text step by step, mostly searching from the start again,
 * as a plain counterpart to compare the real evaluator with. Evaluate sets the order: constants
 * and capitals, brackets by recursion, functions, factorials, sign folding, then powers, products,
 * sums, relations and logic. An operator step finds its operator, takes the operands beside it
 * with ScanLeft and ScanRight and puts the result back as text for the next step. Positions count
 * from 1, and 0 means not found. Two exceptions steer it: Failure ends the whole evaluation,
 * Finished the operator steps of one level.
 */
#include "reference_evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "display/number_form.h"
#include "formula/evaluator.h"
#include "formula/formula_tables.h"
#include "formula/functions.h"
#include "formula/operands.h"
#include "formula/text_routines.h"

namespace quindle::reference {
namespace {

using std::string;
constexpr std::size_t npos = string::npos;

struct Failure {};   // thrown to fail the whole evaluation
struct Finished {};  // thrown when a rewrite leaves only its result

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char At(const string& s, std::size_t i) { return s[i - 1]; }
string Left(const string& s, std::size_t n) { return s.substr(0, n); }
string Mid(const string& s, std::size_t start, std::size_t length = npos) {
  return start > s.size() ? string() : s.substr(start - 1, length);
}
std::size_t Instr(std::size_t start, const string& s, const string& pattern) {
  if (start == 0 || start > s.size()) return 0;
  const std::size_t at = s.find(pattern, start - 1);
  return at == npos ? 0 : at + 1;
}
double Read(const string& s) {
  const double v = ReadDecimal(s);
  if (!std::isfinite(v)) throw Failure{};
  return v;
}
std::int32_t Round(double v) {
  std::int32_t r = 0;
  if (!RoundToInt32(v, r)) throw Failure{};
  return r;
}
double Checked(double v) {
  if (!std::isfinite(v)) throw Failure{};
  return v;
}

string Strip(const string& s) {
  string out;
  bool inside = false;
  for (char c : s) {
    if (c == '"') inside = !inside;
    if (c != ' ' || inside) out += c;
  }
  return out;
}

string Normalise(const string& text) {
  string s = Strip(text);
  for (const ConstantRow& row : ConstantTable()) {
    const string name(row.name);
    for (;;) {
      const std::size_t p = Instr(1, s, name);
      if (p == 0) break;
      const string upto = Left(s, p);
      // An odd number of quotes up to the match means that it lies inside a string. The break
      // leaves the whole row, so later matches outside quotes stay as they are too.
      if (std::count(upto.begin(), upto.end(), '"') % 2 == 1) break;
      s = Left(s, p - 1) + row.replacement + Mid(s, p + name.size());
    }
  }
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

std::size_t Matching(const string& s) {
  long long depth = 0;
  for (std::size_t i = 1; i <= s.size(); ++i) {
    if (At(s, i) == '(') ++depth;
    if (At(s, i) == ')' && --depth == 0) return i;
  }
  return 0;
}

struct LeftOperand {
  string head;
  double value;
};
// Walks back from the operator at p to the start of its left operand. In 5-1E-2*3, with p at the
// *, the minus before 2 follows E and is passed, E clears sign_taken and bars a second exponent
// letter, and the minus after 5 follows a digit, so it is an operator: the operand is 1E-2 and
// head is "5-". With nothing before p the value is 0.
LeftOperand ScanLeft(const string& x, std::size_t p) {
  string allowed = "1234567890.-+DE";
  bool sign_taken = false;
  std::size_t i = p;
  std::size_t start = 1;
  for (;;) {
    i = i - 1;
    if (i == 0) break;
    const char c = At(x, i);
    if (allowed.find(c) == npos) {
      start = i + 1;
      break;
    }
    if ((c == '-' || c == '+') && !sign_taken && i > 1) {
      if (IsDigit(At(x, i - 1)) || At(x, i - 1) == '.') {
        start = i + 1;
        break;
      }
      sign_taken = true;
      continue;
    }
    if (c == 'D' || c == 'E') {
      sign_taken = false;
      allowed = "1234567890.-+";
      continue;
    }
    if (c == '-' || c == '+') {
      start = sign_taken ? i + 1 : i;
      break;
    }
  }
  return {Left(x, start - 1), start <= p - 1 ? Read(Mid(x, start, p - start)) : 0.0};
}

struct RightOperand {
  double value;
  string tail;
};
// Takes the value from the number that begins the tail, then counts separately how many characters
// belong to it. For 4E0E27 the value is 4, the second E is refused, j stops moving and E27 stays
// as the tail. A leading sign is passed only if the value has that sign and is not 0, so -0*5 is
// left whole.
RightOperand ScanRight(const string& x, std::size_t p) {
  const string tail = Mid(x, p + 1);
  const double r = Read(tail);
  if (ValueText(r) == tail) return {r, ""};
  std::size_t j = 1;
  std::size_t remembered = 0;
  bool point = false;
  bool exponent = false;
  for (;;) {
    if (j > tail.size()) break;
    const char ch = At(tail, j);
    if (j == 1 && (ch == '+' || ch == '-')) {
      if (!((ch == '+' && r > 0) || (ch == '-' && r < 0))) break;
      j = 2;
    } else if (IsDigit(ch)) {
      ++j;
    } else if (ch == '.') {
      if (!point) ++j;
      point = true;
    } else if (ch == 'D' || ch == 'E') {
      if (!exponent) ++j;
      exponent = true;
    } else if ((ch == '+' || ch == '-') && (At(tail, j - 1) == 'D' || At(tail, j - 1) == 'E')) {
      ++j;
    }
    if (j == remembered) break;
    remembered = j;
  }
  return {r, Mid(tail, j)};
}

// When nothing but the result is left, Finished skips the later steps and Evaluate just reads x.
// If text remains on either side, the result is scanned again together with it.
void Rewrite(string& x, const string& head, double value, const string& tail) {
  x = head + ValueText(value) + tail;
  if (head.empty() && tail.empty()) throw Finished{};
}

// Callers pass the text length as absent, so an operator in the last place looks the same as none
// and is ignored: 5* gives 5, while *5 has p = 1 and fails.
std::size_t PositionOr(const string& x, const string& pattern, std::size_t absent) {
  const std::size_t p = Instr(1, x, pattern);
  return p == 0 ? absent : p;
}

double Evaluate(const string& text, int depth);

void Brackets(string& x, int depth) {
  std::size_t q = 0;
  for (;;) {
    q = Instr(q + 1, x, "(");
    if (q == 0) return;
    const std::size_t k = Matching(Mid(x, q));
    if (k == 0) throw Failure{};
    // k counts from the bracket itself, so the inside has k - 2 characters. For (2+3)*4, k is 5,
    // inner is 2+3 and the text becomes 5*4. The search can go on after q because the number put
    // there holds no bracket.
    const string inner = Mid(x, q + 1, k - 2);
    const string n = ValueText(Read(inner));
    if (inner == n || inner == "+" + n) {
      x = Left(x, q - 1) + n + Mid(x, q + k);
    } else {
      x = Left(x, q - 1) + ValueText(Evaluate(inner, depth + 1)) + Mid(x, q + k);
    }
  }
}

void Functions(string& x) {
  // Names can contain other names, as ARCSIN does SIN, so the order of the table decides which is
  // replaced first.
  for (const FunctionRow& row : FunctionTable()) {
    const string name(row.name);
    for (std::size_t p; (p = Instr(1, x, name)) != 0;) {
      const RightOperand r = ScanRight(x, p + name.size() - 1);
      x = Left(x, p - 1) + ValueText(Checked(row.value(r.value))) + r.tail;
    }
  }
}

void Factorials(string& x) {
  for (std::size_t p; (p = Instr(1, x, "!")) != 0;) {
    const string tail = Mid(x, p + 1);
    // Up to five characters before the ! are searched for one that is no digit. In 170! the text
    // starts sooner, so the operand begins at place 1; in 12345! all five are digits and the
    // formula fails.
    const long long lowest = std::max(static_cast<long long>(p) - 5, 1LL);
    long long j = -1;
    for (long long i = static_cast<long long>(p) - 1; i >= lowest; --i) {
      if (!IsDigit(At(x, static_cast<std::size_t>(i)))) {
        j = i;
        break;
      }
    }
    if (j < 0) {
      if (static_cast<long long>(p) - 5 >= 1) throw Failure{};
      j = lowest - 1;
    }
    const double v = Read(Mid(x, static_cast<std::size_t>(j) + 1));
    if (v < 0 || v > 170) throw Failure{};
    x = Left(x, static_cast<std::size_t>(j)) + ValueText(FactorialValue(static_cast<int>(std::nearbyint(v)))) + tail;
  }
}

void Powers(string& x) {
  for (;;) {
    const std::size_t p = Instr(1, x, "^");
    if (p == 1) throw Failure{};
    if (p == 0) return;
    const LeftOperand l = ScanLeft(x, p);
    const RightOperand r = ScanRight(x, p);
    Rewrite(x, l.head, Checked(std::pow(l.value, r.value)), r.tail);
  }
}

void Products(string& x) {
  for (;;) {
    const std::size_t n = x.size();
    const std::size_t p = std::min({PositionOr(x, "*", n), PositionOr(x, "/", n), PositionOr(x, "\\", n),
                                    PositionOr(x, "MOD", n)});
    if (p == n) return;
    if (p == 1) throw Failure{};
    const LeftOperand l = ScanLeft(x, p);
    RightOperand r = ScanRight(x, p);
    double v = 0;
    const char c = At(x, p);
    if (c == '*') {
      v = l.value * r.value;
    } else if (c == '/') {
      if (r.value == 0) throw Failure{};
      v = l.value / r.value;
    } else {
      // MOD has three letters, so its right operand is scanned again from p + 2. The divisor is
      // tested before and after rounding, as .4 is not 0 but rounds to it, and 64 bits hold
      // -2147483648\-1 = 2147483648.
      if (c == 'M') r = ScanRight(x, p + 2);
      if (r.value == 0) throw Failure{};
      const std::int64_t a = Round(l.value);
      const std::int64_t b = Round(r.value);
      if (b == 0) throw Failure{};
      v = static_cast<double>(c == 'M' ? a % b : a / b);
    }
    Rewrite(x, l.head, Checked(v), r.tail);
  }
}

void Sums(string& x) {
  for (;;) {
    const std::size_t n = x.size();
    std::size_t pp = n;
    for (std::size_t i = 2; i <= n; ++i) {
      if (At(x, i) == '+' && At(x, i - 1) != 'D' && At(x, i - 1) != 'E') {
        pp = i;
        break;
      }
    }
    std::size_t m = 1;
    std::size_t counter = 0;
    std::size_t pm = 0;
    for (;;) {
      if (++counter == n + 1) return;
      pm = Instr(m, x, "-");
      // With a leading minus, a printed value as long as the text is taken to be the whole text,
      // and the sums end. -1E-5+1 has 7 characters, as has -.00001, so the 1 is not added.
      // Otherwise the search goes on from place 2.
      if (pm == 1) {
        const double v = Read(x);
        string t = ValueText(v);
        if (!(v < 0)) t = " " + t;
        if (t.size() == n) throw Finished{};
        m = 2;
        continue;
      }
      if (pm > 1 && !IsDigit(At(x, pm - 1))) {
        m = pm + 1;
        continue;
      }
      if (pm == 0) pm = n;
      break;
    }
    const std::size_t p = std::min(pp, pm);
    if (p == n) return;
    const LeftOperand l = ScanLeft(x, p);
    const RightOperand r = ScanRight(x, p);
    Rewrite(x, l.head, Checked(p == pp ? l.value + r.value : l.value - r.value), r.tail);
  }
}

void Relations(string& x) {
  for (;;) {
    const std::size_t n = x.size();
    const std::size_t p = std::min({PositionOr(x, "=", n), PositionOr(x, ">", n), PositionOr(x, "<", n)});
    if (p == n) return;
    if (p == 1) throw Failure{};
    int order = 0;
    string head;
    string tail;
    if (At(x, p - 1) == '"') {
      const std::size_t s = FindBackward(static_cast<long long>(p) - 2, x, "\"");
      if (s == 0) throw Failure{};
      const string s1 = Mid(x, s + 1, p - 2 - s);
      head = Left(x, s - 1);
      const std::size_t e = Instr(p + 2, x, "\"");
      if (e == 0) throw Failure{};
      const string s2 = Mid(x, p + 2, e - p - 2);
      tail = Mid(x, e + 1);
      order = s1 < s2 ? -1 : s2 < s1 ? 1 : 0;
    } else {
      const LeftOperand l = ScanLeft(x, p);
      const RightOperand r = ScanRight(x, p);
      head = l.head;
      tail = r.tail;
      order = l.value < r.value ? -1 : l.value > r.value ? 1 : 0;
    }
    const char c = At(x, p);
    const bool holds = c == '=' ? order == 0 : c == '>' ? order > 0 : order < 0;
    Rewrite(x, head, holds ? -1 : 0, tail);
  }
}

void Logic(string& x) {
  // AND goes over the whole text before OR: 1OR2AND3 becomes 1OR2 and then 3.
  for (const string word : {"AND", "OR"}) {
    for (std::size_t p; (p = Instr(1, x, word)) != 0;) {
      const LeftOperand l = ScanLeft(x, p);
      const RightOperand r = ScanRight(x, p + word.size() - 1);
      const std::int32_t a = Round(l.value);
      const std::int32_t b = Round(r.value);
      x = l.head + ValueText(word == "AND" ? (a & b) : (a | b)) + r.tail;
    }
  }
}

double Evaluate(const string& text, int depth) {
  if (depth > kMaxBracketDepth) throw Failure{};
  string x = Normalise(text);
  if (std::count(x.begin(), x.end(), '(') != std::count(x.begin(), x.end(), ')')) throw Failure{};
  if (FirstCharCode(x) == '%') throw Failure{};
  Brackets(x, depth);
  const double v = Read(x);
  if (x == ValueText(v) || x == "+" + ValueText(v)) return v;
  Functions(x);
  Factorials(x);
  FoldSigns(x);
  try {
    Powers(x);
    Products(x);
    Sums(x);
    Relations(x);
    Logic(x);
  } catch (const Finished&) {
  }
  // The result is read back from its text, so it has the digits of that text, and it fails if they
  // round up beyond the double range.
  return Read(x);
}

}  // namespace

void FoldSigns(string& text) {
  bool replaced = false;
  for (;;) {
    std::size_t p = Instr(1, text, "++");
    string by = "+ ";
    if (p == 0) {
      p = Instr(1, text, "-+");
      by = "- ";
    }
    if (p == 0) {
      p = Instr(1, text, "--");
      by = "+ ";
    }
    if (p == 0) break;
    // The blank keeps the length and parts the folded sign from what follows until Strip: ----5
    // becomes + + 5 and then ++5, which is not folded again.
    text = Left(text, p - 1) + by + Mid(text, p + 2);
    replaced = true;
  }
  if (replaced) text = Strip(text);
}

bool EvaluateFormula(string& text, double& result) {
  EnsureFormulaTables();
  try {
    result = Evaluate(text, 0);
    return true;
  } catch (const Failure&) {
    result = 0;
    text = "%" + text;
    return false;
  }
}

}  // namespace quindle::reference
