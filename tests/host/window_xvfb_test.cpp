// The real window on a private X server: keys sent through the X server
// move the main menu's highlight in what the server shows, F12 writes a
// screenshot, Esc ends the program with status 0, and the title tune comes
// out of the audio device note for note.  Skipped without Xvfb, xdotool and
// xwd (Debian packages xvfb, xdotool, x11-apps).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/picture_fit.h"
#include "host/png_file.h"
#include "support/virtual_display.h"
#include "xwd_image.h"

// Last: its macros (Status, Bool, None...) must not meet the headers above.
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#endif

namespace quindle {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::FindProgram;
using testing_support::Output;
using testing_support::VirtualDisplay;

constexpr std::uint32_t kGrey = 0xAAAAAA;  // attribute 7: the highlight bar
constexpr std::uint32_t kBlue = 0x0000AA;  // attribute 1: the panel

// Main menu item (1 to 4): a point of its bar clear of the item's text.
constexpr int kBarX_px = 374;
int BarY_px(int item) { return 141 + 20 * item; }

fs::path TempFolder(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

bool WaitFor(const std::function<bool()>& done, double limit_s) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_s);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// What a window manager does when the user closes a window: a
// WM_DELETE_WINDOW message.  A bare Xvfb has no window manager and xdotool
// cannot send one, so libX11 is asked directly, loaded at run time.
bool AskWindowToClose(unsigned long window, std::string& why) {
#if __has_include(<X11/Xlib.h>)
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW);
  if (x11 == nullptr) {
    why = "libX11.so.6 cannot be loaded";
    return false;
  }
  auto open = reinterpret_cast<Display* (*)(const char*)>(::dlsym(x11, "XOpenDisplay"));
  auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(::dlsym(x11, "XInternAtom"));
  auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(::dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(Display*)>(::dlsym(x11, "XFlush"));
  auto close = reinterpret_cast<int (*)(Display*)>(::dlsym(x11, "XCloseDisplay"));
  Display* display = open != nullptr ? open(nullptr) : nullptr;
  if (display == nullptr || atom == nullptr || send == nullptr || flush == nullptr || close == nullptr) {
    why = "cannot talk to the X server through libX11";
    return false;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(atom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = send(display, window, False, NoEventMask, &event) != 0;
  flush(display);
  close(display);
  if (!sent) why = "XSendEvent failed";
  return sent;
#else
  (void)window;
  why = "built without the X11 headers (Debian libx11-dev)";
  return false;
#endif
}

class WindowOnXvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* program : {"xdotool", "xwd"}) {
      if (FindProgram(program).empty()) skip_why_ = std::string(program) + " is not installed";
    }
    if (!skip_why_.empty()) return;
    display_ = new VirtualDisplay;
    if (!display_->Start(skip_why_)) return;
    ::setenv("DISPLAY", display_->name().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    if (!skip_why_.empty()) GTEST_SKIP() << skip_why_;
    folder_ = TempFolder("quindle-window");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    quindle_.Stop();
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // Starts QUINDLE in the folder and finds its window.
  void StartQuindle(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> argv = {QUINDLE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_TRUE(quindle_.Start(argv, env, folder_.string(), (folder_ / "stderr.txt").string()));
    ASSERT_TRUE(WaitFor(
        [&] {
          std::string out;
          // By its process: a window of the run before may linger a moment.
          Output("xdotool search --onlyvisible --pid " + std::to_string(quindle_.pid()) +
                     " --name '^QUINDLE$' 2>/dev/null",
                 out);
          window_ = out.substr(0, out.find('\n'));
          return !window_.empty();
        },
        10))
        << "no window named QUINDLE appeared; its standard error: " << StandardError();
  }

  std::string StandardError() const {
    std::ifstream in(folder_ / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // What the window shows of the menu bars, for failure messages.
  std::string Describe() {
    WindowImage image;
    if (!Capture(image)) {
      const std::optional<int> status = quindle_.Wait(0);
      return "no capture of window " + window_ + "; QUINDLE " +
             (status ? "has ended with status " + std::to_string(*status) : std::string("runs")) +
             ", its standard error: " + StandardError();
    }
    std::string said = "window " + window_ + " " + std::to_string(image.width_px) + "x" + std::to_string(image.height_px);
    for (int item = 1; item <= 4; ++item) {
      char text[32];
      std::snprintf(text, sizeof text, ", bar %d %06X", item, ScreenColour(image, kBarX_px, BarY_px(item)));
      said += text;
    }
    return said + "; standard error: " + StandardError();
  }

  // Presses and lets go of keys, as xdotool names them.
  void Keys(const std::string& keys) {
    ASSERT_EQ(std::system(("xdotool key --window " + window_ + " " + keys).c_str()), 0)
        << "sending " << keys << "; QUINDLE " << (quindle_.Wait(0) ? "has ended" : "runs")
        << ", its standard error: " << StandardError();
  }

  // Presses a key that ends the program: the window may be gone before the
  // key could be let go in it, so the key is let go in the server itself
  // (xdotool may have pressed it there), or it would repeat into the next
  // window under the pointer.
  void PressOnly(const std::string& key) {
    ASSERT_EQ(std::system(("xdotool keydown --window " + window_ + " " + key).c_str()), 0) << Describe();
    std::system(("xdotool keyup " + key + " 2>/dev/null").c_str());
  }

  bool Capture(WindowImage& image) {
    const std::string dump = (folder_ / "window.xwd").string();
    if (std::system(("xwd -silent -id " + window_ + " -out " + dump + " 2>/dev/null").c_str()) != 0) return false;
    std::string why;
    return ReadXwd(dump, image, why);
  }

  // The colour the window shows for a pixel of the 640x350 screen.
  static std::uint32_t ScreenColour(const WindowImage& image, int x_px, int y_px) {
    int wx = 0, wy = 0;
    ScreenPointIn(FitPicture(image.width_px, image.height_px), x_px, y_px, wx, wy);
    return image.At(wx, wy);
  }

  // True when the window shows exactly `item` of the main menu highlighted.
  bool MenuShows(int item) {
    WindowImage image;
    if (!Capture(image)) return false;
    for (int other = 1; other <= 4; ++other) {
      const std::uint32_t want = other == item ? kGrey : kBlue;
      if (ScreenColour(image, kBarX_px, BarY_px(other)) != want) return false;
      if (ScreenColour(image, 228, BarY_px(other)) != want) return false;
    }
    return true;
  }

  static inline std::string skip_why_;
  static inline VirtualDisplay* display_ = nullptr;
  fs::path folder_;
  Child quindle_;
  std::string window_;
};

TEST_F(WindowOnXvfb, KeysThroughTheXServerMoveTheMenuHighlightAndEscEnds) {
  ASSERT_NO_FATAL_FAILURE(StartQuindle({"--mute"}, {}));
  WindowImage image;
  ASSERT_TRUE(Capture(image));
  EXPECT_EQ(image.width_px, 933);
  EXPECT_EQ(image.height_px, 700);

  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] { return MenuShows(1); }, 10)) << "the main menu never showed: " << Describe();
  // The menu comes after the title's tune; shown earlier, the pacing or the
  // tone waits are broken.
  EXPECT_GT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 1.5);

  Keys("Down");
  EXPECT_TRUE(WaitFor([&] { return MenuShows(2); }, 3)) << "Down did not move the highlight";
  Keys("Up Up");
  EXPECT_TRUE(WaitFor([&] { return MenuShows(4); }, 3)) << "Up twice from item 2 goes round to item 4";
  Keys("KP_Down");  // the keypad's 2 with Num Lock off
  EXPECT_TRUE(WaitFor([&] { return MenuShows(1); }, 3)) << "keypad Down did not move the highlight";

  Keys("F12");
  const fs::path shot = folder_ / "quindle-0001.png";
  ASSERT_TRUE(WaitFor([&] { return fs::exists(shot) && fs::file_size(shot) > 0; }, 3)) << "F12 wrote no screenshot";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  IndexedPicture picture;
  std::string why;
  ASSERT_TRUE(ReadPng(shot.string(), picture, why)) << why;
  ASSERT_EQ(picture.width_px, 640);
  ASSERT_EQ(picture.height_px, 350);
  EXPECT_EQ(picture.pixels[static_cast<std::size_t>(BarY_px(1) * 640 + kBarX_px)], 7);
  EXPECT_EQ(picture.pixels[static_cast<std::size_t>(BarY_px(2) * 640 + kBarX_px)], 1);
  EXPECT_TRUE(MenuShows(1)) << "F12 must not reach the program";

  // Made wide, the window shows the picture 4:3 in the middle, black bars
  // either side (the window is moved first so none of it is off the screen).
  ASSERT_EQ(std::system(("xdotool windowmove " + window_ + " 0 0").c_str()), 0);
  ASSERT_EQ(std::system(("xdotool windowsize " + window_ + " 1200 600").c_str()), 0);
  EXPECT_TRUE(WaitFor(
      [&] {
        return Capture(image) && image.width_px == 1200 && image.height_px == 600 && MenuShows(1) &&
               image.At(100, 300) == 0 && image.At(1100, 300) == 0 && image.At(199, 10) == 0 &&
               image.At(1000, 10) == 0 && image.At(200, 10) != 0 && image.At(999, 10) != 0;
      },
      3))
      << "the picture is not letterboxed 4:3 in a 1200x600 window";

  PressOnly("Escape");
  const std::optional<int> status = quindle_.Wait(5);
  ASSERT_TRUE(status.has_value()) << "Esc did not end the program";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(StandardError(), "");
}

TEST_F(WindowOnXvfb, ClosingTheWindowEndsTheProgramWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(StartQuindle({"--mute"}, {}));
  ASSERT_TRUE(WaitFor([&] { return MenuShows(1); }, 10)) << Describe();
  std::string why;
  if (!AskWindowToClose(std::stoul(window_), why)) GTEST_SKIP() << why;
  const std::optional<int> status = quindle_.Wait(5);
  ASSERT_TRUE(status.has_value()) << "closing the window did not end the program";
  EXPECT_EQ(*status, 0);
}

// The samples of each stretch of sound: [first, end).
std::vector<std::pair<std::size_t, std::size_t>> SoundRuns(const std::vector<std::int16_t>& samples) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (!runs.empty() && runs.back().second == i) {
      ++runs.back().second;
    } else {
      runs.emplace_back(i, i + 1);
    }
  }
  return runs;
}

