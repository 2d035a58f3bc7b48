// Turning keyboard events into QUINDLE's key strings, the way a PC's keyboard
// buffer holds them: an ordinary key is its character code (code page 437),
// an extended key a zero character followed by its scan code.  Plain code
// with no window behind it; the SDL host names the key and the modifiers.
//
//   TranslateKeyDown   a key going down: its key string, or a host action
//   TranslateText      typed text (UTF-8): one key string per character
//   Cp437FromUnicode   a Unicode character's code page 437 code, if any
//   KeyBuffer          the bounded keyboard buffer
//
// Printable characters come from typed text only, so the layout and the
// shift state decide them; key-down events give only the keys that type no
// text (Enter, Esc, arrows, function keys, Ctrl+letter, the keypad with Num
// Lock off), so no key arrives twice.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quindle {

// The keys a key-down event can stand for; kLetter carries its letter,
// kKeypad* are the keypad's digit and point keys.
enum class HostKey {
  kOther, kLetter, kBackspaceKey, kTab, kEnterKey, kKeypadEnter, kEscape,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kKeypad0, kKeypad1, kKeypad2, kKeypad3, kKeypad4, kKeypad5, kKeypad6, kKeypad7,
  kKeypad8, kKeypad9, kKeypadPoint,
};

struct KeyPress {
  HostKey key = HostKey::kOther;
  char letter = 0;  // 'a' to 'z' for kLetter
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
  bool repeat = false;  // an automatic repeat of a key held down
};

// What the host does itself with a key instead of handing it on.
enum class HostAction { kNone, kToggleFullScreen, kScreenshot };

struct KeyDownResult {
  std::string key;  // the key string for the program, empty for none
  HostAction action = HostAction::kNone;
};

// Alt+Enter toggles full screen and F12 takes a screenshot (neither reaches
// the program, and their repeats do nothing); every other key gives its key
// string, or none when it types text or means nothing to a PC.
KeyDownResult TranslateKeyDown(const KeyPress& press);

// One key string per character of the text that code page 437 can show;
// other characters and malformed UTF-8 are dropped.
std::vector<std::string> TranslateText(std::string_view utf8);

std::optional<unsigned char> Cp437FromUnicode(char32_t point);

// The keyboard buffer: keys wait in order; once it holds kCapacity keys,
// further keys are lost, as on a PC.
class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 16;
  // False when the key was lost because the buffer is full.
  bool Push(std::string key);
  // The oldest key, or "" when none waits.
  std::string Pop();
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace quindle
