#include "formula/text_routines.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "display/number_form.h"

namespace quindle {
namespace {

bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != text[at + i]) return false;
  }
  return true;
}

// The three sign pairs FoldSigns folds, in the order it looks for them.
enum SignPair { kPlusPlus, kMinusPlus, kMinusMinus, kNoPair };

SignPair PairAt(const std::string& text, std::size_t i) {
  if (text[i + 1] == '+') {
    if (text[i] == '+') return kPlusPlus;
    if (text[i] == '-') return kMinusPlus;
  } else if (text[i] == '-' && text[i + 1] == '-') {
    return kMinusMinus;
  }
  return kNoPair;
}

}  // namespace

std::string ValueText(double x) {
  char text[kNumberTextCapacity];
  return std::string(text, WriteNumberText(x, text));
}

std::size_t StripBlanksInPlace(char* text, std::size_t length) {
  bool inside = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == '"') inside = !inside;
    if (c != ' ' || inside) text[kept++] = c;
  }
  return kept;
}

std::string StripBlanks(std::string_view text) {
  std::string result(text);
  result.resize(StripBlanksInPlace(result.data(), result.size()));
  return result;
}

// Folding, as specified: repeatedly replace the leftmost "++" by "+ ", else the
// leftmost "-+" by "- ", else the leftmost "--" by "+ ".  A fold changes only
// the two characters of its pair, and the only pair it can create is the one
// ending at its first character, so one min-heap per kind of pair, checked
// lazily, always yields the leftmost pair of that kind: n log n instead of the
// quadratic rescans.
void FoldSigns(std::string& text) {
  if (text.size() < 2) return;
  thread_local std::vector<std::size_t> heaps[3];  // kept: no allocation once warm
  for (auto& heap : heaps) heap.clear();
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const SignPair pair = PairAt(text, i);
    if (pair != kNoPair) heaps[pair].push_back(i);
  }
  if (heaps[kPlusPlus].empty() && heaps[kMinusPlus].empty() && heaps[kMinusMinus].empty()) return;
  const auto later = std::greater<std::size_t>();
  for (auto& heap : heaps) std::make_heap(heap.begin(), heap.end(), later);
  for (;;) {
    int found = kNoPair;
    for (int kind = kPlusPlus; kind <= kMinusMinus && found == kNoPair; ++kind) {
      auto& heap = heaps[kind];
      while (!heap.empty() && PairAt(text, heap.front()) != kind) {
        std::pop_heap(heap.begin(), heap.end(), later);
        heap.pop_back();
      }
      if (!heap.empty()) found = kind;
    }
    if (found == kNoPair) break;
    auto& heap = heaps[found];
    const std::size_t i = heap.front();
    std::pop_heap(heap.begin(), heap.end(), later);
    heap.pop_back();
    text[i] = found == kMinusPlus ? '-' : '+';
    text[i + 1] = ' ';
    if (i > 0) {
      const SignPair created = PairAt(text, i - 1);
      if (created != kNoPair) {
        heaps[created].push_back(i - 1);
        std::push_heap(heaps[created].begin(), heaps[created].end(), later);
      }
    }
  }
  text.resize(StripBlanksInPlace(text.data(), text.size()));
}

std::size_t CountMatches(std::string_view text, std::string_view pattern) {
  if (text.empty() || pattern.empty()) return 0;
  if (pattern.size() == 1 && pattern[0] != '?') {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), pattern[0]));
  }
  std::size_t count = 0;
  std::size_t at = 0;
  while (at + pattern.size() <= text.size()) {
    if (MatchesAt(text, at, pattern)) {
      ++count;
      at += pattern.size();
    } else {
      ++at;
    }
  }
  return count;
}

int FirstCharCode(std::string_view text) {
  return text.empty() ? -1 : static_cast<unsigned char>(text[0]);
}

std::size_t MatchingParen(std::string_view text) {
  long long depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return 0;
}

std::size_t FindBackward(long long start, std::string_view text, std::string_view pattern) {
  if (pattern.size() > text.size() || pattern.empty()) return 0;
  std::size_t region = text.size();
  if (start != -1) {
    const long long last = start + static_cast<long long>(pattern.size()) - 1;
    if (last < static_cast<long long>(pattern.size())) return 0;
    if (last < static_cast<long long>(text.size())) region = static_cast<std::size_t>(last);
  }
  for (std::size_t at = region - pattern.size() + 1; at-- > 0;) {
    if (MatchesAt(text, at, pattern)) return at + 1;
  }
  return 0;
}

}  // namespace quindle
