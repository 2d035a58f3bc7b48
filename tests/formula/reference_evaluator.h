// A second evaluator for tests: every step written the plain way, counting
// positions from 1, searching each text again from its start after every
// rewrite, with the pass counter, the FoldSigns rescans and the ValueText
// comparison of the right-operand scan exactly as described.  It is slow, has
// no caches and streams nothing, so comparing it with EvaluateFormula on many
// formulas checks the fast paths.  It shares only the number form, the tables
// and the function formulas with the real evaluator.
#pragma once

#include <string>

namespace quindle::reference {

bool EvaluateFormula(std::string& text, double& result);

// The plain FoldSigns, for comparing with the heap-driven one.
void FoldSigns(std::string& text);

}  // namespace quindle::reference
