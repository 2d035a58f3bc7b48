// What the formula evaluator does to texts as texts.
//
//   ValueText       the text in which every intermediate result is written
//   StripBlanks     drop the blanks that stand outside double quotes
//   FoldSigns       fold "++", "-+" and "--" (in place)
//   CountMatches    non-overlapping occurrences, "?" matching any character
//   FirstCharCode   code of the first character, -1 for an empty text
//   MatchingParen   position of the ")" closing the first "(", 0 if none
//   FindBackward    rightmost occurrence beginning at or before a position
//
// Positions are counted from 1, as the formula language counts them; 0 means
// "none".  None of these routines fails.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quindle {

// The double-precision number form without its leading blank: ".5", "-.5",
// "1D+16", ".3333333333333333".
std::string ValueText(double x);

std::string StripBlanks(std::string_view text);
// In place; gives the new length.
std::size_t StripBlanksInPlace(char* text, std::size_t length);

void FoldSigns(std::string& text);

std::size_t CountMatches(std::string_view text, std::string_view pattern);

int FirstCharCode(std::string_view text);

std::size_t MatchingParen(std::string_view text);

// The region searched is the text up to position start + length(pattern) - 1,
// or the whole text when start is -1 or that position lies beyond the end.
std::size_t FindBackward(long long start, std::string_view text, std::string_view pattern);

}  // namespace quindle
