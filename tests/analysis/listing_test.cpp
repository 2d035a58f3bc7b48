// ListComponents on the test host: the destination dialogue, files and the
// printer, and the printer handler's ways of recovering.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>

#include <thread>

#include "analysis/listing.h"
#include "analysis_fixtures.h"
#include "files/files_fixture.h"

namespace quindle {
namespace {

using testing::RunData;
using testing::TestHost;

RunData SineData() {
  RunData data = testing::WithTransform(testing::Sine(3, 0.5));
  data.FormulaText = ".5*sin(3*2*PI*t/128)";
  data.WaveName = "SINE3.WVE";
  return data;
}

// What the listing of the data says, worked out on a copy.
std::string ExpectedText(const RunData& data) {
  Coefficients real = data.RealPart;
  Coefficients imag = data.ImagPart;
  return ListingText(real, imag, data.FormulaText, data.WaveName);
}

std::optional<int> RunListing(TestHost& host, RunData& data) {
  return host.Run([&] {
    SetScreenMode(9);  // as the spectrum screen leaves it
    ListComponents(data.PointCount, data.RealPart, data.ImagPart, data.FormulaText, data.WaveName);
  });
}

TEST(ListComponents, DialogueOnRowsOneAndTwo) {
  TestHost host("abc");
  RunData data = SineData();
  EXPECT_EQ(RunListing(host, data), 0) << "still reading the entry";
  EXPECT_EQ(host.TextAt(1, 8, 65), "Press Enter to list to printer.  Type filename to list to a file.");
  EXPECT_EQ(host.TextAt(2, 8, 10), "Print to >");
  EXPECT_EQ(host.TextAt(2, 18, 3), "abc") << "typing starts right after the prompt";
}

TEST(ListComponents, ToAFile) {
  TestHost host("list.txt <Enter>");
  RunData data = SineData();
  const std::string expected = ExpectedText(data);
  EXPECT_EQ(RunListing(host, data), std::nullopt);
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "list.txt"), expected) << "a file gets no form feed";
  EXPECT_TRUE(host.printer.jobs.empty());
  EXPECT_EQ(host.Row(1), std::string(80, ' ')) << "the dialogue and the message are wiped";
  EXPECT_EQ(host.Row(2), std::string(80, ' '));
  EXPECT_EQ(testing::Beeps(host), 0);
}

TEST(ListComponents, PrinterNames) {
  const struct {
    const char* keys;
    const char* form_end;
  } cases[] = {
      {"<Enter>", "\f"},    // an empty entry is "PRN", which ends with a form feed
      {"PRN <Enter>", "\f"},
      {"prn <Enter>", ""},  // the printer too, but not exactly "PRN": no form feed
  };
  for (const auto& c : cases) {
    TestHost host(c.keys);
    RunData data = SineData();
    const std::string expected = ExpectedText(data);
    EXPECT_EQ(RunListing(host, data), std::nullopt) << c.keys;
    ASSERT_EQ(host.printer.jobs.size(), 1u) << c.keys;
    EXPECT_EQ(host.printer.jobs[0], expected + c.form_end) << c.keys;
  }
}

TEST(ListComponents, ZeroRealPartsChangeInTheCallersArray) {
  TestHost host("list.txt <Enter>");
  RunData data;
  data.ImagPart[4] = 64;
  data.RealPart[9] = 3;
  RunListing(host, data);
  for (std::size_t h = 0; h < kHarmonicCount; ++h) EXPECT_EQ(data.RealPart[h], h == 9 ? 3.0f : 0.00001f) << h;
}

// The printer is off when the print-out is delivered: the handler asks for
// it, and after a key the print-out goes again.
TEST(ListComponents, PrinterOffThenOn) {
  {
    TestHost host("<Enter>");
    host.printer.failures_left = 1;
    RunData data = SineData();
    EXPECT_EQ(RunListing(host, data), 0) << "the handler did not wait for a key";
    EXPECT_EQ(host.TextAt(1, 35, 41), "Please turn on printer then press any key");
    EXPECT_TRUE(host.printer.jobs.empty());
  }
  TestHost host("<Enter> k");
  host.printer.failures_left = 1;
  RunData data = SineData();
  const std::string expected = ExpectedText(data);
  EXPECT_EQ(RunListing(host, data), std::nullopt);
  EXPECT_EQ(host.printer.attempts, 2);
  ASSERT_EQ(host.printer.jobs.size(), 1u);
  EXPECT_EQ(host.printer.jobs[0], expected + "\f");
  EXPECT_EQ(testing::Beeps(host), 1);
  EXPECT_EQ(host.TextAt(1, 35, 7), "       ") << "\"       Please wait, data is being printed\", then wiped from column 42";
}

