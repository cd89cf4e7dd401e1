#pragma once

#include <cstdint>
#include <functional>

namespace dolvere::model {

// A uniform draw of a whole number in lo..hi inclusive. The trial takes its
// randomness from one of these so tests can script the draws.
using RandomSource = std::function<int(int lo, int hi)>;

// A source backed by a generator seeded from the system's entropy.
RandomSource system_random_source();
// A source whose draws follow from `seed` alone, so a game played again with
// the same seed draws the same (the screen tour).
RandomSource seeded_random_source(std::uint64_t seed);

}  // namespace dolvere::model
