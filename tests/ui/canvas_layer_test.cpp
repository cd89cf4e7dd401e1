#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "ui/canvas_cairo.h"

namespace dolvere::ui {
namespace {

const Color red{1, 0, 0, 1};

TEST(CanvasLayer, PaintsOnceAndIsReusedUntilInvalidated) {
    LayerCache cache;
    int paints = 0;
    auto paint = [&paints](Canvas& c) {
        ++paints;
        c.fill_rect(Rect(0, 0, 10, 10), red);
    };
    CairoCanvas canvas(40, 40);
    canvas.translate({5, 5});
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    EXPECT_EQ(paints, 1);
    EXPECT_COLOR_NEAR(canvas.color_at(10, 10), red);
    EXPECT_COLOR_NEAR(canvas.color_at(20, 20), (Color{0, 0, 0, 0}));

    // Moving the layer does not repaint it; its picture follows.
    canvas.clear();
    canvas.translate({20, 20});
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    EXPECT_EQ(paints, 1);
    EXPECT_COLOR_NEAR(canvas.color_at(30, 30), red);

    cache.invalidate();
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    EXPECT_EQ(paints, 2);
}

TEST(CanvasLayer, RepaintsWhenTheNeededResolutionChanges) {
    LayerCache cache;
    int paints = 0;
    auto paint = [&paints](Canvas& c) {
        ++paints;
        c.fill_rect(Rect(0, 0, 10, 10), red);
    };
    CairoCanvas canvas(60, 60);
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    canvas.scale(2.0);
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    EXPECT_EQ(paints, 2);
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    EXPECT_EQ(paints, 2);
    EXPECT_COLOR_NEAR(canvas.color_at(18, 18), red);  // drawn at twice the size
}

TEST(CanvasLayer, CompositesWithTheCurrentOpacityAndTransform) {
    LayerCache cache;
    CairoCanvas canvas(60, 60);
    canvas.translate({30, 30});
    canvas.rotate(M_PI / 4);
    canvas.multiply_opacity(0.5);
    canvas.draw_layer(cache, Rect(-10, -10, 20, 20), [](Canvas& c) { c.fill_rect(Rect(-10, -10, 20, 20), red); });
    EXPECT_COLOR_NEAR(canvas.color_at(30, 30), red.at_alpha(0.5));
    // The rotated square's corner reaches 14 units out along the axes.
    EXPECT_COLOR_NEAR(canvas.color_at(30, 18), red.at_alpha(0.5));
    EXPECT_COLOR_NEAR(canvas.color_at(19, 19), (Color{0, 0, 0, 0}));
}

TEST(CanvasLayer, IsNotPaintedWhileWhollyClippedOut) {
    LayerCache cache;
    int paints = 0;
    auto paint = [&paints](Canvas& c) {
        ++paints;
        c.fill_rect(Rect(0, 0, 10, 10), red);
    };
    CairoCanvas canvas(40, 40);
    canvas.save();
    canvas.clip_rect(Rect(0, 0, 40, 20));
    canvas.translate({5, 25});  // below the clip
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    EXPECT_EQ(paints, 0);
    canvas.translate({0, -10});  // now straddling the clip's edge
    canvas.draw_layer(cache, Vec2(10, 10), paint);
    EXPECT_EQ(paints, 1);
    canvas.restore();
    EXPECT_COLOR_NEAR(canvas.color_at(10, 17), red);
    EXPECT_COLOR_NEAR(canvas.color_at(10, 22), (Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace dolvere::ui
