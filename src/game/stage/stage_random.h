#pragma once

#include "game/model/pcg32.h"

namespace dolvere::stage {

// A uniform real draw in [lo, hi) from 32 bits of the generator.
inline double uniform(model::Pcg32& rng, double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(rng.next()) / 4294967296.0);
}

}  // namespace dolvere::stage
