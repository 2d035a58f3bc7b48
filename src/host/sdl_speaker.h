// The window's speaker: QUINDLE's tones and beeps through an SDL audio
// device.  Silent (and no device opened) when muted or when no device opens.
//
//   SdlSpeaker::Sound   a tone, or silence for a duration of 0
//   SdlSpeaker::Beep    the fixed beep
#pragma once

#include <SDL.h>

#include <limits>
#include <memory>

#include "host/tone_generator.h"

namespace quindle {

class SdlSpeaker {
 public:
  static constexpr float kBeepFrequency_hz = 800;
  static constexpr double kBeepDuration_s = 0.25;
  static constexpr double kTicksPerSecond = 18.2;

  // Initialises SDL audio and opens the default device unless mute.
  explicit SdlSpeaker(bool mute);
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // now_s: the host's clock, which tells a tone that follows the one before
  // it (a tune) from one that starts afresh.
  void Sound(float frequency_hz, float duration_ticks, double now_s);
  void Beep(double now_s);
  bool open() const { return device_ != 0; }

 private:
  static void Fill(void* self, Uint8* stream, int length_bytes);
  void StartTone(float frequency_hz, double duration_s, double now_s, bool may_follow_on);

  SDL_AudioDeviceID device_ = 0;
  bool audio_initialised_ = false;
  std::unique_ptr<ToneGenerator> generator_;
  double tone_end_s_ = -std::numeric_limits<double>::infinity();
};

}  // namespace quindle
