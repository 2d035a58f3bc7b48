// The random walk: the host that presses keys chosen from the screen, its
// checks of saved files and listings, and the runner that starts QUINDLE
// again whenever it ends.
#include "host/random_walk.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "display/lettering.h"
#include "display/number_form.h"
#include "display/screen.h"
#include "display/services.h"
#include "files/waveform_files.h"
#include "host/walk_keys.h"
#include "shell/program.h"

namespace quindle {
namespace {

// A poll that yields no key moves virtual time on by this step. Without it a program that polls
// without sleeping would hold the clock still, and the limit on virtual seconds without a key
// could never be passed.
constexpr double kIdlePollStep_s = 0.001;
constexpr std::size_t kRecentKeys = 30;
// How often a key comes while the screen keeps changing, per poll.
constexpr double kKeyDuringSynthesis = 1.0 / 20000;  // most syntheses run to their end
constexpr double kKeyDuringBars = 1.0 / 60;
constexpr double kKeyDuringAnimation = 1.0 / 500;
constexpr double kTypingSlip = 0.03;  // a noise key before a typed character

std::int64_t SteadyNow_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Binary mode keeps each "\r\n" as two bytes, which the byte comparisons in CheckSavedFile depend
// on. A file that cannot be opened reads as an empty string.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An empty name counts as the printer. Setting bit 0x20 folds capitals to small letters, so "PRN",
// "Prn" and "prn" all match.
bool IsPrinterName(std::string_view name) {
  return name.empty() || (name.size() == 3 && (name[0] | 0x20) == 'p' && (name[1] | 0x20) == 'r' &&
                          (name[2] | 0x20) == 'n');
}

// What InputText makes of the keys typed into it: the line up to the first
// Enter, edited by Backspace, then its one item without surrounding blanks;
// nothing when the line holds more than one item (it is asked for again).
std::optional<std::string> TypedItem(const std::deque<std::string>& keys) {
  std::string line;
  for (const std::string& key : keys) {
    // Keys of more than one character add no text to the line.
    if (key.size() != 1) continue;
    if (key[0] == kEnter) break;
    if (key[0] == kBackspace) {
      if (!line.empty()) line.pop_back();
    } else if (static_cast<unsigned char>(key[0]) >= 32) {
      // Codes below 32 are dropped. The cast keeps codes above 127 from turning negative, and so
      // being dropped, where char is signed.
      line += key;
    }
  }
  if (line.find(',') != std::string::npos || line.find('"') != std::string::npos) return std::nullopt;
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  // For "  ab " first is 2 and the last non-blank is 3, so 3 - 2 + 1 = 2 characters are kept:
  // "ab".
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

void WriteSamples(const std::filesystem::path& path, const std::vector<std::string>& samples,
                  std::string_view tail = {}) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& sample : samples) out << sample << " \r\n";
  out << tail;
}

std::vector<std::string> SampleTexts(float (*sample)(int), int count = kSampleCount) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(NumberToText(sample(i)));
  return texts;
}

// Files for the walk to load besides those it saves: samples at the edge of
// single precision, subnormals, too few numbers, words, too many numbers.
void MakeSeedFiles(const std::filesystem::path& dir) {
  WriteSamples(dir / "HUGE1.WVE", SampleTexts([](int) { return 3E38f; }));
  WriteSamples(dir / "HUGE2.WVE", SampleTexts([](int i) { return i % 2 == 0 ? 3E38f : -3E38f; }));
  WriteSamples(dir / "RAMP.WVE", SampleTexts([](int i) { return 1E38f * static_cast<float>(i % 4 + 1) / 4; }));
  WriteSamples(dir / "TINY.WVE", SampleTexts([](int i) {
                 // The values 1E-45, -1.17549E-38 and 1E-40 lie below the smallest normal float in
                 // magnitude, while the two of 3E38 lie close to the largest. Mixing them puts
                 // both extremes side by side.
                 constexpr float kMix[] = {1E-45f, -1.17549E-38f, 3E38f, -3E38f, 1E-40f, 0.5f};
                 return kMix[i % 6];
               }));
  WriteSamples(dir / "SHORT.WVE", SampleTexts([](int i) { return static_cast<float>(i) / 100; }, 100));
  WriteSamples(dir / "F200.WVE", SampleTexts([](int i) { return static_cast<float>(i % 3); }, 200));
  WriteSamples(dir / "FORM.WVE", SampleTexts([](int i) { return std::sin(static_cast<float>(i) / 10); }),
               "y = sin(t/10)\r\n");
  std::ofstream(dir / "JUNK.WVE", std::ios::binary) << "hello\r\nworld, \"and more\"\r\n";
  std::ofstream(dir / "NOTFIN.WVE", std::ios::binary) << " 1 \r\n INF \r\n-INF \r\n NAN \r\n";
}

}  // namespace