// A file that cannot be created: the handler says so and waits for a key.
TEST(ListComponents, FileThatCannotBeCreatedIsReported) {
  TestHost host("nodir/list.txt <Enter>");
  RunData data = SineData();
  EXPECT_EQ(RunListing(host, data), 0) << "the handler did not wait for a key";
  EXPECT_EQ(host.TextAt(1, 35, 41), " Sorry, I cannot do that.  Press any key.");
  EXPECT_EQ(testing::Beeps(host), 1);
}

// A key more than 2 seconds after the open began: the listing is abandoned
// and its message stays.
TEST(ListComponents, SlowKeyAbandonsTheListing) {
  TestHost host("nodir/list.txt <Enter> <wait 3> k");
  RunData data = SineData();
  EXPECT_EQ(RunListing(host, data), std::nullopt);
  EXPECT_EQ(testing::Beeps(host), 1) << "something was written after the failed open";
  EXPECT_LT(host.now_s(), 3.5);
  EXPECT_EQ(host.TextAt(1, 35, 41), " Sorry, I cannot do that.  Press any key.");
  EXPECT_FALSE(std::filesystem::exists(host.dir() / "nodir"));
}

// The same 2-second rule holds across midnight, when the clock restarts.
TEST(ListComponents, SlowKeyAbandonsTheListingAcrossMidnight) {
  TestHost host("nodir/list.txt <Enter> <wait 3> k", "12-20-1991", 86400.0 - 1.0);
  RunData data = SineData();
  EXPECT_EQ(RunListing(host, data), std::nullopt);
  EXPECT_EQ(testing::Beeps(host), 1);
}

// A quick key lets the listing go on: every write to the channel that is not
// open fails and is reported, one key each, and then the listing ends.
TEST(ListComponents, QuickKeyGoesOnAndEveryWriteIsReported) {
  std::string keys = "nodir/list.txt <Enter>";
  for (int i = 0; i < 1000; ++i) keys += " k";
  TestHost host(keys);
  RunData data = SineData();
  EXPECT_EQ(RunListing(host, data), std::nullopt) << "ran out of keys: more reports than writes?";
  EXPECT_GT(testing::Beeps(host), 1 + 65) << "not every row reported its failed writes";
  EXPECT_LT(testing::Beeps(host), 1000);
  EXPECT_EQ(host.TextAt(1, 35, 7), " Sorry,") << "the last report, wiped from column 42";
}

// The listing's writes fail half-way (the file may grow no further): each
// failure is reported, and the file that was there before stays as it was;
// none is left in its place or beside it, and no new file is made.
TEST(ListComponents, WritesFailingHalfWayLeaveTheOldFileOrNone) {
  const std::string old_listing = "the listing from before\r\n";
  for (const bool existed : {true, false}) {
    TestHost host("list.txt <Enter>" + testing::Answers(1000));
    if (existed) host.WriteFile("list.txt", old_listing);
    RunData data = SineData();
    std::optional<int> ended;
    {
      const testing::FileSizeLimit limit(2000);  // about a third of the listing
      ASSERT_TRUE(limit.active());
      ended = RunListing(host, data);
    }
    EXPECT_EQ(ended, std::nullopt) << "ran out of answers";
    EXPECT_GT(testing::Beeps(host), 1) << "the failed writes were not reported";
    EXPECT_EQ(host.TextAt(1, 35, 7), " Sorry,") << "the last report, wiped from column 42";
    if (existed) {
      EXPECT_EQ(testing::FilesIn(host), std::set<std::string>{"list.txt"});
      EXPECT_EQ(TestHost::ReadFile(host.dir() / "list.txt"), old_listing);
    } else {
      EXPECT_TRUE(testing::FilesIn(host).empty());
    }
  }
}

// A destination that is a device or a pipe is written straight through, not
// beside it and renamed.
TEST(ListComponents, APipeIsWrittenStraightThrough) {
  TestHost host("pipe <Enter>");
  ASSERT_EQ(::mkfifo((host.dir() / "pipe").c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = TestHost::ReadFile(host.dir() / "pipe"); });
  RunData data = SineData();
  const std::string expected = ExpectedText(data);
  EXPECT_EQ(RunListing(host, data), std::nullopt);
  reader.join();
  EXPECT_EQ(received, expected);
  EXPECT_EQ(testing::FilesIn(host), std::set<std::string>{"pipe"});
}

// Nothing typed as the destination reaches a shell: the listing goes to a
// file of exactly that name, and no command in it runs.
TEST(ListComponents, DestinationIsAFileNameNeverACommand) {
  for (const std::string name : {"x; touch pwned", "$(touch pwned)", "`touch pwned`", "x | touch pwned", "x > pwned"}) {
    TestHost host("\"" + name + "\" <Enter>");
    RunData data = SineData();
    const std::string expected = ExpectedText(data);
    EXPECT_EQ(RunListing(host, data), std::nullopt) << name;
    EXPECT_EQ(testing::FilesIn(host), std::set<std::string>{name});
    EXPECT_EQ(TestHost::ReadFile(host.dir() / name), expected) << name;
  }
}

}  // namespace
}  // namespace quindle
