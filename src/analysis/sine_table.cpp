/*
 * Fills a shared sine table using Pi; both hold zeros until FillSineTable runs, so call it first.
 */
#include "analysis/sine_table.h"

#include <cmath>

namespace quindle {

float Pi = 0;
std::array<float, 128> SineTable{};

void FillSineTable() {
  Pi = 3.141593f;
  for (int i = 0; i < 128; ++i) {
    const float angle = 2.0f * Pi * static_cast<float>(i) / 128.0f;
    SineTable[static_cast<std::size_t>(i)] = std::sin(angle);
  }
}

}  // namespace quindle
