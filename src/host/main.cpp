// QUINDLE's program entry: reads the command line and hands over to the
// window, the headless runner or a batch command.
#include <iostream>

int main() {
  std::cerr << "quindle: not ready yet\n";
  return 1;
}
