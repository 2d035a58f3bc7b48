// When the window shows the screen, and when the host may rest.  The program
// polls the keyboard in a tight loop whenever it waits for a key, so the host
// decides from the screen's generation what the program is doing:
//
//  - busy (the screen changed since the previous poll): a changed screen is
//    shown at most kFrameRate times a second and the host never rests, so
//    drawing goes at full speed;
//  - idle (polls that find no key and leave the screen as it was for
//    kSettle_s): any frame still pending is shown at once and the host may
//    rest up to kIdleRest_s waiting for an event, so a waiting program costs
//    next to no processor time while a key still reaches the screen within
//    a frame.
//
// The settling time keeps a busy program from being taken for an idle one
// when its drawing happens to change nothing for a few polls (lines drawn
// over themselves, or clipped away outside the plot): a program waiting for
// a key polls unchanged for as long as it waits, a busy one only briefly.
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
  static constexpr double kSettle_s = 0.020;

  // Records a poll; true when it finds no key and the screen unchanged, and
  // no key found, for kSettle_s: the program is idle-looping.
  bool NotePoll(std::uint64_t generation, bool found_key, double now_s);

  // The program paused on purpose (a delay, a tone): polls after it settle
  // afresh.
  void NoteSleep(double now_s) { active_s_ = now_s; }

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
  double active_s_ = 0;  // the last poll that found a key or a changed screen
  bool shown_any_ = false;
  std::uint64_t shown_generation_ = 0;
  double shown_s_ = -std::numeric_limits<double>::infinity();
  bool invalid_ = false;
};

}  // namespace quindle
