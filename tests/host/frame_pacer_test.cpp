// When the window presents and when it may rest, against a program that
// draws flat out, one that waits for a key, and one whose drawing briefly
// changes nothing.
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
    last_idle = pacer.NotePoll(generation, found_key, now_s);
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

TEST(FramePacer, AProgramThatStopsDrawingIsShownThenRestsOnceSettled) {
  PollLoop loop;
  loop.Poll(0.0);  // the first frame shows at once
  EXPECT_EQ(loop.presents, 1);
  ++loop.generation;  // a key drew something 1 ms later: within the frame interval
  loop.Poll(0.001);
  EXPECT_FALSE(loop.last_idle);
  EXPECT_EQ(loop.presents, 1) << "held back: a frame was shown a moment ago";
  double now_s = 0.001;
  for (; now_s < 0.001 + FramePacer::kSettle_s - 1e-9; now_s += 0.0001) {
    loop.Poll(now_s);  // polling flat out, nothing drawn: not yet taken for idle
    ASSERT_FALSE(loop.last_idle) << now_s;
  }
  EXPECT_EQ(loop.presents, 2) << "the held-back frame shows within a frame interval";
  loop.Poll(0.001 + FramePacer::kSettle_s);
  EXPECT_TRUE(loop.last_idle);
  for (int i = 0; i < 100; ++i) loop.Poll(0.1 + 0.02 * i);
  EXPECT_TRUE(loop.last_idle);
  EXPECT_EQ(loop.presents, 2) << "an unchanged screen is not presented again";
}

TEST(FramePacer, AnIdleProgramsPendingFrameShowsWithoutWaitingForTheInterval) {
  FramePacer pacer;
  pacer.Presented(1, 1.0);
  pacer.Invalidate();  // exposed just after a present
  EXPECT_TRUE(pacer.ShouldPresent(1, 1.001, true));
  EXPECT_FALSE(pacer.ShouldPresent(1, 1.001, false));
  EXPECT_TRUE(pacer.ShouldPresent(1, 1.0 + FramePacer::kFrameInterval_s, false));
}

// A busy loop whose drawing changes nothing for a while (lines clipped away
// outside the plot, or drawn over themselves) must not be slowed by rests.
TEST(FramePacer, ABusyLoopThatBrieflyChangesNothingIsNotIdle) {
  PollLoop loop;
  double now_s = 0;
  for (int harmonic = 0; harmonic < 20; ++harmonic) {
    for (int step = 0; step < 128; ++step, now_s += 0.00002) {
      loop.Poll(now_s);  // nothing visible changes
      ASSERT_FALSE(loop.last_idle) << harmonic << " " << step;
    }
    now_s += 0.3;  // a delay between harmonics: the program slept on purpose
    loop.pacer.NoteSleep(now_s);
  }
}

TEST(FramePacer, AKeyFoundStartsSettlingAfresh) {
  PollLoop loop;
  loop.Poll(0.0);
  loop.Poll(0.1);
  EXPECT_TRUE(loop.last_idle);
  loop.Poll(0.2, true);  // a key that draws nothing
  EXPECT_FALSE(loop.last_idle);
  loop.Poll(0.2 + FramePacer::kSettle_s / 2);
  EXPECT_FALSE(loop.last_idle);
  loop.Poll(0.2 + FramePacer::kSettle_s + 1e-6);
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
