// When the window shows the screen, and when the host may rest.  The program
// polls the keyboard in a tight loop whenever it waits for a key, so the host
// decides from the screen's generation what the program is doing:
//
//  - busy (the screen changed since the previous poll): a changed screen is
//    shown at most kFrameRate times a second and the host never rests, so
//    drawing goes at full speed;
//  - idle (a poll that finds no key and the screen as at the previous poll):
//    any frame still pending is shown at once and the host may rest up to
//    kIdleRest_s waiting for an event, so a waiting program costs next to no
//    processor time while a key still reaches the screen within a frame.
//
// Plain bookkeeping with the time passed in, so it can be tested without a
// window.
#pragma once

#include <cstdint>
#include <limits>

namespace quindle {

class FramePacer {
 public:
  static constexpr double kFrameRate = 60.0;
  static constexpr double kFrameInterval_s = 1.0 / kFrameRate;
  static constexpr double kIdleRest_s = 0.020;

  // Records a poll; true when it finds no key and the screen unchanged since
  // the poll before: the program is idle-looping.
  bool NotePoll(std::uint64_t generation, bool found_key);

  // The window needs the frame again (exposed, resized, full screen).
  void Invalidate() { invalid_ = true; }

  // Whether a frame not yet shown is waiting.
  bool Pending(std::uint64_t generation) const {
    return invalid_ || !shown_any_ || generation != shown_generation_;
  }
  // Whether to present now: a pending frame, and the program idle or a
  // frame interval passed since the last present.
  bool ShouldPresent(std::uint64_t generation, double now_s, bool idle) const;
  // When a pending frame may be presented (now_s or later), or +infinity
  // when none is pending.
  double FrameDue_s(std::uint64_t generation) const;

  void Presented(std::uint64_t generation, double now_s);

 private:
  bool polled_ = false;
  std::uint64_t poll_generation_ = 0;
  bool shown_any_ = false;
  std::uint64_t shown_generation_ = 0;
  double shown_s_ = -std::numeric_limits<double>::infinity();
  bool invalid_ = false;
};

}  // namespace quindle
