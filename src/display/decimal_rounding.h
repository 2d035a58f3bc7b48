// Decimal rounding of the exact value of a binary floating-point number, the
// arithmetic under the number form.
//
//   RoundSignificant       round to n significant digits, halves away from zero
//   RoundSignificantExact  the same from the complete decimal expansion (slow;
//                          the reference the fast one is tested against)
//   WriteNumberBody        the plain or exponent form of rounded digits
//
// Only positive finite magnitudes are rounded; signs, zero and values that are
// not finite are the callers' business.
#pragma once

#include <cstddef>

namespace quindle {

// Significant digits d1 d2 ... dn (no trailing zeros, n >= 1) of a value equal
// to d1.d2...dn x 10^exponent.
struct RoundedDigits {
  char digits[20];
  int count = 0;
  int exponent = 0;
};

// The magnitude (positive, finite) rounded to `significant` digits (1 to 17),
// halves away from zero, a carry making a new leading digit when needed.
RoundedDigits RoundSignificant(double magnitude, int significant);
RoundedDigits RoundSignificantExact(double magnitude, int significant);

// Writes the number form without its sign position: the plain form when the
// last digit's power of ten e satisfies |e| <= max_digits and the point lies at
// most max_digits places after the first digit, otherwise the exponent form
// with `letter` ("1.5D-16"); a max_digits of 0 always gives the exponent form.
// `out` needs 32 characters; gives the length.
std::size_t WriteNumberBody(const RoundedDigits& rounded, int max_digits, char letter, char* out);

}  // namespace quindle
