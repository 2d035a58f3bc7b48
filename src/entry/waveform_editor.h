// The arrow-key waveform editor: the user draws the 128 samples point by
// point inside the plot frame.  EntryStatus on return: 0 all samples
// entered (the waveform menu is on screen), 1 erase and start again, 2 leave.
#pragma once

#include "display/waveform.h"

namespace quindle {

void EditWaveform(Waveform& waveform, float& EntryStatus);

}  // namespace quindle
