// Rounding the exact binary value of a double to decimal digits.
//
// The fast path works on the value as m x 2^q with 128-bit integers: it forms
// floor(x * 10^k) and the remainder exactly, for the k that leaves
// `significant` digits before the point, so it rounds the exact value with no
// printing at all.  It covers every magnitude whose numbers fit 128 bits
// (roughly 1E-7 to 1E38 at 16 digits).  Outside that the value is printed to 25
// significant digits; those decide the rounding unless the dropped part reads
// exactly "5000...", where the 25-digit print may itself have been rounded up
// from below the half, and only then the complete expansion is consulted.
#include "display/decimal_rounding.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quindle {
namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::array<Uint128, 39> MakePowersOfTen() {
  std::array<Uint128, 39> powers{};
  Uint128 power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}
constexpr std::array<Uint128, 39> kPowerOfTen = MakePowersOfTen();

int BitLength(Uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// floor(m * 2^q * 10^k) and whether the dropped fraction is at least one half.
// False when the numbers involved do not fit 128 bits.
bool ScaledQuotient(std::uint64_t m, int q, int k, Uint128& quotient, bool& half_or_more) {
  if (k > 38 || k < -38) return false;
  Uint128 numerator = m;
  Uint128 denominator = 1;
  if (k >= 0) {
    if (BitLength(numerator) + BitLength(kPowerOfTen[k]) > 127) return false;
    numerator *= kPowerOfTen[k];
  } else {
    denominator = kPowerOfTen[-k];
  }
  if (q >= 0) {
    if (BitLength(numerator) + q > 127) return false;
    numerator <<= q;
    if (denominator == 1) {  // an integer: nothing is dropped
      quotient = numerator;
      half_or_more = false;
      return true;
    }
  } else if (denominator == 1) {
    const int shift = -q;
    if (shift > 127) return false;
    quotient = numerator >> shift;
    const Uint128 remainder = numerator & ((Uint128{1} << shift) - 1);
    half_or_more = remainder >= (Uint128{1} << (shift - 1));
    return true;
  } else {
    if (BitLength(denominator) - q > 126) return false;
    denominator <<= -q;
  }
  quotient = numerator / denominator;
  const Uint128 remainder = numerator % denominator;
  half_or_more = 2 * remainder >= denominator;
  return true;
}

constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

// Writes the `count` lowest decimal digits of `value`, two at a time.
void WriteDigits(std::uint32_t value, int count, char* out) {
  while (count >= 2) {
    count -= 2;
    std::memcpy(out + count, &kDigitPairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (count == 1) out[0] = static_cast<char>('0' + value % 10);
}

// Digits of `value` (exactly `significant` of them, trailing zeros dropped).
// The upper and lower eight digits are two independent chains of work.
RoundedDigits DigitsOf(std::uint64_t value, int significant, int exponent) {
  RoundedDigits rounded;
  int count = significant;
  while (count > 1 && value % 10 == 0) {
    value /= 10;
    --count;
  }
  constexpr std::uint64_t kEightDigits = 100000000;
  const int low_count = count < 8 ? count : 8;
  WriteDigits(static_cast<std::uint32_t>(value % kEightDigits), low_count, rounded.digits + count - low_count);
  if (count > 8) WriteDigits(static_cast<std::uint32_t>(value / kEightDigits), count - 8, rounded.digits);
  rounded.count = count;
  rounded.exponent = exponent;
  return rounded;
}

// Rounds the digit string of a scientific print (first digit, point, the
// rest) at `significant` digits; `round_up` decides at the dropped digit.
RoundedDigits RoundPrinted(const char* printed, int significant, int exponent, bool round_up) {
  std::uint64_t value = static_cast<std::uint64_t>(printed[0] - '0');
  for (int i = 1; i < significant; ++i) value = value * 10 + static_cast<std::uint64_t>(printed[i + 1] - '0');
  if (round_up) ++value;
  if (value == static_cast<std::uint64_t>(kPowerOfTen[significant])) {
    value /= 10;
    ++exponent;
  }
  return DigitsOf(value, significant, exponent);
}

// Reads "d.ddd...e+XX" as printed by to_chars in scientific form.
int PrintedExponent(const char* begin, const char* end) {
  const char* e = static_cast<const char*>(std::memchr(begin, 'e', static_cast<std::size_t>(end - begin)));
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  return exponent;
}

constexpr int kExactPrecision = 780;  // a double's expansion has at most 767 digits

RoundedDigits RoundFromExpansion(double magnitude, int significant) {
  char printed[kExactPrecision + 16];
  const auto end = std::to_chars(printed, printed + sizeof printed, magnitude,
                                 std::chars_format::scientific, kExactPrecision).ptr;
  return RoundPrinted(printed, significant, PrintedExponent(printed, end), printed[significant + 1] >= '5');
}

RoundedDigits RoundByPrinting(double magnitude, int significant) {
  constexpr int kPrecision = 24;  // 25 significant digits
  char printed[64];
  const auto end = std::to_chars(printed, printed + sizeof printed, magnitude,
                                 std::chars_format::scientific, kPrecision).ptr;
  const char* dropped = printed + significant + 1;  // first dropped digit
  bool exactly_half = *dropped == '5';
  for (const char* p = dropped + 1; exactly_half && p < printed + kPrecision + 2; ++p) exactly_half = *p == '0';
  if (exactly_half) return RoundFromExpansion(magnitude, significant);
  return RoundPrinted(printed, significant, PrintedExponent(printed, end), *dropped >= '5');
}

}  // namespace

RoundedDigits RoundSignificant(double magnitude, int significant) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  int q = biased == 0 ? -1074 : biased - 1075;
  const int zero_bits = std::countr_zero(m);  // smaller numbers widen the fast range
  m >>= zero_bits;
  q += zero_bits;
  const int binary_exponent = 63 - std::countl_zero(m) + q;  // floor(log2 x)
  int exponent = (binary_exponent * 78913) >> 18;            // about floor(log10 x)
  const Uint128 lowest = kPowerOfTen[significant - 1];
  const Uint128 limit = kPowerOfTen[significant];
  for (int attempt = 0; attempt < 4; ++attempt) {
    Uint128 quotient = 0;
    bool half_or_more = false;
    if (!ScaledQuotient(m, q, significant - 1 - exponent, quotient, half_or_more)) break;
    if (quotient >= limit) {
      ++exponent;
    } else if (quotient < lowest) {
      --exponent;
    } else {
      auto value = static_cast<std::uint64_t>(quotient) + (half_or_more ? 1 : 0);
      if (value == static_cast<std::uint64_t>(limit)) {
        value /= 10;
        ++exponent;
      }
      return DigitsOf(value, significant, exponent);
    }
  }
  return RoundByPrinting(magnitude, significant);
}

RoundedDigits RoundSignificantExact(double magnitude, int significant) {
  return RoundFromExpansion(magnitude, significant);
}

std::size_t WriteNumberBody(const RoundedDigits& rounded, int max_digits, char letter, char* out) {
  const int n = rounded.count;
  const int point_exponent = rounded.exponent;
  const int last_exponent = point_exponent - (n - 1);
  char* o = out;
  const auto copy = [&o](const char* from, int count) {
    std::memcpy(o, from, static_cast<std::size_t>(count));
    o += count;
  };
  if (std::abs(last_exponent) <= max_digits && point_exponent + 1 <= max_digits) {
    const int point = point_exponent + 1;  // digits before the point
    if (point <= 0) {
      *o++ = '.';
      std::memset(o, '0', static_cast<std::size_t>(-point));
      o += -point;
      copy(rounded.digits, n);
    } else if (n <= point) {
      copy(rounded.digits, n);
      std::memset(o, '0', static_cast<std::size_t>(point - n));
      o += point - n;
    } else {
      copy(rounded.digits, point);
      *o++ = '.';
      copy(rounded.digits + point, n - point);
    }
  } else {
    *o++ = rounded.digits[0];
    if (n > 1) {
      *o++ = '.';
      copy(rounded.digits + 1, n - 1);
    }
    *o++ = letter;
    *o++ = point_exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(point_exponent);
    if (magnitude >= 100) *o++ = static_cast<char>('0' + magnitude / 100);
    *o++ = static_cast<char>('0' + magnitude / 10 % 10);
    *o++ = static_cast<char>('0' + magnitude % 10);
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace quindle
