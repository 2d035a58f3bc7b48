// Preparing a formula text at the start of every evaluation, at every level
// of brackets.
//
//   NormaliseFormula   blanks outside double quotes removed, the named
//                      constants replaced by their digits, a-z made A-Z
#pragma once

#include <string>
#include <string_view>

namespace quindle {

std::string NormaliseFormula(std::string_view text);

// The same without needless copies: gives `text` itself when preparing it
// changes nothing, otherwise the prepared text, kept in `prepared`.
// `scratch` is working room.
std::string_view NormaliseFormulaInto(std::string_view text, std::string& prepared, std::string& scratch);

}  // namespace quindle
