#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>

#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/stage/backdrop_layer.h"
#include "ui/canvas_cairo.h"

namespace dolvere::stage {
namespace {

// The halftone kept in a layer must give the very picture that drawing it
// afresh gives, frame after frame, at both window sizes and on whole-pixel
// shakes.
TEST(Backdrop, TheCachedHalftoneIsPixelIdenticalToDrawingIt) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    const StageArt art(resources);
    StageText text(art.title_face(), art.body_face());
    auto picture = std::make_shared<ui::Image>(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) picture->set_pixel(x, y, 0xff000000u | std::uint32_t(x * 255 / 400) << 8 | 0x30u);

    struct Case {
        int width;
        Vec2 offset;
        bool painted;
    };
    for (const Case c : {Case{1280, {}, false}, Case{1920, {}, false}, Case{1280, {3, -2}, false},
                         Case{1920, {2, 4}, true}, Case{1280, {}, true}, Case{1280, {0.3, 0.7}, false}}) {
        BackdropLayer cached, fresh;
        fresh.cache_halftone = false;
        StageState st;
        for (int frame = 0; frame < 3; ++frame) {
            st.t = 0.5 + frame;
            const double k = c.width / 1280.0;
            ui::CairoCanvas a(c.width, c.width * 9 / 16, k), b(c.width, c.width * 9 / 16, k);
            for (auto [canvas, layer] : {std::pair{&a, &cached}, std::pair{&b, &fresh}}) {
                canvas->clear(draw::BLACK);
                canvas->set_default_filter(ui::Filter::nearest);
                canvas->translate(c.offset);
                const StagePaint p{*canvas, st, Vec2(1280, 720), art, text};
                if (c.painted) {
                    layer->draw_painted(p, *picture);
                } else {
                    layer->draw_drawn(p);
                }
            }
            int differing = 0;
            for (int y = 0; y < a.pixel_height(); ++y)
                for (int x = 0; x < a.pixel_width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << c.width << " offset " << c.offset.x << "," << c.offset.y << " painted "
                                    << c.painted << " frame " << frame;
        }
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
    for (const bool cached : {true, false}) {
        BackdropLayer layer;
        layer.cache_halftone = cached;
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
        ASSERT_GE(right, left) << "a dot is drawn, cached " << cached;
        const int width = right - left + 1, height = bottom - top + 1;
        EXPECT_EQ(width, height) << "cached " << cached;
        EXPECT_EQ(width % 2, 1) << "centred on a pixel, cached " << cached;
        EXPECT_GE(width, 15) << "cached " << cached;
        EXPECT_EQ(inks.size(), 1u) << "hard-edged, not resampled, cached " << cached;
    }
}

}  // namespace
}  // namespace dolvere::stage
