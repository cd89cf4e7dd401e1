#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace dolvere::draw {

using Points = std::vector<Vec2>;

// The hard-edged shapes of the game's visual language, as point lists for the
// canvas to fill and stroke. Every operation returns a new list; none keeps state.
class Zig {
public:
    Zig() = delete;

    // r with its top-left and bottom-right corners cut diagonally, c units along
    // each side: (l+c,t) (r,t) (r,b-c) (r-c,b) (l,b) (l,t+c).
    static Points cut(const Rect& r, double c = 14.0);

    // A parallelogram leaning forward inside r: top edge shifted right and
    // bottom edge left by skew: (l+skew,t) (r,t) (r-skew,b) (l,b).
    static Points para(const Rect& r, double skew = 14.0);

    // A copy with the first point appended, for outlining. Empty stays empty.
    static Points closed(const Points& pts);

    // A jagged star of n rays around c: 2n points alternating a tip (r_out
    // times a draw in [0.85, 1]) and a notch (exactly r_in). The generator is
    // seeded afresh with seed at each call, so equal arguments give equal stars
    // and the seed changes only the tips' radii. n <= 0 gives no points.
    static Points burst(Vec2 c, double r_in, double r_out, int n = 10, std::int64_t seed = 1, double rot = 0.0);
};

}  // namespace dolvere::draw
