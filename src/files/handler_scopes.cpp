#include "files/handler_scopes.h"

namespace quindle {
namespace {

// The handler a FailureWatch passes failures on to, and what it has seen.
// Handlers are plain functions, so the watch keeps its state here.
ErrorHandler watched_handler = nullptr;
bool watched_gave_up = false;

HandlerAnswer WatchingHandler(int error_number) {
  if (watched_handler == nullptr) EndProgram(1, ErrorMessage(error_number));
  const HandlerAnswer answer = watched_handler(error_number);
  if (answer == HandlerAnswer::kContinue) watched_gave_up = true;
  return answer;
}

}  // namespace

ScopedHandler::ScopedHandler(ErrorHandler handler) : previous_(CurrentErrorHandler()) { SetErrorHandler(handler); }

ScopedHandler::~ScopedHandler() { SetErrorHandler(previous_); }

FailureWatch::FailureWatch()
    : previous_(CurrentErrorHandler()), outer_target_(watched_handler), outer_gave_up_(watched_gave_up) {
  // A watch inside a watch passes failures on to the same handler.
  if (previous_ != WatchingHandler) watched_handler = previous_;
  watched_gave_up = false;
  SetErrorHandler(WatchingHandler);
}

FailureWatch::~FailureWatch() {
  const bool gave_up_here = watched_gave_up;
  watched_handler = outer_target_;
  watched_gave_up = outer_gave_up_ || gave_up_here;
  SetErrorHandler(previous_);
}

bool FailureWatch::gave_up() const { return watched_gave_up; }

}  // namespace quindle
