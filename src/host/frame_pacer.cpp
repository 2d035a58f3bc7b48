/*
 * Judges from screen generations and poll times whether the program is idle and when a frame may
 * be shown; Presented must follow each real present, or the frame stays pending.
 */
#include "host/frame_pacer.h"

namespace quindle {

bool FramePacer::NotePoll(std::uint64_t generation, bool found_key, double now_s) {
  const bool unchanged = polled_ && generation == poll_generation_;
  polled_ = true;
  poll_generation_ = generation;
  if (found_key || !unchanged) {
    active_s_ = now_s;
    return false;
  }
  return now_s - active_s_ >= kSettle_s;
}

bool FramePacer::ShouldPresent(std::uint64_t generation, double now_s, bool idle) const {
  if (!Pending(generation)) return false;
  return idle || now_s >= FrameDue_s(generation);
}

double FramePacer::FrameDue_s(std::uint64_t generation) const {
  if (!Pending(generation)) return std::numeric_limits<double>::infinity();
  // Before the first present shown_s_ is minus infinity, so that frame is due at once.
  return shown_s_ + kFrameInterval_s;
}

void FramePacer::Presented(std::uint64_t generation, double now_s) {
  shown_any_ = true;
  shown_generation_ = generation;
  shown_s_ = now_s;
  invalid_ = false;
}

}  // namespace quindle
