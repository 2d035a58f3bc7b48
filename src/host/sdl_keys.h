// An SDL key event as the host-neutral KeyPress that key_map.h translates.
#pragma once

#include <SDL.h>

#include "host/key_map.h"

namespace quindle {

KeyPress KeyPressOf(const SDL_KeyboardEvent& event);

}  // namespace quindle
