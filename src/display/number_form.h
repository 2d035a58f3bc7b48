// The number form: how QUINDLE prints numbers, turns them into text, writes
// them to files and reads them back.  Pure functions, no screen.
//
//   NumberToText(float)   the single-precision form: " .5", "-1", " 1E-08"
//   NumberToText(double)  the double-precision form: 16 digits, letter "D"
//   PictureText           a value through a #-picture such as "##.####"
//   TextToNumber          the leading decimal (or &H / &O) number of a text
//   WriteNumberText       the double form without the blank, into a buffer
//   ReadDecimal           TextToNumber without the &H / &O forms
//
// Rounding is decimal rounding of the exact binary value, halves away from
// zero (not the half-to-even of printf).
//
// Values that are not finite have one form wherever the program shows,
// prints or files a number (the screens, waveform files, the listing):
//   NumberToText (so PrintNumber and the files)  " INF"  "-INF"  " NAN"
//   PictureText (every #-picture)                 "%INF"  "%-INF" "%NAN"
//   WriteNumberText                               "INF"   "-INF"  "NAN"
// that is the sign position (or the overflow mark "%") and then the word; a
// NaN's sign is not shown.  TextToNumber reads no number in these words and
// gives 0, so the file channel refuses them (as an overflow) rather than
// reading them as 0.  (The comma-separated listing of `quindle list --csv`
// is not in the number form; it writes "inf", "-inf", "nan".)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quindle {

// The number form without the trailing blank that PrintNumber adds: a blank
// or "-", then at most 7 significant digits in the plain form (no zero before
// the point) or the exponent form ("1.234568E+07").
std::string NumberToText(float value);

// The same form at double precision: at most 16 significant digits, the
// exponent letter "D" ("1D+16"), exponents of three digits when needed.
// The 16 digits of the largest doubles (from 1.7976931348623155D+308 up)
// round to 1.797693134862316D+308, which lies beyond the double range:
// TextToNumber reads it as an infinity.
std::string NumberToText(double value);

// A value through a #-picture: "##", "##.####", "####.#", "#.#####".  A value
// that needs more integer positions than the picture has is printed whole with
// "%" in front; more than four positions too many gives "%" and the exponent
// form.
std::string PictureText(std::string_view picture, float value);

// Skips leading blanks, tabs and line feeds and reads the longest leading
// decimal number: sign, digits, one point, exponent letter E or D (either
// case) with optional sign.  "&H" and "&O" introduce hexadecimal and octal
// integers.  No number gives 0.  A number beyond the double range gives an
// infinity of its sign, so that callers can tell it from a value.
double TextToNumber(std::string_view text);

// The formula evaluator's allocation-free pair.  WriteNumberText writes
// NumberToText(double) without the leading blank of a value >= 0 ("-1.5",
// ".5", "1D+16") into `out` and gives its length.  ReadDecimal is TextToNumber
// for decimal numbers only: the operand scanners of formulas know no "&H".
inline constexpr std::size_t kNumberTextCapacity = 32;
std::size_t WriteNumberText(double value, char (&out)[kNumberTextCapacity]);
double ReadDecimal(std::string_view text);

}  // namespace quindle
