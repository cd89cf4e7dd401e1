/*
 * Checks the fixed geometry of `ZigPanel` and then its painted pixels, all on a 600 x 400 panel
 * and without a widget tree. The geometry tests take the body rectangle and the halftone dots
 * derived from it; the last test paints the whole frame and probes single points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/widgets/zig_panel.h"
#include "ui/canvas_cairo.h"

namespace dolvere::widgets {
namespace {

TEST(ZigPanel, BodyRectangleLeavesRoomForTheShadows) {
    const Rect r = ZigPanel::body_rect({600, 400});
    EXPECT_EQ(r.position, Vec2(4, 4));
    // 600 - 14 and 400 - 14: the farther shadow lies 14 to the right and below, and must still fit
    // in the panel.
    EXPECT_EQ(r.end(), Vec2(586, 386));
}

TEST(ZigPanel, HalftoneDotsFormAThinningTriangleOfThirtyThree) {
    const Rect r = ZigPanel::body_rect({600, 400});
    const auto dots = ZigPanel::halftone_dots(r);
    ASSERT_EQ(dots.size(), 33u);

    std::map<double, int> per_row;
    for (const auto& dot : dots) {
        ++per_row[dot.center.y];
        EXPECT_LE(dot.center.x, r.right() - 20.0);
        // Rows are 14 apart, and adding 0.5 rounds to the nearest one. The dots at y = 82 are in
        // row 4, so their radius is 2.2 - 0.3 * 4 = 1.0.
        const int row = static_cast<int>((dot.center.y - r.top() - ZigPanel::DOTS_TOP) / 14.0 + 0.5);
        EXPECT_NEAR(dot.radius, 2.2 - 0.3 * row, 1e-9);
    }
    const std::map<double, int> expected{{26, 9}, {40, 9}, {54, 7}, {68, 5}, {82, 3}};
    EXPECT_EQ(per_row, expected);
    EXPECT_EQ(dots.front().center, Vec2(566, 26)) << "the first dot sits by the corner";
}

// Every dot wholly on the violet band, and the inner line (2 wide, 13 inside
// the body's edges) through none of them.
TEST(ZigPanel, EveryDotSitsOnTheBandClearOfTheInnerLine) {
    const Rect r = ZigPanel::body_rect({600, 400});
    // The band's slanted side runs from `a` on the top edge to `b` on the right edge. Dividing the
    // cross product by its length gives a distance that can be compared with a radius.
    const Vec2 a(r.right() - ZigPanel::BAND_WIDTH, r.top()), b(r.right(), r.top() + ZigPanel::BAND_HEIGHT);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    for (const auto& dot : ZigPanel::halftone_dots(r)) {
        const Vec2 p = dot.center;
        // Distance inside the band's slanted side (positive above it).
        const double inside = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / -length;
        EXPECT_GE(inside, dot.radius) << "dot at " << p.x << "," << p.y;
        EXPECT_GE(p.y - dot.radius, r.top() + 3.0) << "below the edge";
        EXPECT_GT(p.y - dot.radius, r.top() + 14.0) << "below the inner line";
        EXPECT_LT(p.x + dot.radius, r.right() - 14.0) << "left of the inner line";
    }
}

TEST(ZigPanel, PaintsBodyShadowsBandAndDots) {
    ui::CairoCanvas canvas(600, 400);
    const Color fill = Color::from_hex(0x08080e);  // opaque, to read it back exactly
    ZigPanel::paint(canvas, {600, 400}, fill, Color::from_hex(0xff19d8), Color::from_hex(0xfbea00));

    struct Probe {
        int x, y;
        std::uint32_t rgb;
        const char* what;
    };
    // The body ends at x = 586, the black shadow at 593 and the accent one at 600, so 591 and 597
    // each show a different shadow.
    const Probe probes[] = {
        {300, 200, 0x08080e, "body"},
        {591, 200, 0x000000, "black shadow 7 to the right"},
        {597, 200, 0xfbea00, "accent shadow 14 to the right"},
        {300, 396, 0xfbea00, "accent shadow 14 below"},
        {586, 200, 0xff19d8, "edge on the body's right side"},
        {575, 30, 0x40136d, "corner band"},
        {60, 10, 0xfbea00, "accent tab"},
        {12, 200, 0x08080e, "body between the edge and the inner line"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(canvas.color_at(p.x, p.y).to_hex(), p.rgb) << p.what << " at " << p.x << "," << p.y;
    }
    EXPECT_EQ(canvas.color_at(2, 2).a, 0.0) << "nothing outside the frame";
    EXPECT_EQ(canvas.color_at(597, 10).a, 0.0) << "the accent shadow starts 14 below the top";

    // A dot over the band: the pink shows through at 0.55.
    const Color dot = canvas.color_at(566, 26);
    // Red comes to about 0.55 * 1.0 + 0.45 * 0.25 = 0.66, against 0.25 for the bare band.
    EXPECT_GT(dot.r, 0.6);
    EXPECT_NE(dot.to_hex(), 0x40136du);
}

}  // namespace
}  // namespace dolvere::widgets
