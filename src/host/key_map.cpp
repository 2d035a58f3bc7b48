#include "host/key_map.h"

#include <array>

#include "host/headless.h"

namespace quindle {
namespace {

std::string Extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

std::string Ordinary(int code) { return std::string(1, static_cast<char>(code)); }

// The scan code of a key that has one whatever the modifiers, or 0.
int ScanCode(HostKey key) {
  switch (key) {
    case HostKey::kUp: return 72;
    case HostKey::kDown: return 80;
    case HostKey::kLeft: return 75;
    case HostKey::kRight: return 77;
    case HostKey::kHome: return 71;
    case HostKey::kEnd: return 79;
    case HostKey::kPageUp: return 73;
    case HostKey::kPageDown: return 81;
    case HostKey::kInsert: return 82;
    case HostKey::kDelete: return 83;
    case HostKey::kF1: return 59;
    case HostKey::kF2: return 60;
    case HostKey::kF3: return 61;
    case HostKey::kF4: return 62;
    case HostKey::kF5: return 63;
    case HostKey::kF6: return 64;
    case HostKey::kF7: return 65;
    case HostKey::kF8: return 66;
    case HostKey::kF9: return 67;
    case HostKey::kF10: return 68;
    default: return 0;
  }
}

// With Num Lock off the keypad's digit keys are the cursor keys printed on
// them (with it on they type digits, which arrive as text).
HostKey KeypadCursorKey(HostKey key) {
  switch (key) {
    case HostKey::kKeypad0: return HostKey::kInsert;
    case HostKey::kKeypad1: return HostKey::kEnd;
    case HostKey::kKeypad2: return HostKey::kDown;
    case HostKey::kKeypad3: return HostKey::kPageDown;
    case HostKey::kKeypad4: return HostKey::kLeft;
    case HostKey::kKeypad6: return HostKey::kRight;
    case HostKey::kKeypad7: return HostKey::kHome;
    case HostKey::kKeypad8: return HostKey::kUp;
    case HostKey::kKeypad9: return HostKey::kPageUp;
    case HostKey::kKeypadPoint: return HostKey::kDelete;
    default: return HostKey::kOther;
  }
}

bool IsKeypadDigitOrPoint(HostKey key) {
  return (key >= HostKey::kKeypad0 && key <= HostKey::kKeypad9) || key == HostKey::kKeypadPoint;
}

// Decodes one UTF-8 sequence at text[at]; advances at.  Returns nullopt for
// a malformed sequence (at then skips one byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  char32_t point = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07;
  } else {
    ++at;
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return std::nullopt;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    point = (point << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  at += static_cast<std::size_t>(length);
  if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  return point;
}

// The code point each code page 437 code shows, from the table the text
// layer is written out with.
const std::array<char32_t, 256>& Cp437Points() {
  static const std::array<char32_t, 256> points = [] {
    std::array<char32_t, 256> table{};
    for (int code = 0; code < 256; ++code) {
      const std::string utf8 = Cp437ToUtf8(static_cast<unsigned char>(code));
      std::size_t at = 0;
      table[static_cast<std::size_t>(code)] = DecodeUtf8(utf8, at).value_or(0);
    }
    return table;
  }();
  return points;
}

}  // namespace

KeyDownResult TranslateKeyDown(const KeyPress& press) {
  KeyDownResult result;
  HostKey key = press.key;
  if (key == HostKey::kF12) {
    if (!press.repeat) result.action = HostAction::kScreenshot;
    return result;
  }
  if ((key == HostKey::kEnterKey || key == HostKey::kKeypadEnter) && press.alt) {
    if (!press.repeat) result.action = HostAction::kToggleFullScreen;
    return result;
  }
  if (IsKeypadDigitOrPoint(key)) {
    if (press.num_lock) return result;  // the digit or point comes as text
    key = KeypadCursorKey(key);
  }
  switch (key) {
    case HostKey::kBackspaceKey: result.key = Ordinary(8); break;
    case HostKey::kTab: result.key = press.shift ? Extended(15) : Ordinary(9); break;
    case HostKey::kEnterKey:
    case HostKey::kKeypadEnter: result.key = Ordinary(13); break;
    case HostKey::kEscape: result.key = Ordinary(27); break;
    case HostKey::kLetter:
      // Ctrl+letter types no text: it is the control code.  With Alt too it
      // may be AltGr typing a character, which comes as text.
      if (press.ctrl && !press.alt && press.letter >= 'a' && press.letter <= 'z') {
        result.key = Ordinary(press.letter - 'a' + 1);
      }
      break;
    default:
      if (const int scan = ScanCode(key); scan != 0) result.key = Extended(scan);
      break;
  }
  return result;
}

std::optional<unsigned char> Cp437FromUnicode(char32_t point) {
  if (point >= 0x20 && point < 0x7F) return static_cast<unsigned char>(point);
  // Codes below 32 and 127 are not offered: as keys they would be control
  // characters (the arrow glyph of code 27 would be Esc).
  const std::array<char32_t, 256>& points = Cp437Points();
  for (int code = 128; code < 256; ++code) {
    if (points[static_cast<std::size_t>(code)] == point) return static_cast<unsigned char>(code);
  }
  return std::nullopt;
}

std::vector<std::string> TranslateText(std::string_view utf8) {
  std::vector<std::string> keys;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> point = DecodeUtf8(utf8, at);
    if (!point) continue;
    if (const std::optional<unsigned char> code = Cp437FromUnicode(*point)) keys.push_back(Ordinary(*code));
  }
  return keys;
}

bool KeyBuffer::Push(std::string key) {
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

std::string KeyBuffer::Pop() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace quindle
