#include <iostream>

#include "host/window.h"

namespace quindle {

int RunWindow(const RunOptions&) {
  std::cerr << "quindle: the window is not built yet; use --headless\n";
  return 1;
}

}  // namespace quindle
