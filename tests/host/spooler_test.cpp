// The print spooler's command is run directly with its argument list (never
// through a shell) and gets the print-out, byte for byte, on its standard
// input; a command that fails or cannot start is a device fault that says why.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>

#include "display/services.h"
#include "host/spooler.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

std::set<std::string> Files(const TestHost& host) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(host.dir())) {
    if (entry.path().filename() != "sound.log") names.insert(entry.path().filename().string());
  }
  return names;
}

// As the program's entry does: a spooler that exits before it has read the
// print-out must not end the program with SIGPIPE.
class Spooler : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }
};

TEST_F(Spooler, ArgumentsReachTheCommandAsTheyStand) {
  TestHost host("");
  int result = -1;
  std::string why;
  host.Run([&] { result = SpoolerPrinter({"touch", "a; touch pwned", "$(touch pwned)"}).Print("job", why); });
  EXPECT_EQ(result, 0) << why;
  EXPECT_EQ(Files(host), (std::set<std::string>{"a; touch pwned", "$(touch pwned)"}));
}

TEST_F(Spooler, ThePrintOutGoesOnStandardInput) {
  TestHost host("");
  std::string job = "line one\r\nline two\r\n\f";
  job += std::string(1, '\0') + std::string(200000, 'x');  // more than a pipe holds
  int result = -1;
  std::string why;
  host.Run([&] { result = SpoolerPrinter({"tee", "received"}).Print(job, why); });
  EXPECT_EQ(result, 0) << why;
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "received"), job);
}

TEST_F(Spooler, AFailingCommandIsADeviceFault) {
  const struct {
    std::vector<std::string> command;
    const char* said;  // part of why
  } cases[] = {
      {{"sh", "-c", "echo 'lp: Error - no default destination available.' >&2; exit 1"},
       "lp: Error - no default destination available."},
      {{"false"}, "false could not queue the print-out"},
      {{"quindle-no-such-spooler"}, "quindle-no-such-spooler: "},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(SpoolerPrinter(c.command).Print(std::string(100000, 'j'), why), kErrDeviceFault) << c.command[0];
    EXPECT_NE(why.find(c.said), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace quindle
