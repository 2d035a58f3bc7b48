// Dates as day counts, for the constant @TODAY.
//
//   DayNumber   days from 31 December 1979 to a date written "MM-DD-YYYY" or
//               "MM-DD-YY" (1 January 1980 is 1); kUnreadableDate when the
//               text cannot be read.
#pragma once

#include <string_view>

namespace quindle {

inline constexpr int kUnreadableDate = -32768;

// Each digit may be preceded by one "/" or "-" and then one ".", which are
// skipped; a two-digit year counts from 1900.  Every year divisible by 4 is
// taken as a leap year (1900 and 2100 too).  Dates after 16 September 2069
// give their full count (above 32767) rather than a count wrapped to 16 bits.
int DayNumber(std::string_view date);

}  // namespace quindle
