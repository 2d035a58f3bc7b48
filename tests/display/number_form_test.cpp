// The number form: one table per function of hand-worked cases, then the
// rounding checked against an independent exact rounding on many values.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "display/decimal_rounding.h"
#include "display/number_form.h"

namespace quindle {
namespace {

constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberForm, SinglePrecision) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {-1.0f, "-1"},
      {128.0f, " 128"},
      {1E-8f, " 1E-08"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {9999999.0f, " 9999999"},
      {0.012345678f, " 1.234568E-02"},
      {0.01234567f, " 1.234567E-02"},  // the float is 0.01234566979...
      {1200.0f, " 1200"},
      {12.5f, " 12.5"},
      {0.05f, " .05"},
      {0.0000001f, " .0000001"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1.0078125f, " 1.007813"},    // exactly halfway at the 7th digit: away from zero
      {-1.0078125f, "-1.007813"},
      {1.0390625f, " 1.039063"},
      {9.9999995f, " 9.999999"},    // the float lies below 9.9999995
      {std::nextafter(1E-16f, 0.0f), " 1E-16"},  // 9.9999995E-17 carries to a new digit
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {kFloatInf, " INF"},
      {-kFloatInf, "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), " NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << "value " << c.value;
}

TEST(NumberForm, DoublePrecision) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, " 0"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {1.0 / 3.0, " .3333333333333333"},
      {1E15, " 1000000000000000"},
      {1E16, " 1D+16"},
      {-1E16, "-1D+16"},
      {9999999999999998.0, " 9999999999999998"},
      {18014398509481984.0, " 1.801439850948198D+16"},
      {1E-16, " .0000000000000001"},
      {1E-17, " 1D-17"},
      {1.5E-16, " 1.5D-16"},
      {0.01234567890123456, " 1.234567890123456D-02"},
      {1E300, " 1D+300"},
      {9.3, " 9.300000000000001"},  // 9.300000000000000710...
      {0.7, " .7"},                 // .69999999999999995559... carries through the nines
      {0.1 + 0.2, " .3"},
      {1.0000152587890625, " 1.000015258789063"},  // exactly halfway at the 16th digit
      {-2.0000762939453125, "-2.000076293945313"},
      {0x1p-24, " 5.960464477539063D-08"},  // halfway, below the 128-bit range
      {1E-7, " .0000001"},
      {123456789012345678.0, " 1.234567890123457D+17"},
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
      {kInf, " INF"},
      {-kInf, "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), " NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberToText(c.value), c.text) << "value " << c.value;
    char buffer[kNumberTextCapacity];
    const std::string expected = c.text[0] == ' ' ? c.text + 1 : c.text;
    EXPECT_EQ(std::string(buffer, WriteNumberText(c.value, buffer)), expected);
  }
}

TEST(NumberForm, Pictures) {
  const struct {
    const char* picture;
    float value;
    const char* text;
  } cases[] = {
      {"##.####", -12.5f, "%-12.5000"},
      {"##.####", 3.14159f, " 3.1416"},
      {"##.####", 0.0f, " 0.0000"},
      {"##.####", 0.5f, " 0.5000"},
      {"##.####", -0.5f, "-0.5000"},
      {"##.####", -0.00001f, "-0.0000"},
      {"##.####", 99.99996f, "%100.0000"},  // the rounding makes the overflow
      {"##.####", 1E30f, "%1E+30"},
      {"#.#####", 0.5f, "0.50000"},
      {"#.#####", -0.5f, "-.50000"},  // the "-" takes the only position
      {"#.#####", -1.5f, "%-1.50000"},
      {"####.#", 2.25f, "   2.3"},  // exactly halfway: away from zero
      {"####.#", -2.25f, "  -2.3"},
      {"####.#", 1234.56f, "1234.6"},
      {"##", 5.5f, " 6"},
      {"##", 0.4f, " 0"},
      {"##", -0.4f, "-0"},
      {"##", 99.0f, "99"},
      {"##", 123456.0f, "%123456"},         // four positions too many
      {"##", 1234567.0f, "%1.234567E+06"},  // five too many
      {"##", -123456.0f, "%-1.23456E+05"},
      {"##", kFloatInf, "%INF"},
      {"##.####", -kFloatInf, "%-INF"},
      {"#.#####", std::numeric_limits<float>::quiet_NaN(), "%NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureText(c.picture, c.value), c.text) << c.picture << " of " << c.value;
  }
}

TEST(NumberForm, Reading) {
  const std::string tiny_scaled = "0." + std::string(70000, '0') + "1E70005";
  const std::string many_nines(100000, '9');
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"12", 12},
      {" \t\n-3.5e2", -350},
      {"1D3", 1000},
      {"1d-3", 0.001},
      {"+.5", 0.5},
      {"5.", 5},
      {"-.5E-3", -0.0005},
      {".", 0},
      {"-", 0},
      {"", 0},
      {"ABC", 0},
      {"1E", 1},
      {"1E+", 1},
      {"1.5.3", 1.5},
      {"1,5", 1},
      {"1 2", 1},
      {"123abc", 123},
      {"--5", 0},
      {"3.14159265358979323846", 3.141592653589793},
      {"2.71828182845904523536", 2.718281828459045},
      {".4908738521234052", 0.4908738521234052},
      {"9007199254740993", 9007199254740992},  // halfway between doubles: to even
      {"9007199254740993.0000000000000001", 9007199254740994},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&O17", 15},
      {"&o777", 511},
      {"&H", 0},
      {"&O8", 0},
      {"&X1", 0},
      {"&HFFFFFFFFFFFFFFFFF", 0x1p68},
      {"&H10000000000000800", 0x1p64},                // halfway: to even
      {"&H10000000000000801", 0x1.0000000000001p64},  // a dropped digit breaks the tie
      {"1E400", kInf},
      {"-1E400", -kInf},
      {"1E-400", 0},
      {"4.9E-324", std::numeric_limits<double>::denorm_min()},
      {"2.4703282292062328E-324", std::numeric_limits<double>::denorm_min()},
      {"1.7976931348623158E308", std::numeric_limits<double>::max()},
      // Found by fuzzing the number form: the largest double's own 16-digit
      // form lies past the midpoint above it, so it reads as an infinity.
      {"1.797693134862316D+308", kInf},
      {"1.797693134862315D+308", 0x1.ffffffffffffbp+1023},
      {"1.7976931348623159E308", kInf},
      {"1E99999999999999999999", kInf},
      {".4E0", 0.4},  // fuzz: the digits all after the point (an empty first run)
      {"1/4E0E27", 1},
      {tiny_scaled, 1E4},
      {many_nines, kInf},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << c.text.substr(0, 40);
  EXPECT_TRUE(std::signbit(TextToNumber("-0")));
  EXPECT_TRUE(std::signbit(TextToNumber("-1E-400")));
  EXPECT_EQ(ReadDecimal("&H1F"), 0);
  EXPECT_EQ(ReadDecimal("  2D2"), 200);
  // The reading stops at the end of the view, not at the end of the string.
  const std::string longer = "125";
  EXPECT_EQ(TextToNumber(std::string_view(longer).substr(0, 2)), 12);
}

