// A random walk through the whole program, for soak tests: a host that
// decides each key on the fly from what the screen shows, weighted towards
// the keys that screen uses, saving and loading files in a temporary folder
// and printing to a printer that sometimes fails.  The program is started
// again whenever it ends.  As it goes the walk checks that
//   - the program keeps taking keys (real seconds per key, virtual seconds
//     without a key), and ends only the way the user ended it;
//   - every file it saves reads back to samples that are finite and that
//     write out again, in the number form, as the file's own sample lines;
//   - every listing that reaches a file or the printer is complete;
//   - no text typed as a listing's destination ran as a command.
//
//   WalkScreen, RecognizeScreen, WalkScreenName   which screen is showing
//   IsCompleteListing                             a listing's 65 rows, whole
//   WalkPlatform                                  the host that presses keys
//   RandomWalk                                    runs QUINDLE under it
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "display/platform.h"
#include "host/os_files.h"
#include "host/recording_printer.h"

namespace quindle {

class Screen;

enum class WalkScreen {
  kMainMenu, kProgramMenu, kInformation,
  kEditor, kWaveformMenu, kSaveName,
  kFormulaPrompt, kFormulaFailure, kFormulaHelp,
  kLoadPrompt, kFileError,
  kSpectrumBars, kSpectrumMenu, kSynthesis, kSynthesisPaused, kSynthesisDone,
  kListingPrompt, kPrinterError,
  kOther,
};
inline constexpr int kWalkScreenCount = static_cast<int>(WalkScreen::kOther) + 1;

// Which screen is showing: the menus from their pixels (a menu panel covers
// text that the text layer still holds), the rest from the texts on rows 1
// and 3.
WalkScreen RecognizeScreen(const Screen& screen);
std::string_view WalkScreenName(WalkScreen screen);

// Whether text holds the listing's heading followed by its 65 rows, each one
// line beginning with 10 blanks and the harmonic number through "##", and
// nothing after them but, when form_feed, the form feed of a print-out.
bool IsCompleteListing(std::string_view text, bool form_feed, std::string& why);

struct WalkOptions {
  std::uint64_t seed = 1;
  double key_limit_s = 30;        // real seconds the program may spend on one key
  double virtual_limit_s = 600;   // virtual seconds the program may go without a key
};

struct WalkStats {
  std::uint64_t keys = 0;
  std::uint64_t runs = 0;                                 // starts of the program
  std::array<std::uint64_t, kWalkScreenCount> keys_on{};  // keys pressed on each screen
  std::uint64_t saves_checked = 0;
  std::uint64_t listing_files_checked = 0;
  std::uint64_t printouts_checked = 0;
  double longest_key_s = 0;  // real seconds, the longest the program took over one key
  int ScreensVisited() const;
};

class WalkPlatform final : public Platform {
 public:
  WalkPlatform(const WalkOptions& options, RecordingPrinter& printer);

  std::string PollKey(const Screen& screen) override;
  double Now_s() override { return now_s_; }
  double DayStart_s() override { return 9 * 3600.0; }
  std::string StartDate() override { return "06-15-1992"; }
  void SleepUntil(const Screen& screen, double time_s) override;
  void Sound(float, float) override {}
  void Beep() override {}

  // Walks on until the count of keys reaches goal (PollKey then ends the
  // program); progress is called every progress_every keys.
  void SetGoal(std::uint64_t goal, std::function<void(const WalkStats&)> progress, std::uint64_t progress_every);
  bool reached_goal() const { return reached_goal_; }
  const WalkStats& stats() const { return stats_; }
  WalkStats& stats() { return stats_; }
  const std::vector<std::string>& failures() const { return failures_; }
  // Records a failure with the walk's recent keys; the walk stops.
  void Fail(const std::string& what);
  // For the watchdog thread: real time of the last key, keys, the screen.
  std::int64_t last_key_ns() const { return last_key_ns_.load(); }
  std::uint64_t keys_atomic() const { return keys_atomic_.load(); }
  int screen_atomic() const { return screen_atomic_.load(); }
  void ForgetScreen() { have_generation_ = false; }

 private:
  struct Choice;
  std::string NextKey(const Screen& screen, WalkScreen kind, bool idle);
  std::string Press(std::string key, WalkScreen kind);
  std::string FromPlan(WalkScreen kind);
  void MakePlan(WalkScreen kind, const Screen& screen);
  std::string WeightedKey(WalkScreen kind);
  void CheckAfterKey(const Screen& screen, WalkScreen kind);
  void CheckSavedFile(const Screen& screen);
  void CheckListingFile();
  void CheckPrintouts();
  bool Chance(double p);
  std::size_t Below(std::size_t n);

  WalkOptions options_;
  RecordingPrinter& printer_;
  std::mt19937_64 random_;
  double now_s_ = 0;
  double last_key_virtual_s_ = 0;
  double think_until_s_ = -1;
  std::uint64_t last_generation_ = 0;
  bool have_generation_ = false;
  std::deque<std::string> plan_;
  WalkScreen plan_screen_ = WalkScreen::kOther;
  bool check_save_ = false;
  std::string listing_file_;       // a listing's destination to check, or empty
  std::string listing_destination_;
  std::uint64_t goal_ = 0;
  std::uint64_t progress_every_ = 0;
  std::function<void(const WalkStats&)> progress_;
  bool reached_goal_ = false;
  WalkStats stats_;
  std::vector<std::string> failures_;
  std::deque<std::string> recent_;  // the last keys, with their screens
  std::atomic<std::int64_t> last_key_ns_{0};
  std::atomic<std::uint64_t> keys_atomic_{0};
  std::atomic<int> screen_atomic_{0};
};

class RandomWalk {
 public:
  // Makes a temporary folder holding a few waveform files of huge, tiny and
  // broken contents for the walk to load.
  explicit RandomWalk(WalkOptions options);
  ~RandomWalk();
  RandomWalk(const RandomWalk&) = delete;
  RandomWalk& operator=(const RandomWalk&) = delete;

  // Walks on for `keys` more keys, starting the program again whenever it
  // ends.  Returns false when a check failed (see failures()).
  bool Walk(std::uint64_t keys, std::function<void(const WalkStats&)> progress = {},
            std::uint64_t progress_every = 0);
  const WalkStats& stats() const { return platform_.stats(); }
  const std::vector<std::string>& failures() const { return platform_.failures(); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  WalkOptions options_;
  std::filesystem::path dir_;
  RecordingPrinter printer_;
  OsFileSystem files_;
  WalkPlatform platform_;
};

}  // namespace quindle
