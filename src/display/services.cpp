#include "display/services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "display/services_state.h"

namespace quindle {
namespace detail {

Services& State() {
  static Services services;
  return services;
}

}  // namespace detail

using detail::State;

namespace {

constexpr double kTicksPerSecond = 18.2;
constexpr double kSecondsPerDay = 86400.0;

Platform& Host() { return *State().platform; }

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian).
long DaysFromCivil(long year, int month, int day) {
  year -= month <= 2;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long year_of_era = year - era * 400;
  const long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

void CivilFromDays(long days, long& year, int& month, int& day) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long day_of_era = days - era * 146097;
  const long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long month_index = (5 * day_of_year + 2) / 153;
  day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  year = year_of_era + era * 400 + (month <= 2);
}

}  // namespace

void AttachHost(Platform& platform, FileSystem& files, PrinterPort& printer) {
  detail::Services& state = State();
  state.screen = Screen();
  state.platform = &platform;
  state.files = &files;
  state.printer = &printer;
  state.tone_end_s = 0;
  state.handler = nullptr;
  state.channel = detail::FileChannel();
}

Screen& TheScreen() { return State().screen; }

void EndProgram(int status, std::string report) { throw ProgramEnd{status, std::move(report)}; }

// ---- Screen and text --------------------------------------------------------

void SetScreenMode(int mode) { TheScreen().SetMode(mode); }
void SetColors(int foreground, int background) { TheScreen().SetColors(foreground, background); }
void ClearScreen() { TheScreen().Clear(); }
void MoveCursor(int row, int column) { TheScreen().MoveCursor(row, column); }
void PrintText(std::string_view text, Ending ending) { TheScreen().PrintText(text, ending); }

void PrintNumber(float value, Ending ending) {
  TheScreen().PrintText(NumberToText(value) + " ", ending);
}

void PrintSpaces(int count) {
  TheScreen().PrintText(std::string(static_cast<std::size_t>(std::clamp(count, 0, 4096)), ' '), kNoNewline);
}

void PrintFormatted(std::string_view picture, float value) {
  TheScreen().PrintText(PictureText(picture, value), kNoNewline);
}

void SetTextViewport(int top_row, int bottom_row) { TheScreen().SetTextViewport(top_row, bottom_row); }
void ResetTextViewport() { TheScreen().ResetTextViewport(); }

// ---- Graphics -----------------------------------------------------------------

void SetViewport(int x1_px, int y1_px, int x2_px, int y2_px, std::optional<int> fill,
                 std::optional<int> border) {
  TheScreen().SetViewport(x1_px, y1_px, x2_px, y2_px, fill, border);
}
void SetWorldWindow(float x1, float y1, float x2, float y2) { TheScreen().SetWorldWindow(x1, y1, x2, y2); }
void ResetWorldWindow() { TheScreen().ResetWorldWindow(); }
void DrawLine(float x1, float y1, float x2, float y2, int attribute, LineKind kind, std::uint16_t style) {
  TheScreen().DrawLine(x1, y1, x2, y2, attribute, kind, style);
}
void PlotPoint(float x, float y) { TheScreen().PlotPoint(x, y, 0); }
void PlotPoint(float x, float y, int attribute) { TheScreen().PlotPoint(x, y, attribute); }

// ---- Keyboard -------------------------------------------------------------------

std::string PollKey() { return Host().PollKey(TheScreen()); }

std::string WaitForKey() {
  for (;;) {
    std::string key = PollKey();
    if (!key.empty()) return key;
  }
}

std::string UpperCase(std::string_view key) {
  std::string upper(key);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

int LastCode(std::string_view key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key.back());
}

