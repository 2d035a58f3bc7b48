// When the window presents and when it may rest, against a program that
// draws flat out and one that waits for a key.
#include "host/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quindle {
namespace {

// Drives the pacer as the window's PollKey does.
struct PollLoop {
  FramePacer pacer;
  std::uint64_t generation = 1;
  int presents = 0;
  bool last_idle = false;

  void Poll(double now_s, bool found_key = false) {
    last_idle = pacer.NotePoll(generation, found_key);
    if (found_key) return;
    if (pacer.ShouldPresent(generation, now_s, last_idle)) {
      pacer.Presented(generation, now_s);
      ++presents;
    }
  }
};

TEST(FramePacer, ABusyProgramIsShownAtMostSixtyTimesASecondAndNeverRested) {
  PollLoop loop;
  int idle_polls = 0;
  for (int step = 0; step < 2000; ++step) {  // two seconds, drawing every millisecond
    ++loop.generation;
    loop.Poll(step * 0.001);
    idle_polls += loop.last_idle ? 1 : 0;
  }
  EXPECT_EQ(idle_polls, 0);
  EXPECT_LE(loop.presents, 121);
  EXPECT_GE(loop.presents, 110);  // and not starved: close to every frame
}

TEST(FramePacer, AProgramThatStopsDrawingIsShownAtOnceThenRests) {
  PollLoop loop;
  loop.Poll(0.0);  // the first frame shows at once
  EXPECT_EQ(loop.presents, 1);
  ++loop.generation;  // a key drew something 1 ms later: within the frame interval
  loop.Poll(0.001);
  EXPECT_FALSE(loop.last_idle);
  EXPECT_EQ(loop.presents, 1) << "held back: a frame was shown a moment ago";
  loop.Poll(0.0012);  // nothing changed since: the program waits for a key
  EXPECT_TRUE(loop.last_idle);
  EXPECT_EQ(loop.presents, 2) << "the pending frame must not wait for the interval";
  for (int i = 0; i < 100; ++i) loop.Poll(0.002 + i * 0.02);
  EXPECT_TRUE(loop.last_idle);
  EXPECT_EQ(loop.presents, 2) << "an unchanged screen is not presented again";
}

TEST(FramePacer, AKeyFoundIsNotIdleEvenOnAnUnchangedScreen) {
  PollLoop loop;
  loop.Poll(0.0);
  loop.Poll(0.1, true);
  EXPECT_FALSE(loop.last_idle);
  loop.Poll(0.2);
  EXPECT_TRUE(loop.last_idle);
}

TEST(FramePacer, ShowsTheFrameAgainWhenTheWindowNeedsIt) {
  PollLoop loop;
  loop.Poll(0.0);
  loop.Poll(0.5);
  EXPECT_EQ(loop.presents, 1);
  loop.pacer.Invalidate();  // exposed or resized
  EXPECT_TRUE(loop.pacer.Pending(loop.generation));
  loop.Poll(0.6);
  EXPECT_EQ(loop.presents, 2);
  EXPECT_FALSE(loop.pacer.Pending(loop.generation));
}

TEST(FramePacer, TellsWhenAHeldBackFrameIsDue) {
  FramePacer pacer;
  EXPECT_EQ(pacer.FrameDue_s(1), -INFINITY) << "the first frame is due at once";
  pacer.Presented(1, 10.0);
  EXPECT_EQ(pacer.FrameDue_s(1), INFINITY) << "nothing pending";
  EXPECT_DOUBLE_EQ(pacer.FrameDue_s(2), 10.0 + FramePacer::kFrameInterval_s);
  EXPECT_FALSE(pacer.ShouldPresent(2, 10.01, false));
  EXPECT_TRUE(pacer.ShouldPresent(2, 10.0 + FramePacer::kFrameInterval_s, false));
}

}  // namespace
}  // namespace quindle
