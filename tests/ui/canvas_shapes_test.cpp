#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "ui/canvas_cairo.h"
#include "ui/image.h"

namespace dolvere::ui {
namespace {

using testing::describe;
using testing::near_color;

const Color red{1, 0, 0, 1};
const Color blue{0, 0, 1, 1};
const Color clear{0, 0, 0, 0};

TEST(CanvasShapes, ConcavePolygonFillsItsArmsButNotItsNotch) {
    CairoCanvas canvas(100, 100);
    // A "U": two arms joined at the bottom, the notch between them open.
    const std::vector<Vec2> u{{10, 10}, {30, 10}, {30, 70}, {70, 70}, {70, 10}, {90, 10}, {90, 90}, {10, 90}};
    canvas.fill_polygon(u, red);
    EXPECT_COLOR_NEAR(canvas.color_at(20, 20), red);    // left arm
    EXPECT_COLOR_NEAR(canvas.color_at(80, 20), red);    // right arm
    EXPECT_COLOR_NEAR(canvas.color_at(50, 80), red);    // base
    EXPECT_COLOR_NEAR(canvas.color_at(50, 40), clear);  // the notch
    EXPECT_COLOR_NEAR(canvas.color_at(5, 5), clear);
}

TEST(CanvasShapes, SelfOverlappingPolygonFillsByNonzeroWinding) {
    CairoCanvas canvas(100, 100);
    // A five-point star drawn in one stroke: its centre is wound twice.
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back({50 + 45 * std::cos(a), 50 + 45 * std::sin(a)});
    }
    canvas.fill_polygon(star, blue);
    EXPECT_COLOR_NEAR(canvas.color_at(50, 50), blue);
}

TEST(CanvasShapes, StrokeIsCentredOnTheOutlineAndLeavesTheInsideEmpty) {
    CairoCanvas canvas(100, 100);
    const std::vector<Vec2> square{{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    canvas.stroke_polyline(square, red, 6, true);
    EXPECT_COLOR_NEAR(canvas.color_at(50, 18), red);    // 2 outside the edge
    EXPECT_COLOR_NEAR(canvas.color_at(50, 21), red);    // 1 inside
    EXPECT_COLOR_NEAR(canvas.color_at(50, 24), clear);  // beyond half the width
    EXPECT_COLOR_NEAR(canvas.color_at(50, 50), clear);
    // Mitre joins fill the corner square of the stroke.
    EXPECT_COLOR_NEAR(canvas.color_at(17, 17), red);
}

TEST(CanvasShapes, OpenPolylineLeavesItsClosingEdgeUndrawn) {
    CairoCanvas canvas(100, 100);
    const std::vector<Vec2> corner{{20, 20}, {80, 20}, {80, 80}};
    canvas.stroke_polyline(corner, red, 4);
    EXPECT_COLOR_NEAR(canvas.color_at(50, 20), red);
    EXPECT_COLOR_NEAR(canvas.color_at(50, 50), clear);  // on the missing diagonal
}

TEST(CanvasShapes, TransformsOpacityAndClipFollowSaveAndRestore) {
    CairoCanvas canvas(100, 100, 2.0);  // 50 x 50 view units
    {
        CanvasStateSaver saver(canvas);
        canvas.translate({10, 10});
        canvas.multiply_opacity(0.5);
        canvas.clip_rect(Rect(0, 0, 10, 40));
        canvas.fill_rect(Rect(0, 0, 20, 20), red);  // clipped to 10 wide
        EXPECT_EQ(canvas.transform(), Transform::translation({10, 10}));
        EXPECT_DOUBLE_EQ(canvas.pixels_per_unit(), 2.0);
    }
    EXPECT_EQ(canvas.transform(), Transform::identity());
    EXPECT_DOUBLE_EQ(canvas.opacity(), 1.0);
    // Device pixel (30, 30) is view (15, 15): inside the rect and the clip.
    EXPECT_COLOR_NEAR(canvas.color_at(30, 30), red.at_alpha(0.5));
    // View (25, 15) lies in the rect but outside the clip.
    EXPECT_COLOR_NEAR(canvas.color_at(50, 30), clear);
    // After restore: full opacity, no clip.
    canvas.fill_rect(Rect(40, 0, 10, 10), blue);
    EXPECT_COLOR_NEAR(canvas.color_at(90, 10), blue);
}

TEST(CanvasShapes, APolygonClipKeepsOnlyWhatFallsInsideItUntilRestore) {
    CairoCanvas canvas(100, 100);
    {
        CanvasStateSaver saver(canvas);
        const std::vector<Vec2> triangle{{0, 0}, {100, 0}, {0, 100}};
        canvas.clip_polygon(triangle);
        canvas.fill_rect(Rect(0, 0, 100, 100), red);
        EXPECT_COLOR_NEAR(canvas.color_at(20, 20), red);
        EXPECT_COLOR_NEAR(canvas.color_at(80, 80), clear);  // beyond the diagonal
    }
    {
        CanvasStateSaver saver(canvas);
        canvas.clip_polygon(std::vector<Vec2>{{0, 0}, {10, 10}});  // no area: nothing shows
        canvas.fill_rect(Rect(0, 0, 100, 100), blue);
    }
    EXPECT_COLOR_NEAR(canvas.color_at(80, 80), clear);
    canvas.fill_rect(Rect(0, 0, 100, 100), blue);
    EXPECT_COLOR_NEAR(canvas.color_at(80, 80), blue);
}

TEST(CanvasShapes, ARectanglesClipKeepsWhatFallsInAnyOfThemOverlappingOrNot) {
    CairoCanvas canvas(100, 100, 2.0);  // 50 x 50 view units
    {
        CanvasStateSaver saver(canvas);
        canvas.translate({5, 5});
        const Rect rects[] = {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(30, 0, 5, 40)};
        canvas.clip_rects(rects);
        canvas.fill_rect(Rect(0, 0, 45, 45), red);
    }
    // Device pixels of view (7, 7), (17, 17) where the two overlap, (37, 30).
    for (const auto& [x, y] : {std::pair{14, 14}, std::pair{34, 34}, std::pair{74, 60}}) {
        EXPECT_COLOR_NEAR(canvas.color_at(x, y), red) << x << ", " << y;
    }
    // Outside them all: beside the overlap, between them, past the last.
    for (const auto& [x, y] : {std::pair{34, 14}, std::pair{50, 50}, std::pair{74, 94}}) {
        EXPECT_COLOR_NEAR(canvas.color_at(x, y), clear) << x << ", " << y;
    }
    {
        CanvasStateSaver saver(canvas);
        canvas.clip_rects({});  // none: nothing shows
        canvas.fill_rect(Rect(0, 0, 50, 50), blue);
    }
    EXPECT_COLOR_NEAR(canvas.color_at(50, 50), clear);
}

TEST(CanvasShapes, RotationIsClockwiseOnScreen) {
    CairoCanvas canvas(100, 100);
    canvas.translate({50, 50});
    canvas.rotate(M_PI / 2);
    // The local +x axis now points down the screen.
    canvas.fill_rect(Rect(10, -2, 30, 4), red);
    EXPECT_COLOR_NEAR(canvas.color_at(50, 75), red);
    EXPECT_COLOR_NEAR(canvas.color_at(75, 50), clear);
}

TEST(CanvasShapes, ArcsPiesAndDiscs) {
    CairoCanvas canvas(100, 100);
    canvas.fill_disc({25, 25}, 10, red);
    // A quarter pie from 0 (pointing right) to pi/2 (pointing down).
    canvas.fill_pie({75, 25}, 20, 0, M_PI / 2, blue);
    canvas.stroke_arc({50, 75}, 20, M_PI, 2 * M_PI, red, 4);  // the upper half
    EXPECT_COLOR_NEAR(canvas.color_at(25, 25), red);
    EXPECT_COLOR_NEAR(canvas.color_at(25, 38), clear);
    EXPECT_COLOR_NEAR(canvas.color_at(85, 35), blue);
    EXPECT_COLOR_NEAR(canvas.color_at(85, 15), clear);
    EXPECT_COLOR_NEAR(canvas.color_at(50, 55), red);
    EXPECT_COLOR_NEAR(canvas.color_at(50, 95), clear);
}

TEST(CanvasShapes, ScaleZeroDrawsNothingAndRecoversOnRestore) {
    CairoCanvas canvas(50, 50);
    canvas.save();
    canvas.scale(0.0);
    canvas.fill_rect(Rect(0, 0, 50, 50), red);
    canvas.restore();
    EXPECT_COLOR_NEAR(canvas.color_at(25, 25), clear);
    canvas.fill_rect(Rect(0, 0, 50, 50), red);
    EXPECT_COLOR_NEAR(canvas.color_at(25, 25), red);
}

TEST(CanvasShapes, UnbalancedRestoreIsIgnored) {
    CairoCanvas canvas(20, 20);
    canvas.restore();
    canvas.translate({5, 5});
    canvas.fill_rect(Rect(0, 0, 2, 2), red);
    EXPECT_COLOR_NEAR(canvas.color_at(6, 6), red);
}

TEST(CanvasShapes, PixelFrameIsPaintedInPlaceAtItsScale) {
    std::vector<std::uint32_t> pixels(40 * 20, 0);
    platform::PixelFrame frame{pixels.data(), 40, 20, 40 * 4, 2.0};
    {
        CairoCanvas canvas(frame);
        canvas.fill_rect(Rect(10, 0, 5, 5), Color{1, 1, 1, 1});
    }
    EXPECT_EQ(pixels[5 * 40 + 25], 0xffffffffu);  // view (12.5, 2.5)
    EXPECT_EQ(pixels[5 * 40 + 5], 0u);

    // A frame cairo cannot address (stride too short, no pixels) is never written.
    for (platform::PixelFrame bad :
         {platform::PixelFrame{pixels.data(), 40, 20, 39, 1.0}, platform::PixelFrame{nullptr, 40, 20, 160, 1.0}}) {
        std::fill(pixels.begin(), pixels.end(), 0u);
        CairoCanvas canvas(bad);
        canvas.fill_rect(Rect(0, 0, 40, 20), Color{1, 1, 1, 1});
        EXPECT_EQ(canvas.pixel_width(), 1);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), 40 * 20);
    }
}

}  // namespace
}  // namespace dolvere::ui

