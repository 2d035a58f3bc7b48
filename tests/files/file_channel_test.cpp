// The file channel as the waveform files use it: items, delimiters, the end
// of the file, numbers single precision cannot hold, and writes that fail.
#include <gtest/gtest.h>

#include <vector>

#include "files/files_fixture.h"

namespace quindle {
namespace {

using testing::Repeated;
using testing::TestHost;

std::vector<int> errors;
HandlerAnswer RecordError(int error_number) {
  errors.push_back(error_number);
  return HandlerAnswer::kContinue;
}

// Runs body with "IN.TXT" holding content open for input and the recording
// handler installed.
void WithInput(const std::string& content, const std::function<void()>& body) {
  TestHost host("");
  host.WriteFile("IN.TXT", content);
  errors.clear();
  host.Run([&] {
    SetErrorHandler(RecordError);
    OpenForInput("IN.TXT");
    body();
    CloseFile();
  });
}

struct NumbersCase {
  std::string content;
  std::vector<float> numbers;
};

TEST(FileChannel, NumbersEndAtBlanksCommasAndLineEnds) {
  const NumbersCase cases[] = {
      {" .5 \r\n-1 \r\n 0 \r\n", {0.5f, -1, 0}},  // as the waveform save writes them
      {"1,2 3\n4\r\n5", {1, 2, 3, 4, 5}},
      {"1 , 2\t3\r\n\r\n\n4,\n5", {1, 2, 3, 4, 5}},
      {"1,,2", {1, 0, 2}},  // an empty item reads as 0
      {"\xEF\xBB\xBF" "2.5\r\n-3", {2.5f, -3}},
      {"1E-50 3.4E38", {0, 3.4e38f}},
  };
  for (const NumbersCase& c : cases) {
    std::vector<float> read;
    bool at_end = false;
    WithInput(c.content, [&] {
      for (std::size_t i = 0; i < c.numbers.size(); ++i) {
        float value = -99;
        ReadNumber(value);
        read.push_back(value);
      }
      at_end = AtEndOfFile();
    });
    EXPECT_EQ(read, c.numbers) << c.content;
    EXPECT_TRUE(errors.empty()) << c.content;
    EXPECT_TRUE(at_end) << c.content;
  }
}

TEST(FileChannel, EndOfFileRightAfterTheLastSavedSample) {
  WithInput(Repeated(" .5 \r\n", 128), [&] {
    for (int i = 0; i < 128; ++i) {
      float value = 0;
      ReadNumber(value);
    }
    EXPECT_TRUE(AtEndOfFile());
    float value = 7;
    ReadNumber(value);
    EXPECT_EQ(value, 7);
  });
  EXPECT_EQ(errors, std::vector<int>{kErrPastEnd});
}

struct TextCase {
  std::string content;
  std::vector<std::string> texts;
  bool at_end;
};

TEST(FileChannel, TextsEndAtACommaOrTheLineEnd) {
  const TextCase cases[] = {
      {"  y = sin(t)\r\n", {"y = sin(t)"}, true},
      {"y = sin(t), 2\r\n", {"y = sin(t)", "2"}, true},
      {"\"y = max(t, 2)\"\r\n", {"y = max(t, 2)"}, true},  // a quoted text keeps its commas
      {"y = \"a,b\"\r\n", {"y = \"a"}, false},            // quotes count only at the start
      {"\"unclosed, text\n", {"unclosed, text"}, true},
      {"first\nsecond\r\n", {"first", "second"}, true},
      {"\r\nafter", {"", "after"}, true},
      {"   ", {""}, true},  // blanks with nothing after them: an empty text
  };
  for (const TextCase& c : cases) {
    std::vector<std::string> read;
    bool at_end = false;
    WithInput(c.content, [&] {
      for (std::size_t i = 0; i < c.texts.size(); ++i) {
        std::string text = "unread";
        ReadText(text);
        read.push_back(text);
      }
      at_end = AtEndOfFile();
    });
    EXPECT_EQ(read, c.texts) << c.content;
    EXPECT_TRUE(errors.empty()) << c.content;
    EXPECT_EQ(at_end, c.at_end) << c.content;
  }
}

TEST(FileChannel, TextPastTheEnd) {
  WithInput("", [&] {
    std::string text = "kept";
    ReadText(text);
    EXPECT_EQ(text, "kept");
  });
  EXPECT_EQ(errors, std::vector<int>{kErrPastEnd});
}

// Error 6, the target left as it was, and the next item still readable.
TEST(FileChannel, NumbersSinglePrecisionCannotHoldAreOverflows) {
  for (const char* item : {"1E39", "-1E39", "3.5E38", "1E400", "INF", "-INF", "nan", "+Inf"}) {
    std::vector<float> read;
    WithInput(std::string(item) + " 2\r\n", [&] {
      float first = 7, second = 7;
      ReadNumber(first);
      ReadNumber(second);
      read = {first, second};
    });
    EXPECT_EQ(read, (std::vector<float>{7, 2})) << item;
    EXPECT_EQ(errors, std::vector<int>{6}) << item;
    EXPECT_EQ(ErrorMessage(6), "Overflow");
  }
}

// A write that fails part-way and is retried must give the file exactly
// once, and the file must be put in place.
testing::FileSizeLimit* active_limit = nullptr;
HandlerAnswer LiftLimitAndRetry(int error_number) {
  errors.push_back(error_number);
  active_limit->Lift();
  return HandlerAnswer::kRetry;
}

TEST(FileChannel, RetriedWriteCompletesTheFile) {
  TestHost host("");
  errors.clear();
  const std::string line = "0123456789";  // 12 bytes with CR LF
  {
    testing::FileSizeLimit limit(100);
    active_limit = &limit;
    host.Run([&] {
      SetErrorHandler(LiftLimitAndRetry);
      OpenForOutput("OUT.TXT");
      for (int i = 0; i < 20; ++i) PrintTextToFile(line, kNewline);
      CloseFile();
    });
    active_limit = nullptr;
  }
  EXPECT_EQ(errors, std::vector<int>{kErrDiskFull});
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "OUT.TXT"), Repeated(line + "\r\n", 20));
}

TEST(FileChannel, AbandonedWriteLeavesTheOldFile) {
  TestHost host("");
  host.WriteFile("OUT.TXT", "old\r\n");
  errors.clear();
  {
    testing::FileSizeLimit limit(100);
    host.Run([&] {
      SetErrorHandler(RecordError);
      OpenForOutput("OUT.TXT");
      for (int i = 0; i < 20; ++i) PrintTextToFile("0123456789", kNewline);
      CloseFile();
    });
  }
  EXPECT_EQ(errors.size(), 12u);  // lines 9 to 20 do not fit
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "OUT.TXT"), "old\r\n");
  EXPECT_EQ(testing::FilesIn(host), std::set<std::string>{"OUT.TXT"});
}

}  // namespace
}  // namespace quindle
