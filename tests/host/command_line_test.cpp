/*
 * Checks how the program treats its arguments, mostly by running it as a separate process and
 * looking at its status, output and error text. Wrong arguments must end the run with status 2 and
 * a message that names the problem. The date and time checks are also called directly, and a last
 * test follows a good headless run through to the files it leaves.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_command.h"

namespace quindle {
namespace {

using testing::RunQuindle;

// The messages are matched as parts of the error text, so wording around them may change. The
// empty output matters as well: a refused command must not leave half a result for a caller that
// reads only standard output.
TEST(CommandLine, BadCommandLinesAreRefusedWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"eval", "--nope", "1"}, "unknown option"},
      {{"wave"}, "give one FORMULA"},
      {{"wave", "--date", "99-99-9999", "t"}, "--date needs a date"},
      {{"list", "a.wve", "b.wve"}, "give one FILE.WVE"},
      {{"--headless", "--keys"}, "--keys needs a value"},
      {{"--headless", "--keys", "<Nope>"}, "bad key script: unknown key name <Nope>"},
      {{"--headless", "--keys", "a", "--keys", "b"}, "give the key script once"},
      {{"--headless", "--keys-file", "/nonexistent/keys"}, "cannot read the key script"},
      {{"--headless", "--date", "02-30-1991"}, "bad date '02-30-1991'"},
      {{"--headless", "--time", "24:00:00"}, "bad time '24:00:00'"},
      {{"--screenshot", "a.png"}, "--screenshot works only with --headless"},
      {{"--printer", ""}, "--printer needs a file or device name"},
  };
  for (const Case& c : cases) {
    const auto result = RunQuindle(c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST(CommandLine, ValidDatesAndTimes) {
  EXPECT_TRUE(IsValidDate("02-29-2000"));
  // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
  // and has one.
  EXPECT_FALSE(IsValidDate("02-29-1900"));
  EXPECT_FALSE(IsValidDate("13-01-1990"));
  EXPECT_FALSE(IsValidDate("1-1-1990"));
  // 23 * 3600 + 59 * 60 + 59 = 86399, the last whole second of a day.
  EXPECT_EQ(ParseTimeOfDay("23:59:59"), 86399.0);
  EXPECT_FALSE(ParseTimeOfDay("12:60:00"));
}

TEST(CommandLine, HeadlessRunWritesItsScreenAndEndsWithTheProgramsStatus) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quindle-cli-test";
  std::filesystem::create_directories(dir);
  const auto shot = (dir / "end.png").string();
  const auto text = (dir / "end.txt").string();
  const auto result = RunQuindle({"--headless", "--keys", "2", "--screenshot", shot, "--text", text});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(shot));
  // Each line is 80 characters and a newline, 81 bytes. The sum holds only while every character
  // takes one byte.
  EXPECT_EQ(std::filesystem::file_size(text), 25u * 81u)
      << "25 lines of 80 characters (the instructions are plain ASCII)";
  // Esc on the main menu ends the program at once with status 0.
  EXPECT_EQ(RunQuindle({"--headless", "--keys", "<Esc> 1 1 1"}).status, 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quindle
