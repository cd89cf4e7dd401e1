// Canvas-level paint figures: a screen of about 40 items (outlined labels,
// button shapes, wrapped text, rectangles) painted at the two frame sizes the
// window uses, next to the floor of touching every pixel once (a memset and a
// memcpy of the frame); and text layout from nothing with a cold and a warm
// glyph cache.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_fonts.h"
#include "frame_floor.h"
#include "ui/canvas_cairo.h"
#include "ui/text/glyph_cache.h"
#include "ui/text/text_engine.h"
#include "ui/text/text_layout.h"

namespace {

using namespace dolvere;
using namespace dolvere::ui;

// The two faces the whole screen is laid out with. They are set together or not at all: if one of
// the three files fails to load, both pointers stay null.
struct Faces {
    std::shared_ptr<Font> body;
    std::shared_ptr<Font> title;

    // The lambda runs on the first call only, so the fonts are read once per run and later calls
    // return the same faces.
    static const Faces& get() {
        static const Faces faces = [] {
            Faces f;
            const std::string dir = std::string(DOLVERE_RESOURCE_DIR) + "/assets/fonts/";
            const auto engine = TextEngine::create();
            auto body = engine->load_font(dir + "barlow_condensed_bold.ttf");
            auto symbols = engine->load_font(dir + "symbols_fallback.ttf");
            auto display = engine->load_font(dir + "anton.ttf");
            if (body && symbols && display) {
                f.body = body.value();
                f.body->set_fallbacks({symbols.value()});
                // The diagonal stays 1 and one other term is -0.22: the letters are sheared
                // without being scaled. The fallbacks are then set on the sheared face itself.
                f.title = display.value()->with_transform(GlyphTransform{1, 0, -0.22, 1});
                f.title->set_fallbacks({symbols.value()});
            }
            return f;
        }();
        return faces;
    }
};

// paint_screen uses a button's index for its layer too, so the size of Layers::buttons has to grow
// with this list.
const char* const button_texts[] = {
    "Interroger le témoin", "Présenter une preuve ★", "Objection !",        "Consulter le dossier",
    "Revenir au tableau",   "Maintenir l'accusation", "Plaider coupable ✔", "Suspendre l'audience",
    "Appeler l'expert",     "Lire la déposition",
};

const char* const body_text =
    "Le témoin affirme avoir vu l'accusé quitter la salle avant minuit, sans son manteau, "
    "alors que la pluie tombait depuis le début de la soirée.";

// The screen's items, laid out once.
struct Screen {
    TextLayout title;
    std::vector<TextLayout> buttons;
    std::vector<TextLayout> captions;
    TextLayout paragraph;

