#include "formula/formula_tables.h"

#include <functional>
#include <utility>

#include "formula/day_number.h"
#include "formula/evaluator.h"
#include "formula/text_routines.h"

namespace quindle {
namespace {

// Until a host gives the date, @TODAY reads as an unreadable date.
std::string NoDate() { return {}; }

struct FormulaTables {
  std::function<std::string()> date_source = NoDate;
  bool built = false;
  std::array<ConstantRow, 3> constants{{
      {"PI", "3.14159265358979323846"},
      {"e", "2.71828182845904523536"},
      {"@TODAY", ""},
  }};
};

// One program run evaluates on one thread, so the tables are plain state.
FormulaTables& Tables() {
  static FormulaTables tables;
  return tables;
}

}  // namespace

void EnsureFormulaTables() {
  FormulaTables& tables = Tables();
  if (tables.built) return;
  tables.constants[2].replacement = ValueText(DayNumber(tables.date_source()));
  tables.built = true;
}

const std::array<ConstantRow, 3>& ConstantTable() {
  EnsureFormulaTables();
  return Tables().constants;
}

std::function<std::string()> SetFormulaDateSource(std::function<std::string()> source) {
  if (!source) source = NoDate;
  return std::exchange(Tables().date_source, std::move(source));
}

void ResetFormulaTables() { Tables().built = false; }

}  // namespace quindle