// ---- The platform ---------------------------------------------------------------

WalkPlatform::WalkPlatform(const WalkOptions& options, RecordingPrinter& printer)
    : options_(options), printer_(printer), random_(options.seed) {
  // Starts the real-time count now; left at zero, the watchdog would measure from the steady
  // clock's epoch.
  last_key_ns_ = SteadyNow_ns();
}

// Each call draws from random_, so adding, removing or reordering calls changes the later choices
// a given seed leads to.
bool WalkPlatform::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
// Gives 0 to n - 1; n must not be zero.
std::size_t WalkPlatform::Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

// The goal is a total over the platform's life, not a number of further keys; Walk adds the keys
// already pressed. Both key clocks restart here, so time spent between two walks is not charged to
// the first key of the next.
void WalkPlatform::SetGoal(std::uint64_t goal, std::function<void(const WalkStats&)> progress,
                           std::uint64_t progress_every) {
  goal_ = goal;
  progress_ = std::move(progress);
  progress_every_ = progress_every;
  reached_goal_ = stats_.keys >= goal_;
  last_key_ns_ = SteadyNow_ns();
  last_key_virtual_s_ = now_s_;
}

// A non-empty failures_ is also the stop signal: PollKey ends the program on it and Walk starts no
// further run.
void WalkPlatform::Fail(const std::string& what) {
  std::string report = "random walk, seed " + std::to_string(options_.seed) + ", after key " +
                       std::to_string(stats_.keys) + ": " + what + "\n  the last keys:";
  for (const std::string& key : recent_) report += " [" + key + "]";
  failures_.push_back(report);
}

// Sleeping costs no real time: the virtual clock jumps to the wanted moment, and a time already
// past leaves it where it is.
void WalkPlatform::SleepUntil(const Screen& /*screen*/, double time_s) {
  if (time_s > now_s_) now_s_ = time_s;
}

std::string WalkPlatform::PollKey(const Screen& screen) {
  // Idle means the screen has not changed since the previous poll. The first poll after
  // ForgetScreen is not idle, as there is nothing to compare with.
  const bool idle = have_generation_ && screen.generation() == last_generation_;
  last_generation_ = screen.generation();
  have_generation_ = true;
  // Comes before the exit below, so that print-outs delivered since the previous poll are still
  // checked when the goal has been reached.
  CheckPrintouts();
  if (now_s_ - last_key_virtual_s_ > options_.virtual_limit_s) {
    Fail("the program took no key for " + std::to_string(options_.virtual_limit_s) + " virtual seconds");
  }
  if (reached_goal_ || !failures_.empty()) EndProgram(0);
  const WalkScreen kind = RecognizeScreen(screen);
  // The watchdog thread reads this copy to name the screen in its message.
  screen_atomic_ = static_cast<int>(kind);
  std::string key = NextKey(screen, kind, idle);
  // NextKey may have recorded a failure through CheckAfterKey; the program is then ended before
  // another key is pressed.
  if (!failures_.empty()) EndProgram(0);
  if (key.empty()) {
    now_s_ += kIdlePollStep_s;
    return {};
  }
  return Press(std::move(key), kind);
}

