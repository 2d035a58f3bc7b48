// Scopes over the installed error handler, for the waveform file operations.
//
//   ScopedHandler  installs a handler for the life of the scope, then puts
//                  back the one installed before
//   FailureWatch   leaves every failure to the installed handler and notes
//                  whether the handler gave an operation up (Continue)
#pragma once

#include "display/services.h"

namespace quindle {

class ScopedHandler {
 public:
  explicit ScopedHandler(ErrorHandler handler);
  ~ScopedHandler();
  ScopedHandler(const ScopedHandler&) = delete;
  ScopedHandler& operator=(const ScopedHandler&) = delete;

 private:
  ErrorHandler previous_;
};

// While it lives, a wrapper stands in for the installed handler: the user
// sees exactly what the handler shows, and gave_up() says whether any
// operation was abandoned.  With no handler installed a failure still ends
// the program with its report.  Watches may nest.
class FailureWatch {
 public:
  FailureWatch();
  ~FailureWatch();
  FailureWatch(const FailureWatch&) = delete;
  FailureWatch& operator=(const FailureWatch&) = delete;

  bool gave_up() const;

 private:
  ErrorHandler previous_;       // installed before the watch
  ErrorHandler outer_target_;   // what an enclosing watch passes failures to
  bool outer_gave_up_;
};

}  // namespace quindle
