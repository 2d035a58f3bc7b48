// The framed, gridded plotting area a Waveform is shown and edited in.
//
// DrawPlotFrame clears the screen and leaves the viewport (20, 20)-(620, 285)
// and the world window x -5..132, y -1.15..1.1 (y upwards) in force, so that
// callers draw sample t of a waveform at the world point (t, value).
#pragma once

#include <cstdint>

namespace quindle {

void DrawPlotFrame(std::int16_t& PointCount);

}  // namespace quindle