// Decides in three steps: whether a pause is still running, whether this poll gets a key at all,
// and which key. An empty result means no key; a key that ends a pause is pressed without drawing
// the chance again.
std::string WalkPlatform::NextKey(const Screen& screen, WalkScreen kind, bool idle) {
  if (think_until_s_ >= 0) {
    if (now_s_ < think_until_s_) {
      // The whole pause passes in one poll; the next one finds it over and picks the key.
      now_s_ = think_until_s_;
      return {};
    }
    think_until_s_ = -1;
  } else {
    // An idle screen gets a key at once and a changing one about every 500 polls. The two lines
    // below replace that choice for synthesis and spectrum bars even when the screen is idle, so
    // those can run on for a while.
    bool press = idle || Chance(kKeyDuringAnimation);
    if (kind == WalkScreen::kSynthesis) press = Chance(kKeyDuringSynthesis);
    if (kind == WalkScreen::kSpectrumBars) press = Chance(kKeyDuringBars);
    if (!press) return {};
    // Checks wait for an idle screen, because one still being drawn may not show its message yet.
    if (idle) CheckAfterKey(screen, kind);
    // Now and then the user takes a while; at a failure report, often.
    const bool report = kind == WalkScreen::kFileError || kind == WalkScreen::kPrinterError;
    if (idle && Chance(report ? 0.5 : 0.04)) {
      think_until_s_ = now_s_ + std::uniform_real_distribution<double>(0.2, 3.5)(random_);
      return {};
    }
  }
  // A plan holds only for the screen it was made for. Once another screen shows, the keys left
  // over are dropped instead of being typed into it.
  if (!plan_.empty() && plan_screen_ == kind) return FromPlan(kind);
  plan_.clear();
  switch (kind) {
    case WalkScreen::kSaveName:
    case WalkScreen::kFormulaPrompt:
    case WalkScreen::kLoadPrompt:
    case WalkScreen::kListingPrompt:
      MakePlan(kind, screen);
      return FromPlan(kind);
    default:
      return walk::PickWeighted(walk::KeysOf(kind), random_);
  }
}

std::string WalkPlatform::FromPlan(WalkScreen /*kind*/) {
  // The plan must not be empty. MakePlan sees to that: it adds Enter except after a name of eight
  // or more characters.
  std::string key = std::move(plan_.front());
  plan_.pop_front();
  return key;
}

void WalkPlatform::MakePlan(WalkScreen kind, const Screen& /*screen*/) {
  plan_screen_ = kind;
  std::string text;
  bool enter = true;
  switch (kind) {
    case WalkScreen::kSaveName: {
      const auto names = walk::SaveNames();
      text = std::string(names[Below(names.size())]);
      enter = text.size() < 8;  // the eighth character completes the name
      // Arms CheckSavedFile for when the name prompt has gone.
      check_save_ = true;
      break;
    }
    case WalkScreen::kFormulaPrompt: {
      const auto formulas = walk::Formulas();
      text = std::string(formulas[Below(formulas.size())]);
      break;
    }
    case WalkScreen::kLoadPrompt: {
      std::vector<std::string> saved;
      // The current folder is the walk's temporary one, since Walk changes to it before the
      // program starts.
      for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // "RAMP.WVE" is offered as "RAMP"; a bare ".WVE" is passed over, as its name would be
        // empty.
        if (name.size() > 4 && name.ends_with(".WVE")) saved.push_back(name.substr(0, name.size() - 4));
      }
      std::sort(saved.begin(), saved.end());  // the folder's order is not the seed's
      // The test for an empty list comes first because Below cannot take zero.
      text = !saved.empty() && Chance(0.85) ? saved[Below(saved.size())] : "NOPE" + std::to_string(Below(10));
      if (Chance(0.05)) text += ".WVE";  // looks for NAME.WVE.WVE
      break;
    }
    default: {
      // A destination that cannot be created: a quick answer to the report
      // lets each of the listing's writes fail and be reported in turn.
      const auto destinations = walk::ListingDestinations();
      text = Chance(0.005) ? "nodir/x.txt" : std::string(destinations[Below(destinations.size())]);
      break;
    }
  }
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z' && Chance(0.3)) c = static_cast<char>(c - 'A' + 'a');
  }
  // Only the listing prompt can go round again: the same text is typed with fresh slips until its
  // destination is acceptable. The other prompts return after one pass.
  for (;;) {
    plan_.clear();
    for (char c : text) {
      if (Chance(kTypingSlip)) plan_.push_back(walk::PickWeighted(walk::NoiseKeys(), random_));
      plan_.emplace_back(1, c);
    }
    if (enter) plan_.emplace_back(1, kEnter);
    if (kind != WalkScreen::kListingPrompt) return;
    // A listing goes where the typed line says; never outside the folder.
    const std::optional<std::string> item = TypedItem(plan_);
    if (item && (item->starts_with('/') || item->find("..") != std::string::npos)) continue;
    // Forgets the previous listing's file, so that a line sent to the printer, or one holding
    // several items, leaves no file to check.
    listing_file_.clear();
    if (item && IsPrinterName(*item)) {
      listing_destination_ = *item;
      // Of ten equal chances, six let the next print-out through, three make one delivery fail and
      // one makes three fail in a row.
      constexpr int kFailures[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 3};
      printer_.failures_left = kFailures[Below(10)];
    } else if (item) {
      listing_file_ = *item;
    }
    return;
  }
}

