// Placing a text on a row of the text layer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quindle {

// The column at which a text of the given length stands centred on a
// column: centre - length / 2, rounded to the nearest integer with halves
// going to the even neighbour (a 5-character text about column 41 starts at
// 38).  A text too long to centre starts at column 1.
inline int CentredColumn(double centre, std::size_t length) {
  return std::max(1, static_cast<int>(std::nearbyint(centre - static_cast<double>(length) / 2.0)));
}

}  // namespace quindle
