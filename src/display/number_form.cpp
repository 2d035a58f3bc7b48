// Writing numbers: the number form at single and double precision, and the
// #-pictures.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "display/decimal_rounding.h"
#include "display/number_form.h"

namespace quindle {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 16;
constexpr int kExponentFormOnly = 0;  // no value has a plain form of 0 digits

// The form of `magnitude` (>= 0, finite) without a sign position.
std::size_t WriteMagnitude(double magnitude, int max_digits, char letter, char* out) {
  if (magnitude == 0) {
    out[0] = '0';
    return 1;
  }
  // A whole number of at most 16 digits is its digits: exact, plain form.
  if (max_digits == kDoubleDigits && magnitude < 1E16 && magnitude == std::floor(magnitude)) {
    return static_cast<std::size_t>(
        std::to_chars(out, out + kNumberTextCapacity, static_cast<std::uint64_t>(magnitude)).ptr - out);
  }
  return WriteNumberBody(RoundSignificant(magnitude, max_digits), max_digits, letter, out);
}

// "INF", "-INF" or "NAN" after `sign_position` (a blank or "%") for values >= 0.
std::string NotFiniteText(double value, std::string_view sign_position) {
  if (std::isnan(value)) return std::string(sign_position) + "NAN";
  return value < 0 ? std::string(sign_position == " " ? "" : sign_position) + "-INF"
                   : std::string(sign_position) + "INF";
}

std::string SignedText(double value, int max_digits, char letter) {
  if (!std::isfinite(value)) return NotFiniteText(value, " ");
  char text[kNumberTextCapacity];
  text[0] = value < 0 ? '-' : ' ';
  const std::size_t length = WriteMagnitude(std::fabs(value), max_digits, letter, text + 1);
  return std::string(text, length + 1);
}

// The exact value of a float, rounded to `decimals` places (halves away from
// zero): the integer digits without leading zeros ("" for 0) and exactly
// `decimals` fraction digits.
void RoundToDecimals(float magnitude, int decimals, std::string& integer_digits, std::string& fraction_digits) {
  // 160 places hold every float's expansion (the smallest has 149).
  constexpr int kPlaces = 160;
  char expansion[kPlaces + 48];
  const auto end = std::to_chars(expansion, expansion + sizeof expansion, static_cast<double>(magnitude),
                                 std::chars_format::fixed, kPlaces).ptr;
  const char* point = static_cast<const char*>(std::memchr(expansion, '.', static_cast<std::size_t>(end - expansion)));
  std::string digits(static_cast<const char*>(expansion), point);  // integer part, then the kept places
  digits.append(point + 1, point + 1 + decimals);
  if (point[1 + decimals] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  const std::size_t integer_length = digits.size() - static_cast<std::size_t>(decimals);
  std::size_t first = 0;
  while (first < integer_length && digits[first] == '0') ++first;
  integer_digits.assign(digits, first, integer_length - first);
  fraction_digits.assign(digits, integer_length, std::string::npos);
}

}  // namespace

std::string NumberToText(float value) {
  return SignedText(static_cast<double>(value), kSingleDigits, 'E');
}

std::string NumberToText(double value) { return SignedText(value, kDoubleDigits, 'D'); }

std::size_t WriteNumberText(double value, char (&out)[kNumberTextCapacity]) {
  if (!std::isfinite(value)) {
    const char* text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
  }
  std::size_t length = 0;
  if (value < 0) out[length++] = '-';
  return length + WriteMagnitude(std::fabs(value), kDoubleDigits, 'D', out + length);
}

// A picture is "#" positions for the integer part, optionally a point and "#"
// positions for the decimals.  The value is rounded to the decimals and
// right-aligned; a "-" takes the integer position just before the first digit;
// a magnitude that rounds to below 1 shows "0" before the point when a position
// is left for it.
//
// A value that needs more integer positions than the picture has is written
// whole, "%" in front, with the picture's decimals ("%-12.5000").  When it
// needs more than four positions too many, the "%" is followed by the
// single-precision exponent form of the number form, without the blank of the
// sign position and with "-" for a negative value: 7 significant digits,
// trailing zeros dropped, "E", the exponent's sign and at least two digits
// ("##" of 1234567 gives "%1.234567E+06").  This is our reading of "printed as
// % followed by its exponent form"; the overflow form above puts "%" in place
// of the sign position's blank in the same way.  Values that are not finite
// give "%INF", "%-INF" and "%NAN".
std::string PictureText(std::string_view picture, float value) {
  if (!std::isfinite(value)) return NotFiniteText(static_cast<double>(value), "%");
  const std::size_t point = picture.find('.');
  const bool has_point = point != std::string_view::npos;
  const auto positions = static_cast<std::size_t>(std::count(picture.begin(), picture.begin() + (has_point ? point : picture.size()), '#'));
  const int decimals = has_point ? static_cast<int>(std::count(picture.begin() + point, picture.end(), '#')) : 0;
  const bool negative = value < 0;

  std::string integer_digits;
  std::string fraction_digits;
  RoundToDecimals(std::fabs(value), decimals, integer_digits, fraction_digits);
  const std::size_t needed = integer_digits.size() + (negative ? 1 : 0);

  std::string text;
  if (needed > positions) {
    text = negative ? "%-" : "%";
    if (needed - positions > 4) {
      char body[kNumberTextCapacity];
      const RoundedDigits rounded = RoundSignificant(std::fabs(static_cast<double>(value)), kSingleDigits);
      return text.append(body, WriteNumberBody(rounded, kExponentFormOnly, 'E', body));
    }
    text += integer_digits;
  } else {
    if (integer_digits.empty() && needed < positions) integer_digits = "0";
    const std::size_t used = integer_digits.size() + (negative ? 1 : 0);
    text.assign(positions - used, ' ');
    if (negative) text += '-';
    text += integer_digits;
  }
  if (has_point) {
    text += '.';
    text += fraction_digits;
  }
  return text;
}

}  // namespace quindle
