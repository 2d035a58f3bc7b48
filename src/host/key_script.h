// The key-script language of headless runs.
//
//   <Enter> <Esc> <Backspace> <Tab> <Space> <Up> <Down> <Left> <Right>
//   <Home> <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F10>   named keys (any case)
//   "text"        types the characters between the quotes (\" and \\ escape)
//   <wait S>      S virtual seconds pass before what follows
//   <shot FILE>   a screenshot once the program is idle
//   anything else types its characters as they stand: 1  F  abc
//
// Tokens are separated by white space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindle {

struct ScriptEvent {
  enum class Kind { kKey, kWait, kShot };
  Kind kind = Kind::kKey;
  std::string key;       // the key string, for kKey
  double wait_s = 0;     // for kWait
  std::string file;      // for kShot
};

// Parses a script; on a malformed one returns false and says why.
bool ParseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& why);

}  // namespace quindle
