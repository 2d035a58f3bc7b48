/*
 * Checks that reading a waveform file either delivers a full set of samples or fails with a reason
 * and changes nothing. A table of file contents and paths drives the first test, and the second
 * reads back what the formula save wrote. The calls run inside the simulated host, and their
 * results are kept in locals that are compared after the run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/error_handlers.h"
#include "files/files_fixture.h"
#include "files/waveform_files.h"

namespace quindle {
namespace {

using testing::Repeated;
using testing::TestHost;

// A null reason marks a case that must succeed; otherwise it is the exact error text and sample_0
// is ignored.
struct ReadCase {
  const char* what;
  std::string content;   // written to W.WVE
  std::string path;      // what is read
  const char* why;       // nullptr: success
  float sample_0;        // expected on success
  std::string formula;   // expected afterwards
};

TEST(ReadWaveformFile, SuccessAndFailures) {
  const std::string saved = Repeated(" .5 \r\n", 128);
  // When the file ends right after number 128, the formula keeps its old value, but two further
  // blanks count as an item and make it empty. The byte-order mark is a separate literal because
  // the 3 would otherwise extend the last hex escape.
  const ReadCase cases[] = {
      {"saved, no formula", saved, "W.WVE", nullptr, 0.5f, "given"},
      {"saved with formula", saved + "y = sin(t)\r\n", "W.WVE", nullptr, 0.5f, "y = sin(t)"},
      {"name in another case", saved, "w.wve", nullptr, 0.5f, "given"},
      {"editor style", Repeated("-1,2\n", 64), "W.WVE", nullptr, -1, "given"},
      {"byte-order mark", "\xEF\xBB\xBF" "3\n" + Repeated("0\n", 127), "W.WVE", nullptr, 3, "given"},
      {"blanks after the numbers", saved + "  ", "W.WVE", nullptr, 0.5f, ""},
      {"missing file", saved, "NOPE.WVE", "File not found", 0, "given"},
      {"missing directory", saved, "nodir/W.WVE", "Path not found", 0, "given"},
      {"a directory", saved, ".", "Path/File access error", 0, "given"},
      {"127 numbers", Repeated(" .5 \r\n", 127), "W.WVE", "Input past end of file", 0, "given"},
      {"empty file", "", "W.WVE", "Input past end of file", 0, "given"},
      {"beyond single precision", Repeated(" .5 \r\n", 64) + "1E39\r\n" + Repeated(" .5 \r\n", 63), "W.WVE",
       "Overflow", 0, "given"},
      {"not finite", Repeated(" .5 \r\n", 127) + "-INF\r\n", "W.WVE", "Overflow", 0, "given"},
  };
  for (const ReadCase& c : cases) {
    TestHost host("");
    host.WriteFile("W.WVE", c.content);
    Waveform waveform;
    waveform.fill(0.25f);
    // Marker values: the reason must still read "unchanged" after a success, and the formula
    // "given" when none was read.
    std::string formula = "given", why = "unchanged";
    bool ok = false;
    ErrorHandler after = nullptr;
    double elapsed_s = -1;
    host.Run([&] {
      testing::FreshScreen();
      // Installed so that the test can see it restored. Had it answered a failure itself, its beep
      // and message would show in the checks below.
      SetErrorHandler(FileErrorHandler);
      const double start_s = host.now_s();
      ok = ReadWaveformFile(c.path, waveform, formula, why);
      elapsed_s = host.now_s() - start_s;
      after = CurrentErrorHandler();
    });
    EXPECT_EQ(ok, c.why == nullptr) << c.what;
    EXPECT_EQ(why, c.why == nullptr ? "unchanged" : c.why) << c.what;
    EXPECT_EQ(formula, c.formula) << c.what;
    if (c.why == nullptr) {
      EXPECT_EQ(waveform[0], c.sample_0) << c.what;
    } else {
      // A failure leaves the waveform as it was, even the samples before it.
      for (const float sample : waveform) ASSERT_EQ(sample, 0.25f) << c.what;
    }
    // No screen, no keys, no time: the caller's handler is back in place.
    EXPECT_EQ(after, &FileErrorHandler) << c.what;
    EXPECT_EQ(elapsed_s, 0) << c.what;
    EXPECT_EQ(host.SoundLog(), "") << c.what;
    EXPECT_EQ(host.Row(1), std::string(80, ' ')) << c.what;
  }
}

TEST(ReadWaveformFile, ReadsWhatTheSaveWrote) {
  TestHost host("wave <Enter>");
  Waveform saved, read{};
  // Multiples of 1/128 need at most seven decimals, as in 1/128 = .0078125, so decimal text can
  // hold them exactly and the samples can be compared for equality.
  for (int t = 0; t < kSampleCount; ++t) saved[static_cast<std::size_t>(t)] = static_cast<float>(t) / 128;
  std::string formula = "y = t/128", name, read_formula, why;
  bool ok = false;
  host.Run([&] {
    SaveFormulaWaveform(saved, formula, name);
    // The save takes the scripted name "wave" and writes WAVE.WVE; the read needs no keys and gets
    // the full path.
    ok = ReadWaveformFile((host.dir() / "WAVE.WVE").string(), read, read_formula, why);
  });
  EXPECT_TRUE(ok) << why;
  EXPECT_EQ(read, saved);
  EXPECT_EQ(read_formula, formula);
}

}  // namespace
}  // namespace quindle
