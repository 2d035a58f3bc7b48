// The L key of the spectrum menu: the destination dialogue on rows 1 and 2,
// then the listing written to the printer or a file through the file channel,
// under the printer error handler.
#include "analysis/listing.h"

#include "analysis/listing_text.h"
#include "display/services.h"
#include "files/error_handlers.h"

namespace quindle {
namespace {

constexpr std::string_view kPrinter = "PRN";
// An open that took longer than this went through the error handler: the
// destination could not be opened and the user has seen why.
constexpr float kOpenGiveUp_s = 2.0f;
constexpr char kFormFeed = 12;

// Writes to the open file channel; each write that fails goes to the
// installed error handler.
class ChannelSink final : public ListingSink {
 public:
  void PrintText(std::string_view text, Ending ending) override { PrintTextToFile(text, ending); }
  void PrintSpaces(int count) override { PrintSpacesToFile(count); }
  void PrintFormatted(std::string_view picture, float value) override { PrintFormattedToFile(picture, value); }
};

std::string AskDestination() {
  MoveCursor(1, 8);
  PrintText("Press Enter to list to printer.  Type filename to list to a file.", kNewline);
  MoveCursor(2, 8);
  std::string entry = InputText("Print to >");
  MoveCursor(1, 8);
  PrintText(std::string(65, ' '), kNewline);
  MoveCursor(2, 8);
  PrintText(std::string(25, ' '), kNewline);
  MoveCursor(1, 42);
  if (entry.empty()) {
    PrintText("Please wait.  Printing to printer.", kNewline);
  } else {
    PrintText("Please wait.  Printing to ", kNoNewline);
    PrintText(entry, kNoNewline);
  }
  return entry;
}

}  // namespace

void ListComponents(std::int16_t& /*PointCount*/, Coefficients& RealPart, Coefficients& ImagPart,
                    std::string& FormulaText, std::string& WaveName) {
  SetErrorHandler(PrinterErrorHandler);
  std::string destination = AskDestination();
  if (destination.empty()) destination = kPrinter;
  const float open_started_s = SecondsSinceMidnight();
  OpenForOutput(destination);
  // The open waited for the user: it failed and the handler let it go on.
  // Counted with SecondsSince so that a listing begun just before midnight
  // is not abandoned by the clock starting again from 0.
  if (destination != kPrinter && SecondsSince(open_started_s) > kOpenGiveUp_s) return;
  ChannelSink sink;
  WriteListing(sink, RealPart, ImagPart, FormulaText, WaveName);
  if (destination == kPrinter) PrintTextToFile(std::string_view(&kFormFeed, 1), kNoNewline);
  CloseFile();
  MoveCursor(1, 42);
  PrintText(std::string(39, ' '), kNoNewline);
}

}  // namespace quindle
