// One evaluation: prepare the text, evaluate bracketed parts by recursion,
// then run the steps in order until one leaves nothing but its result.
#include "formula/evaluator.h"

#include <algorithm>
#include <utility>

#include "display/number_form.h"
#include "formula/formula_tables.h"
#include "formula/functions.h"
#include "formula/normalise.h"
#include "formula/operands.h"
#include "formula/operator_steps.h"
#include "formula/text_routines.h"
#include "formula/work_text.h"

namespace quindle {
namespace {

// Working room of one level of brackets.  The outer levels keep theirs from
// one evaluation to the next, so a formula of ordinary depth allocates
// nothing once warmed up; deeper levels use room of their own.
struct LevelRoom {
  std::string prepared;
  std::string scratch;
  std::string grouped;
  WorkText work;
};
constexpr int kKeptLevels = 8;
constexpr std::size_t kKeptCapacity = 1 << 16;  // larger room is given back

LevelRoom& KeptRoom(int depth) {
  static LevelRoom levels[kKeptLevels];
  return levels[depth];
}

void GiveBackLargeRoom() {
  for (int depth = 0; depth < kKeptLevels; ++depth) {
    LevelRoom& room = KeptRoom(depth);
    if (room.prepared.capacity() > kKeptCapacity || room.scratch.capacity() > kKeptCapacity ||
        room.grouped.capacity() > kKeptCapacity || room.work.Capacity() > kKeptCapacity) {
      room = LevelRoom();
    }
  }
}

struct BracketCount {
  std::size_t opening = 0;
  std::size_t closing = 0;
  long long deepest = 0;  // a text whose brackets do not pair up fails anyway
};

BracketCount CountBrackets(std::string_view text) {
  BracketCount count;
  long long depth = 0;
  for (char c : text) {
    if (c == '(') {
      ++count.opening;
      count.deepest = std::max(count.deepest, ++depth);
    } else if (c == ')') {
      ++count.closing;
      --depth;
    }
  }
  return count;
}

// Which of the steps after the plain-number test can find anything.  A
// rewrite writes only digits, ".", signs and D, so a step whose characters
// are absent here stays without work; the sums and the folding of signs,
// whose characters rewrites do write, always run.
struct StepsToRun {
  bool functions = false;
  bool factorials = false;
  bool powers = false;
  bool products = false;
  bool relations = false;
  bool logic = false;
};

StepsToRun StepsFor(std::string_view x) {
  StepsToRun steps;
  for (char c : x) {
    switch (c) {
      case '!': steps.factorials = true; break;
      case '^': steps.powers = true; break;
      case '*': case '/': case '\\': case 'M': steps.products = true; break;
      case '=': case '<': case '>': steps.relations = true; break;
      case 'A': steps.logic = steps.functions = true; break;
      case 'O': steps.logic = true; break;
      case 'C': case 'E': case 'L': case 'N': case 'S': case 'T': steps.functions = true; break;
      default: break;
    }
  }
  return steps;
}

bool EvaluateLevel(std::string_view text, double& result, int depth);

// Step 4: every outermost bracketed group, left to right, becomes the text of
// its value.  A group holding just a number text (perhaps after a "+") is
// replaced by that text; any other is evaluated one level deeper.  No result
// holds a bracket, so the groups are found in one pass.
bool ReplaceGroups(std::string_view x, std::string& out, int depth) {
  out.clear();
  std::size_t copied = 0;
  for (std::size_t q = x.find('('); q != std::string_view::npos; q = x.find('(', copied)) {
    const std::size_t k = MatchingParen(x.substr(q));
    if (k == 0) return false;
    const std::string_view inner = x.substr(q + 1, k - 2);
    double number = 0;
    if (!ReadNumber(inner, number)) return false;
    char number_text[kNumberTextCapacity];
    const std::string_view n(number_text, WriteNumberText(number, number_text));
    out.append(x.substr(copied, q - copied));
    if (inner == n || (!inner.empty() && inner[0] == '+' && inner.substr(1) == n)) {
      out.append(n);
    } else {
      double value = 0;
      if (!EvaluateLevel(inner, value, depth + 1)) return false;
      char value_text[kNumberTextCapacity];
      out.append(value_text, WriteNumberText(value, value_text));
    }
    copied = q + k;
  }
  out.append(x.substr(copied));
  return true;
}

// Step 5: the text is already a number text, perhaps after a "+".
bool IsNumberText(std::string_view x, double number) {
  if (x.empty() || x.size() > kNumberTextCapacity) return false;
  if (x.find_first_not_of("0123456789.+-D") != std::string_view::npos) return false;
  char text[kNumberTextCapacity];
  const std::string_view n(text, WriteNumberText(number, text));
  return x == n || (!x.empty() && x[0] == '+' && x.substr(1) == n);
}

bool IsSign(char c) { return c == '+' || c == '-'; }

void FoldSignsOf(WorkText& work, std::string& scratch) {
  const std::string_view x = work.View();
  std::size_t i = 1;
  while (i < x.size() && !(IsSign(x[i]) && IsSign(x[i - 1]) && !(x[i - 1] == '+' && x[i] == '-'))) ++i;
  if (i >= x.size()) return;  // no "++", "-+" or "--"
  scratch.assign(x);
  FoldSigns(scratch);
  work.Assign(scratch);
}

bool EvaluateLevel(std::string_view text, double& result, int depth) {
  if (depth > kMaxBracketDepth) return false;
  LevelRoom own_room;
  LevelRoom& room = depth < kKeptLevels ? KeptRoom(depth) : own_room;

  std::string_view x = NormaliseFormulaInto(text, room.prepared, room.scratch);
  const BracketCount brackets = CountBrackets(x);
  if (brackets.opening != brackets.closing) return false;
  if (FirstCharCode(x) == '%') return false;
  if (brackets.deepest > kMaxBracketDepth - depth) return false;  // fail before the long descent
  if (x.find('(') != std::string_view::npos) {
    if (!ReplaceGroups(x, room.grouped, depth)) return false;
    x = room.grouped;
  }
  double number = 0;
  if (!ReadNumber(x, number)) return false;
  if (IsNumberText(x, number)) {
    result = number;
    return true;
  }

  const StepsToRun steps = StepsFor(x);
  WorkText& work = room.work;
  work.Assign(x);
  if (steps.functions && !ApplyFunctions(work)) return false;
  if (steps.factorials && !ApplyFactorials(work)) return false;
  FoldSignsOf(work, room.scratch);
  const std::pair<bool, StepResult (*)(WorkText&)> operator_steps[] = {
      {steps.powers, ApplyPowers},     {steps.products, ApplyProducts}, {true, ApplySums},
      {steps.relations, ApplyRelations}, {steps.logic, ApplyLogic},
  };
  for (const auto& [needed, step] : operator_steps) {
    if (!needed) continue;
    const StepResult outcome = step(work);
    if (outcome == StepResult::kFailed) return false;
    if (outcome == StepResult::kFinished) break;
  }
  return ReadNumber(work.View(), result);
}

}  // namespace

bool EvaluateFormula(std::string& text, double& result) {
  EnsureFormulaTables();
  double value = 0;
  const bool succeeded = EvaluateLevel(text, value, 0);
  GiveBackLargeRoom();
  if (!succeeded) {
    result = 0;
    text.insert(text.begin(), '%');
    return false;
  }
  result = value;
  return true;
}

}  // namespace quindle
