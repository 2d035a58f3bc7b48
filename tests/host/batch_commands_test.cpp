/*
 * Runs the wave and list commands as separate processes and compares their output with the files
 * the interactive program writes for the same input. Each test gets its own temporary directory;
 * scripted headless runs leave their files there, and the tests read them back byte for byte. The
 * headless runs use a fixed date, which a wave command must also be given when its formula
 * contains @TODAY. Failures must give status 1, a message on the error stream and no ordinary
 * output.
 */
#include "host/batch_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_command.h"

namespace quindle {
namespace {

using testing::RunQuindle;

// A file that cannot be opened reads as empty text, so a caller comparing two results must first
// make sure that the text is not empty.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only lines ended by CR LF are returned; whatever follows the last one is dropped and does not
// count in the size checks.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class BatchCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quindle-batch-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Runs QUINDLE headless in the temporary directory.
  void Headless(const std::string& keys) {
    // A failed ASSERT leaves only this helper, and the calling test goes on to its next statement.
    const auto result = RunQuindle({"--headless", "--date", "12-20-1991", "--keys", keys}, {}, dir_.string());
    ASSERT_EQ(result.status, 0) << result.err;
  }
  std::filesystem::path dir_;
};

TEST_F(BatchCommands, WaveWritesTheFileFormulaModeSaves) {
  const std::string formula = "sin(2*pi*t/64)*(t<100)+@TODAY/4372";
  const auto wave = RunQuindle({"wave", "--date", "12-20-1991", formula});
  ASSERT_EQ(wave.status, 0) << wave.err;
  EXPECT_EQ(wave.err, "");
  const auto lines = Lines(wave.out);
  // 128 samples, t = 0 to 127, and then the formula line.
  ASSERT_EQ(lines.size(), 129u);
  // (t<100) is -1 and @TODAY/4372 is 1 on 20 December 1991.
  EXPECT_EQ(lines[0], " 1 ");
  // At t = 16 the sine is 1, so 1 * -1 + 1 = 0; at t = 48 it is -1, which gives 2. At t = 120 the
  // comparison is false, 0, and only the 1 remains.
  EXPECT_EQ(lines[16], " 0 ");
  EXPECT_EQ(lines[48], " 2 ");
  EXPECT_EQ(lines[120], " 1 ");
  EXPECT_EQ(lines[128], "y = " + formula);
  // The same formula typed in formula mode and saved as SINE.
  Headless("<wait 3> 1 2 \"" + formula + "\" <Enter> S sine <Enter>");
  EXPECT_EQ(ReadFile(dir_ / "SINE.WVE"), wave.out);
}

TEST_F(BatchCommands, WaveOfAFailingFormula) {
  const auto failing = RunQuindle({"wave", "1/(t-3)"});
  // The divisor is zero at t = 3. The samples for t = 0 to 2 have values, yet none of them may
  // reach the output.
  EXPECT_EQ(failing.status, 1);
  EXPECT_EQ(failing.out, "");
  EXPECT_NE(failing.err.find("t = 3"), std::string::npos) << failing.err;
  // -- lets a formula begin with "-".
  const auto negative = RunQuindle({"wave", "--", "-t/64"});
  ASSERT_EQ(negative.status, 0) << negative.err;
  EXPECT_EQ(Lines(negative.out)[32], "-.5 ");
}

TEST_F(BatchCommands, ListWritesWhatLWritesToAFile) {
  Headless("<wait 3> 1 2 \"(t<32)+.25*cos(2*pi*5*t/128)\" <Enter> S ramp <Enter>");
  // Load it in disk-file mode and list it to a file with L.
  Headless("<wait 3> 1 3 ramp <Enter> F <wait 1> L listed <Enter>");
  const std::string by_l = ReadFile(dir_ / "listed");
  ASSERT_FALSE(by_l.empty());
  const auto listed = RunQuindle({"list", (dir_ / "RAMP.WVE").string()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, by_l);
  EXPECT_EQ(Lines(listed.out)[0], std::string(58, ' ') + "RAMP.WVE");

  const auto csv = RunQuindle({"list", "--csv", (dir_ / "RAMP.WVE").string()});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream rows(csv.out);
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(row, "harmonic,real,imaginary,magnitude,phase");
  int count = 0;
  while (std::getline(rows, row)) {
    // rfind with position 0 tests only the start of the row, and the comma keeps harmonic 1 from
    // matching a row for 10.
    EXPECT_EQ(row.rfind(std::to_string(count) + ",", 0), 0u) << row;
    ++count;
  }
  // Harmonics 0 to 64: half of the 128 samples, plus one.
  EXPECT_EQ(count, 65);
}

TEST_F(BatchCommands, ListOfAFileThatCannotBeRead) {
  // The stream is a temporary, closed at the end of this statement, so the three samples are on
  // disk before the command reads them.
  std::ofstream(dir_ / "SHORT.WVE") << "1\r\n2\r\n3\r\n";
  struct Case {
    std::string file;
    const char* failure;
  } cases[] = {{"MISSING.WVE", "File not found"}, {"SHORT.WVE", "Input past end of file"}};
  for (const Case& c : cases) {
    const auto path = (dir_ / c.file).string();
    const auto result = RunQuindle({"list", path});
    EXPECT_EQ(result.status, 1) << c.file;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.failure), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace quindle
