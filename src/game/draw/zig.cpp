/*
 * Computes outlines as open lists of corners, walking round each shape from a point on or above
 * its top edge's left end; closed() repeats the first point when a stroke must join up. Offsets
 * are not clamped, so the caller keeps them within the rectangle's sides.
 */
#include "game/draw/zig.h"

#include <cmath>
#include <numbers>

#include "game/draw/seeded_random.h"

namespace dolvere::draw {

Points Zig::cut(const Rect& r, double c) {
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    // With left and top 0, right 100, bottom 50 and c 14: (14,0) (100,0) (100,36) (86,50) (0,50)
    // (0,14).
    return {{l + c, t}, {rt, t}, {rt, b - c}, {rt - c, b}, {l, b}, {l, t + c}};
}

Points Zig::para(const Rect& r, double skew) {
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    return {{l + skew, t}, {rt, t}, {rt - skew, b}, {l, b}};
}

Points Zig::closed(const Points& pts) {
    Points out = pts;
    if (!out.empty()) out.push_back(out.front());
    return out;
}

Points Zig::burst(Vec2 c, double r_in, double r_out, int n, std::int64_t seed, double rot) {
    Points out;
    if (n <= 0) return out;
    SeededRandom rng(seed);
    const int count = 2 * n;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // For n = 10 the 20 points lie 18 degrees apart, the first a tip at angle rot.
        const double angle = rot + 2.0 * std::numbers::pi * i / count;
        // Only the tips draw from the generator, in order, so a seed maps to
        // exactly n draws whatever the radii.
        const double radius = (i % 2 == 0) ? r_out * rng.uniform(0.85, 1.0) : r_in;
        out.push_back(c + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return out;
}

}  // namespace dolvere::draw
