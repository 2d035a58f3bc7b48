// The speaker's samples: square waves of the right pitch and length, tunes
// that join without gaps however the device's requests fall, and silence.
#include "host/tone_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace quindle {
namespace {

constexpr int kRate_hz = 44100;
constexpr int kRequest = 512;  // samples a device takes at a time
constexpr std::int64_t kLead = 3 * kRequest;  // as the window uses

struct Device {
  ToneGenerator generator{kRate_hz, kLead};
  std::vector<std::int16_t> taken;

  void Take(int requests = 1) {
    for (int i = 0; i < requests; ++i) {
      std::vector<std::int16_t> block(kRequest);
      generator.Render(block.data(), kRequest);
      taken.insert(taken.end(), block.begin(), block.end());
    }
  }
  // Takes requests until the device has taken at least `sample`.
  void TakeThrough(std::int64_t sample) {
    while (generator.rendered() <= sample) Take();
  }
};

// [first, end) of each run of sounding (non-zero) samples.
std::vector<std::pair<std::int64_t, std::int64_t>> Runs(const std::vector<std::int16_t>& samples) {
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (!runs.empty() && runs.back().second == static_cast<std::int64_t>(i)) {
      ++runs.back().second;
    } else {
      runs.emplace_back(i, i + 1);
    }
  }
  return runs;
}

// Frequency from the sign changes in [first, end).
double Frequency_hz(const std::vector<std::int16_t>& samples, std::int64_t first, std::int64_t end) {
  int changes = 0;
  for (std::int64_t i = first + 1; i < end; ++i) {
    if ((samples[static_cast<std::size_t>(i)] > 0) != (samples[static_cast<std::size_t>(i - 1)] > 0)) ++changes;
  }
  return changes / 2.0 * kRate_hz / static_cast<double>(end - first);
}

TEST(ToneGenerator, SoundsASquareWaveOfThePitchAndLengthAsked) {
  Device device;
  device.generator.Start(784, 1.0, false);
  device.Take(100);
  const auto runs = Runs(device.taken);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, kLead) << "a fresh tone starts a lead ahead of what was taken";
  EXPECT_EQ(runs[0].second - runs[0].first, kRate_hz);
  EXPECT_NEAR(Frequency_hz(device.taken, runs[0].first, runs[0].second), 784, 1.0);
  for (std::int64_t i = runs[0].first; i < runs[0].second; ++i) {
    ASSERT_EQ(std::abs(device.taken[static_cast<std::size_t>(i)]), ToneGenerator::kAmplitude);
  }
  EXPECT_FALSE(device.generator.sounding());
}

// The notes of a tune are asked for as each one ends by the clock, maybe a
// little late, when the device has taken up to a request beyond that.
TEST(ToneGenerator, JoinsTheNotesOfATuneSampleForSample) {
  const float notes_hz[] = {523, 659, 784};
  const double note_s = 2 / 18.2;
  const std::int64_t note_samples = std::llround(note_s * kRate_hz);
  for (const std::int64_t late : {0, 88, 441}) {  // on time, 2 ms and 10 ms late
    for (int device_ahead = 0; device_ahead < kRequest; device_ahead += 97) {
      Device device;
      device.generator.Start(notes_hz[0], note_s, false);
      for (int n = 1; n < 3; ++n) {
        device.TakeThrough(n * note_samples + late + device_ahead - 1);
        device.generator.Start(notes_hz[n], note_s, true);
      }
      device.Take(60);
      const auto runs = Runs(device.taken);
      ASSERT_EQ(runs.size(), 1u) << "a gap with the device " << device_ahead << " samples ahead, " << late
                                 << " samples late";
      EXPECT_EQ(runs[0].second - runs[0].first, 3 * note_samples);
      for (int n = 0; n < 3; ++n) {
        const std::int64_t first = runs[0].first + n * note_samples;
        EXPECT_NEAR(Frequency_hz(device.taken, first + 200, first + note_samples - 200), notes_hz[n], 15.0) << n;
      }
    }
  }
}

TEST(ToneGenerator, ANoteAskedForTooLateStartsAfreshAfterAGap) {
  Device device;
  device.generator.Start(523, 0.05, false);
  device.TakeThrough(kLead + 5000);  // the first note is long over
  device.generator.Start(659, 0.05, true);
  device.Take(20);
  const auto runs = Runs(device.taken);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_GT(runs[1].first, runs[0].second);
  EXPECT_EQ(runs[1].second - runs[1].first, std::llround(0.05 * kRate_hz));
}

TEST(ToneGenerator, SilenceStopsTheToneAndWhatWasQueuedAfterIt) {
  Device device;
  device.generator.Start(440, 1.0, false);
  device.generator.Start(660, 1.0, true);
  device.Take(4);
  device.generator.Silence();
  EXPECT_FALSE(device.generator.sounding());
  const std::size_t cut = device.taken.size();
  device.Take(200);
  for (std::size_t i = cut; i < device.taken.size(); ++i) ASSERT_EQ(device.taken[i], 0) << i;
}

TEST(ToneGenerator, AFreshToneReplacesTheOneSounding) {
  Device device;
  device.generator.Start(440, 1.0, false);
  device.Take(10);
  device.generator.Start(880, 0.1, false);
  device.Take(200);
  const auto runs = Runs(device.taken);
  ASSERT_FALSE(runs.empty());
  const std::int64_t end = runs.back().second;
  EXPECT_EQ(end, 10 * kRequest + kLead + std::llround(0.1 * kRate_hz)) << "the 440 Hz second is cut short";
  EXPECT_NEAR(Frequency_hz(device.taken, end - 3000, end), 880, 20.0);
}

TEST(ToneGenerator, AnInaudiblePitchKeepsItsPlaceInTheTuneAsSilence) {
  Device device;
  device.generator.Start(30000, 0.1, false);  // above half the sample rate
  device.TakeThrough(kLead + 4410 - kRequest);
  device.generator.Start(440, 0.1, true);
  device.Take(40);
  const auto runs = Runs(device.taken);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, kLead + 4410);
  EXPECT_EQ(runs[0].second, kLead + 2 * 4410);
}

}  // namespace
}  // namespace quindle
