// The real window, measured: processor time while QUINDLE waits at the main
// menu, the time from a key entering SDL's event queue to the frame that
// shows its effect, and the time from opening the window to the first frame.
// Each benchmark runs the whole program in a window on this thread (under a
// private Xvfb when no DISPLAY is set) while a second thread drives and
// watches it through the window's present hook.  Figures are counters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if QUINDLE_HAVE_WINDOW
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "../tests/support/virtual_display.h"
#include "display/screen.h"
#include "host/window.h"
#endif

namespace quindle {
namespace {

#if QUINDLE_HAVE_WINDOW

using Clock = std::chrono::steady_clock;

constexpr double kIdleMeasure_s = 4.0;
constexpr int kLatencyKeys = 200;
constexpr double kMenuLimit_s = 20.0;

// A display for the window: the one the caller has, or a private Xvfb.
bool EnsureDisplay(std::string& why) {
  static std::unique_ptr<testing_support::VirtualDisplay> display;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (std::getenv("DISPLAY") == nullptr) {
      display = std::make_unique<testing_support::VirtualDisplay>();
      if (display->Start(failure)) {
        ::setenv("DISPLAY", display->name().c_str(), 1);
      }
    }
  }
  why = failure;
  return failure.empty();
}

// Main menu item highlighted on a screen (1 to 4), or 0: a point of each
// item's bar clear of its text is light grey (attribute 7) when highlighted.
int HighlightedItem(const Screen& screen) {
  for (int item = 1; item <= 4; ++item) {
    if (screen.Pixel(374, 141 + 20 * item) == 7) return item;
  }
  return 0;
}

struct Frame {
  std::uint64_t generation;
  Clock::time_point shown;
  int item;  // the main menu item highlighted, or 0
};

// One run of the window, watched from the driving thread.
class Session {
 public:
  explicit Session(bool mute) : mute_(mute) {}

  // Runs QUINDLE in the window on this thread with drive() on another;
  // drive ends the run by closing the window.  The exit status.
  template <typename Drive>
  int Run(Drive drive) {
    SetPresentHook([this](const Screen& screen) {
      const Frame frame{screen.generation(), Clock::now(), HighlightedItem(screen)};
      if (renderer_.empty()) renderer_ = RendererName();
      std::lock_guard<std::mutex> lock(mutex_);
      frames_.push_back(frame);
      changed_.notify_all();
    });
    started_ = Clock::now();
    std::thread driver([this, drive] {
      drive(*this);
      Close();
    });
    RunOptions options;
    options.mute = mute_;
    const int status = RunWindow(options);
    driver.join();
    SetPresentHook({});
    return status;
  }

  // Waits until a frame for which done(frame) holds has been presented
  // after the first `after` frames; its index, or -1 after limit_s.
  template <typename Done>
  long WaitForFrame(std::size_t after, double limit_s, Done done) {
    std::unique_lock<std::mutex> lock(mutex_);
    long found = -1;
    changed_.wait_for(lock, std::chrono::duration<double>(limit_s), [&] {
      for (std::size_t i = after; i < frames_.size(); ++i) {
        if (done(frames_[i])) {
          found = static_cast<long>(i);
          return true;
        }
      }
      return false;
    });
    return found;
  }

  Frame FrameAt(long index) {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_[static_cast<std::size_t>(index)];
  }
  std::size_t FrameCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_.size();
  }

  // The main menu with item 1 highlighted, after the title and its tune.
  bool WaitForMenu() {
    return WaitForFrame(0, kMenuLimit_s, [](const Frame& frame) { return frame.item == 1; }) >= 0;
  }

  static void PushKeyDown(SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.windowID = 1;
    SDL_PushEvent(&event);
  }

  Clock::time_point started() const { return started_; }
  // The SDL renderer the window draws with, once a frame was presented.
  const std::string& renderer() const { return renderer_; }

