/*
 * Runs the program against a virtual clock and a key script, and writes the screen out as a
 * picture or as text. PollKey drives the run: it releases script events as their time comes, moves
 * the clock when there is no key to give, and ends the run when the script is used up. SleepUntil
 * moves the same clock, and the sound log's lines carry its time. A sound log or shot that cannot
 * be written is noted in failure_ and the run goes on.
 */
#include "host/headless.h"

#include <fstream>

#include "display/screen.h"
#include "display/services.h"
#include "host/png_file.h"

namespace quindle {
namespace {

constexpr double kIdlePollStep_s = 0.001;
constexpr double kRunOnAfterScript_s = 1.0;

// Code page 437 codes 0 to 31 and 127 to 255 as Unicode code points.
constexpr char32_t kLowCodes[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
// Starts at code 127, so code 255 is found at index 128.
constexpr char32_t kHighCodes[129] = {
    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB,
    0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3,
    0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB,
    0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
    0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E,
    0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565,
    0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590,
    0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9,
    0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Handles points up to 0xFFFF, which covers both tables. 0xE9 takes two bytes: 0xC0 | 3 and 0x80 |
// 0x29, that is C3 A9.
std::string Utf8(char32_t point) {
  std::string out;
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
  return out;
}

}  // namespace

std::string Cp437ToUtf8(unsigned char code) {
  if (code < 32) return Utf8(kLowCodes[code]);
  if (code < 127) return std::string(1, static_cast<char>(code));
  return Utf8(kHighCodes[code - 127]);
}

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : options_(std::move(options)), last_poll_(std::chrono::steady_clock::now()) {
  // options has been moved from by now, so the body reads options_. A log that cannot be opened
  // leaves sound_log_ null, and Log then does nothing.
  if (!options_.sound_log_path.empty()) {
    sound_log_ = std::fopen(options_.sound_log_path.c_str(), "w");
    if (sound_log_ == nullptr) failure_ = "cannot write the sound log " + options_.sound_log_path;
  }
  ended_with_wait_ = !options_.script.empty() && options_.script.back().kind == ScriptEvent::Kind::kWait;
}

HeadlessPlatform::~HeadlessPlatform() {
  if (sound_log_ != nullptr) std::fclose(sound_log_);
}

std::string HeadlessPlatform::PollKey(const Screen& screen) {
  // Real time, since the virtual clock says nothing of a program that has stopped polling.
  last_poll_.store(std::chrono::steady_clock::now());
  const std::vector<ScriptEvent>& script = options_.script;
  while (next_ < script.size()) {
    const ScriptEvent& event = script[next_];
    if (event.kind == ScriptEvent::Kind::kWait) {
      // Each wait is added once as it is passed; next_ then stays on the following event until its
      // time. With a key read at 2.0 and a wait of 0.5, the next key comes at the first poll from
      // 2.5 on.
      waited_s_ += event.wait_s;
      ++next_;
      continue;
    }
    if (now_s_ < base_s_ + waited_s_) break;
    ++next_;
    // Later waits count from the moment of this poll, not from when the event fell due.
    base_s_ = now_s_;
    waited_s_ = 0;
    if (event.kind == ScriptEvent::Kind::kKey) return event.key;
    // A shot: taken now, at a poll that finds no key; the keys after it are
    // pressed from now on.
    std::string why;
    // A failure noted earlier is not overwritten, so the first one is reported.
    if (!WriteScreenshot(screen, event.file, why) && failure_.empty()) failure_ = why;
    break;
  }
  if (next_ >= script.size()) {
    const double run_on_s = ended_with_wait_ ? 0.0 : kRunOnAfterScript_s;
    if (now_s_ >= base_s_ + waited_s_ + run_on_s) EndProgram(0);
  }
  now_s_ += kIdlePollStep_s;
  return {};
}

void HeadlessPlatform::SleepUntil(const Screen& /*screen*/, double time_s) {
  // A time already past leaves the clock alone, so it never runs backwards.
  if (time_s > now_s_) now_s_ = time_s;
}

void HeadlessPlatform::Log(const std::string& line) {
  if (sound_log_ == nullptr) return;
  std::fprintf(sound_log_, "%.2f %s\n", now_s_, line.c_str());
  // Flushing line by line keeps the log current even if the run is cut short.
  std::fflush(sound_log_);
}

void HeadlessPlatform::Sound(float frequency_hz, float duration_ticks) {
  char text[64];
  std::snprintf(text, sizeof text, "tone %g %g", static_cast<double>(frequency_hz), static_cast<double>(duration_ticks));
  Log(text);
}

void HeadlessPlatform::Beep() { Log("beep"); }

bool WriteScreenshot(const Screen& screen, const std::string& path, std::string& why) {
  IndexedPicture picture;
  picture.width_px = kScreenWidth_px;
  picture.height_px = kScreenHeight_px;
  picture.pixels = screen.pixels();
  picture.palette_rgb = screen.Palette();
  return WritePng(path, picture, true, why);
}

bool WriteTextLayer(const Screen& screen, const std::string& path, std::string& why) {
  std::ofstream out(path, std::ios::binary);
  for (int row = 1; row <= kTextRows; ++row) {
    for (char c : screen.TextRow(row)) out << Cp437ToUtf8(static_cast<unsigned char>(c));
    out << '\n';
  }
  out.close();
  // Tested after close, which flushes, so a failed open, write or flush shows up here.
  if (!out) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace quindle
