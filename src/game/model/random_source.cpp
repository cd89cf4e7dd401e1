/*
 * Each factory's closure shares its generator through a shared_ptr, so copies of one source
 * advance a single sequence; when hi <= lo they return lo without drawing.
 */
#include "game/model/random_source.h"

#include <memory>
#include <random>

#include "game/model/pcg32.h"

namespace dolvere::model {

RandomSource system_random_source() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(*engine);
    };
}

RandomSource seeded_random_source(std::uint64_t seed) {
    auto engine = std::make_shared<Pcg32>(seed);
    return [engine](int lo, int hi) { return hi <= lo ? lo : engine->range(lo, hi); };
}

}  // namespace dolvere::model
