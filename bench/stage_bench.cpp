// The courtroom stage's frame cost on one core, next to the floor of touching
// every pixel once (a memset and a memcpy of the frame): the busiest stage
// (drawn backdrop, judge, jurors, crowd, a face-off running, shake and flash)
// at the two frame sizes the window uses, then each overlay alone and the
// painted backdrop from a stand-in picture, at 1280 x 720.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "frame_floor.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/stage/backdrop_layer.h"
#include "game/stage/card_overlay.h"
#include "game/stage/celebration.h"
#include "game/stage/crowd_layer.h"
#include "game/stage/eyes_overlay.h"
#include "game/stage/judge_layer.h"
#include "game/stage/jury_layer.h"
#include "game/stage/shot_overlay.h"
#include "game/stage/stage_layers.h"
#include "game/stage/tribunal_view.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

namespace {

using namespace dolvere;
using namespace dolvere::stage;

constexpr double FRAME = 1.0 / 60.0;

using Frame = dolvere::bench::BenchFrame;

// The game's faces and (absent) illustrations, shared by every benchmark.
draw::Resources& resources() {
    static draw::Resources shared(DOLVERE_RESOURCE_DIR);
    return shared;
}

Versus face_off() {
    Versus vs;
    vs.left = {model::Look{}, "Sœur Agnès", Color::from_hex(0x00e9f5), "LA DÉFENSE",
               "La vérité n'a pas besoin de preuves, elle a besoin de témoins."};
    vs.right = {model::Look{}, "Maître Corbin", draw::PINK, "L'ACCUSATION", "Je ne perds jamais."};
    return vs;
}

void BM_FrameFloor(benchmark::State& state) { dolvere::bench::run_frame_floor(state); }

// One frame of the whole stage: its update, then its paint. The face-off
// starts again whenever it ends, so every phase of it is measured.
void BM_BusiestStage(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    ui::SceneTree tree;
    tree.view_resized(platform::ViewMetrics{Vec2(1280, 720), frame.width / 1280.0});
    auto& view = tree.root().add<TribunalView>(StageArt(resources()));
    view.set_credit(62);
    tree.advance(3.0);
    for (auto _ : state) {
        if (view.state().card_t < 0.0) {
            view.set_versus(face_off());
            view.title_card("", "", draw::WHITE);
        }
        view.set_shake(0.8);
        view.set_flash(0.8);
        tree.advance(FRAME);
        platform::PixelFrame pf = frame.pixel_frame();
        ui::CairoCanvas canvas(pf);
        tree.paint_on(canvas);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}

// Runs an overlay's clock through its length again and again.
void cycle(double& t, double length) { t = t < 0.0 || t > length ? 0.0 : t + FRAME; }

// A layer painted alone onto a cleared 1280 x 720 frame.
struct LayerRig {
    Frame frame{1280, 720};
    StageArt art{resources()};
    StageText text{art.title_face(), art.body_face()};
    StageState st;

    template <typename Paint>
    void paint(benchmark::State& state, Paint&& paint_layer, StageLayers* layers = nullptr) {
        for (auto _ : state) {
            std::memset(frame.pixels.data(), 0, frame.pixels.size() * 4);
            platform::PixelFrame pf = frame.pixel_frame();
            ui::CairoCanvas canvas(pf);
            canvas.set_default_filter(ui::Filter::nearest);
            StagePaint p{canvas, st, Vec2(1280, 720), art, text, layers};
            paint_layer(p);
            st.t += FRAME;
            benchmark::DoNotOptimize(frame.pixels.data());
        }
    }
};

// Drawn afresh every frame (0), or through the stage's kept picture of it
// (1), painted again only where the drifting bands' edges passed.
void BM_DrawnBackdrop(benchmark::State& state) {
    LayerRig rig;
    BackdropLayer backdrop;
    StageLayers layers;
    rig.paint(
        state, [&](const StagePaint& p) { backdrop.draw_drawn(p); }, state.range(0) != 0 ? &layers : nullptr);
}

void BM_PaintedBackdrop(benchmark::State& state) {
    LayerRig rig;
    BackdropLayer backdrop;
    // A stand-in picture larger than the stage, as illustrations are.
    auto picture = std::make_shared<ui::Image>(1600, 900);
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1600; ++x)
            picture->set_pixel(x, y,
                               0xff000000u | static_cast<std::uint32_t>((x * 255 / 1600) << 16) |
                                   static_cast<std::uint32_t>((y * 255 / 900) << 8) | 0x40u);
    picture->set_filter(ui::Filter::bilinear);
    rig.paint(state, [&](const StagePaint& p) { backdrop.draw_painted(p, *picture); });
}

void BM_Figures(benchmark::State& state) {
    LayerRig rig;
    JuryLayer jury;
    rig.st.shown = 62;
    rig.paint(state, [&](const StagePaint& p) {
        draw_judge(p);
        jury.draw(p);
        draw_crowd(p);
    });
}

void BM_EyesOverlay(benchmark::State& state) {
    LayerRig rig;
    EyeSheetCache sheets;
    const UniformSource uniform = system_uniform_source();
    rig.st.eyes_emo = model::Expression::shock;
    rig.st.eyes_text = "RÉFUTÉ !";
    rig.st.eyes_col = draw::ROSE;
    rig.paint(state, [&](const StagePaint& p) {
        cycle(rig.st.eyes_t, 0.9);
        draw_eyes_overlay(p, sheets, uniform);
    });
}

void BM_TitleCard(benchmark::State& state) {
    LayerRig rig;
    rig.st.card_title = "MANCHE 3";
    rig.st.card_sub = "L'affaire du port";
    rig.st.card_col = draw::CYAN;
    rig.paint(state, [&](const StagePaint& p) {
        cycle(rig.st.card_t, 1.25);
        draw_title_card(p);
    });
}

void BM_VersusCard(benchmark::State& state) {
    LayerRig rig;
    rig.st.vs = face_off();
    rig.st.card_dur = TribunalView::VS_DUR;
    rig.paint(state, [&](const StagePaint& p) {
        cycle(rig.st.card_t, 2.3);
        draw_versus_card(p);
    });
}

void BM_Shot(benchmark::State& state) {
    LayerRig rig;
    const auto& face = rig.text.body();
    rig.st.shot_words = lay_out_shot(
        "La tour Eiffel a été construite en 1850 pour l'Exposition universelle de Londres.", Vec2(1280, 720),
        [&](std::string_view w) { return rig.text.width(w, face, SHOT_FONT_SIZE); },
        rig.text.space_width(face, SHOT_FONT_SIZE));
    rig.paint(state, [&](const StagePaint& p) {
        cycle(rig.st.shot_t, 0.75);
        draw_shot(p);
    });
}

void BM_Confetti(benchmark::State& state) {
    LayerRig rig;
    rig.st.confetti = make_confetti(Vec2(1280, 720));
    rig.st.verdict_won = true;
    rig.paint(state, [&](const StagePaint& p) {
        cycle(rig.st.verdict_t, 2.0);
        draw_celebration(p);
    });
}

void BM_ConvictionBars(benchmark::State& state) {
    LayerRig rig;
    rig.st.verdict_won = false;
    rig.st.verdict_t = 1.0;
    rig.paint(state, [&](const StagePaint& p) { draw_celebration(p); });
}

}  // namespace

BENCHMARK(BM_FrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestStage)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnBackdrop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintedBackdrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Figures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EyesOverlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VersusCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Confetti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvictionBars)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
