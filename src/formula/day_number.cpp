#include "formula/day_number.h"

#include <cstddef>

namespace quindle {
namespace {

constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Reads one digit: the next character, or the one after it when it is "/" or
// "-", and then the one after that when the character taken is ".".  Its value
// is its code minus 48, whatever the character.  False when the text runs out.
bool ReadDigit(std::string_view date, std::size_t& i, int& digit) {
  if (i >= date.size()) return false;
  char c = date[i++];
  if (c == '/' || c == '-') {
    if (i >= date.size()) return false;
    c = date[i++];
  }
  if (c == '.') {
    if (i >= date.size()) return false;
    c = date[i++];
  }
  digit = static_cast<unsigned char>(c) - 48;
  return true;
}

}  // namespace

int DayNumber(std::string_view date) {
  int d[8] = {};
  std::size_t i = 0;
  for (int k = 0; k < 6; ++k) {
    if (!ReadDigit(date, i, d[k])) return kUnreadableDate;
  }
  int year = 10 * d[4] + d[5];  // counted from 1900
  if (i < date.size()) {
    if (!ReadDigit(date, i, d[6]) || !ReadDigit(date, i, d[7])) return kUnreadableDate;
    year = 1000 * d[4] + 100 * d[5] + 10 * d[6] + d[7] - 1900;
  }
  const int month = 10 * d[0] + d[1];
  const int day = 10 * d[2] + d[3];
  if (month < 1 || month > 12 || day > 31 || year < 0) return kUnreadableDate;
  int count = 365 * (year - 80) + (year >= 80 ? (year - 77) / 4 : (year - 80) / 4);
  count += kDaysBeforeMonth[month - 1] + day;
  if (year % 4 == 0 && month > 2) ++count;
  return count;
}

}  // namespace quindle
