// The random walk's view of the program: which screen is showing, the keys
// each screen uses, the texts typed at the prompts, and the listing check.
#include <array>
#include <string>

#include "display/number_form.h"
#include "display/screen.h"
#include "display/services.h"
#include "host/random_walk.h"
#include "host/walk_keys.h"

namespace quindle {
namespace {

// An extended key is two characters, a NUL and then the scan code, the shape KeyName tests for.
// The NUL is built by count because a "\0" literal would convert to a string of no characters.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// These strings must stay above the key tables: objects at namespace scope in one file are
// initialised from top to bottom, and the tables copy them.
const std::string kUp = Ext(kScanUp), kDown = Ext(kScanDown), kLeft = Ext(kScanLeft), kRight = Ext(kScanRight),
                  kHome = Ext(kScanHome), kEnd = Ext(kScanEnd), kPgUp = Ext(kScanPgUp), kPgDn = Ext(kScanPgDn);
const std::string kEnterKey(1, kEnter), kEscKey(1, kEsc), kBackspaceKey(1, kBackspace);

// Columns count from 1, so column 35 compares from offset 34. A row that ends before the whole
// text has been matched gives false, and blanks at the start of text count as part of the match.
bool RowHas(const Screen& screen, int row, int column, std::string_view text) {
  return screen.TextRow(row).compare(static_cast<std::size_t>(column - 1), text.size(), text) == 0;
}

// Exactly one item of a menu whose first item stands at first_item_y is
// highlighted (its bar is light grey).
bool OneItemHighlighted(const Screen& screen, int first_item_y) {
  int found = 0;
  // The items stand 20 pixels apart, so a first item at 155 is probed at 155, 175, 195 and 215.
  // Counting the hits, instead of stopping at the first, rejects a picture that is grey at several
  // of these points.
  for (int item = 0; item < 4; ++item) found += screen.Pixel(300, first_item_y + 20 * item) == 7 ? 1 : 0;
  return found == 1;
}

using walk::WeightedKey;

// Weights are relative and need not add up to 100. Here they total 104, so "1" comes up in 60 of
// 104 picks.
const std::vector<WeightedKey> kMainMenuKeys = {
    {"1", 60}, {"2", 8}, {"3", 8}, {kUp, 6}, {kDown, 6}, {kEnterKey, 6}, {"4", 3}, {kEscKey, 3}, {"x", 4}};
const std::vector<WeightedKey> kProgramMenuKeys = {
    {"1", 25}, {"2", 25}, {"3", 25}, {kUp, 5}, {kDown, 5}, {kEnterKey, 5}, {"4", 6}, {kEscKey, 2}, {"q", 3}};
const std::vector<WeightedKey> kAnyKey = {{"k", 5}, {kEnterKey, 2}, {kEscKey, 1}, {"X", 1}, {kDown, 1}};
// Movement keys hold 83 of the total weight of 101, while "X", which the editor's top row names as
// Exit, holds 1.
const std::vector<WeightedKey> kEditorKeys = {
    {kUp, 14}, {kDown, 14}, {kPgUp, 6}, {kPgDn, 6}, {kHome, 4}, {kRight, 30}, {kLeft, 5}, {kEnd, 4},
    {"E", 1},  {"e", 1},    {"X", 1},   {kEscKey, 1}, {"H", 2}, {"P", 2},     {"I", 1},   {"Q", 1},
    {"G", 1},  {"K", 1},    {"M", 2},   {"O", 1},   {"z", 2},  {"5", 1}};
const std::vector<WeightedKey> kWaveformMenuKeys = {{"F", 40}, {"f", 5},       {"S", 15}, {"s", 3},
                                                    {"N", 10}, {"X", 5},       {"x", 1},  {kEscKey, 3},
                                                    {"z", 4},  {kEnterKey, 3}, {"L", 2}};
const std::vector<WeightedKey> kFormulaFailureKeys = {
    {"N", 50}, {"n", 10}, {"X", 15}, {kEscKey, 10}, {"q", 10}, {kEnterKey, 5}};
const std::vector<WeightedKey> kHelpKeys = {{kDown, 30}, {"D", 10}, {kEnterKey, 10}, {" ", 5}, {"T", 8},
                                            {kPgUp, 5},  {"X", 10}, {"Q", 5},        {kEscKey, 10}, {"a", 5}};
const std::vector<WeightedKey> kSpectrumBarKeys = {{kEscKey, 30}, {"x", 40}, {"S", 15}, {"L", 15}};
const std::vector<WeightedKey> kSpectrumMenuKeys = {
    {"S", 25}, {"L", 30}, {"X", 30}, {"x", 3}, {kEscKey, 5}, {"z", 7}};
const std::vector<WeightedKey> kSynthesisKeys = {{"P", 35}, {"p", 5}, {"X", 25}, {kEscKey, 20}, {"z", 15}};
const std::vector<WeightedKey> kResumeKeys = {{"X", 30}, {"k", 50}, {kEscKey, 20}};
// Serves the screens KeysOf has no table for, so it mixes menu digits, command letters, editing
// keys and movement keys.
const std::vector<WeightedKey> kEveryKey = {
    {"1", 3}, {"2", 2}, {"3", 2}, {"4", 1}, {"F", 3}, {"S", 3}, {"L", 2}, {"N", 2}, {"X", 3}, {"P", 1},
    {"a", 2}, {kEnterKey, 3}, {kEscKey, 2}, {kBackspaceKey, 1}, {kUp, 2}, {kDown, 2}, {kLeft, 1},
    {kRight, 3}, {kHome, 1}, {kEnd, 2}, {kPgUp, 1}, {kPgDn, 1}};
const std::vector<WeightedKey> kNoise = {
    {kBackspaceKey, 5}, {kEscKey, 1}, {kLeft, 1}, {",", 1}, {"!", 1}, {kEnterKey, 1}, {"%", 1}};

// LONGNAME has exactly 8 letters, the most the save prompt allows.
constexpr std::string_view kSaveNames[] = {"A", "B", "C1", "WAVE1", "w2", "LONGNAME", "HUGE", "zz9"};

// Ordinary waveforms stand beside values at the edge of the number formats and text that does not
// parse. Single precision ends near 3.4E38, so 3E38 just fits, while 2^127*t is too large from t =
// 2. 1D308*10 goes beyond double precision too, and 1E-40 is subnormal in single precision.
constexpr std::string_view kFormulas[] = {
    "sin(2*pi*t/64)",
    "t/128",
    "(t<64) * t/64",
    "cos(2*pi*3*t/128)+.5*sin(2*pi*9*t/128)",
    "sin(2*pi*t/128)+sin(2*pi*2*t/128)/2+sin(2*pi*3*t/128)/3+sin(2*pi*4*t/128)/4",
    "3E38",
    "-3E38",
    "3E38*(-1)^t",
    "1E36*t",
    "1E38*t",   // beyond single precision from t = 4
    "t^t",
    "1/(t-5)",  // divides by zero at t = 5
    "LOG(t)",
    "SQR(t-64)",
    "EXP(t)",
    "1E-45*t",  // subnormal samples
    "1E-40",
    "t!",
    "@TODAY",
    "",
    "H",
    "h",
    "help",
    "1,2",
    "2^127*t",
    "-t MOD 7",
    "t AND 7",
    "NOT t",
    "((t",
    "t**2",
    "1D308*10",
};

// Several names differ only in case. Those with a semicolon, $( ), backquotes or > would make a
// shell create a file called pwned; used as plain file names they do not.
constexpr std::string_view kDestinations[] = {
    "",          "",        "PRN",     "prn",   "list1.txt",      "LIST1.TXT",      "list2.txt",
    "out.lst",   "OUT.LST", "list3",   "a,b",   "x; touch pwned", "$(touch pwned)", "`touch pwned`",
    "x > pwned",
};

constexpr std::string_view kHeading = "       Harmonic        Real       Imaginary      Magnitude       Phase\r\n";

}  // namespace

// The first match wins, so the order of the tests matters. The two menus are told apart by pixels,
// the other screens by fixed text, nearly all of it on row 1; a screen that fits nothing is
// kOther.
WalkScreen RecognizeScreen(const Screen& screen) {
  if (OneItemHighlighted(screen, 155) && screen.Pixel(190, 240) == 1) return WalkScreen::kMainMenu;
  if (OneItemHighlighted(screen, 170) && screen.Pixel(190, 250) == 4 && screen.Pixel(5, 340) == 1) {
    return WalkScreen::kProgramMenu;
  }
  if (RowHas(screen, 1, 35, "Please turn on printer") || RowHas(screen, 1, 35, "  Add paper to printer") ||
      RowHas(screen, 1, 35, " Sorry, I cannot do that.")) {
    return WalkScreen::kPrinterError;
  }
  if (RowHas(screen, 1, 1, "     Sorry, I cannot access that file properly.")) return WalkScreen::kFileError;
  if (RowHas(screen, 1, 7, "P-Pause   X-Exit")) return WalkScreen::kSynthesis;
  if (RowHas(screen, 1, 7, "Press any key to continue")) return WalkScreen::kSynthesisPaused;
  if (RowHas(screen, 1, 7, "Press any key to exit")) return WalkScreen::kSynthesisDone;
  if (RowHas(screen, 1, 7, " S-Synthesize")) return WalkScreen::kSpectrumMenu;
  if (RowHas(screen, 1, 56, "Press Esc to Exit")) return WalkScreen::kSpectrumBars;
  if (RowHas(screen, 1, 8, "Press Enter to list to printer.")) return WalkScreen::kListingPrompt;
  if (RowHas(screen, 1, 7, "E-Erase   X-Exit")) return WalkScreen::kEditor;
  // Must come before the "N-New" test, which this row would also pass.
  if (RowHas(screen, 1, 7, "N-New formula")) return WalkScreen::kFormulaFailure;
  if (RowHas(screen, 1, 7, "N-New")) return WalkScreen::kWaveformMenu;
  if (RowHas(screen, 1, 7, "    Please enter no more than 8")) return WalkScreen::kSaveName;
  if (RowHas(screen, 1, 7, " Please enter your formula")) return WalkScreen::kFormulaPrompt;
  if (screen.TextRow(1).find("T-Top   X-Exit") != std::string::npos) return WalkScreen::kFormulaHelp;
  if (RowHas(screen, 1, 6, "Please enter the name of your saved waveform")) return WalkScreen::kLoadPrompt;
  if (RowHas(screen, 3, 34, "Instructions") || RowHas(screen, 3, 34, "Author's Note")) {
    return WalkScreen::kInformation;
  }
  return WalkScreen::kOther;
}

std::string_view WalkScreenName(WalkScreen screen) {
  // Indexed by the enumerator's value, so the names must keep the order of WalkScreen. A name left
  // out would still compile: the later ones would shift and the last would be blank.
  static constexpr std::array<std::string_view, kWalkScreenCount> kNames = {
      "main menu",        "program menu",     "information",     "editor",          "waveform menu",
      "save name",        "formula prompt",   "formula failure", "formula help",    "load prompt",
      "file error",       "spectrum bars",    "spectrum menu",   "synthesis",       "synthesis paused",
      "synthesis done",   "listing prompt",   "printer error",   "other"};
  return kNames[static_cast<std::size_t>(screen)];
}

int WalkStats::ScreensVisited() const {
  int visited = 0;
  // A screen counts once however often it was seen: counts of 5, 0 and 2 make 2 screens.
  for (std::uint64_t count : keys_on) visited += count > 0 ? 1 : 0;
  return visited;
}

// Checks the shape of the table and not its figures: after the heading come 65 rows numbered 0 to
// 64, and then the ending that form_feed calls for. Text ahead of the last heading is not
// examined, and why is set only on failure.
bool IsCompleteListing(std::string_view text, bool form_feed, std::string& why) {
  // The last heading: a formula line may read like one.
  const std::size_t heading = text.rfind(kHeading);
  if (heading == std::string_view::npos) {
    why = "no heading";
    return false;
  }
  std::size_t at = heading + kHeading.size();
  for (int h = 0; h <= 64; ++h) {
    const std::size_t end = text.find("\r\n", at);
    const std::string_view row = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // The order of these tests matters: a row shorter than ten characters already differs from the
    // ten blanks, so substr(10, 2) is not reached with a start beyond the row's end, which would
    // throw.
    if (end == std::string_view::npos || row.find('\n') != std::string_view::npos ||
        row.substr(0, 10) != "          " || row.substr(10, 2) != PictureText("##", static_cast<float>(h))) {
      why = "row " + std::to_string(h) + " is missing or broken: '" + std::string(row.substr(0, 80)) + "'";
      return false;
    }
    at = end + 2;
  }
  const std::string_view rest = text.substr(at);
  // The match is exact, so a 66th row or a second form feed fails as well.
  if (rest != (form_feed ? "\f" : "")) {
    why = "after the rows: '" + std::string(rest.substr(0, 40)) + "'";
    return false;
  }
  return true;
}

namespace walk {

// The spans point into this file's constant tables, so callers may keep them. The default covers
// the four prompts for typed text and kOther.
std::span<const WeightedKey> KeysOf(WalkScreen screen) {
  switch (screen) {
    case WalkScreen::kMainMenu: return kMainMenuKeys;
    case WalkScreen::kProgramMenu: return kProgramMenuKeys;
    case WalkScreen::kEditor: return kEditorKeys;
    case WalkScreen::kWaveformMenu: return kWaveformMenuKeys;
    case WalkScreen::kFormulaFailure: return kFormulaFailureKeys;
    case WalkScreen::kFormulaHelp: return kHelpKeys;
    case WalkScreen::kSpectrumBars: return kSpectrumBarKeys;
    case WalkScreen::kSpectrumMenu: return kSpectrumMenuKeys;
    case WalkScreen::kSynthesis: return kSynthesisKeys;
    case WalkScreen::kSynthesisPaused: return kResumeKeys;
    case WalkScreen::kInformation:
    case WalkScreen::kSynthesisDone:
    case WalkScreen::kFileError:
    case WalkScreen::kPrinterError: return kAnyKey;
    default: return kEveryKey;
  }
}

// Draws one number below the total and walks the table, taking off each weight until the number
// falls inside one. With kResumeKeys (30, 50, 20) a draw of 85 becomes 55, then 5, and picks Esc.
std::string PickWeighted(std::span<const WeightedKey> keys, std::mt19937_64& random) {
  int total = 0;
  for (const WeightedKey& k : keys) total += k.weight;
  // The weights must add up to more than zero, or this divides by zero. mt19937_64 gives the same
  // numbers with every standard library, and a plain remainder keeps the picks repeatable for a
  // given seed, which std::uniform_int_distribution does not promise.
  int pick = static_cast<int>(random() % static_cast<std::uint64_t>(total));
  for (const WeightedKey& k : keys) {
    if (pick < k.weight) return k.key;
    pick -= k.weight;
  }
  // Not reached while the weights are zero or more, since pick starts below their total.
  return keys.back().key;
}

std::span<const WeightedKey> NoiseKeys() { return kNoise; }
std::span<const std::string_view> SaveNames() { return kSaveNames; }
std::span<const std::string_view> Formulas() { return kFormulas; }
std::span<const std::string_view> ListingDestinations() { return kDestinations; }

std::string KeyName(std::string_view key) {
  static const std::pair<int, const char*> kScans[] = {{kScanHome, "<Home>"}, {kScanUp, "<Up>"},
                                                      {kScanPgUp, "<PgUp>"}, {kScanLeft, "<Left>"},
                                                      {kScanRight, "<Right>"}, {kScanEnd, "<End>"},
                                                      {kScanDown, "<Down>"}, {kScanPgDn, "<PgDn>"}};
  if (key.size() == 2 && key[0] == '\0') {
    for (const auto& [scan, name] : kScans) {
      if (key[1] == static_cast<char>(scan)) return name;
    }
    // Going through unsigned char keeps codes above 127 positive where char is signed: 134 is
    // written as <scan 134>, not as -122.
    return "<scan " + std::to_string(static_cast<unsigned char>(key[1])) + ">";
  }
  if (key == kEnterKey) return "<Enter>";
  if (key == kEscKey) return "<Esc>";
  if (key == kBackspaceKey) return "<Backspace>";
  // Quoted because a bare space could not be seen in a report.
  if (key == " ") return "\" \"";
  return std::string(key);
}

}  // namespace walk
}  // namespace quindle
