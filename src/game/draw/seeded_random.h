#pragma once

#include <cstdint>

namespace dolvere::draw {

// A small generator (SplitMix64) whose draws depend only on its seed, so shapes
// built from it are the same on every platform and every run.
class SeededRandom {
public:
    explicit SeededRandom(std::int64_t seed) : _state(static_cast<std::uint64_t>(seed)) {}

    std::uint64_t next_u64() {
        std::uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1): the top 53 bits as a fraction.
    double next_unit() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

    // Uniform in [lo, hi].
    double uniform(double lo, double hi) { return lo + (hi - lo) * next_unit(); }

private:
    std::uint64_t _state;
};

}  // namespace dolvere::draw
