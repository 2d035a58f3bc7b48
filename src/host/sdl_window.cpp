// The SDL window host: shows the screen as a 4:3 picture, turns key events
// into key strings, sounds tones, and waits in the operating system whenever
// the program waits, instead of spinning.
#include "host/window.h"

#include <iostream>
#include <utility>

#if QUINDLE_HAVE_WINDOW
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "display/screen.h"
#include "display/services.h"
#include "host/frame_pacer.h"
#include "host/headless.h"
#include "host/key_map.h"
#include "host/os_files.h"
#include "host/picture_fit.h"
#include "host/run.h"
#include "host/screenshot_name.h"
#include "host/sdl_keys.h"
#include "host/sdl_speaker.h"
#endif

namespace quindle {
namespace {

PresentHook& TheHook() {
  static PresentHook hook;
  return hook;
}

}  // namespace

void SetPresentHook(PresentHook hook) { TheHook() = std::move(hook); }

#if !QUINDLE_HAVE_WINDOW

int RunWindow(const RunOptions&) {
  std::cerr << "quindle: this build has no window; run with --headless\n";
  return 1;
}

#else

namespace {

constexpr int kMinimumWidth_px = 320;
constexpr int kMinimumHeight_px = 240;

// Whether an X server or a Wayland compositor is there to be asked.
bool DesktopReachable() {
  if (SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr) return true;
  const char* runtime_dir = SDL_getenv("XDG_RUNTIME_DIR");
  return runtime_dir != nullptr && ::access((std::string(runtime_dir) + "/wayland-0").c_str(), F_OK) == 0;
}

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Initialises SDL and opens the window; false, with why, when it cannot.
  bool Open(const RunOptions& options, std::string& why);

  std::string PollKey(const Screen& screen) override;
  double Now_s() override;
  double DayStart_s() override { return day_start_s_; }
  std::string StartDate() override { return start_date_; }
  void SleepUntil(const Screen& screen, double time_s) override;
  void Sound(float frequency_hz, float duration_ticks) override;
  void Beep() override;

 private:
  bool CreateTexture();
  // Handles every event waiting, without waiting.
  void PumpEvents(const Screen& screen);
  // Waits up to wait_s for an event (not at all below a millisecond), then
  // handles it and any others waiting.
  void WaitForEvents(const Screen& screen, double wait_s);
  void Handle(const SDL_Event& event, const Screen& screen);
  void HandleKeyDown(const SDL_KeyboardEvent& event, const Screen& screen);
  void ToggleFullScreen();
  void TakeScreenshot(const Screen& screen);
  void PresentIfDue(const Screen& screen, bool idle);
  void Present(const Screen& screen);

  bool sdl_initialised_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<SdlSpeaker> speaker_;
  std::chrono::steady_clock::time_point start_;
  double day_start_s_ = 0;
  std::string start_date_;
  KeyBuffer keys_;
  FramePacer pacer_;
};

SdlPlatform::~SdlPlatform() {
  speaker_.reset();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdl_initialised_) SDL_Quit();
}

bool SdlPlatform::Open(const RunOptions& options, std::string& why) {
  start_ = std::chrono::steady_clock::now();
  TodayAndTime(start_date_, day_start_s_);
  // Ctrl+C in the terminal ends the process as usual instead of turning
  // into a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const bool driver_named = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  // With no desktop to talk to, only the console's display can serve; this
  // also spares the terminal the complaints of a desktop library not finding
  // its desktop.
  if (!driver_named && !DesktopReachable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
  const char* no_display = "there is no display to open the window on";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why = std::string(no_display) + " (" + SDL_GetError() + "); run with --headless to use QUINDLE without one";
    return false;
  }
  sdl_initialised_ = true;
  // SDL falls back on drivers that draw into memory only; those count as no
  // display unless asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (!driver_named && (driver == "offscreen" || driver == "dummy")) {
    why = std::string(no_display) + "; run with --headless to use QUINDLE without one";
    return false;
  }

  int width_px = 933, height_px = 700;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) InitialWindowSize(usable.w, usable.h, width_px, height_px);
  // Hidden until the renderer is made: making it may recreate the window,
  // which would otherwise flash up twice.
  window_ = SDL_CreateWindow("QUINDLE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_px, height_px,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    why = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth_px, kMinimumHeight_px);
  // No vertical sync: presenting must never hold the program up.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr || !CreateTexture()) {
    why = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_ShowWindow(window_);
  // The mouse means nothing to QUINDLE: moving it over the window need not
  // wake the program.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_StartTextInput();
  speaker_ = std::make_unique<SdlSpeaker>(options.mute);
  return true;
}

bool SdlPlatform::CreateTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth_px,
                               kScreenHeight_px);
  return texture_ != nullptr;
}

