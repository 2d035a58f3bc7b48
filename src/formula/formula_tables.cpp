#include "formula/formula_tables.h"

#include <ctime>
#include <functional>
#include <utility>

#include "formula/day_number.h"
#include "formula/evaluator.h"
#include "formula/text_routines.h"

namespace quindle {
namespace {

// Today's date from the system clock, local time, as "MM-DD-YYYY".
std::string SystemDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  const std::size_t length = std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return std::string(text, length);
}

struct FormulaTables {
  std::function<std::string()> date_source = SystemDate;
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
  if (!source) source = SystemDate;
  return std::exchange(Tables().date_source, std::move(source));
}

void ResetFormulaTables() { Tables().built = false; }

}  // namespace quindle
