/*
 * Turns a queue of timed tones into square-wave samples. Start places tones by sample number, and
 * Render walks the same count forward, dropping each tone once its end has passed. Both measure
 * from rendered_, so calls must not overlap.
 */
#include "host/tone_generator.h"

#include <algorithm>
#include <cmath>

namespace quindle {
namespace {

constexpr double kLowestFrequency_hz = 20.0;
// Tones waiting their turn; a tune that gets this far ahead of the device is
// cut short rather than queued without end.
constexpr std::size_t kMostTones = 64;

}  // namespace

ToneGenerator::ToneGenerator(int sample_rate_hz, std::int64_t lead_samples)
    : sample_rate_hz_(sample_rate_hz), lead_samples_(lead_samples) {}

void ToneGenerator::Start(float frequency_hz, double duration_s, bool follow_on) {
  std::int64_t start = rendered_ + lead_samples_;
  if (follow_on && scheduled_end_ >= rendered_) {
    start = scheduled_end_;
  } else {
    tones_.clear();
  }
  // The negated test turns away NaN as well as zero and negative durations.
  if (!(duration_s > 0)) return;
  const auto length = static_cast<std::int64_t>(std::llround(duration_s * sample_rate_hz_));
  const double frequency = frequency_hz;
  const bool audible = frequency >= kLowestFrequency_hz && frequency <= sample_rate_hz_ / 2.0;
  if (tones_.size() >= kMostTones) return;
  // For example, 800 Hz for 0.25 s at 44100 samples a second is 11025 samples of about 0.0181
  // cycles each.
  tones_.push_back({start, start + length, audible ? frequency / sample_rate_hz_ : 0.0});
  scheduled_end_ = start + length;
}

void ToneGenerator::Silence() {
  tones_.clear();
  scheduled_end_ = rendered_;
}

void ToneGenerator::Render(std::int16_t* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const std::int64_t at = rendered_ + i;
    while (!tones_.empty() && tones_.front().end <= at) tones_.erase(tones_.begin());
    std::int16_t value = 0;
    if (!tones_.empty() && tones_.front().start <= at && tones_.front().cycles_per_sample > 0) {
      value = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      phase_ += tones_.front().cycles_per_sample;
      phase_ -= std::floor(phase_);
    } else {
      // Silence resets the phase, so the next tone begins on its high half; tones that join
      // directly carry the phase across.
      phase_ = 0;
    }
    samples[i] = value;
  }
  rendered_ += count;
  while (!tones_.empty() && tones_.front().end <= rendered_) tones_.erase(tones_.begin());
}

}  // namespace quindle
