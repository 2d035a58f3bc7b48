#include "shell/mode_driver.h"

namespace quindle {

// The input modes are not built yet: each returns at once to the program menu.
void RunArrowKeyMode() {}
void RunFormulaMode() {}
void RunDiskFileMode() {}

}  // namespace quindle
