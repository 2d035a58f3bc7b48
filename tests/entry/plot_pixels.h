// The plot frame's world-to-pixel rule (viewport (20,20)-(620,285), window
// x -5..132, y -1.15..1.1), for tests that check where a waveform is drawn.
#pragma once

#include <cmath>

namespace quindle::testing {

inline int PixelX(float x) { return 20 + static_cast<int>(std::floor((x + 5.0) * 600.0 / 137.0 + 0.5)); }
inline int PixelY(float y) {
  return 20 + static_cast<int>(std::floor((static_cast<double>(1.1f) - y) * 265.0 / 2.25 + 0.5));
}

}  // namespace quindle::testing
