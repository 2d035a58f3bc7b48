// The one file channel: opening, reading numbers and texts, writing the print
// forms, closing, and the error handler that failing operations call.
#include <algorithm>
#include <cmath>
#include <limits>

#include "display/services.h"
#include "display/services_state.h"

namespace quindle {

using detail::ChannelState;
using detail::State;

namespace {

constexpr std::size_t kReadPiece_bytes = 64 * 1024;
// Error number for a number in a file that single precision cannot hold.
constexpr int kErrOverflow = 6;

detail::FileChannel& Channel() { return State().channel; }

// Carries out one operation under the error handler: Retry runs it again,
// Continue abandons it.  Returns whether it succeeded.
template <typename Attempt>
bool UnderHandler(Attempt attempt) {
  for (;;) {
    const int error = attempt();
    if (error == 0) return true;
    if (detail::RaiseError(error) == HandlerAnswer::kContinue) return false;
  }
}

// Whether text is word (given in capitals) in any letter case.
bool IsWordIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != word[i]) return false;
  }
  return true;
}

bool IsPrinterName(std::string_view name) { return IsWordIgnoringCase(name, "PRN"); }

// ---- Reading ------------------------------------------------------------------

// The next byte of the input without taking it; -1 at the end, or an error
// number (as a negative below -1) when a read fails.
int Peek(int& error) {
  detail::FileChannel& channel = Channel();
  error = 0;
  if (channel.input_at >= channel.input_buffer.size()) {
    if (channel.input_ended) return -1;
    channel.input_buffer.erase(0, channel.input_at);
    channel.input_at = 0;
    error = channel.input->Read(channel.input_buffer, kReadPiece_bytes);
    if (error != 0) return -1;
    if (channel.input_buffer.empty()) {
      channel.input_ended = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(channel.input_buffer[channel.input_at]);
}

void Take() { ++Channel().input_at; }

// Editors that save "UTF-8 with BOM" put these three bytes before the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Passes over a byte-order mark at the start of a file just opened, so that
// the first number is not taken for text and read as 0.  A read that fails
// here is left for the first ReadNumber or ReadText to report.
void SkipByteOrderMark() {
  int error = 0;
  if (Peek(error) < 0) return;
  detail::FileChannel& channel = Channel();
  if (channel.input_buffer.compare(channel.input_at, kByteOrderMark.size(), kByteOrderMark) == 0) {
    channel.input_at += kByteOrderMark.size();
  }
}

// "INF", "NAN" (either case, with or without a sign): how the number form
// writes values that are not finite.
bool IsNotFiniteWord(std::string_view item) {
  if (!item.empty() && (item[0] == '-' || item[0] == '+')) item.remove_prefix(1);
  return IsWordIgnoringCase(item, "INF") || IsWordIgnoringCase(item, "NAN");
}

// Takes the delimiter after an item: blanks, then one comma or one line end.
int SkipDelimiter() {
  int error = 0;
  int c = Peek(error);
  while (c == ' ' || c == '\t') {
    Take();
    c = Peek(error);
  }
  if (c == ',' || c == '\n') {
    Take();
  } else if (c == '\r') {
    Take();
    if (Peek(error) == '\n') Take();
  }
  return error;
}

// Skips what stands before an item: blanks, and for numbers line ends too.
int SkipLeading(bool line_ends_too, int& first) {
  int error = 0;
  first = Peek(error);
  while (error == 0 && (first == ' ' || first == '\t' || (line_ends_too && (first == '\r' || first == '\n')))) {
    Take();
    first = Peek(error);
  }
  return error;
}

int ReadNumberItem(float& target) {
  if (Channel().state != ChannelState::kInput) return kErrBadFileNumber;
  int c = 0;
  if (int error = SkipLeading(true, c); error != 0) return error;
  if (c < 0) return kErrPastEnd;
  std::string item;
  int error = 0;
  while (c >= 0 && c != ' ' && c != '\t' && c != ',' && c != '\r' && c != '\n') {
    item += static_cast<char>(c);
    Take();
    c = Peek(error);
    if (error != 0) return error;
  }
  if (int skip_error = SkipDelimiter(); skip_error != 0) return skip_error;
  // The number form writes a value that is not finite as a word; reading it
  // back as 0 would pass off a wrong value, so it fails as an overflow.
  if (IsNotFiniteWord(item)) return kErrOverflow;
  const double value = TextToNumber(item);
  const auto single = static_cast<float>(value);
  if (!std::isfinite(value) || !std::isfinite(single)) return kErrOverflow;
  target = single;
  return 0;
}

int ReadTextItem(std::string& target) {
  if (Channel().state != ChannelState::kInput) return kErrBadFileNumber;
  int error = 0;
  if (Peek(error) < 0) return error != 0 ? error : kErrPastEnd;
  int c = 0;
  if (error = SkipLeading(false, c); error != 0) return error;
  // Blanks with nothing after them are an empty text, not a read past the end.
  if (c < 0) {
    target.clear();
    return 0;
  }
  std::string item;
  bool quoted = false;
  if (c == '"') {
    quoted = true;
    Take();
    c = Peek(error);
  }
  while (error == 0 && c >= 0 && c != '\r' && c != '\n' && (quoted ? c != '"' : c != ',')) {
    item += static_cast<char>(c);
    Take();
    c = Peek(error);
  }
  if (error != 0) return error;
  if (quoted && c == '"') Take();
  if (int skip_error = SkipDelimiter(); skip_error != 0) return skip_error;
  target = item;
  return 0;
}

// ---- Writing ------------------------------------------------------------------

int WriteItem(std::string_view bytes) {
  detail::FileChannel& channel = Channel();
  switch (channel.state) {
    case ChannelState::kPrinter:
      channel.printout.append(bytes);
      return 0;
    case ChannelState::kOutputFile:
      return channel.output->Write(bytes);
    default:
      return kErrBadFileNumber;
  }
}

// A write the handler gives up on leaves a gap in the file, which is then
// never put in place; one that succeeds when retried does no harm (the file
// layer takes back the part of a failed write that reached the file).
void WriteUnderHandler(std::string bytes) {
  if (!UnderHandler([&bytes] { return WriteItem(bytes); }) && Channel().state == ChannelState::kOutputFile) {
    Channel().output_failed = true;
  }
}

std::string WithEnding(std::string text, Ending ending) {
  if (ending == kNewline) text += "\r\n";
  return text;
}

}  // namespace

namespace detail {

HandlerAnswer RaiseError(int error_number) {
  const ErrorHandler handler = State().handler;
  if (handler == nullptr) EndProgram(1, ErrorMessage(error_number));
  return handler(error_number);
}

}  // namespace detail

std::string ErrorMessage(int error_number) {
  switch (error_number) {
    case kErrOverflow: return "Overflow";
    case kErrDeviceTimeout: return "Device timeout";
    case kErrDeviceFault: return "Device fault";
    case kErrOutOfPaper: return "Out of paper";
    case kErrBadFileNumber: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrDeviceIo: return "Device I/O error";
    case kErrDiskFull: return "Disk full";
    case kErrPastEnd: return "Input past end of file";
    case kErrBadFileName: return "Bad file name";
    case kErrDeviceUnavailable: return "Device unavailable";
    case kErrPermission: return "Permission denied";
    case kErrDiskNotReady: return "Disk not ready";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    default: return "Unprintable error " + std::to_string(error_number);
  }
}

void SetErrorHandler(ErrorHandler handler) { State().handler = handler; }
ErrorHandler CurrentErrorHandler() { return State().handler; }

void OpenForInput(std::string_view name) {
  CloseFile();
  UnderHandler([name] {
    detail::FileChannel& channel = Channel();
    const int error = State().files->OpenForInput(name, channel.input);
    if (error == 0) channel.state = ChannelState::kInput;
    return error;
  });
  if (Channel().state == ChannelState::kInput) SkipByteOrderMark();
}

void OpenForOutput(std::string_view name) {
  CloseFile();
  if (IsPrinterName(name)) {
    Channel().state = ChannelState::kPrinter;
    return;
  }
  UnderHandler([name] {
    detail::FileChannel& channel = Channel();
    const int error = State().files->OpenForOutput(name, channel.output);
    if (error == 0) channel.state = ChannelState::kOutputFile;
    return error;
  });
}

void ReadNumber(float& target) {
  UnderHandler([&target] { return ReadNumberItem(target); });
}

void ReadText(std::string& target) {
  UnderHandler([&target] { return ReadTextItem(target); });
}

bool AtEndOfFile() {
  bool at_end = true;
  UnderHandler([&at_end] {
    if (Channel().state != ChannelState::kInput) return kErrBadFileNumber;
    int error = 0;
    at_end = Peek(error) < 0;
    return error;
  });
  return at_end;
}

void CloseFile() {
  detail::FileChannel& channel = Channel();
  switch (channel.state) {
    case ChannelState::kClosed:
      return;
    case ChannelState::kInput:
      break;
    case ChannelState::kOutputFile:
      // A file some of whose writes failed is never put in place of the old one.
      if (channel.output_failed || !UnderHandler([&channel] { return channel.output->Commit(); })) {
        channel.output->Abandon();
      }
      break;
    case ChannelState::kPrinter:
      UnderHandler([&channel] {
        std::string why;
        return State().printer->Print(channel.printout, why);
      });
      break;
  }
  channel = detail::FileChannel();
}

void PrintTextToFile(std::string_view text, Ending ending) {
  WriteUnderHandler(WithEnding(std::string(text), ending));
}

void PrintNumberToFile(float value, Ending ending) {
  WriteUnderHandler(WithEnding(NumberToText(value) + " ", ending));
}

void PrintSpacesToFile(int count) {
  WriteUnderHandler(std::string(static_cast<std::size_t>(std::clamp(count, 0, 4096)), ' '));
}

void PrintFormattedToFile(std::string_view picture, float value) {
  WriteUnderHandler(PictureText(picture, value));
}

}  // namespace quindle
