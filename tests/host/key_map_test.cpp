// The window's keys as key strings: what a PC's keyboard buffer would hold.
#include "host/key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"

namespace quindle {
namespace {

// An extended key is two bytes, a NUL and then the scan code: Ext(72) is 0 then 72. The braces
// choose the initializer-list constructor, which keeps the NUL; built from a C string, the result
// would be empty.
std::string Ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
// Codes above 127, such as 130 for e acute, may turn negative in a signed char, but the byte is
// the same and still compares equal.
std::string Chr(int code) { return std::string(1, static_cast<char>(code)); }

// Sets the key alone and leaves the modifiers, repeat and Num Lock at KeyPress's defaults, which
// the rows below rely on being off.
KeyPress Press(HostKey key) {
  KeyPress press;
  press.key = key;
  return press;
}
KeyPress Shifted(HostKey key) {
  KeyPress press = Press(key);
  press.shift = true;
  return press;
}
KeyPress WithAlt(HostKey key) {
  KeyPress press = Press(key);
  press.alt = true;
  return press;
}
// Takes a finished press, not a key, so that it can wrap the other helpers, as in
// Repeated(WithAlt(...)).
KeyPress Repeated(KeyPress press) {
  press.repeat = true;
  return press;
}
KeyPress NumLocked(HostKey key) {
  KeyPress press = Press(key);
  press.num_lock = true;
  return press;
}
KeyPress Letter(char letter, bool ctrl, bool alt) {
  KeyPress press = Press(HostKey::kLetter);
  press.letter = letter;
  press.ctrl = ctrl;
  press.alt = alt;
  return press;
}

// In the rows below a press gives a key string or a host action, not both. An empty key with kNone
// means the press is ignored, or that its character comes as text instead.
struct KeyDownCase {
  const char* what;
  KeyPress press;
  std::string key;
  HostAction action;
};

// A Ctrl+letter code is the letter's place in the alphabet: a gives 1, h 8, z 26. F1 to F10 run on
// from scan code 59, so F5 is 63. With Num Lock on, a keypad digit must give nothing here, or it
// would be typed twice, once as a key and again as text.
TEST(TranslateKeyDown, GivesThePcKeyStringOrAHostAction) {
  const std::vector<KeyDownCase> cases = {
      {"Up", Press(HostKey::kUp), Ext(72), HostAction::kNone},
      {"Down", Press(HostKey::kDown), Ext(80), HostAction::kNone},
      {"Left", Press(HostKey::kLeft), Ext(75), HostAction::kNone},
      {"Right", Press(HostKey::kRight), Ext(77), HostAction::kNone},
      {"Home", Press(HostKey::kHome), Ext(71), HostAction::kNone},
      {"End", Press(HostKey::kEnd), Ext(79), HostAction::kNone},
      {"PgUp", Press(HostKey::kPageUp), Ext(73), HostAction::kNone},
      {"PgDn", Press(HostKey::kPageDown), Ext(81), HostAction::kNone},
      {"Ins", Press(HostKey::kInsert), Ext(82), HostAction::kNone},
      {"Del", Press(HostKey::kDelete), Ext(83), HostAction::kNone},
      {"F1", Press(HostKey::kF1), Ext(59), HostAction::kNone},
      {"F5", Press(HostKey::kF5), Ext(63), HostAction::kNone},
      {"F10", Press(HostKey::kF10), Ext(68), HostAction::kNone},
      {"F11 means nothing to a PC", Press(HostKey::kF11), "", HostAction::kNone},
      {"Backspace", Press(HostKey::kBackspaceKey), Chr(8), HostAction::kNone},
      {"Tab", Press(HostKey::kTab), Chr(9), HostAction::kNone},
      {"Shift+Tab", Shifted(HostKey::kTab), Ext(15), HostAction::kNone},
      {"Enter", Press(HostKey::kEnterKey), Chr(13), HostAction::kNone},
      {"keypad Enter", Press(HostKey::kKeypadEnter), Chr(13), HostAction::kNone},
      {"Esc", Press(HostKey::kEscape), Chr(27), HostAction::kNone},
      {"an arrow held down repeats", Repeated(Press(HostKey::kDown)), Ext(80), HostAction::kNone},
      {"Shift+Up is still Up", Shifted(HostKey::kUp), Ext(72), HostAction::kNone},
      {"Alt+Enter is the host's", WithAlt(HostKey::kEnterKey), "", HostAction::kToggleFullScreen},
      {"Alt+keypad Enter too", WithAlt(HostKey::kKeypadEnter), "", HostAction::kToggleFullScreen},
      {"Alt+Enter held does not flicker", Repeated(WithAlt(HostKey::kEnterKey)), "", HostAction::kNone},
      {"F12 is the host's", Press(HostKey::kF12), "", HostAction::kScreenshot},
      {"F12 held takes one shot", Repeated(Press(HostKey::kF12)), "", HostAction::kNone},
      {"a letter comes as text", Letter('a', false, false), "", HostAction::kNone},
      {"Ctrl+A", Letter('a', true, false), Chr(1), HostAction::kNone},
      {"Ctrl+H is Backspace's code", Letter('h', true, false), Chr(8), HostAction::kNone},
      {"Ctrl+Z", Letter('z', true, false), Chr(26), HostAction::kNone},
      {"Ctrl+Alt+Q may be AltGr typing", Letter('q', true, true), "", HostAction::kNone},
      {"keypad 8 without Num Lock", Press(HostKey::kKeypad8), Ext(72), HostAction::kNone},
      {"keypad 2 without Num Lock", Press(HostKey::kKeypad2), Ext(80), HostAction::kNone},
      {"keypad 7 without Num Lock", Press(HostKey::kKeypad7), Ext(71), HostAction::kNone},
      {"keypad 3 without Num Lock", Press(HostKey::kKeypad3), Ext(81), HostAction::kNone},
      {"keypad 0 without Num Lock", Press(HostKey::kKeypad0), Ext(82), HostAction::kNone},
      {"keypad point without Num Lock", Press(HostKey::kKeypadPoint), Ext(83), HostAction::kNone},
      {"keypad 5 without Num Lock", Press(HostKey::kKeypad5), "", HostAction::kNone},
      {"keypad 8 with Num Lock types 8 as text", NumLocked(HostKey::kKeypad8), "", HostAction::kNone},
      {"keypad point with Num Lock", NumLocked(HostKey::kKeypadPoint), "", HostAction::kNone},
      {"keypad Enter with Num Lock", NumLocked(HostKey::kKeypadEnter), Chr(13), HostAction::kNone},
      {"an unknown key", Press(HostKey::kOther), "", HostAction::kNone},
  };
  for (const KeyDownCase& c : cases) {
    const KeyDownResult result = TranslateKeyDown(c.press);
    // Strings compare by length and bytes, so a dropped NUL or scan code shows up.
    EXPECT_EQ(result.key, c.key) << c.what;
    EXPECT_EQ(result.action, c.action) << c.what;
  }
}

struct TextCase {
  const char* what;
  std::string utf8;
  std::vector<std::string> keys;
};

// C3 A9 is U+00E9, which code page 437 holds at 130. Codes 1, 27 and 127 have glyphs too, so a
// lookup that took those in would turn a typed symbol into a control key.
TEST(TranslateText, GivesOneCodePage437KeyPerCharacter) {
  // The stray-byte row splits its literal because a hex escape takes in the hex digits that
  // follow, and the a would become part of it. C0 AF would decode to 2F, the slash, if overlong
  // forms were let through.
  const std::vector<TextCase> cases = {
      {"a letter in the case typed", "a", {"a"}},
      {"a capital", "Q", {"Q"}},
      {"a digit", "7", {"7"}},
      {"a blank", " ", {" "}},
      {"punctuation", "^", {"^"}},
      {"several at once, in order", "x=1", {"x", "=", "1"}},
      {"e acute", "\xC3\xA9", {Chr(130)}},
      {"u umlaut", "\xC3\xBC", {Chr(129)}},
      {"pound sign", "\xC2\xA3", {Chr(156)}},
      {"greek alpha", "\xCE\xB1", {Chr(224)}},
      {"no-break space", "\xC2\xA0", {Chr(255)}},
      {"the euro sign has no code", "\xE2\x82\xAC", {}},
      {"an emoji has no code", "\xF0\x9F\x98\x80", {}},
      {"a left arrow must not become Esc", "\xE2\x86\x90", {}},
      {"a smiley must not become code 1", "\xE2\x98\xBA", {}},
      {"the house glyph must not become Delete (127)", "\xE2\x8C\x82", {}},
      {"a cut-off sequence is dropped", "\xC3", {}},
      {"a stray continuation byte is dropped", "\x80" "a", {"a"}},
      {"a broken sequence keeps what follows", "\xC3(", {"("}},
      {"an overlong slash is not a slash", "\xC0\xAF", {}},
      {"a surrogate is dropped", "\xED\xA0\x80", {}},
  };
  for (const TextCase& c : cases) EXPECT_EQ(TranslateText(c.utf8), c.keys) << c.what;
}

TEST(TranslateText, TypesEveryUpperCodeThroughItsOwnGlyph) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
  for (int code = 128; code < 256; ++code) {
    const std::vector<std::string> keys = TranslateText(Cp437ToUtf8(static_cast<unsigned char>(code)));
    // Stops here on a wrong count, since reading keys[0] of an empty vector is undefined.
    ASSERT_EQ(keys.size(), 1u) << "code " << code;
    // Without the cast a signed char would read code 200 as -56.
    EXPECT_EQ(static_cast<unsigned char>(keys[0][0]), code);
  }
}

// A full buffer refuses the new key and keeps the old ones: a to p go in, z is turned away, and a
// to p come out. Pop on an empty buffer gives an empty string.
TEST(KeyBuffer, HoldsSixteenKeysInOrderAndLosesTheRest) {
  KeyBuffer buffer;
  EXPECT_EQ(buffer.Pop(), "");
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(buffer.Push(Chr('a' + i)));
  EXPECT_FALSE(buffer.Push("z"));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(buffer.Pop(), Chr('a' + i));
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(buffer.Pop(), "");
  EXPECT_TRUE(buffer.Push(Ext(72)));  // room again once read
  EXPECT_EQ(buffer.Pop(), Ext(72));
}

}  // namespace
}  // namespace quindle
