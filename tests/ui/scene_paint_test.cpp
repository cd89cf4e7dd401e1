/*
 * Paints small scenes and reads single pixels back to check drawing order, opacity, transforms,
 * clipping, tooltips, button colours and the clearing of the frame. Most tests go through a
 * fixture whose paint() runs a frame of the tree, empties a canvas and draws the tree on it, so a
 * pixel that nothing covered has alpha 0. The last test builds its own trees and paints into a raw
 * pixel buffer, because it has to see what was there before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/canvas_cairo.h"
#include "ui/label.h"

namespace dolvere::ui::testing {
namespace {

// Fills its whole rectangle with one colour.
class Swatch : public Control {
public:
    explicit Swatch(Color c) : color(c) {}
    Color color;
    void draw(Canvas& canvas) override { canvas.fill_rect(Rect(Vec2(), size()), color); }
};

class ScenePaintTest : public ToolkitTest {
protected:
    ScenePaintTest() : canvas(200, 200) {}
    // The frame comes first so that changes made by the test are processed before drawing. It also
    // moves time on by 1/60 s, which the tooltip test has to count.
    void paint() {
        frame();
        canvas.clear();
        tree.paint_on(canvas);
    }
    CairoCanvas canvas;
    const Color red = Color::from_hex(0xff0000), blue = Color::from_hex(0x0000ff), green = Color::from_hex(0x00ff00);
};

TEST_F(ScenePaintTest, ChildrenDrawInOrderOverTheirParentAndBehindLayersUnder) {
    auto& parent = tree.root().add<Swatch>(red);
    parent.set_size({100, 100});
    auto& layer = parent.add<Swatch>(blue);
    layer.show_behind_parent = true;
    // Larger than the parent on purpose: (10, 10) is covered by both and shows which is on top,
    // while (120, 120) is covered by the layer alone.
    layer.set_size({150, 150});  // sticks out from under the parent
    auto& top = parent.add<Swatch>(green);
    top.set_position({50, 50});
    top.set_size({20, 20});
    paint();
    EXPECT_EQ(canvas.color_at(10, 10).to_hex(), 0xff0000u) << "the parent over its behind layer";
    EXPECT_EQ(canvas.color_at(120, 120).to_hex(), 0x0000ffu);
    EXPECT_EQ(canvas.color_at(60, 60).to_hex(), 0x00ff00u) << "a child over its parent";
    EXPECT_FALSE(tree.needs_redraw()) << "painting answers the request";
}

// Two halves give 0.5 * 0.5 = 0.25. Hiding the outer control takes the inner one with it, though
// the inner one was never hidden itself.
TEST_F(ScenePaintTest, OpacityMultipliesDownTheTree) {
    auto& outer = tree.root().add<Control>();
    outer.set_size({100, 100});
    outer.set_opacity(0.5);
    auto& inner = outer.add<Swatch>(red);
    inner.set_size({100, 100});
    inner.set_opacity(0.5);
    paint();
    EXPECT_NEAR(canvas.color_at(50, 50).a, 0.25, 0.01);
    outer.hide();
    paint();
    EXPECT_EQ(canvas.color_at(50, 50).a, 0.0);
}

TEST_F(ScenePaintTest, TransformAndClipApplyToTheLocalFrame) {
    auto& c = tree.root().add<Swatch>(red);
    c.set_position({50, 50});
    c.set_size({100, 20});
    // The pivot is in the control's own units, so it sits at (50 + 50, 50 + 10) = (100, 60) in the
    // view. After the quarter turn the swatch covers x 90 to 110 and y 10 to 110: (100, 20) is
    // newly covered and (60, 60) no longer is.
    c.set_pivot({50, 10});
    c.set_rotation(std::numbers::pi / 2);  // now 20 wide and 100 tall about (100, 60)
    paint();
    EXPECT_EQ(canvas.color_at(100, 20).to_hex(), 0xff0000u);
    EXPECT_EQ(canvas.color_at(60, 60).a, 0.0);

    auto& clip = tree.root().add<Control>();
    clip.set_position({0, 150});
    clip.set_size({50, 50});
    clip.clip_contents = true;
    auto& big = clip.add<Swatch>(blue);
    // Four times as wide as its clip, so (60, 170) lies inside this control but past the clip's
    // right edge at 50.
    big.set_size({200, 50});
    paint();
    EXPECT_EQ(canvas.color_at(40, 170).to_hex(), 0x0000ffu);
    EXPECT_EQ(canvas.color_at(60, 170).a, 0.0);
}

TEST_F(ScenePaintTest, TooltipShowsAfterAShortHover) {
    ASSERT_NE(body_font(), nullptr);
    tree.theme().default_font = body_font();
    auto& b = tree.root().add<Button>("?");
    b.set_size({40, 40});
    b.tooltip = "Aide";
    move({20, 20});
    paint();
    // Nothing animates, but the tooltip's delay is a wake-up.
    ASSERT_TRUE(tree.next_wakeup().has_value());
    // One frame of the delay has already passed in paint().
    EXPECT_NEAR(*tree.next_wakeup(), tree.theme().tooltip_delay - 1.0 / 60.0, 1e-9);
    // Below the button, a gap away, centred on the pointer but kept in the view.
    const Vec2 box = Vec2(2, 40 + tree.theme().tooltip_gap) + Vec2(4, 4);  // inside the box's padding
    EXPECT_EQ(canvas.color_at(static_cast<int>(box.x), static_cast<int>(box.y)).a, 0.0);
    // A whole delay on top of the frame already spent takes the hover past the limit.
    frame(tree.theme().tooltip_delay);
    EXPECT_TRUE(tree.needs_redraw());
    paint();
    EXPECT_GT(canvas.color_at(static_cast<int>(box.x), static_cast<int>(box.y)).a, 0.9);
    EXPECT_EQ(tree.tooltip_rect().top(), 40 + tree.theme().tooltip_gap);
    // Leaving hides it.
    move({150, 150});
    // The move alone must ask for the redraw, before any further frame runs.
    EXPECT_TRUE(tree.needs_redraw());
    paint();
    EXPECT_EQ(canvas.color_at(static_cast<int>(box.x), static_cast<int>(box.y)).a, 0.0);
}

TEST_F(ScenePaintTest, ButtonTextTakesTheStateColour) {
    ASSERT_NE(body_font(), nullptr);
    tree.theme().default_font = body_font();
    auto& b = tree.root().add<Button>("HHHHHH");
    b.set_font_size(40);
    b.set_size({200, 60});
    b.set_font_color(Button::State::normal, red);
    b.set_font_color(Button::State::hovered, green);
    // Scans a whole row because a single pixel could fall between two letters. Weighting by alpha
    // keeps faint edges from counting as full colour, and a row with neither colour gives '-',
    // which fails both checks.
    auto dominant = [&] {
        // The brightest channel over the button's middle row.
        double r = 0, g = 0;
        for (int x = 0; x < 200; ++x) {
            const Color c = canvas.color_at(x, 30);
            r = std::max(r, c.r * c.a);
            g = std::max(g, c.g * c.a);
        }
        return r > g ? 'r' : (g > r ? 'g' : '-');
    };
    paint();
    EXPECT_EQ(dominant(), 'r');
    // Only the pointer moves here; text, font and size stay the same, so a picture reused without
    // regard to colour would still be red.
    move({100, 30});
    paint();
    EXPECT_EQ(dominant(), 'g') << "the cached picture follows the new colour";
}

// A control that says it paints its rectangle opaque but paints nothing,
// so a frame shows whether it was cleared under it.
class ClaimsOpaque : public Control {
public:
    ClaimsOpaque() { paints_opaque = true; }
    void draw(Canvas&) override {}
};

// A whole frame is not cleared under a control that paints the whole view
// opaque; it is under one that leaves any of it to what is behind.
TEST_F(ScenePaintTest, AWholeFrameIsClearedUnlessAnOpaqueControlCoversTheView) {
    // The buffer starts in a colour that is not black, and the cover draws nothing, so a black
    // pixel can only come from the clearing.
    struct Case {
        const char* name;
        // Changes the scene from its starting point, a cover of 1280 x 720 in a holder of the same
        // size.
        std::function<void(Control& holder, Control& cover)> set;
        bool cleared;
    };
    const Case cases[] = {
        {"covering", [](Control&, Control&) {}, false},
        {"moved",
         [](Control&, Control& c) {
             c.set_position({4, 0});
         },
         true},
        {"too small",
         [](Control&, Control& c) {
             // Leaves the bottom 20 rows uncovered.
             c.set_size({1280, 700});
         },
         true},
        {"faded", [](Control&, Control& c) { c.set_opacity(0.5); }, true},
        {"hidden", [](Control&, Control& c) { c.hide(); }, true},
        {"turned", [](Control&, Control& c) { c.set_rotation(0.01); }, true},
        {"inside a smaller clip",
         [](Control& h, Control&) {
             // The cover keeps its full size, but the clip lets only its left half through.
             h.set_size({640, 720});
             h.clip_contents = true;
         },
         true},
        {"inside a faded holder", [](Control& h, Control&) { h.set_opacity(0.9); }, true},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so that no case inherits another's changes.
        SceneTree scene;
        scene.view_resized(platform::ViewMetrics{});
        auto& holder = scene.root().add<Control>();
        holder.set_size({1280, 720});
        auto& cover = holder.add<ClaimsOpaque>();
        cover.set_size({1280, 720});
        c.set(holder, cover);
        std::vector<std::uint32_t> pixels(1280 * 720, 0xff123456u);
        platform::PixelFrame frame{pixels.data(), 1280, 720, 1280 * 4, 1.0};
        scene.advance(0.0);
        scene.paint(frame);
        // This index is row 180, column 2. In the "too small" and clip cases the cover still lies
        // over that pixel, so they show that the clearing takes in the covered part as well.
        EXPECT_EQ(pixels[640 * 360 + 2] == 0xff000000u, c.cleared) << c.name;
    }
}

}  // namespace
}  // namespace dolvere::ui::testing
