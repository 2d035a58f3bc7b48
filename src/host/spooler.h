// Where print-outs go.  By default each print-out is one job for the system
// print spooler, handed to `lp` on its standard input (run directly, never
// through a shell; lp honours the user's PRINTER and LPDEST settings).  With
// --printer FILE the print-outs are appended to that file or device instead.
#pragma once

#include <string>
#include <vector>

#include "display/platform.h"

namespace quindle {

class SpoolerPrinter final : public PrinterPort {
 public:
  // The command and its arguments; the job comes on its standard input.
  explicit SpoolerPrinter(std::vector<std::string> command = {"lp"}) : command_(std::move(command)) {}
  int Print(std::string_view bytes, std::string& why) override;

 private:
  std::vector<std::string> command_;
};

class FilePrinter final : public PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  int Print(std::string_view bytes, std::string& why) override;

 private:
  std::string path_;
};

}  // namespace quindle
