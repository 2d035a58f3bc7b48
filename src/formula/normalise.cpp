#include "formula/normalise.h"

#include <algorithm>

#include "formula/formula_tables.h"
#include "formula/text_routines.h"

namespace quindle {
namespace {

// Replaces the name of one ConstantTable row, leftmost first, until none is
// left or the leftmost one stands inside double quotes (an odd number of
// quotes from the start of the text up to it); the rest is then left alone.
// The replacements hold neither quotes nor letters of any name, so every
// occurrence after a replaced one is an occurrence of the original text: one
// pass from left to right does what searching again from the start would.
void ReplaceConstant(std::string& text, const ConstantRow& row, std::string& scratch) {
  std::size_t at = text.find(row.name);
  if (at == std::string::npos) return;
  scratch.clear();
  std::size_t copied = 0;
  std::size_t quotes = 0;
  while (at != std::string::npos) {
    quotes += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(copied),
                                                  text.begin() + static_cast<std::ptrdiff_t>(at), '"'));
    if (quotes % 2 == 1) break;
    scratch.append(text, copied, at - copied);
    scratch += row.replacement;
    copied = at + row.name.size();
    at = text.find(row.name, copied);
  }
  scratch.append(text, copied, std::string::npos);
  text.swap(scratch);
}

// A blank, a small letter, or the first letter of a constant's name ("e" is
// a small letter).  One pass; a false alarm only costs a copy.
bool NeedsPreparing(std::string_view text) {
  for (char c : text) {
    if (c == ' ' || (c >= 'a' && c <= 'z') || c == 'P' || c == '@') return true;
  }
  return false;
}

}  // namespace

std::string_view NormaliseFormulaInto(std::string_view text, std::string& prepared, std::string& scratch) {
  if (!NeedsPreparing(text)) return text;
  prepared.assign(text);
  prepared.resize(StripBlanksInPlace(prepared.data(), prepared.size()));
  for (const ConstantRow& row : ConstantTable()) ReplaceConstant(prepared, row, scratch);
  for (char& c : prepared) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return prepared;
}

std::string NormaliseFormula(std::string_view text) {
  std::string prepared;
  std::string scratch;
  return std::string(NormaliseFormulaInto(text, prepared, scratch));
}

}  // namespace quindle
