// Fuzz target: the number form on any values and any text.  Every 4 bytes of
// the input are taken as a float's bit pattern and every 8 as a double's (so
// NaNs, infinities, subnormals and the largest values all come up), and the
// whole input is read as text.
//
// Invariants: the number form is a sign position and at most 7 (16)
// significant digits, without trailing zeros, that reads back to the value to
// that many digits and prints again as the same text; values that are not
// finite print " INF", "-INF", " NAN" and through a picture "%INF", "%-INF",
// "%NAN"; a picture's text has the picture's width unless it starts with the
// overflow mark "%", and reads back to the value to the picture's decimals
// (or 7 digits in the exponent form); reading a text never gives NaN.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "display/number_form.h"

namespace {

using quindle::NumberToText;
using quindle::PictureText;
using quindle::TextToNumber;

// The value under test, for the report of a broken invariant.
double value_under_test = 0;

// Says which invariant broke, and for which value, before stopping.
void Fail(const char* condition, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken for %.17g (%a): %s\n", __FILE__, line, value_under_test,
               value_under_test, condition);
  std::abort();
}
#define Check(condition) ((condition) ? void() : Fail(#condition, __LINE__))

// The digits of a number text end in no zero that could be dropped: after a
// point, or as the one digit before the exponent ("1E+07", never "0E+07").
void CheckNoTrailingZeros(std::string_view text, char letter) {
  const std::size_t exponent = text.find(letter);
  const std::string_view mantissa = text.substr(0, exponent);
  if (mantissa.find('.') != std::string_view::npos) {
    Check(mantissa.back() != '0' && mantissa.back() != '.');
  } else if (exponent != std::string_view::npos) {
    Check(mantissa.back() != '0');
  }
}

template <typename Real>
void CheckNotFinite(Real value, const std::string& text) {
  if (std::isnan(value)) {
    Check(text == " NAN");
  } else {
    Check(text == (value < 0 ? "-INF" : " INF"));
  }
}

void CheckFloatForm(float value) {
  const std::string text = NumberToText(value);
  if (!std::isfinite(value)) return CheckNotFinite(value, text);
  Check(text.size() >= 2 && text.size() <= 14);
  Check(text[0] == (value < 0 ? '-' : ' '));
  if (value == 0) return Check(text == " 0");
  Check(text[1] != '0');  // no zero before the point
  CheckNoTrailingZeros(text, 'E');
  const double read = TextToNumber(text);
  const double exact = static_cast<double>(value);
  Check(std::fabs(read - exact) <= 5.000001e-7 * std::fabs(exact));
  Check(NumberToText(static_cast<float>(read)) == text);
}

// The smallest double whose 16-digit form is 1.797693134862316D+308.
constexpr double kLargestRoundingInRange = 1.7976931348623155e308;

void CheckDoubleForm(double value) {
  const std::string text = NumberToText(value);
  char written[quindle::kNumberTextCapacity];
  const std::string_view bare(written, quindle::WriteNumberText(value, written));
  Check(bare == (text[0] == ' ' ? std::string_view(text).substr(1) : std::string_view(text)));
  if (!std::isfinite(value)) return CheckNotFinite(value, text);
  Check(text.size() >= 2 && text.size() < quindle::kNumberTextCapacity);
  Check(text[0] == (value < 0 ? '-' : ' '));
  if (value == 0) return Check(text == " 0");
  Check(text[1] != '0');
  CheckNoTrailingZeros(text, 'D');
  const double read = TextToNumber(text);
  Check(quindle::ReadDecimal(text) == read);
  // The 16 digits of the largest doubles round up to 1.797693134862316D+308,
  // which lies beyond the double range and reads as an infinity.
  if (std::fabs(value) >= kLargestRoundingInRange) return Check(std::isinf(read));
  Check(std::fabs(read - value) <= 1.0000001e-15 * std::fabs(value));
  Check(NumberToText(read) == text);
}

struct Picture {
  std::string_view text;
  std::size_t positions;  // before the point
  int decimals;
};
constexpr Picture kPictures[] = {{"##", 2, 0}, {"##.####", 2, 4}, {"####.#", 4, 1}, {"#.#####", 1, 5}};

void CheckPictures(float value) {
  for (const Picture& picture : kPictures) {
    const std::string text = PictureText(picture.text, value);
    if (std::isnan(value)) {
      Check(text == "%NAN");
      continue;
    }
    if (std::isinf(value)) {
      Check(text == (value < 0 ? "%-INF" : "%INF"));
      continue;
    }
    Check(text.find('%', 1) == std::string::npos);
    const double exact = static_cast<double>(value);
    // Half a unit of the last decimal, and the error of reading the text
    // back into a double.
    const double half_unit = 0.5 * std::pow(10.0, -picture.decimals) * (1 + 1e-9) + std::fabs(exact) * 1e-15;
    if (text[0] != '%') {
      Check(text.size() == picture.text.size());
      Check(std::fabs(TextToNumber(text) - exact) <= half_unit);
      continue;
    }
    const std::string_view whole = std::string_view(text).substr(1);
    const double read = TextToNumber(whole);
    if (whole.find('E') != std::string_view::npos) {
      Check(std::fabs(read - exact) <= 5.000001e-7 * std::fabs(exact));
    } else {
      Check(std::fabs(read - exact) <= half_unit);
      // It overflowed: more integer positions than the picture has.
      Check(whole.find('.') == std::string_view::npos ? whole.size() > picture.positions
                                                      : whole.find('.') > picture.positions);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(!std::isnan(TextToNumber(text)));
  Check(!std::isnan(quindle::ReadDecimal(text)));
  for (std::size_t at = 0; at + sizeof(float) <= size; at += sizeof(float)) {
    float value = 0;
    std::memcpy(&value, data + at, sizeof value);
    value_under_test = static_cast<double>(value);
    CheckFloatForm(value);
    CheckPictures(value);
  }
  for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
    double value = 0;
    std::memcpy(&value, data + at, sizeof value);
    value_under_test = value;
    CheckDoubleForm(value);
  }
  return 0;
}