namespace {

constexpr std::size_t kLongestInputLine = 255;

// Moves the cursor back one cell, to the end of the row above from column 1.
void StepBack() {
  Screen& screen = TheScreen();
  int row = screen.cursor_row();
  int column = screen.cursor_column() - 1;
  if (column < 1) {
    if (row == 1) return;
    --row;
    column = kTextColumns;
  }
  screen.MoveCursor(row, column);
}

std::string ReadTypedLine(std::string_view prompt) {
  Screen& screen = TheScreen();
  screen.PrintText(prompt, kNoNewline);
  std::string line;
  for (;;) {
    const std::string key = WaitForKey();
    if (key.size() != 1) continue;  // extended keys do not edit the line
    const char c = key[0];
    if (c == kEnter) {
      screen.PrintText("", kNewline);
      return line;
    }
    if (c == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      StepBack();
      const int row = screen.cursor_row();
      const int column = screen.cursor_column();
      screen.PrintText(" ", kNoNewline);
      screen.MoveCursor(row, column);
      continue;
    }
    if (static_cast<unsigned char>(c) < 32 || line.size() >= kLongestInputLine) continue;
    line += c;
    screen.PrintText(std::string_view(&line.back(), 1), kNoNewline);
  }
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Splits a typed line into its comma-separated items; a double-quoted item may
// hold commas and loses its quotes.
std::vector<std::string> Items(std::string_view line) {
  std::vector<std::string> items;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at < line.size() && line[at] == '"') {
      const auto close = line.find('"', at + 1);
      const auto end = close == std::string_view::npos ? line.size() : close;
      items.emplace_back(line.substr(at + 1, end - at - 1));
      at = close == std::string_view::npos ? line.size() : close + 1;
      const auto comma = line.find(',', at);
      if (comma == std::string_view::npos) break;
      at = comma + 1;
      continue;
    }
    const auto comma = line.find(',', at);
    items.push_back(Trimmed(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return items;
}

}  // namespace

std::string InputText(std::string_view prompt) {
  for (;;) {
    const std::vector<std::string> items = Items(ReadTypedLine(prompt));
    if (items.size() <= 1) return items.empty() ? std::string() : items.front();
    TheScreen().PrintText("Redo from start", kNewline);
  }
}

std::string InputLine(std::string_view prompt) { return ReadTypedLine(prompt); }

// ---- Sound ----------------------------------------------------------------------

void PlayTone(float frequency_hz, float duration_ticks) {
  detail::Services& state = State();
  if (!(duration_ticks > 0)) {
    Host().Sound(frequency_hz, 0);
    state.tone_end_s = Host().Now_s();
    return;
  }
  if (Host().Now_s() < state.tone_end_s) Host().SleepUntil(TheScreen(), state.tone_end_s);
  const double start_s = std::max(Host().Now_s(), state.tone_end_s);
  Host().Sound(frequency_hz, duration_ticks);
  state.tone_end_s = start_s + duration_ticks / kTicksPerSecond;
}

void Beep() { Host().Beep(); }

// ---- Clock ----------------------------------------------------------------------

float SecondsSinceMidnight() {
  const double seconds = std::fmod(Host().DayStart_s() + Host().Now_s(), kSecondsPerDay);
  return static_cast<float>(std::floor(seconds * 100.0) / 100.0);
}

float SecondsSince(float start_s) {
  float passed = SecondsSinceMidnight() - start_s;
  if (passed < 0) passed += static_cast<float>(kSecondsPerDay);
  return passed;
}

// Waits on the host's steady clock, so a pause that spans midnight ends on
// time instead of waiting for the clock to come round again.
void Delay(float seconds) {
  if (!(seconds > 0)) return;
  Host().SleepUntil(TheScreen(), Host().Now_s() + std::min<double>(seconds, kSecondsPerDay));
}

std::string CurrentDate() {
  const std::string start = Host().StartDate();
  int month = 1, day = 1;
  long year = 1980;
  if (std::sscanf(start.c_str(), "%2d-%2d-%4ld", &month, &day, &year) != 3) return start;
  const long days_passed = static_cast<long>(std::floor((Host().DayStart_s() + Host().Now_s()) / kSecondsPerDay));
  CivilFromDays(DaysFromCivil(year, month, day) + days_passed, year, month, day);
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04ld", month, day, year);
  return text;
}

}  // namespace quindle
