// The two shared values set once at start-up: Pi as a single, and one full
// period of a sine in 128 steps, which the synthesis reads instead of
// computing sines.
#pragma once

#include <array>

namespace quindle {

extern float Pi;
extern std::array<float, 128> SineTable;

// Pi = 3.141593 and SineTable(i) = sin(2 * Pi * i / 128), in single precision.
void FillSineTable();

}  // namespace quindle
