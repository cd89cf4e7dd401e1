// The stage's retained pictures against the stage painted afresh: the same
// scenes, one painted every frame through the kept layers (so they were
// painted at an earlier frame and then moved), the other painted from
// nothing at the end. Every channel of every pixel agrees within one level,
// except along an edge that a whole-pixel offset moved by less than a pixel:
// there the retained pixel lies within the range of the fresh picture's
// pixels around it. Where two pictures moved by different fractions of a
// pixel cross (a band's edge under a halftone dot), a few isolated pixels
// fall outside that range too: fewer than one in 5,000.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/stage/tribunal_view.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

#include "stage_fixture.h"

namespace dolvere::stage {
namespace {

// "(x, y)", streamed: g++ 12 at -O3 sees a false overlap in short string assignments.
std::string where(int x, int y) {
    std::ostringstream out;
    out << '(' << x << ", " << y << ')';
    return out.str();
}

using testing::FRAME;

draw::Resources& resources() {
    static draw::Resources shared(DOLVERE_RESOURCE_DIR);
    return shared;
}

struct Scene {
    const char* name;
    std::function<void(TribunalView&)> start;
    double seconds;  // run after the start
    // Then, when given, a second start and the time run after it: what the
    // first left kept must not show in what the second paints.
    std::function<void(TribunalView&)> then = {};
    double then_seconds = 0.0;
};

// One stage stepped through a scene; with `retained`, painted every few
// frames as the game paints it, so its layers are reused at later offsets.
std::unique_ptr<ui::CairoCanvas> picture(const Scene& scene, bool retained, int width, int height) {
    ui::SceneTree tree;
    const platform::ViewMetrics metrics = platform::ViewMetrics::for_pixels(width, height);
    tree.view_resized(metrics);
    auto& view = tree.root().add<TribunalView>(StageArt(resources()));
    view.retain_layers = retained;
    view.set_jitter_source([](double lo, double hi) { return 0.5 * (lo + hi); });
    view.set_credit(55);
    auto canvas = std::make_unique<ui::CairoCanvas>(width, height, metrics.scale);
    tree.advance(0.0);
    tree.paint_on(*canvas);
    // A second of the stage before the scene starts: the layers are painted
    // at the start, and moved from then on.
    for (int i = 0; i < 60; ++i) {
        tree.advance(FRAME);
        if (retained && i % 7 == 0) tree.paint_on(*canvas);
    }
    auto run = [&](const std::function<void(TribunalView&)>& start, double seconds) {
        start(view);
        const int frames = static_cast<int>(seconds / FRAME + 0.5);
        for (int i = 0; i < frames; ++i) {
            tree.advance(FRAME);
            if (retained && i % 5 == 0) tree.paint_on(*canvas);
        }
    };
    run(scene.start, scene.seconds);
    if (scene.then) run(scene.then, scene.then_seconds);
    canvas->clear(Color{0.0, 0.0, 0.0, 0.0});
    tree.paint_on(*canvas);
    return canvas;
}

int channel(std::uint32_t pixel, int c) { return static_cast<int>((pixel >> (8 * c)) & 0xffu); }

// Pixels where the retained picture is neither within one level of the
// fresh one nor within the range of the fresh one's pixels up to two away
// (give or take two levels): an edge moved by less than a pixel stays in
// that range, a stale or misplaced picture does not.
int disagreements(const ui::CairoCanvas& retained, const ui::CairoCanvas& fresh, std::string& first) {
    int count = 0;
    const int w = fresh.pixel_width(), h = fresh.pixel_height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = retained.pixel(x, y), f = fresh.pixel(x, y);
            if (r == f) continue;
            bool ok = true;
            for (int c = 0; c < 4 && ok; ++c) {
                const int rv = channel(r, c);
                if (std::abs(rv - channel(f, c)) <= 1) continue;
                int lo = 255, hi = 0;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                        const int v = channel(fresh.pixel(nx, ny), c);
                        lo = std::min(lo, v), hi = std::max(hi, v);
                    }
                }
                ok = rv >= lo - 2 && rv <= hi + 2;
            }
            if (!ok && count++ == 0) first = where(x, y);
        }
    }
    return count;
}

Versus speaking_face_off() {
    Versus vs;
    vs.left = {model::Look{}, "Sœur Agnès", Color::from_hex(0x00e9f5), "LA DÉFENSE",
               "La vérité n'a pas besoin de preuves, elle a besoin de témoins."};
    vs.right = {model::Look{}, "Maître Corbin", draw::PINK, "L'ACCUSATION", "Je ne perds jamais."};
    return vs;
}

TEST(RetainedStage, MatchesTheStagePaintedAfresh) {
    const Scene scenes[] = {
        {"still stage", [](TribunalView&) {}, 1.0},
        {"juror hop", [](TribunalView& v) { v.set_credit(70); }, 0.2},
        {"shake", [](TribunalView& v) { v.set_shake(0.8); }, 0.1},
        {"court backdrop", [](TribunalView& v) { v.set_bg_key("proces_2"); }, 0.5},
        {"face-off entering",
         [](TribunalView& v) {
             v.set_versus(speaking_face_off());
             v.title_card("", "", draw::YELLOW);
         },
         0.3},
        {"face-off",
         [](TribunalView& v) {
             v.set_versus(speaking_face_off());
             v.title_card("", "", draw::YELLOW);
         },
         1.2},
        {"round card", [](TribunalView& v) { v.title_card("MANCHE 3", "L'affaire du port", draw::CYAN); }, 0.6},
        // Its subtitle's plate and dots painted in its first frame and moved
        // since, its title painted in columns as it slid in.
        {"round card coming in", [](TribunalView& v) { v.title_card("MANCHE 3", "L'affaire du port", draw::CYAN); },
         0.07},
        {"eyes", [](TribunalView& v) { v.flash_eyes(draw::ROSE, "RÉFUTÉ !", model::Expression::shock); }, 0.45},
        {"round card leaving", [](TribunalView& v) { v.title_card("MANCHE 3", "L'affaire du port", draw::CYAN, 2); },
         1.1},
        {"eyes wide open", [](TribunalView& v) { v.flash_eyes(draw::ROSE, "RÉFUTÉ !", model::Expression::angry); },
         0.3},
        {"eyes closing", [](TribunalView& v) { v.flash_eyes(draw::ROSE, "PIÉGÉ !", model::Expression::shock); }, 0.82},
        {"eyes zooming in", [](TribunalView& v) { v.flash_eyes(draw::CYAN, "RÉFUTÉ !", model::Expression::angry); },
         0.1},
        {"eyes after other eyes",
         [](TribunalView& v) { v.flash_eyes(draw::ROSE, "RÉFUTÉ !", model::Expression::shock); }, 1.0,
         [](TribunalView& v) { v.flash_eyes(draw::CYAN, "PIÉGÉ !", model::Expression::determined); }, 0.3},
        {"shot standing", [](TribunalView& v) { v.fire_shot("Vous étiez au port ce soir-là", draw::CYAN, false); },
         0.3},
        {"shot flying", [](TribunalView& v) { v.fire_shot("Vous étiez au port ce soir-là", draw::CYAN, true); }, 0.35},
        {"celebration", [](TribunalView& v) { v.celebrate(true); }, 0.5},
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (const Scene& scene : scenes) {
            const auto retained = picture(scene, true, width, height);
            const auto fresh = picture(scene, false, width, height);
            std::string first;
            EXPECT_LT(disagreements(*retained, *fresh, first), width * height / 5000)
                << scene.name << " at " << width << " x " << height << ", first at " << first;
        }
    }
}

}  // namespace
}  // namespace dolvere::stage
