// EvaluateFormula against one table of formulas and what they give.  An
// expected text beginning with "%" means the evaluation fails (the text then
// carries the mark); anything else is the ValueText of the result.
#include <chrono>
#include <cmath>
#include <string>

#include "formula/formula_test_support.h"
#include "formula/text_routines.h"

namespace quindle {

// The result starts at -7, a value no failure may leave behind: EvaluateFormula has to set it to 0
// and put % before the text. The checks sit in this helper, so a test that compares the returned
// string also tests what happens to the text and the result.
std::string Outcome(const std::string& formula) {
  std::string text = formula;
  double result = -7;
  if (EvaluateFormula(text, result)) {
    EXPECT_EQ(text, formula) << "a success leaves the text alone";
    return ValueText(result);
  }
  EXPECT_EQ(result, 0) << formula;
  EXPECT_EQ(text, "%" + formula);
  return "%";
}

namespace {

// about is shown when a row fails and is empty unless given. expected is the printed form: at most
// 16 digits, no 0 before the point, and D for the exponent, as in 1D+16.
struct Row {
  const char* formula;
  const char* expected;  // ValueText, or "%" for a failure
  const char* about = "";
};

// Results go back into the text and are read again with whatever stands beside them. Operators of
// one level go from left to right: 2^3^2 is 8^2 = 64, and 7\2*2 is 3*2 = 6 where 2*7\2 is 14\2 =
// 7. AND goes before OR, so 1OR2AND3 is 1OR2 = 3. In 5---3 the first two signs fold to a plus,
// which leaves 5+-3 = 2. True is -1 and false is 0, so (5<64)*5/64 is -5/64 = -.078125.
const Row kRows[] = {
    // Constants, and why "pi" counts only inside brackets.
    {"SIN(2*PI*5/64)", ".4713967368259976"},
    {"sin(2*pi*5/64)", ".4713967368259976", "the nested level sees PI"},
    {"2*pi", "0", "PI is no constant at the outer level"},
    {"2*PI", "6.283185307179586"},
    {"e", "2.718281828459045"},
    {"E", "0", "a capital E is never the constant"},
    {"exp(1)", "2.718281828459045", "the e of exp is replaced: 2.718...XP1 reads as e"},
    {"EXP(1)", "2.718281828459045"},
    {"1e1", "12.71828182845904", "the e of an exponent is the constant: 12.718...1"},
    {"\"PI\"=\"PI\"", "-1", "a quoted PI stops the row"},
    {"@TODAY", "4372"},
    {"@today", "0"},
    {"(@today)", "4372"},
    // Brackets.
    {"(2+3)*4", "20"},
    {"((2))", "2"},
    {"(+5)", "5"},
    {"(1)(2)", "12", "a number before a bracket is not multiplied"},
    {"2(3)", "23"},
    {"()", "0"},
    {"(5", "%"},
    {"5)", "%"},
    {")(", "%", "equal counts, but the ( is never closed"},
    {"(1))((2)", "%"},
    {"(1E999)", "%"},
    {"(5<64)*5/64", "-.078125"},
    // Plain numbers and the last reading.
    {"", "0"},
    {"5XYZ", "5"},
    {"+5", "5"},
    {"-5", "-5"},
    {"1.5.3", "1.5"},
    {"1E999", "%", "a number beyond the double range fails"},
    {"-1E999", "%"},
    {"1E-320/1E10", "0", "underflow is no failure"},
    {"%5", "%"},
    {" % 5", "%", "the mark counts after the blanks are gone"},
    {"1 + 2", "3"},
    // Powers.
    {"2^3^2", "64"},
    {"-2^2", "4", "the sign belongs to the number"},
    {"2^-1", ".5"},
    {"2^0.5", "1.414213562373095"},
    {"2^-0*5", "1", "a right operand '-0' stays behind as '1-0*5'"},
    {"7MOD2^2", "7", "the left scan takes the D of MOD: 7MO0"},
    {"1E2^2", "10000"},
    {"--5^2", "25"},
    {"0^0", "1"},
    {"0^-1", "%"},
    {"(-8)^(1/3)", "%"},
    {"2^1024", "%"},
    {"^2", "%"},
    {"2^", "1"},
    // * / \ MOD.
    {"2*-3", "-6"},
    {"6/4", "1.5"},
    {"2*3/4", "1.5"},
    {"7\\2*2", "6"},
    {"2*7\\2", "7"},
    {"7\\2", "3"},
    {"-7\\2", "-3"},
    {"7.5\\2", "4", "7.5 rounds to 8"},
    {"6.5\\2", "3", "6.5 rounds to 6"},
    {"-7MOD3", "-1"},
    {"7MOD-3", "1"},
    {"5MOD2.5", "1"},
    {"6/0", "%"},
    {"5\\0.4", "%", "a divisor rounding to 0"},
    {"5MOD0", "%"},
    {"5MOD", "%", "the missing divisor reads as 0"},
    {"MOD5", "%"},
    {"5*", "5", "a last operator is ignored"},
    {"*5", "%"},
    {"*", "0", "a lone operator is also the last one"},
    {"-2147483648\\-1", "2147483648"},
    {"2147483648\\1", "%", "beyond 32 bits"},
    {"1E308*10", "%"},
    {"1D2*2", "200"},
    {"2*1E2", "200"},
    // + and -.
    {"10-2-3", "5"},
    {"3-(-2)", "5"},
    {"5---3", "2"},
    {"5+--3", "8"},
    {"5-+3", "2"},
    {"----5", "5", "folded to ++5"},
    {"1E+2+1", "101"},
    {"2-1E-2", "1.99"},
    {"1E-5+1", "1.00001"},
    {"-1E-5+1", "-.00001", "the length of '-.00001' is the length of the text"},
    {"5-", "5"},
    {"-", "0"},
    {"9999999999999999+1", "1D+16"},
    {"1/3", ".3333333333333333"},
    {"2/3", ".6666666666666666", "16 digits of .66666666666666662966"},
    {"1E15", "1000000000000000"},
    {"1D16", "1D+16"},
    {".1+.2", ".3"},
    {"9.3*1", "9.300000000000001", "16 digits of the exact double"},
    // = > <, numbers and strings.
    {"5>3=-1", "-1"},
    {"2<3<1", "-1"},
    {"1=1", "-1"},
    {"1=2", "0"},
    {"=5", "%"},
    {"5=", "5"},
    {"\"ABC\"<\"ABD\"", "-1"},
    {"\"AB\"<\"ABC\"", "-1", "a proper beginning is the smaller"},
    {"\"B\">\"ABC\"", "-1"},
    {"\"abc\"=\"ABC\"", "-1", "strings are compared in capitals"},
    {"\" \"=\" \"", "-1", "blanks inside quotes stay"},
    {"\"A\"=B", "%", "no quote closes the right string"},
    {"\"A\"<", "0"},
    // AND, OR, NOT.
    {"1OR2AND3", "3"},
    {"1AND3", "1"},
    {"5OR3", "7"},
    {"-1AND7", "7"},
    {"2.5AND3", "2", "2.5 rounds to 2"},
    {"3.5AND7", "4"},
    {"AND5", "0"},
    {"3E9AND1", "%"},
    {"NOT0", "-1"},
    {"NOT-1", "0"},
    {"NOT2.5", "-3"},
    {"NOT3E9", "%"},
    // Functions: one operand, the number written after the name.
    {"SINCOS0", "1", "SIN reads COS0 as 0: 0COS0, then 01"},
    {"SIN(COS(0))", ".8414709848078965"},
    {"SIN2*3", "2.727892280477045"},
    {"SIN0", "0"},
    {"COS0", "1"},
    {"ABS-3", "3"},
    {"EXP1", "2.718281828459045"},
    {"ARCCOS0", "1.57079637050629", "the quarter turn has 8 good digits"},
    {"ARCCOT0", "1.570796326794897"},
    {"ARCTANH.5", ".5493061443340549"},
    {"ARCTANH1", "%"},
    {"LOG0", "%"},
    {"SQR-1", "%"},
    {"CLG-5", "%"},
    {"CLG100", "2"},
    {"ARCSIN1", "%", "divides by zero"},
    {"ARCSIN2", "%"},
    {"ARCCOSH.5", "%"},
    {"COT0", "%"},
    {"CSC0", "%"},
    {"EXP1000", "%"},
    {"CSCH0", "%"},
    {"COTH0", "%"},
    {"ARCSECH0", "%"},
    {"ARCCSCH0", "%"},
    {"SINH710", "1.116997383080855D+308", "e^710 is finite in extended precision"},
    {"SINH711", "%", "beyond the double range once rounded"},
    {"TANH800", "1", "extended precision keeps e^800"},
    {"TANH-800", "-1"},
    {"SECH1000", "0"},
    {"EXP-1000", "0"},
    {"ARCSINH1", ".881373587019543"},
    {"ARCCOSH2", "1.316957896924817"},
    {"ARCSECH.5", "1.316957896924817"},
    {"ARCCSCH-1", "-.881373587019543"},
    {"ARCCOTH2", ".5493061443340549"},
    {"ARCSIN.5", ".5235987755982989"},
    {"ARCCOS.5", "1.047197594907991"},
    {"ARCSEC2", ".857071947850131"},
    {"ARCSEC-2", "-2.427868318356421"},
    {"ARCCSC2", ".857071947850131"},
    {"ARCCSC-2", "-3.998664688862711"},
    {"ARCCOT1", "2.356194490192345"},
    {"SINH1", "1.175201193643801"},
    {"TANH1", ".7615941559557649"},
    {"SECH1", ".6480542736638853"},
    {"CSCH1", ".8509181282393216"},
    {"COTH1", "1.313035285499331"},
    {"SEC1", "1.850815717680926"},
    {"CSC1", "1.188395105778121"},
    {"COT1", ".6420926159343308"},
    {"SIN1", ".8414709848078965"},
    {"SIN-1", "-.8414709848078965"},
    {"COS1", ".5403023058681398"},
    {"TAN1", "1.557407724654902"},
    {"ATN1", ".7853981633974483"},
    {"LOG2", ".6931471805599453"},
    {"SQR2", "1.414213562373095"},
    {"CLG1000", "3"},
    {"ARCSINH1E300", "691.4686750787737"},
    {"SINH700", "5.071160273675022D+303"},
    {"SIN+0", "0", "'+0' is not taken: 0+0"},
    {"SINX", "0", "no number after the name reads as 0: 0X"},
    {"sin(1)", ".8414709848078965"},
    // Factorials.
    {"3!", "6"},
    {"3!!", "720"},
    {"0!", "1"},
    {"170!", "7.257415615307999D+306"},
    {"171!", "%"},
    {"1234!", "%"},
    {"12345!", "%", "five digits before the !"},
    {"0012!", "479001600"},
    {"00012!", "%"},
    {"2.5!", "2.12", "only the 5 is the operand: 2.120"},
    {"-3!", "-6"},
    {"X!", "0", "no digit reads as 0!: X1"},
    {"!5", "15"},
    {"3!^2", "36"},
    // Found by fuzzing.
    {"SQR1E30SQR1E301\367", "1D+166", "fuzz: 1000000000000000 then 3.16...D+150 read as one number"},
    {"1.7976931348623157E308", "1.797693134862316D+308", "fuzz: the largest double is a value"},
    {"1.7976931348623157E308*1", "%", "fuzz: but its 16-digit text reads beyond the range"},
    {"1/4E0E27", "2.5D+26", "fuzz: reading 4E0 passed a null pointer to memcpy; E27 stays behind"},
};

// The rows run one after another on the tables built in SetUp. EXPECT_EQ lets the loop go on after
// a wrong row, so one run lists all the rows that differ.
TEST_F(FormulaTest, Table) {
  for (const Row& row : kRows) {
    EXPECT_EQ(Outcome(row.formula), row.expected) << "formula '" << row.formula << "' " << row.about;
  }
}

TEST_F(FormulaTest, EvaluationsKeepNoStateBetweenThem) {
  for (int t = 0; t <= 127; ++t) {
    const std::string n = std::to_string(t);
    // A true comparison gives -1, so t = 3 gives (-1)*(-1)*(-1)*(3-1) = -2, which is 1 - t, while
    // t = 0 has factors of 0 and gives 0. With 128 formulas in a row on the same tables, anything
    // one evaluation left behind could upset the next.
    const std::string formula = "(" + n + ">0)*(" + n + ">0)*(" + n + ">0)*(" + n + "-1)";
    EXPECT_EQ(Outcome(formula), ValueText(t == 0 ? 0.0 : 1.0 - t)) << formula;
  }
}

TEST_F(FormulaTest, DateIsReadWhenTheTablesAreBuilt) {
  EXPECT_EQ(Outcome("@TODAY"), "4372");
  // A new source has no effect until ResetFormulaTables, because the day is kept with the tables;
  // a change of date therefore takes both calls, the source first. TearDown puts the former source
  // back, so the dates set here do not reach the next test.
  SetFormulaDateSource([] { return std::string("01-01-1980"); });
  EXPECT_EQ(Outcome("@TODAY"), "4372") << "kept until the tables are rebuilt";
  ResetFormulaTables();
  EXPECT_EQ(Outcome("@TODAY"), "1");
  // A date that cannot be read is no failure: @TODAY becomes -32768 and still takes part in sums,
  // as -32768 + 1 = -32767 shows.
  SetFormulaDateSource([] { return std::string("not a date"); });
  ResetFormulaTables();
  EXPECT_EQ(Outcome("@TODAY"), "-32768");
  EXPECT_EQ(Outcome("@TODAY+1"), "-32767");
}

// A count of 0 gives an empty text. Counts such as kLength / 3 round down, so "SIN" comes 33333
// times, just under the full length.
std::string Repeated(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

TEST_F(FormulaTest, BracketsNestUpToTheLimit) {
  // The depth equal to kMaxBracketDepth still passes and one more fails. 100000 brackets have to
  // fail in the ordinary way, with the mark and a result of 0, rather than nest as deep as the
  // text asks.
  const auto nested = [](std::size_t depth) { return Repeated("(", depth) + "1" + Repeated(")", depth); };
  EXPECT_EQ(Outcome(nested(200)), "1");
  EXPECT_EQ(Outcome(nested(kMaxBracketDepth)), "1");
  EXPECT_EQ(Outcome(nested(kMaxBracketDepth + 1)), "%");
  EXPECT_EQ(Outcome(nested(100000)), "%");
  // Here the levels do work: the inner 1 and one more from each of the 300 brackets give 301.
  EXPECT_EQ(Outcome(Repeated("(1+", 300) + "1" + Repeated(")", 300)), "301");
}

// A quadratic step over 100 000 characters would take minutes; each shape
// takes tens of milliseconds in a normal build.  Sanitizer builds, run
// beside the rest of the suite, are given ten times the time.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kLongTextLimit = std::chrono::seconds(10);
#else
constexpr auto kLongTextLimit = std::chrono::seconds(1);
#endif

TEST_F(FormulaTest, LongTextsOfEveryNastyShapeFinishQuickly) {
  constexpr std::size_t kLength = 100000;
  // "1-" 50000 times and a last 1 is 1 - 50000 = -49999. "1+1*" 25000 times and a last 1 is the
  // first 1 plus 25000 products of 1*1, so 25001. In the row of SINs ending in 1, a SIN with no
  // number behind it leaves a 0, and the last one leaves .8414709848078965 after those zeros. In
  // the chain of "=", 1=1 is -1, -1=1 is 0, and 0=1 stays 0.
  const struct {
    // These texts are built at run time, so the struct owns its string where Row keeps a pointer
    // to a literal.
    std::string text;
    const char* expected;
  } shapes[] = {
      {std::string(kLength, '-'), "0"},
      {std::string(kLength, '('), "%"},
      {std::string(kLength, '!'), "1"},
      {std::string(kLength, '9'), "%"},
      {Repeated("1+", kLength / 2) + "1", "50001"},
      {Repeated("1-", kLength / 2) + "1", "-49999"},
      {Repeated("1*", kLength / 2) + "1", "1"},
      {Repeated("1+1*", kLength / 4) + "1", "25001"},
      {Repeated("SIN ", kLength / 4), "0"},
      {Repeated("SIN", kLength / 3) + "1", ".8414709848078965"},
      {Repeated("()", kLength / 2), "0"},
      {Repeated("(1)+", kLength / 4) + "1", "25001"},
      {Repeated("--+", kLength / 3), "0"},
      {Repeated("1=", kLength / 2) + "1", "0"},
      {Repeated("1AND", kLength / 4) + "1", "1"},
      {Repeated("PI", kLength / 2), "3.141592653589793"},
      {Repeated("\"", kLength), "0"},
      {Repeated("x!", kLength / 2), "0"},
      {Repeated("1+2-3*4/5>6<7=8AND9OR", kLength / 21), "0"},
  };
  for (const auto& shape : shapes) {
    // The time covers the whole of Outcome, with its copies and comparisons of the text. A shape
    // is timed by itself, so a slow one cannot hide behind fast ones, and steady_clock does not
    // jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Outcome(shape.text), shape.expected) << shape.text.substr(0, 24);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLongTextLimit) << shape.text.substr(0, 24);
  }
}

}  // namespace
}  // namespace quindle
