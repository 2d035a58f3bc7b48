// F12's screenshot names: the first free number in the folder.
#include "host/screenshot_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quindle {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder, so the numbers taken are just those it creates.
class ScreenshotName : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quindle-shots-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  void Touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
  // value() throws when no name is free, which fails the test.
  std::string Next() { return fs::path(NextScreenshotPath(folder_.string()).value()).filename().string(); }

  fs::path folder_;
};

TEST_F(ScreenshotName, TakesTheFirstNumberNotTaken) {
  EXPECT_EQ(Next(), "quindle-0001.png");
  Touch("quindle-0001.png");
  Touch("quindle-0002.png");
  EXPECT_EQ(Next(), "quindle-0003.png");
  fs::remove(folder_ / "quindle-0001.png");
  EXPECT_EQ(Next(), "quindle-0001.png") << "a gap is filled first";
}

TEST_F(ScreenshotName, CountsOtherNamesAndBrokenLinksRightly) {
  Touch("quindle-1.png");     // not a four-digit name: does not take 0001
  Touch("QUINDLE-0001.PNG");  // another file on a case-sensitive system
  // A check that follows the link finds no target and would call 0001 free; the link itself has to
  // count as taken.
  fs::create_symlink(folder_ / "missing", folder_ / "quindle-0001.png");
  EXPECT_EQ(Next(), "quindle-0002.png") << "a dangling link must not be written through";
}

TEST_F(ScreenshotName, GivesUpWhenEveryNumberIsTaken) {
  for (int number = 1; number <= kMostScreenshots; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "quindle-%04d.png", number);
    Touch(name);
  }
  // With the last number gone the answer is an empty optional, not a reused name.
  EXPECT_FALSE(NextScreenshotPath(folder_.string()).has_value());
}

TEST(ScreenshotNameHere, NamesAFileInTheCurrentFolder) {
  const std::optional<std::string> path = NextScreenshotPath("");
  ASSERT_TRUE(path.has_value());
  // An empty folder must add no separator: /quindle-0001.png would have the root as its parent.
  EXPECT_EQ(fs::path(*path).parent_path(), fs::path());
}

}  // namespace
}  // namespace quindle
