// EvaluateFormula and the plain reference evaluator must agree on every
// formula: outcome, value to the bit and the text left behind.
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "formula/formula_test_support.h"
#include "formula/reference_evaluator.h"
#include "formula/text_routines.h"

namespace quindle {
namespace {

// Pieces formulas are made of, weighted towards what makes the scanners work:
// signs, exponent letters, points and the words of the language.
const std::vector<std::string> kPieces = {
    "0", "1", "2", "3", "5", "7", "9", ".", ".", "+", "+", "-", "-", "-", "*", "/", "\\", "^", "!", "(", "(", ")",
    ")", "=", "<", ">", "MOD", "AND", "OR", "NOT", "SIN", "COS", "ABS", "SQR", "LOG", "EXP", "TANH", "ARCSIN",
    "SEC", "PI", "pi", "e", "E", "D", "E-", "D+", "\"", " ", "X", "@TODAY", "@today", "sin", "%", "00", "12",
    "170", "1E300", "-0",
};

std::string RandomFormula(std::mt19937& random) {
  std::string formula;
  const int pieces = 1 + static_cast<int>(random() % 16);
  for (int i = 0; i < pieces; ++i) formula += kPieces[random() % kPieces.size()];
  return formula;
}

void ExpectSameAsReference(const std::string& formula) {
  std::string fast_text = formula;
  std::string plain_text = formula;
  double fast = 1;
  double plain = 2;
  const bool fast_ok = EvaluateFormula(fast_text, fast);
  const bool plain_ok = reference::EvaluateFormula(plain_text, plain);
  ASSERT_EQ(fast_ok, plain_ok) << "'" << formula << "'";
  ASSERT_EQ(fast_text, plain_text) << "'" << formula << "'";
  ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(plain))
      << "'" << formula << "': " << ValueText(fast) << " against " << ValueText(plain);
}

TEST_F(FormulaTest, AgreesWithThePlainEvaluatorOnRandomFormulas) {
  std::mt19937 random(2024);
  for (int i = 0; i < 300000; ++i) ExpectSameAsReference(RandomFormula(random));
}

TEST_F(FormulaTest, AgreesWithThePlainEvaluatorOnChains) {
  // Long runs of one level's operators exercise the kept operator positions.
  std::mt19937 random(99);
  const std::vector<std::string> operators = {"+", "-", "*", "/", "\\", "MOD", "^", "=", "<", ">", "AND", "OR",
                                              "+-", "-+", "--", "*-", "E", "D-"};
  for (int i = 0; i < 20000; ++i) {
    std::string formula = std::to_string(random() % 10);
    const int length = 2 + static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) {
      formula += operators[random() % operators.size()];
      formula += std::to_string(random() % 10);
    }
    ExpectSameAsReference(formula);
  }
}

TEST(FoldSigns, HeapFoldingMatchesThePlainRescans) {
  std::mt19937 random(3);
  const char alphabet[] = {'+', '+', '-', '-', '-', ' ', '5', '"'};
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) text += alphabet[random() % sizeof alphabet];
    std::string fast = text;
    std::string plain = text;
    FoldSigns(fast);
    reference::FoldSigns(plain);
    ASSERT_EQ(fast, plain) << "'" << text << "'";
  }
}

}  // namespace
}  // namespace quindle