double Frequency_hz(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t end) {
  int changes = 0;
  for (std::size_t i = first + 1; i < end; ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0) ? 1 : 0;
  return changes / 2.0 * 44100.0 / static_cast<double>(end - first);
}

std::size_t TickSamples(int ticks) { return static_cast<std::size_t>(std::llround(ticks / 18.2 * 44100)); }

// SDL's disk audio driver writes what the device is given to a file: the
// tune must be there as two unbroken stretches of square waves (C E G, then
// after the pause G E G), each note its length to the sample.
TEST_F(WindowOnXvfb, TheTitleTunePlaysNoteForNoteWithoutGaps) {
  const fs::path raw = folder_ / "tune.raw";
  // A 12 ms wait per 512-sample request runs the device a little slow, as
  // a real one might; a tune must still join up.
  ASSERT_NO_FATAL_FAILURE(StartQuindle(
      {}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string(), "SDL_DISKAUDIODELAY=12"}));
  ASSERT_TRUE(WaitFor([&] { return MenuShows(1); }, 10)) << Describe();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  PressOnly("Escape");
  ASSERT_EQ(quindle_.Wait(5), std::optional<int>(0));

  std::ifstream in(raw, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const auto runs = SoundRuns(samples);
  ASSERT_EQ(runs.size(), 2u) << "the tune should be two unbroken stretches of sound";

  struct Note {
    double frequency_hz;
    int ticks;
  };
  const std::vector<Note> phrases[2] = {{{523, 2}, {659, 2}, {784, 2}}, {{784, 9}, {659, 4}, {784, 18}}};
  for (int p = 0; p < 2; ++p) {
    std::size_t at = runs[static_cast<std::size_t>(p)].first;
    for (const Note& note : phrases[p]) {
      const std::size_t length = TickSamples(note.ticks);
      EXPECT_NEAR(Frequency_hz(samples, at + 100, at + length - 100), note.frequency_hz, note.frequency_hz * 0.02)
          << "phrase " << p + 1 << ", the note of " << note.ticks << " ticks";
      at += length;
    }
    EXPECT_EQ(at, runs[static_cast<std::size_t>(p)].second) << "phrase " << p + 1 << " is not its notes' length";
  }
  // The pause: 0.3 s from the third note's start, so about 0.19 s of
  // silence; the real clock under a loaded machine moves it a little.
  const double pause_s = static_cast<double>(runs[1].first - runs[0].second) / 44100;
  EXPECT_GT(pause_s, 0.05);
  EXPECT_LT(pause_s, 0.45);
}

TEST(WindowWithoutDisplay, SaysSoAndNamesHeadless) {
  // With a graphics card the console itself is a display the window can use.
  if (fs::exists("/dev/dri")) GTEST_SKIP() << "this machine has a console display (/dev/dri)";
  const fs::path folder = TempFolder("quindle-nodisplay");
  ASSERT_FALSE(folder.empty());
  Child quindle;
  ASSERT_TRUE(quindle.Start({QUINDLE_BINARY}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR=" + folder.string()},
                            folder.string(), (folder / "stderr.txt").string()));
  const std::optional<int> status = quindle.Wait(10);
  ASSERT_TRUE(status.has_value()) << "it did not give up";
  EXPECT_NE(*status, 0);
  std::ifstream in(folder / "stderr.txt");
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, not: " << said;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quindle
