/*
 * Ends the program with code 1 on a key poll and answers print-outs with kErrDeviceFault.
 */
#include "host/batch.h"

#include "display/services.h"

namespace quindle {

std::string BatchPlatform::PollKey(const Screen&) {
  EndProgram(1, "a batch command waited for a key");
}

int NoPrinter::Print(std::string_view, std::string& why) {
  why = "no printer";
  return kErrDeviceFault;
}

}  // namespace quindle