 private:
  static void Close() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }

  // On the program's thread, where the window lives.
  static std::string RendererName() {
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(1));
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) return "unknown";
    return info.name;
  }

  bool mute_;
  std::string renderer_;
  Clock::time_point started_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Frame> frames_;
};

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// Processor time of the whole process (all threads: SDL's, the renderer's,
// the audio device's) over a few seconds at the main menu, as a share of
// one core.  With sound the audio device keeps running, here SDL's disk
// driver writing to /dev/null at the pace of a real device.
void BM_IdleAtMainMenu(benchmark::State& state) {
  std::string why;
  if (!EnsureDisplay(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const bool mute = state.range(0) == 0;
  if (!mute) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  }
  double cpu_percent = 0;
  double frames_while_idle = 0;
  bool menu = false;
  for (auto _ : state) {
    Session session(mute);
    session.Run([&](Session& s) {
      menu = s.WaitForMenu();
      if (!menu) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const std::size_t frames_before = s.FrameCount();
      const double cpu_before = CpuSeconds();
      const auto wall_before = Clock::now();
      std::this_thread::sleep_for(std::chrono::duration<double>(kIdleMeasure_s));
      const double cpu_s = CpuSeconds() - cpu_before;
      const double wall_s = std::chrono::duration<double>(Clock::now() - wall_before).count();
      cpu_percent = 100.0 * cpu_s / wall_s;
      frames_while_idle = static_cast<double>(s.FrameCount() - frames_before);
    });
  }
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  if (!menu) {
    state.SkipWithError("the main menu never showed");
    return;
  }
  state.counters["idle_cpu_percent"] = cpu_percent;
  state.counters["frames_while_idle"] = frames_while_idle;
  std::printf("idle at the main menu (%s): %.2f%% of one core, %g frames presented in %.0f s\n",
              mute ? "muted" : "with sound", cpu_percent, frames_while_idle, kIdleMeasure_s);
}
BENCHMARK(BM_IdleAtMainMenu)->Arg(0)->Arg(1)->ArgName("sound")->Iterations(1)->Unit(benchmark::kSecond);

// Down keys pushed into SDL's queue from this thread at uneven moments, so
// they find the program resting or just woken; each is timed to the
// present of the frame with the highlight on the next item.
void BM_KeyToScreenLatency(benchmark::State& state) {
  std::string why;
  if (!EnsureDisplay(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> latencies_ms;
  int missed = 0;
  bool menu = false;
  for (auto _ : state) {
    Session session(true);
    session.Run([&](Session& s) {
      menu = s.WaitForMenu();
      if (!menu) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      int item = 1;
      unsigned pause = 12345;
      for (int k = 0; k < kLatencyKeys; ++k) {
        pause = pause * 1103515245u + 12345u;  // 3 to 45 ms, scattered
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + (pause >> 16) % 43));
        const std::size_t frames_before = s.FrameCount();
        const int next = item == 4 ? 1 : item + 1;
        const auto pushed = Clock::now();
        Session::PushKeyDown(SDLK_DOWN, SDL_SCANCODE_DOWN);
        const long shown = s.WaitForFrame(frames_before, 1.0, [next](const Frame& f) { return f.item == next; });
        if (shown < 0) {
          ++missed;
          continue;
        }
        latencies_ms.push_back(Milliseconds(s.FrameAt(shown).shown - pushed));
        item = next;
      }
    });
  }
  if (!menu || latencies_ms.empty()) {
    state.SkipWithError("the main menu never showed");
    return;
  }
  std::sort(latencies_ms.begin(), latencies_ms.end());
  auto percentile = [&](double p) {
    return latencies_ms[std::min(latencies_ms.size() - 1, static_cast<std::size_t>(p * latencies_ms.size()))];
  };
  state.counters["keys"] = static_cast<double>(latencies_ms.size());
  state.counters["missed"] = missed;
  state.counters["median_ms"] = percentile(0.5);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["max_ms"] = latencies_ms.back();
  std::printf("key to screen over %zu keys: median %.2f ms, 99th percentile %.2f ms, max %.2f ms, %d missed\n",
              latencies_ms.size(), percentile(0.5), percentile(0.99), latencies_ms.back(), missed);
}
BENCHMARK(BM_KeyToScreenLatency)->Iterations(1)->Unit(benchmark::kSecond);

// From calling RunWindow (SDL not yet started) to the first frame presented
// (the title screen, drawn before its tune), and to the main menu.
void BM_StartupToFirstFrame(benchmark::State& state) {
  std::string why;
  if (!EnsureDisplay(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> first_ms;
  double menu_ms = 0;
  std::string renderer;
  for (auto _ : state) {
    Session session(true);
    session.Run([&](Session& s) {
      const long first = s.WaitForFrame(0, kMenuLimit_s, [](const Frame&) { return true; });
      if (first < 0) return;
      first_ms.push_back(Milliseconds(s.FrameAt(first).shown - s.started()));
      const long menu = s.WaitForFrame(0, kMenuLimit_s, [](const Frame& f) { return f.item == 1; });
      if (menu >= 0) menu_ms = Milliseconds(s.FrameAt(menu).shown - s.started());
    });
    renderer = session.renderer();
  }
  if (first_ms.empty()) {
    state.SkipWithError("no frame was presented");
    return;
  }
  std::sort(first_ms.begin(), first_ms.end());
  state.counters["first_frame_ms"] = first_ms[first_ms.size() / 2];
  state.counters["main_menu_ms"] = menu_ms;
  std::printf("startup: first frame after %.1f ms (median of %zu runs), main menu after %.0f ms; renderer %s\n",
              first_ms[first_ms.size() / 2], first_ms.size(), menu_ms, renderer.c_str());
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(3)->Unit(benchmark::kSecond);

#else

void BM_WindowNotBuilt(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.SkipWithError("built without the window (QUINDLE_WINDOW=OFF)");
}
BENCHMARK(BM_WindowNotBuilt);

#endif

}  // namespace
}  // namespace quindle

BENCHMARK_MAIN();