// Does the bookkeeping for a key about to be handed to the program: both clocks restart, the
// counts go up and the key joins the recent ones for failure reports.
std::string WalkPlatform::Press(std::string key, WalkScreen kind) {
  const std::int64_t now_ns = SteadyNow_ns();
  stats_.longest_key_s = std::max(stats_.longest_key_s, static_cast<double>(now_ns - last_key_ns_.load()) * 1e-9);
  last_key_ns_ = now_ns;
  last_key_virtual_s_ = now_s_;
  ++stats_.keys;
  ++stats_.keys_on[static_cast<std::size_t>(kind)];
  // The watchdog runs on another thread and may not read stats_, which is not atomic.
  keys_atomic_ = stats_.keys;
  recent_.push_back(std::string(WalkScreenName(kind)) + " " + walk::KeyName(key));
  if (recent_.size() > kRecentKeys) recent_.pop_front();
  // The test for zero must precede the remainder, which would otherwise divide by zero.
  if (progress_ && progress_every_ > 0 && stats_.keys % progress_every_ == 0) progress_(stats_);
  if (stats_.keys >= goal_) reached_goal_ = true;  // the next poll ends the program
  return key;
}

// ---- Checks ---------------------------------------------------------------------

void WalkPlatform::CheckAfterKey(const Screen& screen, WalkScreen kind) {
  // The first idle check away from the name prompt clears the flag, whichever screen it is; the
  // file is examined only if that is the waveform menu.
  if (check_save_ && kind != WalkScreen::kSaveName) {
    check_save_ = false;
    if (kind == WalkScreen::kWaveformMenu) CheckSavedFile(screen);
  }
  if (!listing_file_.empty() && kind == WalkScreen::kSpectrumMenu) CheckListingFile();
}

// The file just saved, named at row 1, column 65, once the screen says so.
void WalkPlatform::CheckSavedFile(const Screen& screen) {
  const bool saved = screen.TextRow(23).find("Waveform is saved as") != std::string::npos ||
                     screen.TextRow(24).find("Waveform is saved as") != std::string::npos;
  // Column 65 is index 64. The row must have at least 64 characters, or substr throws.
  std::string name = screen.TextRow(1).substr(64);
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole name is
  // erased.
  name.erase(name.find_last_not_of(' ') + 1);
  if (!saved || name.empty()) return;
  Waveform samples{};
  std::string formula, why;
  if (!ReadWaveformFile(name, samples, formula, why)) return Fail("the saved file " + name + " does not load: " + why);
  const std::string bytes = ReadWholeFile(ResolveName(name));
  std::size_t at = 0;
  for (int i = 0; i < kSampleCount; ++i) {
    const float sample = samples[static_cast<std::size_t>(i)];
    if (!std::isfinite(sample)) return Fail("the saved file " + name + " holds a sample that is not finite");
    const std::string line = NumberToText(sample) + " \r\n";
    // The offset grows only after a match, so it never passes the end of bytes; a file that is too
    // short shows up as a mismatch.
    if (bytes.compare(at, line.size(), line) != 0) {
      return Fail("line " + std::to_string(i + 1) + " of the saved file " + name + " does not write back as '" +
                  line.substr(0, line.size() - 2) + "'");
    }
    at += line.size();
  }
  const std::string_view rest = std::string_view(bytes).substr(at);
  // The rest may be empty or one line whose only "\r\n" ends it. "y\r\n" passes, with the pair at
  // 1 = 3 - 2; "a\r\nb\r\n" fails, with the first pair at 1 and not 4.
  if (!rest.empty() && (!rest.ends_with("\r\n") || rest.find("\r\n") != rest.size() - 2)) {
    return Fail("the saved file " + name + " has more than one line after the samples");
  }
  ++stats_.saves_checked;
}

