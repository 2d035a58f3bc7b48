/*
 * Each handler beeps, shows its message and waits for a key before its answer tells the caller how
 * to proceed.
 */
#include "files/error_handlers.h"

namespace quindle {

HandlerAnswer PrinterErrorHandler(int error_number) {
  Beep();
  MoveCursor(1, 35);
  if (error_number == kErrDeviceFault) {
    PrintText("Please turn on printer then press any key", kNewline);
  } else if (error_number == kErrOutOfPaper) {
    PrintText("  Add paper to printer then press any key", kNewline);
  } else {
    PrintText(" Sorry, I cannot do that.  Press any key.", kNewline);
    WaitForKey();
    return HandlerAnswer::kContinue;
  }
  WaitForKey();
  // Every message here is 41 characters, blanks included, so this one fully covers the prompt.
  MoveCursor(1, 35);
  PrintText("       Please wait, data is being printed", kNewline);
  return HandlerAnswer::kRetry;
}

HandlerAnswer FileErrorHandler(int /*error_number*/) {
  Beep();
  // A viewport left set by an entry screen could exclude row 1.
  ResetTextViewport();
  MoveCursor(1, 1);
  PrintText("     Sorry, I cannot access that file properly.  Press any key to continue.  ", kNoNewline);
  Delay(1.0f);
  WaitForKey();
  return HandlerAnswer::kContinue;
}

}  // namespace quindle
