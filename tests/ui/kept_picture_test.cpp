// A control kept as a picture must look, on frames that repaint only parts
// of the view, as if it had been drawn again: over what moves under it, and
// after what changes inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/canvas.h"
#include "ui/control.h"
#include "ui/canvas_cairo.h"

namespace dolvere::ui::testing {
namespace {

// A bright bar that steps right a few pixels a frame, asking for its old and
// new places only: what moves under the kept control.
class MovingBar : public Control {
public:
    double x = 100.0;
    void step() {
        queue_redraw_rect(Rect(x, 0.0, WIDTH, size().y));
        x += 7.25;
        queue_redraw_rect(Rect(x, 0.0, WIDTH, size().y));
    }
    void draw(Canvas& canvas) override {
        canvas.fill_rect(Rect(Vec2(), size()), Color::from_hex(0x203040));
        canvas.fill_rect(Rect(x, 0.0, WIDTH, size().y), Color::from_hex(0x40e0ff));
    }
    static constexpr double WIDTH = 30.0;
};

// Translucent, antialiased and counted: whether it was drawn again shows.
class Blob : public Control {
public:
    Color color = Color::from_hex(0xff30a0);
    int draws = 0;
    void draw(Canvas& canvas) override {
        ++draws;
        canvas.fill_rect(Rect(Vec2(), size()), Color{0.0, 0.0, 0.0, 0.9});
        canvas.fill_disc(size() / 2.0 + Vec2(0.3, 0.6), 37.4, color.at_alpha(0.7));
    }
};

class KeptPictureTest : public ToolkitTest {
protected:
    KeptPictureTest() : pixels(static_cast<std::size_t>(W * H)) {
        frame_.pixels = pixels.data();
        frame_.width = W;
        frame_.height = H;
        frame_.stride = W * 4;
        // Not a whole number of pixels per unit, nor the panel on whole units.
        tree.view_resized(platform::ViewMetrics{Vec2(W / SCALE, H / SCALE), SCALE});
        frame_.scale = SCALE;
        bar = &tree.root().add<MovingBar>();
        bar->set_size(Vec2(W, H) / SCALE);
        panel = &tree.root().add<Control>();
        panel->keep_picture = true;
        panel->set_position({40.3, 30.7});
        panel->set_size({400.0, 200.0});
        inner = &panel->add<Blob>();
        inner->set_position({20.0, 20.0});
        inner->set_size({120.0, 100.0});
    }
    void step() {
        frame();
        tree.paint(frame_);
    }
    // Pixels further than `levels` off what a whole direct paint shows.
    int off_by_more_than(int levels) {
        CairoCanvas whole(W, H, SCALE);
        whole.clear(Color{0.0, 0.0, 0.0, 1.0});
        tree.paint_on(whole);
        int off = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const std::uint32_t a = pixels[static_cast<std::size_t>(y * W + x)], b = whole.pixel(x, y);
                for (int c = 0; c < 4; ++c) {
                    if (std::abs(static_cast<int>((a >> (8 * c)) & 0xffu) - static_cast<int>((b >> (8 * c)) & 0xffu)) >
                        levels) {
                        ++off;
                        break;
                    }
                }
            }
        }
        return off;
    }
    int off_by_more_than_a_level() { return off_by_more_than(1); }
    // The same against a paint that draws the panel's contents again.
    int off_from_drawn_again(int levels) {
        panel->keep_picture = false;
        const int off = off_by_more_than(levels);
        panel->keep_picture = true;
        return off;
    }

    static constexpr int W = 960, H = 540;
    static constexpr double SCALE = 0.75;
    std::vector<std::uint32_t> pixels;
    platform::PixelFrame frame_;
    MovingBar* bar = nullptr;
    Control* panel = nullptr;
    Blob* inner = nullptr;
};

