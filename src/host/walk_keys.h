// The random walk's keys: for each screen the keys it uses with their
// weights, the texts typed at the prompts, and how keys are named in the
// walk's reports.  Shared by random_walk.cpp and walk_screens.cpp only.
#pragma once

#include <random>
#include <span>
#include <string>
#include <string_view>

#include "host/random_walk.h"

namespace quindle::walk {

struct WeightedKey {
  std::string key;
  int weight;
};

// The keys of a screen that takes single keys (not a typed line).
std::span<const WeightedKey> KeysOf(WalkScreen screen);
std::string PickWeighted(std::span<const WeightedKey> keys, std::mt19937_64& random);

// Keys typed into a line or a name by mistake: Backspace, Esc, arrows, a comma.
std::span<const WeightedKey> NoiseKeys();

std::span<const std::string_view> SaveNames();
std::span<const std::string_view> Formulas();
std::span<const std::string_view> ListingDestinations();

// "<Up>", "<Enter>", "a": a key as the key scripts write it.
std::string KeyName(std::string_view key);

}  // namespace quindle::walk
