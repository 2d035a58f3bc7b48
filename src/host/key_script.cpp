/*
 * Splits a script from left to right into tags in angle brackets, quoted strings and bare words,
 * and turns them into one flat list of events. ParseKeyScript finds where each token ends;
 * ParseBracketed interprets a tag, and TypeCharacters handles the other two kinds, both appending
 * to the caller's vector. The first malformed token ends the pass with false and a reason in why.
 * Events from the tokens before it stay in the vector, so the list is complete only when the
 * result is true.
 */
#include "host/key_script.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace quindle {
namespace {

struct NamedKey {
  std::string_view name;
  std::string key;
};

// The zero byte is built by count because the literal "\0" would convert to an empty string.
// Extended(72) is two bytes, 0 and then 72.
std::string Extended(int scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }

// The table is built on the first call and shared afterwards. Names must be in lower case, because
// ParseBracketed compares them with lowered text.
const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> list = {
        {"enter", "\r"},       {"esc", "\x1b"},        {"backspace", "\b"},     {"tab", "\t"},
        {"space", " "},        {"up", Extended(72)},   {"down", Extended(80)},  {"left", Extended(75)},
        {"right", Extended(77)}, {"home", Extended(71)}, {"end", Extended(79)}, {"pgup", Extended(73)},
        {"pgdn", Extended(81)}, {"ins", Extended(82)},  {"del", Extended(83)},
    };
    static const char* const kFunctionNames[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"};
    // Scan codes run on from 59, so f1 gets 59 and f10 gets 68. A tag such as <f11> has no entry
    // and is rejected as unknown.
    for (int i = 0; i < 10; ++i) list.push_back({kFunctionNames[i], Extended(59 + i)});
    return list;
  }();
  return keys;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast matters where char is signed: tolower is undefined for negative values other than
  // EOF, which bytes above 127 would become.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Makes one key event per byte, so a character that takes two bytes in UTF-8 becomes two events.
void TypeCharacters(std::string_view text, std::vector<ScriptEvent>& events) {
  for (char c : text) events.push_back(ScriptEvent{ScriptEvent::Kind::kKey, std::string(1, c), 0, {}});
}

bool ParseBracketed(std::string_view inside, std::vector<ScriptEvent>& events, std::string& why) {
  const std::string lower = Lower(inside);
  // A blank must follow the word. A bare <wait> therefore falls through to the key table and is
  // reported as an unknown key name.
  if (lower.rfind("wait", 0) == 0 && lower.size() > 4 && IsBlank(lower[4])) {
    std::string_view number = inside.substr(5);
    while (!number.empty() && IsBlank(number.front())) number.remove_prefix(1);
    while (!number.empty() && IsBlank(number.back())) number.remove_suffix(1);
    double seconds = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    // The whole text must be consumed, so "1.5s" fails at the s. from_chars also accepts "nan",
    // which would pass both range comparisons, hence the isfinite test. Zero and 1e6 themselves
    // are allowed.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds > 1e6) {
      why = "bad wait time in <" + std::string(inside) + ">";
      return false;
    }
    events.push_back(ScriptEvent{ScriptEvent::Kind::kWait, {}, seconds, {}});
    return true;
  }
  if (lower.rfind("shot", 0) == 0 && lower.size() > 4 && IsBlank(lower[4])) {
    // The name is cut from inside rather than lower, so it keeps its letter case. Blanks within it
    // survive and only those at the ends go.
    std::string_view file = inside.substr(5);
    while (!file.empty() && IsBlank(file.front())) file.remove_prefix(1);
    while (!file.empty() && IsBlank(file.back())) file.remove_suffix(1);
    if (file.empty()) {
      why = "<shot> needs a file name";
      return false;
    }
    events.push_back(ScriptEvent{ScriptEvent::Kind::kShot, {}, 0, std::string(file)});
    return true;
  }
  for (const NamedKey& named : NamedKeys()) {
    if (lower == named.name) {
      events.push_back(ScriptEvent{ScriptEvent::Kind::kKey, named.key, 0, {}});
      return true;
    }
  }
  why = "unknown key name <" + std::string(inside) + ">";
  return false;
}

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& why) {
  events.clear();
  std::size_t at = 0;
  while (at < script.size()) {
    if (IsBlank(script[at])) {
      ++at;
      continue;
    }
    // A tag or quote is recognised only where a token starts. Inside a bare word these characters
    // are ordinary, so a<b types three keys.
    if (script[at] == '<') {
      const std::size_t close = script.find('>', at + 1);
      if (close == std::string_view::npos) {
        why = "unclosed < at character " + std::to_string(at + 1);
        return false;
      }
      if (!ParseBracketed(script.substr(at + 1, close - at - 1), events, why)) return false;
      at = close + 1;
      continue;
    }
    if (script[at] == '"') {
      std::string text;
      std::size_t i = at + 1;
      for (; i < script.size() && script[i] != '"'; ++i) {
        // Skipping the backslash here keeps an escaped quote from ending the loop. Before any
        // other character the backslash is typed too, so \n inside quotes gives a backslash and an
        // n.
        if (script[i] == '\\' && i + 1 < script.size() && (script[i + 1] == '"' || script[i + 1] == '\\')) ++i;
        text += script[i];
      }
      if (i >= script.size()) {
        why = "unclosed quote at character " + std::to_string(at + 1);
        return false;
      }
      TypeCharacters(text, events);
      at = i + 1;
      continue;
    }
    std::size_t end = at;
    while (end < script.size() && !IsBlank(script[end])) ++end;
    TypeCharacters(script.substr(at, end - at), events);
    at = end;
  }
  return true;
}

}  // namespace quindle
