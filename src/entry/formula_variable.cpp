#include "entry/formula_variable.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace quindle {
namespace {

// Every word the evaluator reads as a name, in capitals, longest first (the
// order in which a cut tries them).  TODAY is a name only right after "@".
constexpr std::string_view kToday = "TODAY";
constexpr std::string_view kNames[] = {
    "ARCSINH", "ARCCOSH", "ARCTANH", "ARCSECH", "ARCCSCH", "ARCCOTH", "ARCSIN", "ARCCOS", "ARCSEC",
    "ARCCSC",  "ARCCOT",  kToday,    "SINH",    "TANH",    "SECH",    "CSCH",   "COTH",   "SEC",
    "CSC",     "COT",     "SIN",     "COS",     "TAN",     "ATN",     "LOG",    "EXP",    "SQR",
    "CLG",     "ABS",     "NOT",     "AND",     "MOD",     "OR",      "PI",
};
static_assert(std::is_sorted(std::begin(kNames), std::end(kNames),
                             [](std::string_view a, std::string_view b) { return a.size() > b.size(); }));

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the text begins with the name (in capitals), in either case.
bool BeginsWith(std::string_view text, std::string_view name) {
  if (text.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Capital(text[i]) != name[i]) return false;
  }
  return true;
}

// Whether a name begins at position at of the line.
bool NameAt(std::string_view line, std::size_t at, std::string_view name) {
  if (name == kToday && (at == 0 || line[at - 1] != '@')) return false;
  return BeginsWith(line.substr(at), name);
}

bool IsVariable(char c) { return c == 't' || c == 'T'; }

// One piece of a run of letters: a name, the variable, or another letter.
struct Piece {
  std::size_t length = 1;
  bool name = false;
};

// Cuts the run of letters [first, last) of the line into pieces so that the
// fewest letters are left over (neither in a name nor the variable); among
// equally good cuts, the one that takes the longest name earliest.
std::vector<Piece> CutRun(std::string_view line, std::size_t first, std::size_t last) {
  const std::size_t count = last - first;
  // left_over[i]: the fewest letters left over in the run from first + i on.
  std::vector<std::size_t> left_over(count + 1, 0);
  for (std::size_t i = count; i-- > 0;) {
    const std::size_t at = first + i;
    std::size_t best = left_over[i + 1] + (IsVariable(line[at]) ? 0 : 1);
    for (std::string_view name : kNames) {
      if (name.size() <= count - i && NameAt(line, at, name)) best = std::min(best, left_over[i + name.size()]);
    }
    left_over[i] = best;
  }
  std::vector<Piece> pieces;
  std::size_t i = 0;
  while (i < count) {
    const std::size_t at = first + i;
    Piece piece;  // a single letter, unless a name does as well
    for (std::string_view name : kNames) {  // longest names first
      if (name.size() <= count - i && NameAt(line, at, name) && left_over[i + name.size()] == left_over[i]) {
        piece = Piece{name.size(), true};
        break;
      }
    }
    pieces.push_back(piece);
    i += piece.length;
  }
  return pieces;
}

}  // namespace

std::string SubstituteVariable(std::string_view formula, int t) {
  const std::string number = " " + std::to_string(t);
  std::string result;
  result.reserve(formula.size() + 8);
  std::size_t at = 0;
  while (at < formula.size()) {
    if (!IsLetter(formula[at])) {
      result += formula[at++];
      continue;
    }
    std::size_t end = at;
    while (end < formula.size() && IsLetter(formula[end])) ++end;
    for (const Piece& piece : CutRun(formula, at, end)) {
      if (!piece.name && IsVariable(formula[at])) {
        result += number;
      } else {
        result.append(formula.substr(at, piece.length));
      }
      at += piece.length;
    }
  }
  return result;
}

}  // namespace quindle