    // Sizes and widths are in units of the 1280-wide view, not in pixels, so one build serves both
    // frame sizes.
    static Screen build() {
        const Faces& f = Faces::get();
        Screen s;
        s.title = layout_text("DOLVERE !", TextStyle{f.title, 72});
        for (const char* text : button_texts) {
            s.buttons.push_back(layout_text(text, TextStyle{f.body, 22}, 320, Align::center));
        }
        for (int i = 0; i < 16; ++i) {
            s.captions.push_back(layout_text("Jour " + std::to_string(i + 1) + " — audience", TextStyle{f.body, 16}));
        }
        s.paragraph = layout_text(body_text, TextStyle{f.body, 20}, 560, Align::left);
        return s;
    }
};

// One cache per button, since each holds a different text. How long this object lives decides what
// is measured: kept across iterations its layers are reused, made anew they are painted again.
struct Layers {
    LayerCache title;
    std::vector<LayerCache> buttons = std::vector<LayerCache>(10);
};

const Color black = Color::from_hex(0x08080e);
const Color yellow = Color::from_hex(0xfbea00);
const Color violet = Color::from_hex(0x5d3683);
const Color white = Color::from_hex(0xf5f4f2);
const Color pure_black{0, 0, 0, 1};

// Paints around its own origin; the caller translates to the button's place. The shadow is the
// body moved by (7, 7), so (326, 56) becomes (333, 63), and it goes first so that the body covers
// most of it.
void paint_button(Canvas& c, const TextLayout& text) {
    const std::vector<Vec2> body{{14, 0}, {340, 0}, {326, 56}, {0, 56}};
    const std::vector<Vec2> shadow{{21, 7}, {347, 7}, {333, 63}, {7, 63}};
    c.fill_polygon(shadow, pure_black.at_alpha(0.6));
    c.fill_polygon(body, violet);
    c.stroke_polyline(body, pure_black, 4, true);
    // The 320-wide centred column starts at x = 10, so its middle is 170, the same as the body's.
    // Half the text's height is taken from 28, the body's middle: a text 30 high starts at y = 13.
    c.draw_text(text, Vec2(10, 28 - text.size.y / 2), TextPaint{white, pure_black, 5});
}

void paint_title(Canvas& c, const TextLayout& title) {
    c.draw_text(title, Vec2(0, 0), TextPaint{yellow, pure_black, 8});
}

// About 40 items: a background, a panel, the title, 10 buttons (shadow,
// body, outline, outlined text each), 16 captions, a paragraph and 10 markers.
void paint_screen(Canvas& c, const Screen& s, Layers* layers) {
    // Covers the whole view, so nothing of the previous iteration shows through although the
    // pixels are reused.
    c.fill_rect(Rect(0, 0, 1280, 720), black);
    const std::vector<Vec2> panel{{60, 120}, {1220, 120}, {1220, 690}, {60, 690}};
    c.fill_polygon(panel, black.lightened(0.08));
    c.stroke_polyline(panel, Color::from_hex(0xff19d8), 3, true);
    {
        // Undoes the translation at the end of the block; without it every later item would be
        // shifted as well.
        CanvasStateSaver saver(c);
        c.translate({80, 20});
        if (layers) {
            // The margin of 10 on each side leaves room for the title's outline, which reaches
            // past the text's own size.
            c.draw_layer(layers->title, Rect(-10, -10, s.title.size.x + 20, s.title.size.y + 20),
                         [&](Canvas& inner) { paint_title(inner, s.title); });
        } else {
            paint_title(c, s.title);
        }
    }
    for (std::size_t i = 0; i < s.buttons.size(); ++i) {
        CanvasStateSaver saver(c);
        // Two columns, filled row by row: button 5 is in column 1, row 2, at (660, 302). The
        // division by 2 must stay an integer one, or the rows would slope.
        c.translate({100.0 + 560.0 * static_cast<double>(i % 2), 150.0 + 76.0 * static_cast<double>(i / 2)});
        if (layers) {
            // Spans -4 to 352 across and -4 to 68 down, enough for the shadow's far corner at
            // (347, 63) and the outline around the body.
            c.draw_layer(layers->buttons[i], Rect(-4, -4, 356, 72),
                         [&](Canvas& inner) { paint_button(inner, s.buttons[i]); });
        } else {
            paint_button(c, s.buttons[i]);
        }
    }
    for (std::size_t i = 0; i < s.captions.size(); ++i) {
        c.draw_text(s.captions[i],
                    Vec2(80.0 + 140.0 * static_cast<double>(i % 8), 560.0 + 24.0 * static_cast<double>(i / 8)),
                    TextPaint{white});
    }
    c.draw_text(s.paragraph, Vec2(100, 620), TextPaint{white});
    for (int i = 0; i < 10; ++i) {
        c.fill_disc({700.0 + 22.0 * i, 60}, 8, i % 2 ? yellow : white);
    }
}

using Frame = dolvere::bench::BenchFrame;

void BM_FrameFloor(benchmark::State& state) { dolvere::bench::run_frame_floor(state); }

// Everything painted straight onto the frame every time (text from cached masks).
void BM_PaintScreenDirect(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Built before the loop, so the layout is not in the figure.
    const Screen screen = Screen::build();
    for (auto _ : state) {
        platform::PixelFrame pf = frame.pixel_frame();
        CairoCanvas canvas(pf);
        paint_screen(canvas, screen, nullptr);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}

// Title and buttons kept in layers, as the toolkit's labels and buttons do:
// a repaint of an unchanged screen composites them.
void BM_PaintScreenLayers(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const Screen screen = Screen::build();
    // Outlives the iterations: the first one fills the layers and the others reuse them.
    Layers layers;
    for (auto _ : state) {
        platform::PixelFrame pf = frame.pixel_frame();
        CairoCanvas canvas(pf);
        paint_screen(canvas, screen, &layers);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}

// Laying the screen's texts out from nothing and painting it once: with the
// glyph cache emptied first (cold) or already filled (warm).
void BM_BuildScreen(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    Frame frame(1280, 720);
    for (auto _ : state) {
        if (cold) {
            // Inside the timed loop, so the cold figure includes the emptying itself.
            Faces::get().body->engine().glyphs().clear();
        }
        const Screen screen = Screen::build();
        // New in each iteration, so the title and buttons are painted into their layers every
        // time, not just composited.
        Layers layers;
        platform::PixelFrame pf = frame.pixel_frame();
        CairoCanvas canvas(pf);
        paint_screen(canvas, screen, &layers);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}

// The cache is not emptied here, so this compares with the warm case of BM_BuildScreen, less its
// painting.
void BM_LayoutOnly(benchmark::State& state) {
    for (auto _ : state) {
        const Screen screen = Screen::build();
        benchmark::DoNotOptimize(screen.buttons.data());
    }
}

BENCHMARK(BM_FrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintScreenDirect)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintScreenLayers)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
// Cold is registered first, and its last iteration leaves the cache filled for the warm run.
BENCHMARK(BM_BuildScreen)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which has to be global.
DOLVERE_BENCHMARK_MAIN_WITH_FONTS("paint_bench")
