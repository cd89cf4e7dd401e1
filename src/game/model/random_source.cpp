#include "game/model/random_source.h"

#include <memory>
#include <random>

namespace dolvere::model {

RandomSource system_random_source() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(*engine);
    };
}

}  // namespace dolvere::model
