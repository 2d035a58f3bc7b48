// A printer that keeps each print-out in memory and can be told to fail:
// for tests and for the random walk through the program.
//
//   RecordingPrinter printer;
//   printer.failures_left = 1;  // the next print-out is a device fault
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/platform.h"
#include "display/services.h"

namespace quindle {

// Records each print-out; the first failures_left deliveries fail with a
// device fault.
class RecordingPrinter final : public PrinterPort {
 public:
  int Print(std::string_view bytes, std::string& why) override {
    ++attempts;
    if (failures_left > 0) {
      --failures_left;
      why = "printer is off";
      return kErrDeviceFault;
    }
    jobs.emplace_back(bytes);
    return 0;
  }
  int failures_left = 0;
  int attempts = 0;
  std::vector<std::string> jobs;
};

}  // namespace quindle
