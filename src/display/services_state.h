// The module state behind the services, shared by services.cpp and
// file_channel.cpp only.
#pragma once

#include <memory>
#include <string>

#include "display/platform.h"
#include "display/screen.h"
#include "display/services.h"

namespace quindle::detail {

enum class ChannelState { kClosed, kInput, kOutputFile, kPrinter };

struct FileChannel {
  ChannelState state = ChannelState::kClosed;
  std::unique_ptr<InputFile> input;
  std::string input_buffer;     // bytes read and not yet taken
  std::size_t input_at = 0;     // next byte of input_buffer
  bool input_ended = false;     // the file has no more bytes to give
  std::unique_ptr<OutputFile> output;
  bool output_failed = false;   // a write failed: the file must not be put in place
  std::string printout;         // what goes to the printer at CloseFile
};

struct Services {
  Screen screen;
  Platform* platform = nullptr;
  FileSystem* files = nullptr;
  PrinterPort* printer = nullptr;
  double tone_end_s = 0;
  ErrorHandler handler = nullptr;
  FileChannel channel;
};

Services& State();

// Hands a failure to the installed handler and returns its answer; with no
// handler installed the program ends with a report naming the failure.
HandlerAnswer RaiseError(int error_number);

}  // namespace quindle::detail
