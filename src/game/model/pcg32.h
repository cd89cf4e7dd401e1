#pragma once

#include <cstdint>

namespace dolvere::model {

// PCG32 (PCG-XSH-RR, 64-bit state, 32-bit output; O'Neill 2014): a small
// generator whose output is fixed by its seed on every platform, unlike the
// standard library's distributions. The daily draw depends on it, so its
// output must never change.
class Pcg32 {
public:
    // The stream constant stays fixed; only the seed varies.
    static constexpr std::uint64_t DEFAULT_STREAM = 0xda3e39cb94b95bdbULL;

    explicit Pcg32(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM);

    std::uint32_t next();

    // A uniform draw from 0..bound-1 (bound > 0), by rejection so that no
    // value is more likely than another.
    std::uint32_t below(std::uint32_t bound);

    // A uniform draw from lo..hi inclusive (lo <= hi).
    int range(int lo, int hi);

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 0;
};

}  // namespace dolvere::model
