// The text routines under the evaluator, each with a small table.
#include <cmath>
#include <string>

#include "formula/day_number.h"
#include "formula/formula_test_support.h"
#include "formula/normalise.h"
#include "formula/operands.h"
#include "formula/text_routines.h"

namespace quindle {
namespace {

// Quotes switch stripping off and on, so the text after an unclosed quote keeps its blanks. The
// last case passes lengths because a plain literal would end at the NUL: four characters, a, NUL,
// blank and b, must become three.
TEST(TextRoutines, StripBlanks) {
  const struct {
    std::string text;
    std::string stripped;
  } cases[] = {
      {"1 + \"A B\" = 2", "1+\"A B\"=2"},  // the blanks between the quotes stay
      {"  ", ""},
      {"\"open  quote", "\"open  quote"},  // the rest of the text is inside
      {"\"a\" b \"c d\" e", "\"a\"b\"c d\"e"},
      {std::string("a\0 b", 4), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(StripBlanks(c.text), c.stripped) << c.text;
}

// FoldSigns rewrites its argument in place, so each case works on a copy. A fold puts one sign and
// a blank where two signs stood, and the blanks outside quotes go only at the end. In 5---3 the
// first pair folds to give 5+ -3; the blank keeps + and - from meeting during the folds, and
// stripping it leaves 5+-3.
TEST(TextRoutines, FoldSigns) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"5---3", "5+-3"}, {"5+--3", "5+3"}, {"5-+3", "5-3"}, {"5++3", "5+3"}, {"5+-3", "5+-3"},
      {"----", "++"},  // the blanks the folds leave keep the last pair apart
      {"-+-+", "--"},
      {"\"--\" 1", "\"+ \"1"},  // inside quotes too; the fold's blank there stays
      {"1 2", "1 2"},   // nothing folded: nothing stripped either
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    FoldSigns(text);
    EXPECT_EQ(text, c.folded) << c.text;
  }
}

TEST(TextRoutines, CountMatchesFirstCharCodeMatchingParen) {
  EXPECT_EQ(CountMatches("AAAA", "AA"), 2u);
  // Matches do not overlap: after the first AA only one A is left, so the count is 1 and not 2.
  EXPECT_EQ(CountMatches("AAA", "AA"), 1u);
  // The ? stands for any one character, here the B before the 2.
  EXPECT_EQ(CountMatches("A1B2C3", "?2"), 1u);
  EXPECT_EQ(CountMatches("((x)", "("), 2u);
  EXPECT_EQ(CountMatches("", "A"), 0u);
  EXPECT_EQ(CountMatches("A", ""), 0u);
  EXPECT_EQ(CountMatches("A", "AA"), 0u);

  EXPECT_EQ(FirstCharCode(""), -1);
  EXPECT_EQ(FirstCharCode("%x"), 37);
  // The byte counts as unsigned. Read as a signed char it would be -23, and negative codes would
  // then no longer be reserved for the empty text's -1.
  EXPECT_EQ(FirstCharCode("\xE9"), 233);

  // The result is the position, counted from 1, of the ")" that brings the depth back to 0, which
  // leaves 0 free to mean that there is none. Depth 0 counts only at a ")": in the fourth case it
  // is also reached at the "(" in position 2, yet the answer is 4.
  EXPECT_EQ(MatchingParen("(1+(2))*3"), 7u);
  EXPECT_EQ(MatchingParen("(1"), 0u);
  EXPECT_EQ(MatchingParen("()"), 2u);
  EXPECT_EQ(MatchingParen(")(()"), 4u);  // depth -1, 0, 1, then 0 at the last ")"
  EXPECT_EQ(MatchingParen(""), 0u);
}

// Positions count from 1, and start limits where a match may begin, not where it ends: from 4, the
// AB at 4 to 5 is found. A start of -1 or one past the end searches from the end, while 0 and -5
// find nothing. B? from 5 gives 2, because the last B has no character after it for the ? to
// match.
TEST(TextRoutines, FindBackward) {
  const struct {
    long long start;
    const char* text;
    const char* pattern;
    std::size_t found;
  } cases[] = {
      {4, "ABCAB", "AB", 4},  {3, "ABCAB", "AB", 1}, {-1, "ABCAB", "AB", 4}, {99, "ABCAB", "AB", 4},
      {0, "ABCAB", "AB", 0},  {-5, "ABCAB", "AB", 0}, {1, "ABCAB", "AB", 1},  {5, "ABCAB", "B?", 2},
      {3, "AB", "ABC", 0},    {2, "\"A\"=", "\"", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindBackward(c.start, c.text, c.pattern), c.found) << c.start << " " << c.text << " " << c.pattern;
  }
}

// Plain notation holds as long as sixteen digits are enough. 1E16 needs seventeen and turns to the
// D form, while 1E-16 just fits in sixteen decimals. 0.01234567890123456 has sixteen significant
// digits, but the zero after the point makes seventeen decimals, so it too gets an exponent.
// Negative zero loses its sign.
TEST(TextRoutines, ValueTextAtTheSixteenDigitBoundary) {
  EXPECT_EQ(ValueText(1E16), "1D+16");
  EXPECT_EQ(ValueText(1E15), "1000000000000000");
  EXPECT_EQ(ValueText(9999999999999998.0), "9999999999999998");
  EXPECT_EQ(ValueText(-0.5), "-.5");
  EXPECT_EQ(ValueText(-0.0), "0");
  EXPECT_EQ(ValueText(1.5E-16), "1.5D-16");
  EXPECT_EQ(ValueText(1E-16), ".0000000000000001");
  EXPECT_EQ(ValueText(0.01234567890123456), "1.234567890123456D-02");
  EXPECT_EQ(ValueText(1E300), "1D+300");
  EXPECT_EQ(ValueText(1E100), "1D+100");
  EXPECT_EQ(ValueText(1E99), "1D+99");
}

// Day 1 is 01-01-1980 and earlier days run through 0 into negatives. 12-20-1991 is 11 years of 365
// days, 3 leap days and day 354 of its year: 4015 + 3 + 354 = 4372. Every fourth year is a leap
// year here, 1900 included: 80 * 365 + 20 = 29220 days before day 1 gives -29219. Numbers go on
// past 32767.
TEST(TextRoutines, DayNumber) {
  const struct {
    const char* date;
    int days;
  } cases[] = {
      {"01-01-1980", 1},       {"03-01-1980", 61},       {"12-20-1991", 4372},     {"12-20-91", 4372},
      {"12-31-1979", 0},       {"01-01-1979", -364},     {"01-01-1976", -1460},    {"03-01-1984", 1522},
      {"09-16-2069", 32767},   {"09-17-2069", 32768},    {"01-01-1900", -29219},   {"12/20/1991", 4372},
      {"12-20-.9.1", 4372},  // a "-" or "/", then a ".", before a digit is skipped
      {"12-2#-1991", 4359},  // any character is a digit: "#" counts -13, so the day is 7
      {"12-2A-1991", kUnreadableDate},  // and "A" 17: day 37
      {"13-01-1990", kUnreadableDate}, {"00-01-1990", kUnreadableDate}, {"01-32-1990", kUnreadableDate},
      {"01-31-1990", 3684},    {"12-20-199", kUnreadableDate},   {"12-20", kUnreadableDate},
      {"12-20-", kUnreadableDate}, {"", kUnreadableDate},        {"01-01-1899", kUnreadableDate},
      {"12-20-1991 and more", 4372},
  };
  for (const auto& c : cases) EXPECT_EQ(DayNumber(c.date), c.days) << c.date;
}

// The order of the steps shows in the results. PI and @TODAY are replaced only where typed in
// capitals, so replacement comes before the change to capitals; the other way round, pi and @today
// would be replaced too. The 4372 is the day number of 12-20-1991, so that case holds only while
// the current date is that day.
TEST_F(FormulaTest, NormaliseFormula) {
  const struct {
    const char* text;
    const char* prepared;
  } cases[] = {
      {"sin(2*pi*t)", "SIN(2*PI*T)"},
      {"2*PI", "2*3.14159265358979323846"},
      {"exp(1)", "2.71828182845904523536XP(1)"},
      {"\"PI\"+PI", "\"PI\"+PI"},  // the first PI is quoted: no PI of the text is replaced
      {"PI+\"PI\"", "3.14159265358979323846+\"PI\""},
      {"PIPI", "3.141592653589793238463.14159265358979323846"},
      {"@TODAY", "4372"},
      {"@today", "@TODAY"},
      {" a \"b c\" ", "A\"B C\""},
      {"\xE9t\xE9", "\xE9T\xE9"},  // only a-z change
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseFormula(c.text), c.prepared) << c.text;
}

// A sign belongs to the operand at the start of the text, after another sign or after an exponent
// letter; after a digit or a point it stays in the Head as an operator. The scan knows no words:
// in 7MOD2^2 it takes D2, with D as an exponent letter, and the value is 0. In 1E1E5^2 it stops at
// the second exponent it meets, leaving 1E as the Head.
TEST(Operands, ScanLeftOperand) {
  // Operator positions count from 1; start is the length of the Head.
  const struct {
    const char* text;
    std::size_t position;
    std::size_t start;
    double value;
  } cases[] = {
      {"12*3", 3, 0, 12},      {"2-3*4", 4, 2, 3},        {"--5^2", 4, 1, -5},   {"-5^2", 3, 0, -5},
      {"1E-5^2", 5, 0, 1E-5},  {"2-1E-5^2", 7, 2, 1E-5},  {"7MOD2^2", 6, 3, 0},  {"1E1E5^2", 6, 2, 1E5},
      {"^2", 1, 0, 0},         {"X^2", 2, 1, 0},          {"5.-3*2", 5, 3, 3},   {"+^2", 2, 0, 0},
  };
  for (const auto& c : cases) {
    const LeftOperand operand = ScanLeftOperand(c.text, c.position);
    EXPECT_EQ(operand.start, c.start) << c.text;
    EXPECT_EQ(operand.value, c.value) << c.text;
  }
}

// Position counts from 1 and tail from 0, so a tail equal to position means that nothing was
// consumed. That happens for an empty operand and for a signed zero: in 2^-0*5 the -0 stays in the
// Tail. The scan can also consume more than it values, as in 5E+-3, where 5E+ is taken and the
// value is 5.
TEST(Operands, ScanRightOperand) {
  // The operand starts after `position`; tail is where the Tail begins.
  const struct {
    const char* text;
    std::size_t position;
    double value;
    std::size_t tail;
  } cases[] = {
      {"2*3", 2, 3, 3},          {"2*-3+1", 2, -3, 4},   {"2^-0*5", 2, -0.0, 2},  {"2*+0", 2, 0, 2},
      {"2*+5", 2, 5, 4},         {"1*1D+16", 2, 1E16, 7}, {"1*1.5.3", 2, 1.5, 5}, {"1*1E5E3", 2, 1E5, 5},
      {"SINCOS0", 3, 0, 3},      {"SINE5", 3, 0, 5},      {"1*", 2, 0, 2},         {"1*.5", 2, 0.5, 4},
      {"1*5E+-3", 2, 5, 5},
  };
  for (const auto& c : cases) {
    const RightOperand operand = ScanRightOperand(c.text, c.position);
    EXPECT_EQ(operand.value, c.value) << c.text;
    EXPECT_EQ(operand.tail, c.tail) << c.text;
  }
}

TEST(Operands, RoundToInt32) {
  std::int32_t r = 0;
  EXPECT_TRUE(RoundToInt32(2.5, r));
  EXPECT_EQ(r, 2);
  EXPECT_TRUE(RoundToInt32(-2.5, r));
  EXPECT_EQ(r, -2);
  EXPECT_TRUE(RoundToInt32(3.5, r));
  EXPECT_EQ(r, 4);
  EXPECT_TRUE(RoundToInt32(-2147483648.5, r));
  EXPECT_EQ(r, -2147483647 - 1);
  EXPECT_FALSE(RoundToInt32(2147483647.5, r));
  EXPECT_TRUE(RoundToInt32(2147483647.49, r));
  EXPECT_EQ(r, 2147483647);
  EXPECT_FALSE(RoundToInt32(-2147483649.0, r));
  EXPECT_FALSE(RoundToInt32(std::nan(""), r));
}

}  // namespace
}  // namespace quindle
