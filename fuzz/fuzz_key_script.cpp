// Fuzz target: the key-script parser takes any bytes without crashing, and
// whatever it accepts is made only of well-formed events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::vector<quindle::ScriptEvent> events;
  std::string why;
  if (quindle::ParseKeyScript(script, events, why)) {
    for (const quindle::ScriptEvent& event : events) {
      switch (event.kind) {
        case quindle::ScriptEvent::Kind::kKey:
          if (event.key.empty() || event.key.size() > 2) std::abort();
          break;
        case quindle::ScriptEvent::Kind::kWait:
          if (!(event.wait_s >= 0)) std::abort();
          break;
        case quindle::ScriptEvent::Kind::kShot:
          if (event.file.empty()) std::abort();
          break;
      }
    }
  } else if (why.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
