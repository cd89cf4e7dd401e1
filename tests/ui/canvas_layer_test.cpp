#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// A layer told which parts changed paints only them again, and its picture
// is then the one a whole repaint makes: here a tilted band that moved down
// by a pixel, its edges' parts given, on a scale that is not whole pixels.
TEST(CanvasLayer, StalePartsAloneArePaintedAgainAsAWholeRepaintPaintsThem) {
    const Color violet{0.4, 0.1, 0.6, 1};
    const double scale = 1.5;
    double drift = 0.0;
    int paints = 0;
    auto paint = [&](Canvas& c) {
        ++paints;
        c.fill_rect(Rect(0, 0, 60, 40), Color{0, 0, 0, 1});
        const std::vector<Vec2> band{{0, 30 + drift}, {60, 5 + drift}, {60, 15 + drift}, {0, 40 + drift}};
        c.fill_polygon(band, violet);
    };
    LayerCache kept, fresh;
    CairoCanvas canvas(90, 60, scale);
    canvas.draw_layer(kept, Vec2(60, 40), paint);
    drift = 2.0 / scale;
    // Thin rectangles along both edges, from before the move to after it.
    std::vector<Rect> parts;
    for (double x = 0; x < 60; x += 10) {
        for (const double y0 : {30.0, 40.0}) {
            const double a = y0 - 25.0 * x / 60.0, b = y0 - 25.0 * (x + 10) / 60.0;
            parts.emplace_back(x, std::min(a, b) - 1.0, 10.0, std::abs(a - b) + drift + 2.0);
        }
    }
    kept.invalidate_parts(parts);
    canvas.draw_layer(kept, Vec2(60, 40), paint);
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(kept.stale_parts().empty());
    CairoCanvas kept_picture(90, 60, scale);
    kept_picture.draw_layer(kept, Vec2(60, 40), paint);
    CairoCanvas whole(90, 60, scale);
    whole.draw_layer(fresh, Vec2(60, 40), paint);
    EXPECT_EQ(paints, 3);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 90; ++x) {
            ASSERT_EQ(kept_picture.pixel(x, y), whole.pixel(x, y)) << "at " << x << ", " << y;
        }
    }
    // Parts of a layer stale as a whole change nothing: it is painted whole.
    kept.invalidate();
    kept.invalidate_parts(parts);
    EXPECT_TRUE(kept.stale_parts().empty());
}

// A picture painted a part at a time, as it slides into view, ahead in
// bands, or as it slides with its next column painted ahead between frames,
// ends up as the same pixels as one painted whole: no seam where two parts
// meet, nothing painted twice over, nothing missing.
TEST(CanvasLayer, APicturePaintedInPartsComesOutAsOnePaintedWhole) {
    const Color teal{0.1, 0.7, 0.6, 0.8};
    auto picture = [&](Canvas& c) {
        c.fill_polygon(std::vector<Vec2>{{3, 2}, {57, 9}, {49, 37}, {7, 31}}, teal);
        c.fill_disc({30, 20}, 11.3, red.at_alpha(0.55));
        c.line({0, 40}, {60, 0}, Color{1, 1, 1, 0.7}, 3.3);
    };
    enum class Way { sliding, bands, columns_ahead };
    struct Case {
        const char* name;
        double rotation;
        Way way;
        bool from_left;  // slides in from the canvas's left edge, else its right
    };
    for (const Case& test : {Case{"upright, sliding in", 0.0, Way::sliding, true},
                             Case{"tilted, sliding in", -0.09, Way::sliding, true},
                             Case{"upright, ahead", 0.0, Way::bands, true},
                             Case{"tilted, ahead", -0.12, Way::bands, true},
                             Case{"upright, columns ahead from the left", 0.0, Way::columns_ahead, true},
                             Case{"upright, columns ahead from the right", 0.0, Way::columns_ahead, false},
                             Case{"tilted, columns ahead from the right", -0.09, Way::columns_ahead, false}}) {
        LayerCache parts, whole;
        parts.painted_as_shown = true;
        int paints = 0;
        auto counted = [&](Canvas& c) {
            ++paints;
            picture(c);
        };
        auto placed = [&](CairoCanvas& c, double x) {
            c.translate({x, 10});
            if (test.rotation != 0.0) c.rotate(test.rotation);
        };
        const Rect bounds(0, 0, 60, 40);
        if (test.way == Way::bands) {
            CairoCanvas c(150, 100, 1.5);
            placed(c, 20);
            int bands = 0;
            while (c.paint_layer_ahead(parts, bounds, 4, counted)) ++bands;
            EXPECT_EQ(bands, 4) << test.name;
        } else {
            // A little more of it in view at each frame; coming from the
            // left, its right side shows first.
            // With a column painted ahead in each frame, what comes into
            // view in the next is painted already: the frames after the first
            // paint nothing as they show.
            const double step = test.from_left ? 7.9 : -7.9;
            int frames = 0, painted_as_shown = 0;
            for (double x = test.from_left ? -57.3 : 97.3; test.from_left ? x < 20.0 : x > 20.0; x += step) {
                CairoCanvas c(150, 100, 1.5);
                placed(c, x);
                const int had = paints;
                c.draw_layer(parts, bounds, counted);
                if (frames++ > 0 && paints > had) ++painted_as_shown;
                if (test.way == Way::columns_ahead) c.paint_layer_column_ahead(parts, bounds, test.from_left, counted);
            }
            if (test.way == Way::columns_ahead) {
                EXPECT_EQ(painted_as_shown, 0) << test.name;
            }
        }
        EXPECT_GT(paints, 2) << test.name;
        CairoCanvas shown(150, 100, 1.5), fresh(150, 100, 1.5);
        placed(shown, 20.0);
        placed(fresh, 20.0);
        const int before = paints;
        shown.draw_layer(parts, bounds, counted);
        EXPECT_EQ(paints, before) << test.name << ": painted whole already";
        fresh.draw_layer(whole, bounds, picture);
        // Cut at a strip's side, cairo clips the shapes' edges themselves:
        // their antialiased pixels come out up to some twenty levels apart.
        // A missing part, or one painted twice over, differs by far more.
        int worst = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 150; ++x) {
                for (int c = 0; c < 32; c += 8) {
                    const int a = static_cast<int>((shown.pixel(x, y) >> c) & 0xffu);
                    const int b = static_cast<int>((fresh.pixel(x, y) >> c) & 0xffu);
                    worst = std::max(worst, std::abs(a - b));
                }
            }
        }
        EXPECT_LE(worst, 24) << test.name;
    }
}

