// A round's result screen as the game shows it (the scoreboard, the stamp
// with two chips, the accused's reaction band, six labels and one button, in
// the content panel's scrolled list): built from nothing with a warm glyph
// cache, and painted again once its animations have settled, at 1280x720,
// next to the floor of touching every pixel of the frame once; and the frames
// of a stamp slamming down.
#include <benchmark/benchmark.h>

#include "frame_floor.h"
#include "game/draw/game_theme.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/hud_script.h"
#include "game/widgets/stamp.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/box_container.h"
#include "ui/scene_tree.h"
#include "ui/scroll_area.h"
#include "ui/text/glyph_cache.h"
#include "ui/text/text_engine.h"

namespace {

using namespace dolvere;
using widgets::Stamp;

// The content panel, its scroll area and list live for the whole run, as the
// game's do; a screen only fills the list.
draw::Resources& drawing() {
    static draw::Resources resources(DOLVERE_RESOURCE_DIR);
    return resources;
}

ui::VBoxContainer& build_panel(ui::SceneTree& tree) {
    draw::apply_game_theme(tree.theme(), drawing().fonts());
    auto& panel = tree.root().add<widgets::ZigPanel>();
    panel.set_anchors_full_rect({150, 100, 150, 24});
    auto& scroll = panel.add<ui::ScrollArea>();
    auto& list = scroll.add<ui::VBoxContainer>();
    list.set_separation(4);
    list.set_size_flags_horizontal({.expand = true});
    return list;
}

void build_result_screen(ui::VBoxContainer& list) {
    widgets::WidgetContext context;
    context.fonts = &drawing().fonts();
    context.art = &drawing().art();
    auto& hud = list.add<widgets::HudScript>();
    hud.set_context(context);
    hud.from_credit = 50;
    hud.credit = 56;
    hud.from_confidence = 2;
    hud.confidence = 3;
    hud.round_number = 4;
    auto& stamp = list.add<Stamp>();
    stamp.set_context(context);
    stamp.text = "INVENTÉ";
    stamp.colour = draw::PINK;
    stamp.items = {{Stamp::Chip::Kind::credit, 6}, {Stamp::Chip::Kind::confidence, 1}};

    const double scale = 1.0;
    widgets::add_label(list, "RÉFUTÉ !", 30, draw::YELLOW, scale);
    widgets::dialogue(list, "Capitaine Orsay", "Je savais que cette histoire ne tiendrait pas devant vous !",
                      model::ACCUSED[9].colour, context, model::Expression::happy, "", true, model::look_of(9));
    widgets::add_label(list, "« Un détail. Le dossier reste accablant. » — le procureur", 15,
                       draw::ROSE.lightened(0.35), scale);
    widgets::add_label(list, "LA VÉRITÉ", 17, draw::CYAN, scale);
    widgets::add_label(list,
                       "La Grande Muraille n'est pas visible à l'œil nu depuis la Lune : à 384 400 km, elle "
                       "serait plus fine qu'un cheveu vu à trois kilomètres.",
                       17, draw::WHITE, scale);
    widgets::add_label(list, "Source : NASA, Earth Observatory, 2005.", 13, Color::from_hex(0xc9b8d4), scale);
    widgets::add_label(list, "Manche suivante : 5 / 8", 14, draw::CYAN, scale);
    auto& next = list.add<widgets::ZigButton>("SUITE »");
    next.set_context(context);
    next.set_custom_minimum_size({0, 52});
}

void BM_ResultFrameFloor(benchmark::State& state) { bench::run_frame_floor(state); }

// The list emptied and filled anew, laid out and painted, as showing the
// screen does; the panel's own picture is kept.
void BM_ResultScreenBuild(benchmark::State& state) {
    bench::BenchFrame f(1280, 720);
    platform::PixelFrame frame = f.pixel_frame();
    ui::SceneTree tree;
    tree.view_resized(platform::ViewMetrics::for_pixels(1280, 720));
    ui::VBoxContainer& list = build_panel(tree);
    // A first showing fills the glyph cache: the figures below are warm.
    build_result_screen(list);
    for (int i = 0; i < 90; ++i) tree.advance(1.0 / 60.0);
    tree.paint(frame);
    for (auto _ : state) {
        list.free_children();
        build_result_screen(list);
        tree.advance(1.0 / 60.0);
        tree.paint(frame);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}

// One frame of the settled screen: the scoreboard and the band still redraw
// every frame (the band's portrait breathes), the rest composites its layers.
void BM_ResultScreenRepaint(benchmark::State& state) {
    bench::BenchFrame f(1280, 720);
    platform::PixelFrame frame = f.pixel_frame();
    ui::SceneTree tree;
    tree.view_resized(platform::ViewMetrics::for_pixels(1280, 720));
    build_result_screen(build_panel(tree));
    for (int i = 0; i < 180; ++i) tree.advance(1.0 / 60.0);
    tree.paint(frame);
    for (auto _ : state) {
        tree.advance(1.0 / 60.0);
        tree.paint(frame);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}

// The stamp's slam, its first 0.4 s frame by frame (the figure is for all 24
// frames, with the tree's set-up): its word is drawn at a new size each frame, so with the
// glyph cache emptied first (cold) every frame rasterises new glyphs; warm,
// the same frame times meet the same sizes again.
void BM_StampSlamFrame(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    bench::BenchFrame f(1280, 720);
    platform::PixelFrame frame = f.pixel_frame();
    constexpr int FRAMES = 24;
    for (auto _ : state) {
        if (cold) drawing().text().glyphs().clear();
        ui::SceneTree tree;
        tree.view_resized(platform::ViewMetrics::for_pixels(1280, 720));
        auto& stamp = tree.root().add<Stamp>();
        widgets::WidgetContext context;
        context.fonts = &drawing().fonts();
        stamp.set_context(context);
        stamp.text = "INVENTÉ";
        stamp.items = {{Stamp::Chip::Kind::credit, 6}, {Stamp::Chip::Kind::confidence, 1}};
        stamp.set_rect(Rect(100, 200, 1000, Stamp::MIN_HEIGHT));
        for (int i = 0; i < FRAMES; ++i) {
            tree.advance(1.0 / 60.0);
            tree.paint(frame);
        }
        benchmark::DoNotOptimize(f.pixels.data());
    }
}

BENCHMARK(BM_ResultFrameFloor)->Args({1280, 720})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultScreenBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultScreenRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampSlamFrame)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