TEST(NumberForm, ReadingAgreesWithStrtod) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const int digits = 1 + static_cast<int>(random() % 25);
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    text += 'E' + std::to_string(static_cast<int>(random() % 700) - 350);
    const double expected = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(TextToNumber(text), expected) << text;
  }
}

TEST(NumberForm, LongTextsReadInLinearTime) {
  const std::string digits(2000000, '7');
  const std::string fraction = "." + std::string(2000000, '0') + "5";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TextToNumber(digits), kInf);
  EXPECT_EQ(TextToNumber(fraction), 0);
  EXPECT_EQ(TextToNumber(std::string(2000000, ' ')), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// An independent rounding: the complete expansion, rounded by hand.
std::string ExactRounded(double magnitude, int significant) {
  char expansion[900];
  const auto end = std::to_chars(expansion, expansion + sizeof expansion, magnitude,
                                 std::chars_format::scientific, 780).ptr;
  std::string digits(1, expansion[0]);
  digits.append(expansion + 2, expansion + 1 + significant);
  int exponent = std::atoi(std::string(expansion + 783, end).c_str());
  if (expansion[significant + 1] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits = "1" + digits.substr(1);
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits + "e" + std::to_string(exponent);
}

std::string Rounded(const RoundedDigits& r) {
  return std::string(r.digits, static_cast<std::size_t>(r.count)) + "e" + std::to_string(r.exponent);
}

TEST(NumberForm, RoundingMatchesTheExactExpansion) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 300000; ++i) {
    double x = 0;
    switch (i % 3) {
      case 0:  // any bit pattern
        x = std::bit_cast<double>(random() & 0x7FFFFFFFFFFFFFFFull);
        break;
      case 1:  // the magnitudes formulas meet
        x = unit(random) * std::pow(10.0, static_cast<int>(random() % 40) - 20);
        break;
      default:  // short binary fractions, which often end in an exact half
        x = std::ldexp(static_cast<double>(random() % 100000000), -static_cast<int>(random() % 60));
        break;
    }
    if (!std::isfinite(x) || x == 0) continue;
    for (int significant : {7, 16}) {
      ASSERT_EQ(Rounded(RoundSignificant(x, significant)), ExactRounded(x, significant))
          << std::hexfloat << x << " at " << significant;
    }
  }
}

TEST(NumberForm, PowersOfTenMayReadBackBelowThemselves) {
  // Found by fuzzing: just below a power of ten the 16-digit steps are finer
  // than half the distance between doubles, so the double nearest to 1E166
  // prints as the 16-digit number below it.
  const double above = 0x1.5b4e5998400abp+551;  // 1.00000000000000026...E166
  EXPECT_EQ(NumberToText(above), " 1D+166");
  EXPECT_EQ(NumberToText(TextToNumber("1D+166")), " 9.999999999999999D+165");
  EXPECT_EQ(NumberToText(TextToNumber("9.999999999999999D+165")), " 9.999999999999999D+165");
  // Also found by fuzzing: the largest doubles round to a text beyond the range.
  EXPECT_EQ(TextToNumber("-1.797693134862316D+308"), -kInf);
}

// Reading the form back gives the same form, but for a power of ten (above)
// and the largest doubles; a second round never changes anything.
TEST(NumberForm, DoubleFormReadsBackToItself) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 200000; ++i) {
    // Every eighth value sits just above a power of ten.
    const double x = i % 8 == 0 ? std::nextafter(std::pow(10.0, static_cast<int>(random() % 600) - 300), 1E308)
                                : std::bit_cast<double>(random());
    if (!std::isfinite(x)) continue;
    const std::string text = NumberToText(x);
    if (!std::isfinite(TextToNumber(text))) {
      ASSERT_EQ(text.substr(1), "1.797693134862316D+308");
      continue;
    }
    const std::string once = NumberToText(TextToNumber(text));
    const std::string digits = text.substr(0, text.find('D'));
    const bool power_of_ten = std::count(digits.begin(), digits.end(), '1') == 1 &&
                              digits.find_first_not_of(" -.01") == std::string::npos;
    if (!power_of_ten) {
      ASSERT_EQ(once, text) << std::hexfloat << x;
    }
    ASSERT_EQ(NumberToText(TextToNumber(once)), once) << std::hexfloat << x;
  }
}

}  // namespace
}  // namespace quindle
