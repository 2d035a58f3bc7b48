// The program menu: how the user supplies a waveform (arrow keys, math
// formula, disk file).  Returns on item 4; Esc ends the program.
#pragma once

namespace quindle {

void RunProgramMenu();

}  // namespace quindle