double SdlPlatform::Now_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string SdlPlatform::PollKey(const Screen& screen) {
  PumpEvents(screen);
  std::string key = keys_.Pop();
  const bool idle = pacer_.NotePoll(screen.generation(), !key.empty(), Now_s());
  if (!key.empty()) return key;
  PresentIfDue(screen, idle);
  if (!idle) return {};
  // The program is waiting for a key: rest until an event comes, or a while.
  WaitForEvents(screen, FramePacer::kIdleRest_s);
  return keys_.Pop();
}

void SdlPlatform::SleepUntil(const Screen& screen, double time_s) {
  for (;;) {
    PumpEvents(screen);
    PresentIfDue(screen, false);
    const double now_s = Now_s();
    if (now_s >= time_s) {
      pacer_.NoteSleep(now_s);
      return;
    }
    const double wake_s = std::min(time_s, pacer_.FrameDue_s(screen.generation()));
    const double wait_s = std::max(wake_s - now_s, 0.0);
    if (wait_s >= 0.001) {
      WaitForEvents(screen, wait_s);
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(wait_s));
    }
  }
}

void SdlPlatform::Sound(float frequency_hz, float duration_ticks) {
  speaker_->Sound(frequency_hz, duration_ticks, Now_s());
}

void SdlPlatform::Beep() { speaker_->Beep(Now_s()); }

void SdlPlatform::PumpEvents(const Screen& screen) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, screen);
}

void SdlPlatform::WaitForEvents(const Screen& screen, double wait_s) {
  const auto wait_ms = static_cast<int>(std::floor(wait_s * 1000.0));
  if (wait_ms < 1) return;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, wait_ms) != 0) {
    Handle(event, screen);
    PumpEvents(screen);
  }
}

void SdlPlatform::Handle(const SDL_Event& event, const Screen& screen) {
  switch (event.type) {
    case SDL_QUIT:
      EndProgram(0);
    case SDL_KEYDOWN:
      HandleKeyDown(event.key, screen);
      break;
    case SDL_TEXTINPUT:
      for (std::string& key : TranslateText(event.text.text)) keys_.Push(std::move(key));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          pacer_.Invalidate();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      pacer_.Invalidate();
      break;
    case SDL_RENDER_DEVICE_RESET:
      CreateTexture();
      pacer_.Invalidate();
      break;
    default:
      break;
  }
}

void SdlPlatform::HandleKeyDown(const SDL_KeyboardEvent& event, const Screen& screen) {
  KeyDownResult result = TranslateKeyDown(KeyPressOf(event));
  switch (result.action) {
    case HostAction::kToggleFullScreen: ToggleFullScreen(); break;
    case HostAction::kScreenshot: TakeScreenshot(screen); break;
    case HostAction::kNone: break;
  }
  if (!result.key.empty()) keys_.Push(std::move(result.key));
}

void SdlPlatform::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  }
  pacer_.Invalidate();
}

void SdlPlatform::TakeScreenshot(const Screen& screen) {
  const std::optional<std::string> path = NextScreenshotPath("");
  std::string why;
  if (!path) {
    std::cerr << "quindle: no screenshot taken: quindle-0001.png to quindle-" << kMostScreenshots
              << ".png are all taken\n";
  } else if (!WriteScreenshot(screen, *path, why)) {
    std::cerr << "quindle: no screenshot taken: " << why << "\n";
  }
}

void SdlPlatform::PresentIfDue(const Screen& screen, bool idle) {
  if (pacer_.ShouldPresent(screen.generation(), Now_s(), idle)) Present(screen);
}

void SdlPlatform::Present(const Screen& screen) {
  void* texels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(texture_, nullptr, &texels, &pitch_bytes) == 0) {
    const std::array<std::uint32_t, 16> palette = screen.Palette();
    const std::uint8_t* from = screen.pixels().data();
    for (int y = 0; y < kScreenHeight_px; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch_bytes);
      for (int x = 0; x < kScreenWidth_px; ++x) row[x] = 0xFF000000u | palette[*from++ & 15];
    }
    SDL_UnlockTexture(texture_);
  }
  int width_px = 0, height_px = 0;
  SDL_GetRendererOutputSize(renderer_, &width_px, &height_px);
  const PixelRect picture = FitPicture(width_px, height_px);
  const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  pacer_.Presented(screen.generation(), Now_s());
  if (TheHook()) TheHook()(screen);
}

}  // namespace

int RunWindow(const RunOptions& options) {
  auto platform = std::make_unique<SdlPlatform>();
  std::string why;
  if (!platform->Open(options, why)) {
    std::cerr << "quindle: " << why << "\n";
    return 1;
  }
  OsFileSystem files;
  std::unique_ptr<PrinterPort> printer = MakePrinter(options);
  return RunOnHost(*platform, files, *printer);
}

#endif  // QUINDLE_HAVE_WINDOW

}  // namespace quindle