TEST_F(KeptPictureTest, WhatMovesUnderItShowsThroughWithoutDrawingItAgain) {
    step();  // whole
    step();  // nothing asked: nothing painted
    const int draws = inner->draws;
    for (int i = 0; i < 40; ++i) {
        bar->step();
        step();
        ASSERT_TRUE(tree.painted_region()) << "frame " << i << " repaints only the bar's rectangles";
    }
    EXPECT_LE(inner->draws, draws + 1) << "drawn into the picture once, then composited";
    EXPECT_EQ(off_by_more_than_a_level(), 0);
}

TEST_F(KeptPictureTest, ChangesInsideItShowOnPartialFrames) {
    step();
    bar->step();
    step();  // the picture is painted
    // A part asked for alone, while the bar moves on.
    inner->color = Color::from_hex(0x30ff60);
    inner->queue_redraw_rect(Rect(Vec2(), inner->size()));
    bar->step();
    step();
    ASSERT_TRUE(tree.painted_region());
    EXPECT_EQ(off_by_more_than_a_level(), 0) << "the part repainted in the picture";

    // A whole redraw, then only the bar: the picture follows the change.
    inner->color = Color::from_hex(0xffe020);
    inner->queue_redraw();
    step();
    bar->step();
    step();
    ASSERT_TRUE(tree.painted_region());
    EXPECT_EQ(off_by_more_than_a_level(), 0) << "painted again after the whole redraw";

    // Moved: composited at its new place.
    panel->set_position({55.6, 41.2});
    step();
    bar->step();
    step();
    EXPECT_EQ(off_by_more_than_a_level(), 0);
}

TEST_F(KeptPictureTest, TranslucentItIsDrawnDirectly) {
    // Drawn directly through the frame's clip, a shape cut by the edge of a
    // repainted rectangle may round a few levels apart from an unclipped
    // one; a stale picture is further off.
    constexpr int CLIPPED_EDGES = 12;
    step();
    panel->set_opacity(0.6);
    step();
    const int draws = inner->draws;
    bar->step();
    step();
    EXPECT_GT(inner->draws, draws);
    EXPECT_EQ(off_by_more_than(CLIPPED_EDGES), 0);
}

TEST_F(KeptPictureTest, TurnedOrZoomedItIsShownThroughItsPicture) {
    // Resampled with hard pixels, the picture's edges land up to a pixel off
    // where a turned paint puts them (about 350 pixels here); a picture shown
    // unturned, or a pixel and a half off its place, is off along every edge
    // (560 pixels and more).
    constexpr int EDGE_PIXELS = 480;
    constexpr int CLIPPED_EDGES = 12;
    step();
    bar->step();
    step();
    const struct {
        double rotation;
        double zoom;
    } turns[] = {{-0.1, 0.97}, {-0.04, 0.99}, {0.0, 0.98}, {-0.01, 1.0}};
    for (const auto& turn : turns) {
        panel->set_pivot(panel->size() * 0.5);
        panel->set_rotation(turn.rotation);
        panel->set_scale(Vec2(turn.zoom, turn.zoom));
        const int draws = inner->draws;
        bar->step();
        step();
        EXPECT_EQ(inner->draws, draws) << "turned " << turn.rotation << ", zoomed " << turn.zoom << ": not drawn again";
        EXPECT_LT(off_from_drawn_again(CLIPPED_EDGES), EDGE_PIXELS) << "turned " << turn.rotation;
    }
    // What changes inside it while it turns is in the picture once it rests.
    inner->color = Color::from_hex(0x30ff60);
    inner->queue_redraw_rect(Rect(Vec2(), inner->size()));
    step();
    panel->set_rotation(0.0);
    panel->set_scale(Vec2(1.0, 1.0));
    step();
    bar->step();
    step();
    ASSERT_TRUE(tree.painted_region());
    EXPECT_EQ(off_by_more_than_a_level(), 0) << "at rest";
    EXPECT_EQ(off_from_drawn_again(1), 0) << "at rest";
}

}  // namespace
}  // namespace dolvere::ui::testing