// Where a picture's ink lies: its amount (the sum of alpha) and centre.
struct Ink {
    double amount = 0.0;
    Vec2 centre;
};

Ink ink_of(const CairoCanvas& canvas) {
    Ink ink;
    for (int y = 0; y < canvas.pixel_height(); ++y) {
        for (int x = 0; x < canvas.pixel_width(); ++x) {
            const double a = static_cast<double>(canvas.pixel(x, y) >> 24) / 255.0;
            ink.amount += a;
            ink.centre += Vec2(x + 0.5, y + 0.5) * a;
        }
    }
    if (ink.amount > 0.0) ink.centre = ink.centre * (1.0 / ink.amount);
    return ink;
}

TEST(CanvasLayer, ALayerShownMovedLooksAsPaintingItMovedWithoutBeingPaintedAgain) {
    struct Case {
        const char* name;
        double rotation;
        bool sharp;  // resampled from the nearest pixel
    };
    struct Move {
        const char* name;
        Transform shown;
    };
    const Move moves[] = {
        {"as painted", Transform::identity()},
        {"grown", Transform::scaling(Vec2(1.7, 1.7))},
        {"shrunk", Transform::scaling(Vec2(0.6, 0.6))},
        {"turned and moved", Transform::translation(Vec2(7, -3)) * Transform::rotation(0.5)},
        {"much grown", Transform::scaling(Vec2(2.4, 2.4))},
    };
    // The picture's own bounds, and what it paints: in its middle, or only
    // in a corner, far from the rest of its clear pixels.
    struct Picture {
        const char* name;
        Rect shape;
    };
    for (const Picture& picture : {Picture{"middle", Rect(4, -6, 16, 12)}, Picture{"corner", Rect(16, 2, 6, 6)}}) {
        for (const Case& frame : {Case{"upright", 0.0, false}, Case{"tilted", -0.12, false},
                                  Case{"upright, sharp", 0.0, true}, Case{"tilted, sharp", -0.12, true}}) {
            LayerCache cache;
            cache.resampled = frame.sharp ? Filter::nearest : Filter::bilinear;
            int paints = 0;
            auto shape = [&paints, &picture](Canvas& c) {
                ++paints;
                c.fill_rect(picture.shape, red);
            };
            for (const Move& move : moves) {
                CairoCanvas kept(120, 120), fresh(120, 120);
                for (CairoCanvas* c : {&kept, &fresh}) {
                    c->translate({50, 60});
                    if (frame.rotation != 0.0) c->rotate(frame.rotation);
                }
                kept.draw_layer_through(cache, Rect(2, -8, 20, 16), move.shown, shape);
                fresh.set_transform(fresh.transform() * move.shown);
                fresh.fill_rect(picture.shape, red);
                const Ink a = ink_of(kept), b = ink_of(fresh);
                const std::string what = std::string(picture.name) + ", " + frame.name + ", " + move.name;
                // The nearest pixel moves each edge by up to half a pixel: up
                // to a pixel's width along half the outline, about twice the
                // root of the area for these shapes' proportions.
                const double slack = frame.sharp ? 2.1 * std::sqrt(b.amount) + 1.0 : 0.03 * b.amount;
                EXPECT_NEAR(a.amount, b.amount, slack) << what;
                EXPECT_NEAR(a.centre.x, b.centre.x, 0.5) << what;
                EXPECT_NEAR(a.centre.y, b.centre.y, 0.5) << what;
            }
            EXPECT_EQ(paints, 1) << picture.name << ", " << frame.name;
        }
    }
}

}  // namespace
}  // namespace dolvere::ui
