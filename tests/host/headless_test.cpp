/*
 * Runs small programs on a test host driven by a key script and a virtual clock, so that waits,
 * delays and tones take no real time and their moments can be checked exactly. The script sets the
 * length of a run: programs that loop for ever are ended by the host once it is used up. The tests
 * then look at what remains, such as the key times, the sound log, the clock, and the picture and
 * text files in the host's directory.
 */
#include "host/headless.h"

#include <gtest/gtest.h>

#include "display/services.h"
#include "host/png_file.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

// Records when each key was read, in virtual seconds.
std::vector<std::pair<std::string, double>> ReadAll(TestHost& host, std::optional<int>& ended) {
  // The program never returns by itself; the host breaks off its loop from inside a call. The keys
  // are therefore collected in a vector outside the lambda, and the status comes back through
  // ended.
  std::vector<std::pair<std::string, double>> keys;
  ended = host.Run([&] {
    for (;;) {
      const std::string key = PollKey();
      if (!key.empty()) keys.emplace_back(key, SecondsSinceMidnight());
    }
  });
  return keys;
}

TEST(Headless, KeysArePressedOneAfterAnotherAfterTheirWaits) {
  TestHost host("a <wait 2> b c <wait 0.5>", "01-01-1990", 0);
  std::optional<int> ended;
  // a is read at 0 s. The wait of 2 delays b, and c follows at the same moment because no wait
  // stands between them. The final wait of 0.5 ends the run at 2.5 s.
  const auto keys = ReadAll(host, ended);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_NEAR(keys[0].second, 0.0, 0.011);
  EXPECT_NEAR(keys[1].second, 2.0, 0.011);
  EXPECT_NEAR(keys[2].second, 2.0, 0.011);
  // A script that ends with a wait runs on for that wait only, then ends.
  EXPECT_EQ(ended, 0);
  EXPECT_NEAR(host.now_s(), 2.5, 0.01);
}

TEST(Headless, ARunGoesOnOneSecondAfterTheScript) {
  TestHost host("a", "01-01-1990", 0);
  std::optional<int> ended;
  ReadAll(host, ended);
  EXPECT_EQ(ended, 0);
  EXPECT_NEAR(host.now_s(), 1.0, 0.01);
}

// Tone lengths count 18.2 to the second. The 660 tone starts at 2.50 and lasts 9.1 / 18.2 = 0.5 s,
// so the 550 tone can start only at 3.00. The log shows the 880 and 660 tones at 2.50 as well,
// since neither had to wait.
TEST(Headless, DelaysAndTonesJumpTheClock) {
  TestHost host("", "01-01-1990", 0);
  host.Run([] {
    Delay(0);
    EXPECT_EQ(SecondsSinceMidnight(), 0.0f) << "Delay of 0 returns at once";
    Delay(2.5f);
    EXPECT_NEAR(SecondsSinceMidnight(), 2.5f, 0.001f);
    PlayTone(440, 18.2f);  // one second, sounding while the program goes on
    PlayTone(880, 0);      // silences it at once, without waiting
    PlayTone(660, 9.1f);
    PlayTone(550, 9.1f);   // waits for the tone before it
    EXPECT_NEAR(SecondsSinceMidnight(), 3.0f, 0.011f);
    Beep();
  });
  EXPECT_EQ(host.SoundLog(), "2.50 tone 440 18.2\n2.50 tone 880 0\n2.50 tone 660 9.1\n3.00 tone 550 9.1\n3.00 beep\n");
}

TEST(Headless, ClockAndCalendarRollOverMidnight) {
  TestHost host("", "12-31-1999", 86399.0);
  host.Run([] {
    EXPECT_EQ(CurrentDate(), "12-31-1999");
    const float start = SecondsSinceMidnight();
    Delay(2.0f);
    EXPECT_LT(SecondsSinceMidnight(), 2.0f) << "the clock restarts from 0 at midnight";
    // The clock now reads about 1 and start is 86399, so the difference needs a day added: 1 -
    // 86399 + 86400 = 2. The tolerance is wider here because floats near 86400 lie 1/128 s apart.
    EXPECT_NEAR(SecondsSince(start), 2.0f, 0.02f);
    EXPECT_EQ(CurrentDate(), "01-01-2000");
  });
}

TEST(Headless, ShotIsTakenWhenTheProgramIsIdle) {
  TestHost host("x <wait 1> <shot shot.png> y");
  std::vector<int> seen;
  host.Run([&] {
    for (;;) {
      const std::string key = PollKey();
      if (key == "x") DrawLine(0, 0, 9, 9, 5, LineKind::kBox);
      if (key == "y") DrawLine(0, 0, 9, 9, 6, LineKind::kBox);
    }
  });
  IndexedPicture picture;
  std::string why;
  ASSERT_TRUE(ReadPng((host.dir() / "shot.png").string(), picture, why)) << why;
  ASSERT_EQ(picture.width_px, 640);
  ASSERT_EQ(picture.height_px, 350);
  // Both boxes have a corner at pixel 0, so its colour tells which key had been handled: 5 after
  // x, 6 after y. The check on the host's own screen below proves that y did arrive after the
  // shot.
  EXPECT_EQ(picture.pixels[0], 5) << "the shot shows the screen after x and before y";
  EXPECT_EQ(picture.palette_rgb[5], 0xAA00AAu);
  EXPECT_EQ(host.PixelAt(0, 0), 6);
}

TEST(Headless, TextLayerIsWrittenAsUtf8Lines) {
  TestHost host("");
  host.Run([&] {
    SetScreenMode(9);
    // Row 2, column 3, both counted from 1, so two blanks come before the text.
    MoveCursor(2, 3);
    PrintText("\x1A caf\x82", kNoNewline);
    std::string why;
    ASSERT_TRUE(WriteTextLayer(TheScreen(), "text.txt", why)) << why;
  });
  const std::string text = TestHost::ReadFile(host.dir() / "text.txt");
  // Bytes 1A and 82 become an arrow and an accented e. With the two blanks the text fills 8
  // columns, and 72 more blanks make 80; the width counts characters, not UTF-8 bytes.
  const std::string row2 = "  \u2192 caf\u00e9" + std::string(72, ' ') + "\n";
  EXPECT_EQ(text, std::string(80, ' ') + "\n" + row2 + [] {
    std::string rest;
    for (int i = 3; i <= 25; ++i) rest += std::string(80, ' ') + "\n";
    return rest;
  }());
}

}  // namespace
}  // namespace quindle
