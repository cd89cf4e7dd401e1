// Toolkit-level frame figures: a screen of about 40 controls (outlined,
// wrapped labels; buttons with a background layer; rows of buttons; a scroll
// area in a panel) painted through the scene tree at 1280x720 and 1920x1080,
// next to the floor of one memset and one memcpy of a frame; the same screen
// built from nothing (new controls, layout, first paint) with a cold and a
// warm glyph cache; and one idle frame of the tree.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_fonts.h"
#include "frame_floor.h"

#include "platform/application.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/label.h"
#include "ui/panel_container.h"
#include "ui/scene_tree.h"
#include "ui/scroll_area.h"
#include "ui/text/font.h"
#include "ui/text/glyph_cache.h"
#include "ui/text/text_engine.h"

namespace {

using namespace dolvere;
using namespace dolvere::ui;

std::shared_ptr<Font> body_font() {
    static std::shared_ptr<Font> font = [] {
        const std::string dir = std::string(DOLVERE_RESOURCE_DIR) + "/assets/fonts/";
        const auto engine = TextEngine::create();
        auto body = engine->load_font(dir + "barlow_condensed_bold.ttf");
        auto symbols = engine->load_font(dir + "symbols_fallback.ttf");
        if (!body) return std::shared_ptr<Font>();
        if (symbols) body.value()->set_fallbacks({symbols.value()});
        return body.value();
    }();
    return font;
}

const Color pink = Color::from_hex(0xff19d8);
const Color black = Color::from_hex(0x08080e);
const Color white = Color::from_hex(0xf5f4f2);

// A parallelogram behind the button, as the game's buttons draw theirs.
class ButtonBackground : public Control {
public:
    ButtonBackground() {
        show_behind_parent = true;
        mouse_filter = MouseFilter::ignore;
    }
    void draw(Canvas& canvas) override {
        canvas.draw_layer(_layer, Rect(-2, -2, size().x + 12, size().y + 12), [this](Canvas& c) {
            const double w = size().x, h = size().y;
            const std::vector<Vec2> shadow{{23, 10}, {w - 2, 10}, {w - 18, h - 2}, {7, h - 2}};
            const std::vector<Vec2> body{{19, 3}, {w - 9, 3}, {w - 25, h - 9}, {3, h - 9}};
            c.fill_polygon(shadow, Color{0, 0, 0, 1});
            c.fill_polygon(body, pink);
            c.stroke_polyline(body, Color{0, 0, 0, 1}, 4, true);
        });
    }

protected:
    void resized() override { _layer.invalidate(); }

private:
    LayerCache _layer;
};

Button& add_button(Node& parent, const std::string& text) {
    Button& b = parent.add<Button>(text);
    b.set_font_size(22);
    b.set_content_margins({30, 8, 30, 8});
    b.set_outline(Color{0, 0, 0, 1}, 5);
    b.set_autowrap(true);
    b.set_custom_minimum_size({0, 46});
    b.set_size_flags_horizontal({.expand = true});
    b.add<ButtonBackground>().set_anchors_full_rect();
    return b;
}

Label& add_label(Node& parent, const std::string& text, double size) {
    Label& l = parent.add<Label>(text);
    l.set_font_size(size);
    l.set_outline_size(4);
    l.set_autowrap(true);
    l.set_font_color(white);
    return l;
}

// About 45 controls: the screen, a panel, a scroll area and its list, 7
// labels, 8 buttons and 3 rows of 3 buttons, every button with its layer.
void build_screen(SceneTree& tree) {
    tree.theme().default_font = body_font();
    auto& screen = tree.root().add<Control>();
    screen.set_anchors_full_rect();
    screen.mouse_filter = MouseFilter::ignore;
    auto& panel = screen.add<PanelContainer>();
    panel.set_anchors_full_rect({150, 100, 150, 24});
    panel.set_content_margins({30, 20, 30, 16});
    panel.on_draw = [&panel](Canvas& c) {
        c.fill_rect(Rect(Vec2(4, 4), panel.size() - Vec2(18, 18)), black.at_alpha(0.96));
        c.stroke_rect(Rect(Vec2(4, 4), panel.size() - Vec2(18, 18)), pink, 6);
    };
    auto& scroll = panel.add<ScrollArea>();
    auto& list = scroll.add<VBoxContainer>();
    list.set_separation(4);
    add_label(list, "AUDIENCE DU JOUR", 52);
    add_label(list, "Le témoin affirme avoir vu l'accusé quitter la salle avant minuit, sans son manteau.", 22);
    for (int i = 0; i < 4; ++i) add_button(list, "Présenter la pièce n° " + std::to_string(i + 1) + " ★");
    add_label(list, "Choisissez votre réponse :", 20);
    for (int r = 0; r < 3; ++r) {
        auto& row = list.add<HBoxContainer>();
        row.set_separation(8);
        row.set_size_flags_horizontal({.expand = true});
        for (int i = 0; i < 3; ++i) add_button(row, r == 0 ? "ASSUMER" : (r == 1 ? "BLUFFER" : "SUITE »"));
    }
    for (int i = 0; i < 4; ++i) add_label(list, "Crédit " + std::to_string(10 * i) + " · confiance ✔", 17);
    for (int i = 0; i < 4; ++i) add_button(list, "Revenir au tableau des affaires");
}

struct Frame {
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> target;  // where the platform copies the frame to
    platform::PixelFrame frame;
    Frame(int w, int h) : pixels(static_cast<std::size_t>(w) * h), target(pixels.size()) {
        frame = platform::PixelFrame{pixels.data(), w, h, w * 4, platform::ViewMetrics::for_pixels(w, h).scale};
    }
};

void BM_ToolkitFrameFloor(benchmark::State& state) { dolvere::bench::run_frame_floor(state); }

// An unchanged screen painted again: labels and buttons composite their layers.
void BM_ToolkitRepaint(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Frame f(w, h);
    SceneTree tree;
    tree.view_resized(platform::ViewMetrics::for_pixels(w, h));
    build_screen(tree);
    tree.advance(1.0 / 60.0);
    tree.paint(f.frame);
    for (auto _ : state) {
        tree.paint(f.frame);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}

// New controls, their layout and the first paint, as a screen change does.
void BM_ToolkitBuildScreen(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    Frame f(1280, 720);
    for (auto _ : state) {
        if (cold) body_font()->engine().glyphs().clear();
        SceneTree tree;
        tree.view_resized(platform::ViewMetrics::for_pixels(1280, 720));
        build_screen(tree);
        tree.advance(1.0 / 60.0);
        tree.paint(f.frame);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}

// A frame of a tree where nothing happens: no layout, no paint.
void BM_ToolkitIdleFrame(benchmark::State& state) {
    SceneTree tree;
    tree.view_resized(platform::ViewMetrics::for_pixels(1280, 720));
    build_screen(tree);
    tree.advance(1.0 / 60.0);
    for (auto _ : state) {
        tree.advance(1.0 / 60.0);
        benchmark::DoNotOptimize(tree.needs_redraw());
    }
}

BENCHMARK(BM_ToolkitFrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitRepaint)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitBuildScreen)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

DOLVERE_BENCHMARK_MAIN_WITH_FONTS("toolkit_bench")
