/*
 * Runs ParseKeyScript over tables of good and bad scripts. A good script's events are flattened by
 * Describe into one line of text, so a whole sequence is compared with a single string. A bad
 * script must return false and leave a reason in why, which starts empty for each row.
 */
#include "host/key_script.h"

#include <gtest/gtest.h>

namespace quindle {
namespace {

std::string Describe(const std::vector<ScriptEvent>& events) {
  std::string out;
  for (const ScriptEvent& event : events) {
    if (!out.empty()) out += ' ';
    switch (event.kind) {
      case ScriptEvent::Kind::kKey:
        // Bytes 33 to 126 show as themselves and others as # and their number. Up, a NUL and H,
        // reads #0H, and a blank key reads #32, so it can't be taken for the gap between events.
        for (char c : event.key) out += (c >= 33 && c < 127) ? std::string(1, c) : "#" + std::to_string(int(c));
        break;
      // to_string gives six decimals, so 1.5 is 1.500000 and its first four characters are 1.50.
      case ScriptEvent::Kind::kWait: out += "wait:" + std::to_string(event.wait_s).substr(0, 4); break;
      case ScriptEvent::Kind::kShot: out += "shot:" + event.file; break;
    }
  }
  return out;
}

TEST(KeyScript, ParsesEveryFormOfToken) {
  struct Case {
    const char* script;
    const char* events;
  } cases[] = {
      {"", ""},
      {"<Enter> <esc> <BACKSPACE> <Tab> <Space>", "#13 #27 #8 #9 #32"},
      {"<Up> <Down> <Left> <Right>", "#0H #0P #0K #0M"},
      {"<Home> <End> <PgUp> <PgDn> <Ins> <Del>", "#0G #0O #0I #0Q #0R #0S"},
      {"<F1> <F10>", "#0; #0D"},
      {"1 F abc", "1 F a b c"},
      {"\"a b\" \"q\\\"\\\\\"", "a #32 b q \" \\"},
      {"<wait 1.5> <shot out.png>", "wait:1.50 shot:out.png"},
      {"  <wait   2 >\n\tx", "wait:2.00 x"},
      {"a<b", "a < b"},  // only a token that starts with < is a named key
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string why;
    ASSERT_TRUE(ParseKeyScript(c.script, events, why)) << c.script << ": " << why;
    EXPECT_EQ(Describe(events), c.events) << c.script;
  }
}

TEST(KeyScript, RefusesMalformedScriptsWithAReason) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"<Enter", "unclosed <"},
      {"\"abc", "unclosed quote"},
      {"<Foo>", "unknown key name <Foo>"},
      {"<wait>", "unknown key name <wait>"},
      {"<wait x>", "bad wait time"},
      {"<wait -1>", "bad wait time"},
      {"<wait 1e400>", "bad wait time"},
      {"<shot >", "needs a file name"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string why;
    EXPECT_FALSE(ParseKeyScript(c.script, events, why)) << c.script;
    // Only part of the reason is matched, so the wording around it is free to change.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.script << ": " << why;
  }
}

}  // namespace
}  // namespace quindle
