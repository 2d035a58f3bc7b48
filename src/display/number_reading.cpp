// Reading numbers: the leading decimal, hexadecimal or octal number of a text,
// correctly rounded to a double.  Every reading is one pass over the number's
// characters and never looks past the end of the text.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "display/number_form.h"

namespace quindle {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

constexpr double kExactPowerOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;  // far beyond any double, far below overflow

// A double from significant digits (no leading zeros, at least one, given
// in two pieces: `first` then `more`) times 10^scale, correctly rounded.
double ScaledDigits(std::string_view first, std::string_view more, std::int64_t scale, bool negative) {
  const double sign = negative ? -1.0 : 1.0;
  const std::size_t count = first.size() + more.size();
  if (count <= 19) {
    std::uint64_t mantissa = 0;
    for (char c : first) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    for (char c : more) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    if (mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
      // Both operands are exact, so the one rounding of the product or the
      // quotient is the correct rounding of the decimal.
      const auto value = static_cast<double>(mantissa);
      return sign * (scale >= 0 ? value * kExactPowerOfTen[scale] : value / kExactPowerOfTen[-scale]);
    }
  }
  // Value = d.ddd x 10^point_exponent.
  const std::int64_t point_exponent = scale + static_cast<std::int64_t>(count) - 1;
  if (point_exponent > 400) return sign * std::numeric_limits<double>::infinity();
  if (point_exponent < -400) return sign * 0.0;
  // For from_chars: a few digits as "ddd" followed by "e" and the scale, on
  // the stack; many as "d.ddd" followed by "e" and the exponent of the first
  // digit, which stays small however many digits there are.
  constexpr std::size_t kShort = 96;
  char short_text[kShort + 16];
  thread_local std::string long_text;
  char* text = short_text;
  std::int64_t exponent = scale;
  if (count > kShort) {
    long_text.resize(count + 16);
    text = long_text.data();
    exponent = point_exponent;
  }
  char* end = text;
  *end++ = first.empty() ? more[0] : first[0];
  if (count > kShort) *end++ = '.';
  const std::string_view rest_of_first = first.empty() ? first : first.substr(1);
  const std::string_view rest_of_more = first.empty() ? more.substr(1) : more;
  for (const std::string_view part : {rest_of_first, rest_of_more}) {
    if (part.empty()) continue;  // an empty view may hold no pointer at all
    std::memcpy(end, part.data(), part.size());
    end += part.size();
  }
  *end++ = 'e';
  end = std::to_chars(end, end + 12, exponent).ptr;
  double value = 0;
  const auto error = std::from_chars(text, end, value).ec;
  if (error == std::errc::result_out_of_range) {
    value = point_exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return sign * value;
}

// The longest decimal number at `i`: sign, digits, one point, an exponent
// letter E or D (either case) with optional sign and at least one digit.
// One pass gathers up to 19 significant digits; a number with more goes to
// ScaledDigits as its two runs of digits.
double ReadDecimalAt(std::string_view text, std::size_t i) {
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t mantissa = 0;
  int significant = 0;
  bool more_digits = false;
  // Takes the run of digits at i into the mantissa.
  const auto take_digits = [&]() {
    if (significant == 0) {
      while (i < n && text[i] == '0') ++i;
    }
    for (unsigned digit; i < n && (digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - unsigned{'0'}) < 10; ++i) {
      if (significant == 19) {
        more_digits = true;
        while (i < n && IsDigit(text[i])) ++i;
        break;
      }
      mantissa = mantissa * 10 + digit;
      ++significant;
    }
  };
  const std::size_t integer_begin = i;
  take_digits();
  const std::size_t integer_end = i;
  std::size_t fraction_begin = i;
  std::size_t fraction_end = i;
  if (i < n && text[i] == '.') {
    fraction_begin = ++i;
    take_digits();
    fraction_end = i;
  }
  if (integer_begin == integer_end && fraction_begin == fraction_end) return 0;

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) exponent_negative = text[j++] == '-';
    while (j < n && IsDigit(text[j])) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
      ++j;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (significant == 0) return negative ? -0.0 : 0.0;
  const std::int64_t scale = exponent - static_cast<std::int64_t>(fraction_end - fraction_begin);
  if (!more_digits && mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
    // Both operands are exact, so the one rounding of the product or the
    // quotient is the correct rounding of the decimal.
    const auto value = static_cast<double>(mantissa);
    const double magnitude = scale >= 0 ? value * kExactPowerOfTen[scale] : value / kExactPowerOfTen[-scale];
    return negative ? -magnitude : magnitude;
  }

  // The significant digits: the integer and fraction digits without leading
  // zeros.
  std::size_t first = integer_begin;
  while (first < integer_end && text[first] == '0') ++first;
  if (first < integer_end) {
    return ScaledDigits(text.substr(first, integer_end - first),
                        text.substr(fraction_begin, fraction_end - fraction_begin), scale, negative);
  }
  first = fraction_begin;
  while (first < fraction_end && text[first] == '0') ++first;
  return ScaledDigits(std::string_view(), text.substr(first, fraction_end - first), scale, negative);
}

// "&H" or "&O" digits at `i` (just after the letter): an unsigned integer,
// correctly rounded.  Bits beyond the first 64 only matter as a sticky bit.
double ReadPowerOfTwoBase(std::string_view text, std::size_t i, int bits_per_digit) {
  const int base = 1 << bits_per_digit;
  std::uint64_t value = 0;
  bool sticky = false;
  std::int64_t dropped_digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit = 0;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    if (value >> (64 - bits_per_digit) == 0) {
      value = (value << bits_per_digit) | static_cast<std::uint64_t>(digit);
    } else {
      sticky = sticky || digit != 0;
      if (dropped_digits < kExponentCap) ++dropped_digits;
    }
  }
  // value then holds at least 58 bits, so its lowest bit lies below the
  // rounding position of a double and can carry the sticky information.
  if (sticky) value |= 1;
  const double scaled = static_cast<double>(value);
  if (dropped_digits > 1100) return std::numeric_limits<double>::infinity();
  return std::ldexp(scaled, static_cast<int>(dropped_digits) * bits_per_digit);
}

}  // namespace

double ReadDecimal(std::string_view text) { return ReadDecimalAt(text, SkipBlanks(text)); }

double TextToNumber(std::string_view text) {
  const std::size_t i = SkipBlanks(text);
  if (i + 1 < text.size() && text[i] == '&') {
    const char letter = text[i + 1];
    if (letter == 'H' || letter == 'h') return ReadPowerOfTwoBase(text, i + 2, 4);
    if (letter == 'O' || letter == 'o') return ReadPowerOfTwoBase(text, i + 2, 3);
  }
  return ReadDecimalAt(text, i);
}

}  // namespace quindle