namespace dolvere::ui {
namespace {

// Bad numbers from a broken animation must not put cairo in its error state,
// which would silently stop every later drawing on the canvas.
TEST(CanvasShapes, NonFiniteInputDrawsNothingAndLeavesTheCanvasUsable) {
    const double nan = std::nan("");
    const double inf = INFINITY;
    CairoCanvas canvas(20, 20);
    const Color red{1, 0, 0, 1};
    canvas.fill_rect(Rect(nan, 0, 5, 5), red);
    canvas.fill_rect(Rect(0, 0, inf, 5), red);
    canvas.fill_disc({nan, 3}, 2, red);
    canvas.stroke_arc({3, 3}, 2, 0, inf, red, 1);
    canvas.fill_pie({3, 3}, nan, 0, 1, red);
    canvas.save();
    canvas.clip_rect(Rect(0, 0, nan, 4));  // clips everything away until restore
    canvas.fill_rect(Rect(0, 0, 20, 20), red);
    canvas.restore();
    const Vec2 poly[3] = {{0, 0}, {nan, 5}, {5, 5}};
    const Vec2 uvs[3] = {{0, 0}, {0, 1}, {1, 1}};
    canvas.fill_polygon_textured(poly, uvs, Image(2, 2), red);
    canvas.draw_image(Image(2, 2), Rect(0, 0, 5, nan));
    canvas.save();
    canvas.translate({nan, 0});
    canvas.fill_rect(Rect(0, 0, 20, 20), red);
    canvas.restore();
    canvas.save();
    canvas.scale(Vec2(inf, 1));
    canvas.fill_rect(Rect(0, 0, 20, 20), red);
    canvas.restore();
    EXPECT_COLOR_NEAR(canvas.color_at(10, 10), (Color{0, 0, 0, 0}));

    canvas.clear();
    canvas.fill_rect(Rect(0, 0, 20, 20), red);
    EXPECT_COLOR_NEAR(canvas.color_at(10, 10), red);
}

}  // namespace
}  // namespace dolvere::ui
