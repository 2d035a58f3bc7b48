// The host of the batch commands (eval, wave, list): no keyboard, no sound,
// a virtual clock.  Nothing a batch command runs waits for a key; should it
// ever poll, the command ends with a report instead of waiting forever.
#pragma once

#include <string>

#include "display/platform.h"

namespace quindle {

class BatchPlatform final : public Platform {
 public:
  explicit BatchPlatform(std::string date) : date_(std::move(date)) {}
  std::string PollKey(const Screen& screen) override;
  double Now_s() override { return now_s_; }
  double DayStart_s() override { return 12 * 3600.0; }
  std::string StartDate() override { return date_; }
  void SleepUntil(const Screen&, double time_s) override {
    if (time_s > now_s_) now_s_ = time_s;
  }
  void Sound(float, float) override {}
  void Beep() override {}

 private:
  std::string date_;
  double now_s_ = 0;
};

// A printer for hosts that have none: every print-out is a device fault.
class NoPrinter final : public PrinterPort {
 public:
  int Print(std::string_view, std::string& why) override;
};

}  // namespace quindle
