// The two handlers that report failures of the file and printer operations
// on row 1 and answer Retry or Continue.  Installed with SetErrorHandler.
//
//   PrinterErrorHandler  device fault or out of paper: asks the user to fix
//                        the printer, then Retry; anything else: Continue
//   FileErrorHandler     any failure: a message, at least one second, a key,
//                        then Continue
#pragma once

#include "display/services.h"

namespace quindle {

HandlerAnswer PrinterErrorHandler(int error_number);
HandlerAnswer FileErrorHandler(int error_number);

}  // namespace quindle
