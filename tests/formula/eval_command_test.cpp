// `quindle eval`, run in-process.
#include <sstream>
#include <string>
#include <vector>

#include "formula/eval_command.h"
#include "formula/formula_test_support.h"

namespace quindle {
namespace {

struct EvalRun {
  int status;
  std::string out;
  std::string err;
};

EvalRun Eval(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunEvalCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST_F(FormulaTest, EvalPrintsOneLinePerText) {
  const EvalRun run = Eval({"1+1", "sin(2*pi*5/64)", "1/3"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "2\n.4713967368259976\n.3333333333333333\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(FormulaTest, EvalShowsAFailureWithItsMark) {
  const EvalRun run = Eval({"6/0", "2", "(1"});
  // A failed text makes the status 1 but does not stop the run: 2 is still printed between the two
  // marked texts, and the failures go to out, not err.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "%6/0\n2\n%(1\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(FormulaTest, EvalOptions) {
  EXPECT_EQ(Eval({"--date", "01-01-1980", "@TODAY"}).out, "1\n");
  // 12-20-1991 is day 4372 when 01-01-1980 is day 1. The lower-case @today needs the brackets,
  // whose text is scanned again in capitals.
  EXPECT_EQ(Eval({"--date=12-20-1991", "(@today)+1"}).out, "4373\n");
  EXPECT_EQ(Eval({"@TODAY"}).out, "4372\n") << "the fixture's date comes back after --date";
  const EvalRun dashes = Eval({"--", "-5", "--date"});
  EXPECT_EQ(dashes.status, 0);
  EXPECT_EQ(dashes.out, "-5\n0\n");
  EXPECT_EQ(Eval({"1", "-2"}).out, "1\n-2\n") << "options end at the first TEXT";
  EXPECT_EQ(Eval({"-"}).out, "0\n");
  EXPECT_EQ(Eval({""}).out, "0\n");
}

TEST_F(FormulaTest, EvalRefusesBadArguments) {
  // These lack a TEXT after the options, have a missing, badly written or impossible date, or an
  // unknown option; "-5" counts as an option unless -- stands before it.
  const std::vector<std::vector<std::string>> bad = {
      {}, {"--"}, {"--date", "01-01-1980"}, {"--date"}, {"--date", "13-01-1980", "1"}, {"--date", "1-1-1980", "1"},
      {"--date=01-32-1980", "1"}, {"-x", "1"}, {"--verbose", "1"}, {"-5"},
  };
  for (const auto& args : bad) {
    const EvalRun run = Eval(args);
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    // The first line break is also the last character, so there is a single line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

}  // namespace
}  // namespace quindle
