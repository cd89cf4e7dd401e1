#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/stage/backdrop_layer.h"
#include "game/stage/stage_damage.h"
#include "game/stage/stage_layers.h"
#include "ui/canvas_cairo.h"

namespace dolvere::stage {
namespace {

// The backdrop's kept picture is painted whole once, then again only where
// the bands' edges passed as they drift, its still parts (the halftone
// among them) painted straight into it there. Frame after frame it must be
// the picture a whole paint gives, at both window sizes and on whole-pixel
// shakes.
TEST(Backdrop, TheKeptPictureRepaintedAlongTheBandsMatchesAWholePaint) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    const StageArt art(resources);
    StageText text(art.title_face(), art.body_face());
    struct Case {
        int width;
        Vec2 offset;
    };
    for (const Case c : {Case{1280, {}}, Case{1920, {}}, Case{1280, {3, -2}}, Case{1920, {2, 4}}}) {
        BackdropLayer kept;
        StageLayers kept_layers;
        StageState st;
        int drift_changes = 0;
        const double k = c.width / 1280.0;
        std::array<double, 4> last_drifts = band_edge_drifts(0.5, k);
        for (int frame = 0; frame < 8; ++frame) {
            st.t = 0.5 + 0.4 * frame;
            if (band_edge_drifts(st.t, k) != last_drifts) ++drift_changes;
            last_drifts = band_edge_drifts(st.t, k);
            BackdropLayer whole;
            StageLayers whole_layers;
            ui::CairoCanvas a(c.width, c.width * 9 / 16, k), b(c.width, c.width * 9 / 16, k);
            for (auto [canvas, layer, layers] :
                 {std::tuple{&a, &kept, &kept_layers}, std::tuple{&b, &whole, &whole_layers}}) {
                canvas->clear(draw::BLACK);
                canvas->set_default_filter(ui::Filter::nearest);
                canvas->translate(c.offset);
                layer->draw_drawn(StagePaint{*canvas, st, Vec2(1280, 720), art, text, layers});
            }
            // Where an edge of the bands crosses an edge of the still parts,
            // cairo's coverage of a pixel painted through the clip of the
            // repainted parts can differ from a whole paint's by a level or
            // two: a few such pixels in a frame, and none further off.
            int differing = 0, far = 0;
            for (int y = 0; y < a.pixel_height(); ++y) {
                for (int x = 0; x < a.pixel_width(); ++x) {
                    const std::uint32_t pa = a.pixel(x, y), pb = b.pixel(x, y);
                    if (pa == pb) continue;
                    ++differing;
                    for (int shift : {0, 8, 16, 24}) {
                        const int d = static_cast<int>((pa >> shift) & 0xffu) - static_cast<int>((pb >> shift) & 0xffu);
                        if (std::abs(d) > 2) ++far;
                    }
                }
            }
            const std::string where = std::to_string(c.width) + " offset " + std::to_string(c.offset.x) + "," +
                                      std::to_string(c.offset.y) + " frame " + std::to_string(frame);
            EXPECT_EQ(far, 0) << where;
            EXPECT_LE(differing, 8) << where;
        }
        EXPECT_GE(drift_changes, 3) << "the bands drifted across pixels, so parts were painted again";
    }
}

// The stage paints no black under the backdrop where the backdrop says it
// covers the stage: it must then set every pixel, its picture whole and opaque.
TEST(Backdrop, CoversTheStageOnlyWhereItsPictureSetsEveryPixel) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    const StageArt art(resources);
    const BackdropLayer backdrop;
    const StageState drawn;
    struct Case {
        const char* name;
        bool retained;
        Vec2 size;
        double pixels_per_unit;
        double reach;
        bool covers;
    };
    const Case cases[] = {
        {"drawn, at 1080p", true, {1280, 720}, 1.5, 0.0, true},
        {"shaken within its overhang", true, {1280, 720}, 1.5, 12.0, true},
        {"shaken past its overhang", true, {1280, 720}, 1.5, 45.0, false},
        {"painted afresh", false, {1280, 720}, 1.5, 0.0, false},
        {"too wide for one picture", true, {1280, 720}, 4.0, 0.0, false},
        {"too tall for one picture", true, {800, 1600}, 2.5, 0.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backdrop.covers_stage(c.retained, art, drawn, c.size, c.pixels_per_unit, c.reach), c.covers)
            << c.name;
    }
}

// The two bands step by a device pixel each on frames of their own, a
// band's two edges together, so that a frame at the display's rate repaints
// along one band at most; each edge stays on whole pixels, within a pixel
// of the drift.
TEST(Backdrop, TheBandsStepOnFramesOfTheirOwn) {
    for (const double k : {0.75, 1.0, 1.5, 2.0}) {
        std::array<int, 4> steps{};
        std::array<double, 4> before = band_edge_drifts(0.0, k);
        for (int frame = 1; frame <= 60 * 30; ++frame) {
            const double t = frame / 60.0;
            const std::array<double, 4> now = band_edge_drifts(t, k);
            for (std::size_t e = 0; e < now.size(); ++e) {
                const std::string which = "scale " + std::to_string(k) + " edge " + std::to_string(e);
                EXPECT_LT(std::abs(now[e] - band_drift(t)) * k, 1.0) << which;
                EXPECT_NEAR(now[e] * k, std::round(now[e] * k), 1e-9) << which;
                if (now[e] != before[e]) ++steps[e];
            }
            const bool violet = now[0] != before[0], accent = now[2] != before[2];
            EXPECT_EQ(violet, now[1] != before[1]) << "the violet band moves whole, scale " << k;
            EXPECT_EQ(accent, now[3] != before[3]) << "the accent band moves whole, scale " << k;
            EXPECT_FALSE(violet && accent) << "scale " << k << " frame " << frame;
            before = now;
        }
        for (std::size_t e = 0; e < steps.size(); ++e) EXPECT_GT(steps[e], 10) << "scale " << k << " edge " << e;
    }
}

