// The constant table, built once per program run on the first evaluation and
// kept (the function table is in functions.h).
//
//   ConstantTable        "PI", "e", "@TODAY" and the texts that replace them
//   EnsureFormulaTables  build the tables if this run has not built them yet
//
// SetFormulaDateSource and ResetFormulaTables (evaluator.h) choose where the
// date of @TODAY comes from and make the next evaluation build afresh.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quindle {

struct ConstantRow {
  std::string_view name;  // matched exactly, capitals and small letters distinct
  std::string replacement;
};

void EnsureFormulaTables();
const std::array<ConstantRow, 3>& ConstantTable();

}  // namespace quindle
