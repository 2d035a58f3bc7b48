/*
 * Translates an SDL keyboard event into the host's own key press, and is compiled only when the
 * window is built in. The physical position is tried first, to pick out the keypad; keys it does
 * not claim are looked up by their meaning in the current layout. The modifier and repeat flags
 * are then copied alongside, whichever lookup matched.
 */
#if QUINDLE_HAVE_WINDOW
#include "host/sdl_keys.h"

namespace quindle {
namespace {

// The keypad by position (its scan codes), whatever Num Lock makes of it.
HostKey KeypadKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return HostKey::kKeypad0;
    case SDL_SCANCODE_KP_1: return HostKey::kKeypad1;
    case SDL_SCANCODE_KP_2: return HostKey::kKeypad2;
    case SDL_SCANCODE_KP_3: return HostKey::kKeypad3;
    case SDL_SCANCODE_KP_4: return HostKey::kKeypad4;
    case SDL_SCANCODE_KP_5: return HostKey::kKeypad5;
    case SDL_SCANCODE_KP_6: return HostKey::kKeypad6;
    case SDL_SCANCODE_KP_7: return HostKey::kKeypad7;
    case SDL_SCANCODE_KP_8: return HostKey::kKeypad8;
    case SDL_SCANCODE_KP_9: return HostKey::kKeypad9;
    case SDL_SCANCODE_KP_PERIOD: return HostKey::kKeypadPoint;
    case SDL_SCANCODE_KP_ENTER: return HostKey::kKeypadEnter;
    default: return HostKey::kOther;
  }
}

// The other keys by what the layout says they are.
HostKey NamedKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_BACKSPACE: return HostKey::kBackspaceKey;
    case SDLK_TAB: return HostKey::kTab;
    case SDLK_RETURN: return HostKey::kEnterKey;
    case SDLK_ESCAPE: return HostKey::kEscape;
    case SDLK_UP: return HostKey::kUp;
    case SDLK_DOWN: return HostKey::kDown;
    case SDLK_LEFT: return HostKey::kLeft;
    case SDLK_RIGHT: return HostKey::kRight;
    case SDLK_HOME: return HostKey::kHome;
    case SDLK_END: return HostKey::kEnd;
    case SDLK_PAGEUP: return HostKey::kPageUp;
    case SDLK_PAGEDOWN: return HostKey::kPageDown;
    case SDLK_INSERT: return HostKey::kInsert;
    case SDLK_DELETE: return HostKey::kDelete;
    case SDLK_F1: return HostKey::kF1;
    case SDLK_F2: return HostKey::kF2;
    case SDLK_F3: return HostKey::kF3;
    case SDLK_F4: return HostKey::kF4;
    case SDLK_F5: return HostKey::kF5;
    case SDLK_F6: return HostKey::kF6;
    case SDLK_F7: return HostKey::kF7;
    case SDLK_F8: return HostKey::kF8;
    case SDLK_F9: return HostKey::kF9;
    case SDLK_F10: return HostKey::kF10;
    case SDLK_F11: return HostKey::kF11;
    case SDLK_F12: return HostKey::kF12;
    // Letters share one value here; KeyPressOf records which one it was.
    default: return sym >= SDLK_a && sym <= SDLK_z ? HostKey::kLetter : HostKey::kOther;
  }
}

}  // namespace

KeyPress KeyPressOf(const SDL_KeyboardEvent& event) {
  KeyPress press;
  press.key = KeypadKey(event.keysym.scancode);
  // Position has to come first: the keypad's keys stay distinct from the main Enter, arrows and
  // digits only because they never reach this lookup.
  if (press.key == HostKey::kOther) press.key = NamedKey(event.keysym.sym);
  // SDL's letter codes are the small ASCII letters, so letter is 'a' to 'z' even with Shift held;
  // press.shift carries the difference.
  if (press.key == HostKey::kLetter) press.letter = static_cast<char>(event.keysym.sym);
  const Uint16 mod = event.keysym.mod;
  // Each mask covers the left and the right key, so either one sets the flag.
  press.shift = (mod & KMOD_SHIFT) != 0;
  press.ctrl = (mod & KMOD_CTRL) != 0;
  press.alt = (mod & KMOD_ALT) != 0;
  press.num_lock = (mod & KMOD_NUM) != 0;
  press.repeat = event.repeat != 0;
  return press;
}

}  // namespace quindle
#endif  // QUINDLE_HAVE_WINDOW
