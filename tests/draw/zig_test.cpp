/*
 * Pins the point lists that Zig builds: a rectangle with two cut corners, a slanted panel, a
 * closed outline and a jagged star. The first two are compared with written-out coordinates, while
 * the star is measured by distance and angle from its centre, because its tip lengths depend on a
 * seed. Further tests hold the star to repeatable output for one seed, to tips that vary, and to
 * an empty list when there are no rays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/draw/zig.h"

namespace dolvere::draw {
namespace {

const Rect BOX{0, 0, 100, 40};

TEST(Zig, CutRemovesTopLeftAndBottomRightCorners) {
    // Without a size the cut is 14: the right edge stops at 40 - 14 = 26 and the bottom edge at
    // 100 - 14 = 86.
    EXPECT_EQ(Zig::cut(BOX), (Points{{14, 0}, {100, 0}, {100, 26}, {86, 40}, {0, 40}, {0, 14}}));
    EXPECT_EQ(Zig::cut(Rect{10, 20, 50, 30}, 5), (Points{{15, 20}, {60, 20}, {60, 45}, {55, 50}, {10, 50}, {10, 25}}));
}

TEST(Zig, ParaLeansForward) {
    EXPECT_EQ(Zig::para(BOX), (Points{{14, 0}, {100, 0}, {86, 40}, {0, 40}}));
    EXPECT_EQ(Zig::para(Rect{10, 20, 50, 30}, 6), (Points{{16, 20}, {60, 20}, {54, 50}, {10, 50}}));
}

TEST(Zig, ClosedAppendsTheFirstPointAndLeavesTheInputAlone) {
    const Points pts = Zig::para(BOX);
    const Points out = Zig::closed(pts);
    ASSERT_EQ(out.size(), pts.size() + 1);
    EXPECT_EQ(out.back(), pts.front());
    EXPECT_EQ(Points(out.begin(), out.end() - 1), pts);
    EXPECT_EQ(pts.size(), 4u);
    // With no first point to repeat, an empty outline must stay empty.
    EXPECT_TRUE(Zig::closed({}).empty());
}

double distance(Vec2 a, Vec2 b) { return (a - b).length(); }

TEST(Zig, BurstAlternatesTipsAndNotches) {
    const Vec2 c{50, 60};
    const Points star = Zig::burst(c, 20, 80, 8, 3, 0.3);
    ASSERT_EQ(star.size(), 16u);
    for (std::size_t i = 0; i < star.size(); ++i) {
        const double r = distance(star[i], c);
        // Odd points are notches at the inner radius; even points are tips between 85% and 100% of
        // the outer one, here 68 to 80.
        if (i % 2 == 1) {
            EXPECT_NEAR(r, 20.0, 1e-9) << i;
        } else {
            EXPECT_GE(r, 0.85 * 80 - 1e-9) << i;
            EXPECT_LE(r, 80 + 1e-9) << i;
        }
        // Eight rays give 16 points, evenly spaced by 2 pi / 16 from the start angle 0.3.
        const double angle = 0.3 + 2 * std::numbers::pi * static_cast<double>(i) / 16;
        const Vec2 dir = (star[i] - c) / r;
        EXPECT_NEAR(dir.x, std::cos(angle), 1e-9) << i;
        EXPECT_NEAR(dir.y, std::sin(angle), 1e-9) << i;
    }
}

TEST(Zig, BurstIsDeterministicAndTheSeedMovesOnlyTheTips) {
    const Vec2 c{0, 0};
    const Points a = Zig::burst(c, 30, 100, 12, 5);
    EXPECT_EQ(a, Zig::burst(c, 30, 100, 12, 5));
    // A call with another seed in between must not disturb the next one.
    (void)Zig::burst(c, 30, 100, 12, 99);
    EXPECT_EQ(a, Zig::burst(c, 30, 100, 12, 5));

    const Points b = Zig::burst(c, 30, 100, 12, 6);
    ASSERT_EQ(b.size(), a.size());
    // One differing tip is enough, since two seeds may agree on some.
    bool some_tip_differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(std::atan2(a[i].y, a[i].x), std::atan2(b[i].y, b[i].x), 1e-9) << i;
        if (i % 2 == 1)
            EXPECT_EQ(a[i], b[i]) << i;
        else if (std::abs(a[i].length() - b[i].length()) > 1e-6)
            some_tip_differs = true;
    }
    EXPECT_TRUE(some_tip_differs);
}

TEST(Zig, BurstTipsAreNotAllEqual) {
    // A generator stuck on one value would still pass the range checks.
    const Points star = Zig::burst({0, 0}, 10, 100, 10);
    double lo = 1e9, hi = 0;
    for (std::size_t i = 0; i < star.size(); i += 2) {
        lo = std::min(lo, star[i].length());
        hi = std::max(hi, star[i].length());
    }
    EXPECT_GT(hi - lo, 1.0);
}

TEST(Zig, BurstWithoutRaysIsEmpty) {
    EXPECT_TRUE(Zig::burst({0, 0}, 10, 20, 0).empty());
    EXPECT_TRUE(Zig::burst({0, 0}, 10, 20, -3).empty());
}

}  // namespace
}  // namespace dolvere::draw