// While the stage shakes every frame is whole, and a step of the bands
// waits, a step at most; the first frame after the shake must repaint
// along the edges from where they were shown, not from where the clock
// says they were a frame before.
TEST(Backdrop, AStepThatWaitedThroughAShakeIsRepaintedAfterIt) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    const StageArt art(resources);
    StageText text(art.title_face(), art.body_face());
    const double k = 1.5, frame = 1.0 / 60.0;
    const Vec2 size(1280, 720);
    BackdropLayer backdrop;
    StageLayers layers;
    StageState st;
    const JuryLayer jury;
    ui::CairoCanvas canvas(1920, 1080, k);
    auto draw_at = [&](double t, double shake) {
        st.t = t;
        st.shake = shake;
        backdrop.draw_drawn(StagePaint{canvas, st, size, art, text, &layers});
    };
    // The frames of the next two steps from t.
    auto next_step = [&](double t) {
        const std::array<double, 4> from = band_edge_drifts(t, k);
        while (band_edge_drifts(t, k) == from) t += frame;
        return t;
    };
    draw_at(2.0, 0.0);
    const std::array<double, 4> still = backdrop.shown_drifts();
    double t = next_step(2.0);
    draw_at(t, 0.5);
    EXPECT_EQ(backdrop.shown_drifts(), still) << "a shaken frame holds the step";
    // Shaken on, every edge stays within a pixel of where the clock puts it:
    // an edge's second step comes through.
    int caught_up = 0;
    for (int i = 0; i < 6; ++i) {
        const std::array<double, 4> held = backdrop.shown_drifts();
        t = next_step(t);
        draw_at(t, 0.5);
        const std::array<double, 4> now = band_edge_drifts(t, k);
        for (std::size_t e = 0; e < now.size(); ++e) {
            EXPECT_LE(std::abs(backdrop.shown_drifts()[e] - now[e]) * k, 1.0 + 1e-9) << "edge " << e;
        }
        caught_up += backdrop.shown_drifts() != held ? 1 : 0;
    }
    EXPECT_GT(caught_up, 0);

    while (backdrop.shown_drifts() == band_edge_drifts(t, k)) {
        t = next_step(t);
        draw_at(t, 0.5);
    }
    const std::array<double, 4> before = backdrop.shown_drifts();
    const double third = t;
    st.shake = 0.0;
    st.t = third + frame;
    const std::optional<std::vector<Rect>> damage =
        motion_damage(st, third, 0.0, size, k, jury, false, backdrop.shown_drifts());
    ASSERT_TRUE(damage.has_value());
    for (const Rect& edge : band_edges(size, before, band_edge_drifts(st.t, k))) {
        EXPECT_NE(std::find_if(damage->begin(), damage->end(),
                               [&](const Rect& r) { return r.position == edge.position && r.size == edge.size; }),
                  damage->end())
            << "the edge at " << edge.position.x << ", " << edge.position.y << " is repainted";
    }
}

// In a tall window the view is not 16:9 and the device's scale is not a
// whole number: the halftone must still land on the device's pixels, each
// dot a disc of one colour as wide as it is tall, not a stretched, blurred
// ellipse.
TEST(Backdrop, HalftoneDotsAreRoundDiscsOnWholePixelsInATallWindow) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    const StageArt art(resources);
    StageText text(art.title_face(), art.body_face());
    auto black = std::make_shared<ui::Image>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) black->set_pixel(x, y, 0xff000000u);
    BackdropLayer layer;
    StageState st;
    ui::CairoCanvas canvas(800, 1000, 800.0 / 720.0);
    canvas.clear(draw::BLACK);
    const StagePaint p{canvas, st, Vec2(720, 900), art, text};
    layer.draw_painted(p, *black);
    // The cell at the bottom left, 880 units down: its dot is the
    // largest, clear of the rings and the scan line.
    const std::uint32_t ground = canvas.pixel(0, 960);
    int left = 1000, right = -1, top = 1000, bottom = -1;
    std::set<std::uint32_t> inks;
    for (int y = 976; y < 996; ++y) {
        for (int x = 0; x < 19; ++x) {
            if (canvas.pixel(x, y) == ground) continue;
            inks.insert(canvas.pixel(x, y));
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, left) << "a dot is drawn";
    const int width = right - left + 1, height = bottom - top + 1;
    EXPECT_EQ(width, height);
    EXPECT_EQ(width % 2, 1) << "centred on a pixel";
    EXPECT_GE(width, 15);
    EXPECT_EQ(inks.size(), 1u) << "hard-edged, not resampled";
}

}  // namespace
}  // namespace dolvere::stage
