// The headless host: runs the program with no window and no sound device, on
// a virtual clock, fed by a key script.  For tests and batch use.
//
// Each key of the script is pressed once the program has read the key before
// it (the first at the start), plus any waits between them, and waits in the
// keyboard buffer until PollKey reads it.  A PollKey that finds no key moves
// the clock on by a millisecond; Delay and tone waits jump ahead.  A shot is
// taken at the first PollKey that finds no key once the waits before it have
// passed.  When the script is used up the run goes on for one virtual second
// (or the script's final wait) and ends at the next PollKey that finds no key.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "display/platform.h"
#include "host/key_script.h"

namespace quindle {

struct HeadlessOptions {
  std::vector<ScriptEvent> script;
  std::string sound_log_path;        // empty: no log
  std::string start_date = "01-01-1990";
  double day_start_s = 12 * 3600.0;  // seconds since midnight at the start
};

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessOptions options);
  ~HeadlessPlatform() override;

  std::string PollKey(const Screen& screen) override;
  double Now_s() override { return now_s_; }
  double DayStart_s() override { return options_.day_start_s; }
  std::string StartDate() override { return options_.start_date; }
  void SleepUntil(const Screen& screen, double time_s) override;
  void Sound(float frequency_hz, float duration_ticks) override;
  void Beep() override;

  // Real time of the last PollKey, for the watchdog.
  std::chrono::steady_clock::time_point last_poll() const { return last_poll_.load(); }
  // A shot that could not be written, or empty.
  const std::string& failure() const { return failure_; }

 private:
  void Log(const std::string& line);

  HeadlessOptions options_;
  double now_s_ = 0;
  std::size_t next_ = 0;        // next script event
  double base_s_ = 0;           // when the last key was read (or the last shot taken)
  double waited_s_ = 0;         // waits since base_s_
  bool ended_with_wait_ = false;
  std::FILE* sound_log_ = nullptr;
  std::atomic<std::chrono::steady_clock::time_point> last_poll_;
  std::string failure_;
};

// Writes the screen as an indexed PNG and the text layer as 25 lines of 80
// characters (UTF-8).  Return false and say why when a file cannot be written.
bool WriteScreenshot(const Screen& screen, const std::string& path, std::string& why);
bool WriteTextLayer(const Screen& screen, const std::string& path, std::string& why);
// One code page 437 code as UTF-8.
std::string Cp437ToUtf8(unsigned char code);

}  // namespace quindle
