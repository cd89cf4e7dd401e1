/*
 * Steps a 64-bit state and scrambles its old value into 32 bits; below and range both draw through
 * next, sometimes more than once.
 */
#include "game/model/pcg32.h"

namespace dolvere::model {

// The increment must be odd for the state to run through its full period.
Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : _inc((stream << 1u) | 1u) {
    next();
    _state += seed;
    next();
}

std::uint32_t Pcg32::next() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // When rot is 0, the mask turns a left shift by 32, which is undefined, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Pcg32::below(std::uint32_t bound) {
    // 2^32 mod bound: the outputs below it would make the low values more likely.
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t r = next();
        if (r >= threshold) return r % bound;
    }
}

int Pcg32::range(int lo, int hi) {
    // Widened to 64 bits so that hi - lo cannot overflow; the full int range gives 2^32, which
    // truncates to 0.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo + 1);
    if (span == 0) return static_cast<int>(next());  // the whole 32-bit range
    return static_cast<int>(static_cast<std::int64_t>(lo) + below(span));
}

}  // namespace dolvere::model