// A listing to a file, once the spectrum menu is back: the file is a whole
// listing, or there is none (the listing was abandoned or could not open).
void WalkPlatform::CheckListingFile() {
  const std::string path = ResolveName(listing_file_);
  // Cleared before the returns below, so each listing is checked once.
  listing_file_.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  std::string why;
  if (!IsCompleteListing(ReadWholeFile(path), false, why)) return Fail("the listing file '" + path + "': " + why);
  ++stats_.listing_files_checked;
}

void WalkPlatform::CheckPrintouts() {
  for (const std::string& job : printer_.jobs) {
    std::string why;
    // The comparison is exact: an empty destination or "PRN" in capitals must end in a form feed,
    // while "prn" is checked without one.
    const bool form_feed = listing_destination_.empty() || listing_destination_ == "PRN";
    if (!IsCompleteListing(job, form_feed, why)) Fail("a print-out to '" + listing_destination_ + "': " + why);
    ++stats_.printouts_checked;
  }
  // Emptied so that the next poll does not count the same print-outs again.
  printer_.jobs.clear();
}

// ---- The runner -----------------------------------------------------------------

RandomWalk::RandomWalk(WalkOptions options) : options_(options), platform_(options_, printer_) {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array. On failure
  // dir_ stays empty and Walk returns false.
  char pattern[] = "/tmp/quindle-walk-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (made == nullptr) {
    platform_.Fail("cannot make a temporary folder");
    return;
  }
  dir_ = made;
  MakeSeedFiles(dir_);
}

RandomWalk::~RandomWalk() {
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

bool RandomWalk::Walk(std::uint64_t keys, std::function<void(const WalkStats&)> progress,
                      std::uint64_t progress_every) {
  if (dir_.empty()) return false;
  platform_.SetGoal(platform_.stats().keys + keys, std::move(progress), progress_every);
  const std::filesystem::path previous = std::filesystem::current_path();
  // The current folder belongs to the whole process, so two walks must not run at the same time in
  // one process.
  std::filesystem::current_path(dir_);

  // The watchdog: a program that stops taking keys is a hang.
  std::atomic<bool> stop{false};
  // The thread reads only atomics of the platform, and options that do not change while it runs.
  std::thread watchdog([this, &stop] {
    const auto limit_ns = static_cast<std::int64_t>(options_.key_limit_s * 1e9);
    while (!stop.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (SteadyNow_ns() - platform_.last_key_ns() > limit_ns) {
        std::fprintf(stderr,
                     "random walk, seed %llu: the program took no key for %.0f s after key %llu on the %s screen\n",
                     static_cast<unsigned long long>(options_.seed), options_.key_limit_s,
                     static_cast<unsigned long long>(platform_.keys_atomic()),
                     std::string(WalkScreenName(static_cast<WalkScreen>(platform_.screen_atomic()))).c_str());
        // A hung program cannot be unwound from another thread, so the process dies here; no
        // destructor runs and the temporary folder stays behind.
        std::abort();
      }
    }
  });

  while (!platform_.reached_goal() && platform_.failures().empty()) {
    AttachHost(platform_, files_, printer_);
    ForgetRomFonts();
    // The next run's first poll must not be compared with the last screen of the run before.
    platform_.ForgetScreen();
    ++platform_.stats().runs;
    try {
      RunProgram();
    } catch (const ProgramEnd& end) {
      // An end brought about by the walk itself is expected. Otherwise only status 0 with no
      // report counts as the user leaving, and the loop starts the program again.
      if (!platform_.reached_goal() && platform_.failures().empty() && (end.status != 0 || !end.report.empty())) {
        platform_.Fail("the program ended with status " + std::to_string(end.status) + ": " + end.report);
      }
    } catch (const std::exception& e) {
      platform_.Fail(std::string("the program threw: ") + e.what());
    }
  }
  // The thread refers to the local stop, so it must be joined before this function returns; that
  // takes up to about 100 ms.
  stop = true;
  watchdog.join();
  // A command in a destination would have made "pwned" (empty).  The walk
  // can also type "pwned" itself, when a comma splits a line and the rest
  // is typed again: then it holds a listing.
  std::string why;
  if (std::filesystem::exists("pwned") && !IsCompleteListing(ReadWholeFile("pwned"), false, why)) {
    platform_.Fail("a listing's destination ran as a command");
  }
  // Comes after the check above, which looks for "pwned" by a relative name.
  std::filesystem::current_path(previous);
  return platform_.failures().empty();
}

}  // namespace quindle
