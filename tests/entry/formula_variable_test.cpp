#include <gtest/gtest.h>

#include "entry/formula_variable.h"

namespace quindle {
namespace {

struct VariableCase {
  const char* formula;
  int t;
  const char* expected;
};

TEST(SubstituteVariable, ReplacesTheTsOutsideNames) {
  const VariableCase cases[] = {
      // the variable alone, in either case, and the number's form
      {"t", 0, " 0"},
      {"T", 127, " 127"},
      {"", 5, ""},
      {"sin(2*pi*t/64)", 16, "sin(2*pi* 16/64)"},
      {"(t<64)*t/64", 3, "( 3<64)* 3/64"},
      {"2t", 5, "2 5"},
      {"t^2-t", 12, " 12^2- 12"},
      // the ten names with a t in them reach the evaluator unchanged
      {"tan(t)", 5, "tan( 5)"},
      {"TANH(T)", 5, "TANH( 5)"},
      {"atn(t)", 5, "atn( 5)"},
      {"arctanh(t/200)", 5, "arctanh( 5/200)"},
      {"cot(2*t)", 5, "cot(2* 5)"},
      {"Coth(t)", 5, "Coth( 5)"},
      {"arccot(t)", 5, "arccot( 5)"},
      {"ArcCotH(t)", 5, "ArcCotH( 5)"},
      {"not t", 5, "not  5"},
      {"T*@TODAY", 5, " 5*@TODAY"},
      {"@today-t", 5, "@today- 5"},
      // names and variables run together
      {"tant", 5, "tan 5"},
      {"ttan(t)", 5, " 5tan( 5)"},
      {"cost", 5, "cos 5"},
      {"sint*cost", 5, "sin 5*cos 5"},
      {"nott", 5, "not 5"},
      {"tnot", 5, " 5not"},
      {"atnt", 5, "atn 5"},
      {"tAND1", 5, " 5AND1"},      // t AND 1, not TAN D 1
      {"t>3ANDt<9", 5, " 5>3AND 5<9"},
      {"tMODt", 5, " 5MOD 5"},
      {"tORt", 5, " 5OR 5"},
      {"@TODAYt", 5, "@TODAY 5"},
      {"pit", 5, "pi 5"},
      {"tt", 5, " 5 5"},           // two variables
      {"ttt", 1, " 1 1 1"},
      // t's that are not a name's
      {"today", 5, " 5oday"},      // TODAY is a name only after @
      {"sqrt(t)", 5, "sqr 5( 5)"}, // the function is SQR
      {"atan(t)", 5, "atan( 5)"},  // a left over, then TAN
      {"arctan(t)", 5, "arctan( 5)"},
      {"xt", 5, "x 5"},
      {"\"t\"=\"t\"", 5, "\" 5\"=\" 5\""},
      // other characters are copied as they stand
      {"1e5+t!", 7, "1e5+ 7!"},
  };
  for (const VariableCase& c : cases) {
    EXPECT_EQ(SubstituteVariable(c.formula, c.t), c.expected) << c.formula;
  }
}

}  // namespace
}  // namespace quindle
