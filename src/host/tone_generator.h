// The speaker: square-wave tones rendered into 16-bit mono samples for an
// audio device.  Tones are placed on the timeline of samples the device has
// taken so far.  A tone that starts as the one before it ends (a tune) is
// placed right after it, sample for sample, so the notes of a tune join
// without gaps however late the device's next request comes; any other tone
// starts a short lead ahead of what the device has already taken, which
// leaves the tune room to join on.
//
//   Start     a tone of a frequency and duration, fresh or following on
//   Silence   stops every tone now
//   Render    fills the device's next samples
//
// Plain code with no device and no lock: the SDL host calls it under the
// audio device's lock.
#pragma once

#include <cstdint>
#include <vector>

namespace quindle {

class ToneGenerator {
 public:
  static constexpr std::int16_t kAmplitude = 6000;

  // lead_samples: how far ahead of the samples already taken a fresh tone
  // starts; it must cover the device's request size and its jitter.
  ToneGenerator(int sample_rate_hz, std::int64_t lead_samples);

  // A tone of frequency_hz lasting duration_s.  follow_on: it continues the
  // tone started before it, starting where that ends (when that is still
  // ahead); otherwise it replaces whatever sounds.  A frequency outside the
  // audible range of the device (below 20 Hz or above half the sample rate)
  // sounds as silence for the duration.
  void Start(float frequency_hz, double duration_s, bool follow_on);
  void Silence();

  // Fills count samples, the next on the timeline.
  void Render(std::int16_t* samples, int count);

  // Samples handed to the device so far.
  std::int64_t rendered() const { return rendered_; }
  // Whether any tone is still to be rendered.
  bool sounding() const { return !tones_.empty(); }

 private:
  struct Tone {
    std::int64_t start;  // first sample
    std::int64_t end;    // one past the last sample
    double cycles_per_sample;  // 0 for silence
  };

  int sample_rate_hz_;
  std::int64_t lead_samples_;
  std::int64_t rendered_ = 0;
  std::int64_t scheduled_end_ = 0;  // where the last tone started ends
  double phase_ = 0;                // cycles, 0 to 1
  std::vector<Tone> tones_;         // in order of start, none overlapping
};

}  // namespace quindle
