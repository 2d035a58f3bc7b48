#if QUINDLE_HAVE_WINDOW
#include "host/sdl_speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace quindle {
namespace {

constexpr int kSampleRate_hz = 44100;
constexpr Uint16 kRequestSamples = 512;
// A tone asked for within this long after the previous one ended joins on
// to it; the program asks for the next note of a tune as the last one ends
// (by its own reading of the clock, a moment before ours).
constexpr double kFollowOnEarly_s = 0.005;
constexpr double kFollowOnLate_s = 0.05;

// Keeps standard error quiet while the audio libraries look for a device:
// some print their search on it, and no device just means no sound.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlSpeaker::SdlSpeaker(bool mute) {
  if (mute) return;
  // Someone naming the audio driver wants to hear what goes wrong.
  std::optional<QuietStandardError> quiet;
  if (SDL_getenv("SDL_AUDIODRIVER") == nullptr) quiet.emplace();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  audio_initialised_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kRequestSamples;
  want.callback = &SdlSpeaker::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return;
  // Three requests' worth of lead lets a tune's next note join on when the
  // device has just taken a request and the program wakes a little late.
  generator_ = std::make_unique<ToneGenerator>(kSampleRate_hz, 3 * static_cast<std::int64_t>(have.samples));
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Fill(void* self, Uint8* stream, int length_bytes) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  speaker->generator_->Render(reinterpret_cast<std::int16_t*>(stream), length_bytes / 2);
}

void SdlSpeaker::StartTone(float frequency_hz, double duration_s, double now_s, bool may_follow_on) {
  const double late_s = now_s - tone_end_s_;
  const bool follow_on = may_follow_on && late_s >= -kFollowOnEarly_s && late_s <= kFollowOnLate_s;
  if (device_ != 0) {
    SDL_LockAudioDevice(device_);
    generator_->Start(frequency_hz, duration_s, follow_on);
    SDL_UnlockAudioDevice(device_);
  }
  tone_end_s_ = (follow_on ? tone_end_s_ : now_s) + duration_s;
}

void SdlSpeaker::Sound(float frequency_hz, float duration_ticks, double now_s) {
  if (duration_ticks > 0) {
    StartTone(frequency_hz, duration_ticks / kTicksPerSecond, now_s, true);
    return;
  }
  if (device_ != 0) {
    SDL_LockAudioDevice(device_);
    generator_->Silence();
    SDL_UnlockAudioDevice(device_);
  }
  // What comes next starts afresh.
  tone_end_s_ = -std::numeric_limits<double>::infinity();
}

void SdlSpeaker::Beep(double now_s) { StartTone(kBeepFrequency_hz, kBeepDuration_s, now_s, false); }

}  // namespace quindle
#endif  // QUINDLE_HAVE_WINDOW
