/*
 * Makes file operations fail and checks which error number reaches the installed handler and what
 * its answer does: a retry runs the operation again, a continue gives it up, and with no handler
 * the run ends with exit code 1. The handler and the tests share two globals, a log of error
 * numbers and a retry budget, so the log is cleared before each group of calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "display/services.h"
#include "support/test_host.h"

namespace quindle {
namespace {

using testing::TestHost;

std::vector<int> g_errors;
// Retries still to be granted. Each failure uses one up, and at zero the answer is to continue, so
// an operation that keeps failing cannot loop forever.
int g_retries_left = 0;

HandlerAnswer RecordingHandler(int error_number) {
  g_errors.push_back(error_number);
  if (g_retries_left > 0) {
    --g_retries_left;
    return HandlerAnswer::kRetry;
  }
  return HandlerAnswer::kContinue;
}

TEST(ErrorHandler, WithoutOneAFailureEndsTheProgramNamingIt) {
  TestHost host("");
  EXPECT_EQ(host.Run([] {
    OpenForInput("NOTHERE.WVE");
    ADD_FAILURE() << "the failed open returned";
  }),
            1);
  EXPECT_EQ(host.report(), "File not found");
}

TEST(ErrorHandler, RetryRunsTheOperationAgainAndContinueAbandonsIt) {
  TestHost host("");
  host.WriteFile("one.wve", "7\r\n");
  host.Run([] {
    g_errors.clear();
    g_retries_left = 2;
    SetErrorHandler(RecordingHandler);
    OpenForInput("missing.wve");  // fails three times: two retries, then Continue
    EXPECT_EQ(g_errors, (std::vector<int>{53, 53, 53}));

    g_errors.clear();
    float target = 5;
    // The failed open used up both retries, so this failure is logged once.
    ReadNumber(target);  // nothing is open: Continue leaves the target alone
    EXPECT_EQ(target, 5.0f);
    EXPECT_EQ(g_errors, (std::vector<int>{52}));

    g_errors.clear();
    OpenForInput("ONE.WVE");  // names match without regard to case
    ReadNumber(target);
    EXPECT_EQ(target, 7.0f);
    // The file holds a single number, so this second read fails with 62 and the target keeps its
    // 7.
    ReadNumber(target);
    EXPECT_EQ(target, 7.0f);
    EXPECT_EQ(g_errors, (std::vector<int>{62}));
    CloseFile();
    CloseFile();  // closing with nothing open does nothing
  });
}

TEST(ErrorHandler, FailuresMapToTheirNumbers) {
  TestHost host("");
  std::filesystem::create_directory(host.dir() / "folder");
  struct Case {
    const char* name;
    bool output;
    int error;
  } cases[] = {
      {"no/such/dir/A.WVE", false, 76}, {"no/such/dir/A.WVE", true, 76}, {"folder", false, 75},
      {"folder", true, 75},             {"", false, 64},                 {"MISSING.WVE", false, 53},
  };
  host.Run([&] {
    SetErrorHandler(RecordingHandler);
    for (const Case& c : cases) {
      g_errors.clear();
      g_retries_left = 0;
      if (c.output) {
        OpenForOutput(c.name);
      } else {
        OpenForInput(c.name);
      }
      EXPECT_EQ(g_errors, (std::vector<int>{c.error})) << c.name << (c.output ? " for output" : " for input");
      CloseFile();
    }
  });
}

}  // namespace
}  // namespace quindle
