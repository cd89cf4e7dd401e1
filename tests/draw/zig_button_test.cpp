/*
 * Drives a `ZigButton` inside a real scene tree: tests send pointer and key events, advance time
 * by hand and read back scale, opacity, outline, appearance and paint counts. The `ZigButtonTree`
 * fixture holds the fonts, the tree and the helpers for this; `add()` comes first, as it hands the
 * button to the tree and returns a reference to it. Time passes only through `tree.advance()`, so
 * a test has to let an animation settle before it reads the final value. A few tests build their
 * own tree or a lone button instead, to compare whole renderings or check plain defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/widgets/zig_button.h"
#include "platform/input_event.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

namespace dolvere::widgets {
namespace {

using platform::InputEvent;
using Type = platform::InputEvent::Type;

// A 400 x 300 view with one button at (50, 50), 300 x 80.
class ZigButtonTree : public ::testing::Test {
protected:
    void SetUp() override {
        tree.theme().default_font = drawing.fonts().body();
        platform::ViewMetrics view;
        view.size = {400, 300};
        tree.view_resized(view);
    }

    // Configured before it enters the screen, as the screens do.
    ZigButton& add(double appear_delay = -1.0, bool reduced = false) {
        auto made = std::make_unique<ZigButton>("Objection");
        made->appear_delay = appear_delay;
        WidgetContext context;
        context.reduce_motion = reduced;
        made->set_context(context);
        made->set_rect(Rect(50, 50, 300, 80));
        // Ownership passes to the tree; the reference stays valid as long as the button remains in
        // it.
        auto& b = static_cast<ZigButton&>(tree.root().add_child(std::move(made)));
        // Lets the tree take the button in without spending any time, so a test with a delay
        // counts its own advances from zero.
        tree.advance(0.0);
        return b;
    }

    void move_to(Vec2 p) { tree.handle_event(InputEvent::pointer(Type::pointer_motion, p)); }
    void press(Vec2 p) { tree.handle_event(InputEvent::pointer(Type::pointer_down, p)); }
    void release(Vec2 p) { tree.handle_event(InputEvent::pointer(Type::pointer_up, p)); }
    // Long enough for any zoom to settle.
    void settle() {
        for (int i = 0; i < 30; ++i) tree.advance(1.0 / 60.0);
    }
    void paint() {
        // The picture is thrown away: callers want the side effects of a paint, such as the
        // background's paint count.
        ui::CairoCanvas canvas(400, 300);
        tree.paint_on(canvas);
    }

    static constexpr Vec2 inside{200, 90};
    static constexpr Vec2 outside{20, 250};
    // Declared before the tree so that it is destroyed after it: the tree's theme uses a font that
    // comes from here.
    draw::Resources drawing{DOLVERE_RESOURCE_DIR};
    ui::SceneTree tree;
};

TEST_F(ZigButtonTree, ZoomFollowsThePointerAndPresses) {
    ZigButton& b = add();
    move_to(inside);
    settle();
    EXPECT_NEAR(b.scale().x, 1.03, 1e-6);
    EXPECT_EQ(b.pivot(), Vec2(150, 40)) << "it scales about its centre";

    press(inside);
    settle();
    EXPECT_NEAR(b.scale().x, 0.97, 1e-6);
    release(inside);
    settle();
    EXPECT_NEAR(b.scale().y, 1.03, 1e-6) << "released over it";

    // The pointer leaves while the button is held, so the release must bring the scale to 1.0 and
    // not back to the hover's 1.03.
    press(inside);
    move_to(outside);
    release(outside);
    settle();
    EXPECT_NEAR(b.scale().x, 1.0, 1e-6) << "released away from it";
}

// Held with the pointer gone, the text turns black on the yellow body: it
// loses its black outline then, and gets it back when the press ends.
TEST_F(ZigButtonTree, DarkTextGoesWithoutItsOutline) {
    ZigButton& b = add();
    EXPECT_DOUBLE_EQ(b.outline_size(), ZigButton::OUTLINE_SIZE);
    move_to(inside);
    press(inside);
    EXPECT_DOUBLE_EQ(b.outline_size(), ZigButton::OUTLINE_SIZE) << "white text while the pointer is over it";
    move_to(outside);
    // The outline follows the text colour of the state. A held button with the pointer over it is
    // in `hover_pressed`, whose text is white; once the pointer leaves it is in `pressed`, whose
    // text is black.
    ASSERT_EQ(b.state(), ui::Button::State::pressed);
    EXPECT_DOUBLE_EQ(b.outline_size(), 0.0);
    release(outside);
    EXPECT_DOUBLE_EQ(b.outline_size(), ZigButton::OUTLINE_SIZE);
}

// Text that is black in every state (the title's tagline on its yellow
// plate) has no outline at all, drawn or hovered.
TEST_F(ZigButtonTree, TextBlackInEveryStateHasNoOutline) {
    ZigButton& b = add();
    // Covers the whole enum by casting 0 to `state_count - 1`, so its values must stay contiguous
    // from zero.
    for (std::size_t s = 0; s < ui::Button::state_count; ++s)
        b.set_font_color(static_cast<ui::Button::State>(s), draw::BLACK);
    paint();
    EXPECT_DOUBLE_EQ(b.outline_size(), 0.0);
    move_to(inside);
    paint();
    EXPECT_DOUBLE_EQ(b.outline_size(), 0.0) << "hovered";
}

TEST_F(ZigButtonTree, TheAcceptKeyShowsThePressAndZoomsAsThePointerDoes) {
    ZigButton& b = add();
    int presses = 0;
    b.on_pressed = [&] { ++presses; };
    b.grab_focus();
    InputEvent down = InputEvent::key_press(platform::key::space, platform::Action::accept);
    tree.handle_event(down);
    settle();
    EXPECT_TRUE(b.appearance().pressed) << "the yellow body while the key is down";
    EXPECT_NEAR(b.scale().x, 0.97, 1e-6);
    EXPECT_EQ(presses, 0) << "the press comes with the release";

    InputEvent up = down;
    up.type = Type::key_up;
    tree.handle_event(up);
    settle();
    EXPECT_FALSE(b.appearance().pressed);
    EXPECT_NEAR(b.scale().x, 1.0, 1e-6) << "back to rest: the pointer is not over it";
    EXPECT_EQ(presses, 1);
}

TEST_F(ZigButtonTree, ZoomOvershootsThenSettles) {
    ZigButton& b = add();
    move_to(inside);
    double highest = 0.0;
    // Steps of 0.01 s over 0.12 s are fine enough to catch the scale on its way past 1.03; one
    // long advance would show only the settled value.
    for (int i = 0; i < 12; ++i) {
        tree.advance(0.01);
        highest = std::max(highest, b.scale().x);
    }
    EXPECT_GT(highest, 1.03);
    settle();
    EXPECT_NEAR(b.scale().x, 1.03, 1e-6);
}

TEST_F(ZigButtonTree, KeyboardFocusLightsItUpWithoutZooming) {
    ZigButton& b = add();
    b.grab_focus();
    settle();
    EXPECT_TRUE(b.has_focus());
    EXPECT_TRUE(b.appearance().hot) << "focused looks like hovered";
    EXPECT_EQ(b.scale(), Vec2(1, 1)) << "but zoom follows only the pointer";
}

TEST(ZigButtonLook, TheShownFocusLightsTheShadowOfTheHoveredLook) {
    draw::Resources drawing(DOLVERE_RESOURCE_DIR);
    enum class Way { pointer, keyboard, focus_then_pointer_away, pointer_then_a_key, untouched };
    // Every rendering gets its own tree, so no focus or hover carries over from one way to
    // another. The canvas is returned by pointer and outlives that tree.
    auto render = [&drawing](Way way) {
        ui::SceneTree tree;
        tree.theme().default_font = drawing.fonts().body();
        platform::ViewMetrics view;
        view.size = {400, 300};
        tree.view_resized(view);
        auto made = std::make_unique<ZigButton>("Objection");
        WidgetContext context;
        context.reduce_motion = true;  // the hovered one would otherwise be zoomed
        made->set_context(context);
        made->set_rect(Rect(50, 50, 300, 80));
        auto& b = static_cast<ZigButton&>(tree.root().add_child(std::move(made)));
        tree.advance(0.0);
        switch (way) {
            case Way::pointer: tree.handle_event(InputEvent::pointer(Type::pointer_motion, {200, 90})); break;
            case Way::keyboard:
                b.grab_focus();
                // A key without an action does not press the button; it marks the keys as in use,
                // which makes a focus show and a resting hover go dark.
                tree.handle_event(InputEvent::key_press(platform::key::unknown, platform::Action::none));
                break;
            case Way::focus_then_pointer_away:
                b.grab_focus();
                tree.handle_event(InputEvent::pointer(Type::pointer_motion, {10, 10}));
                break;
            case Way::pointer_then_a_key:
                tree.handle_event(InputEvent::pointer(Type::pointer_motion, {200, 90}));
                tree.handle_event(InputEvent::key_press(platform::key::unknown, platform::Action::none));
                break;
            case Way::untouched: break;
        }
        // Gives transitions time to finish, because the canvases are compared pixel by pixel.
        tree.advance(0.5);
        auto canvas = std::make_unique<ui::CairoCanvas>(400, 300);
        tree.paint_on(*canvas);
        return canvas;
    };
    auto differing = [](const ui::CairoCanvas& a, const ui::CairoCanvas& b) {
        int n = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    const auto hovered = render(Way::pointer);
    const auto focused = render(Way::keyboard);
    const auto hidden = render(Way::focus_then_pointer_away);
    const auto untouched = render(Way::untouched);
    EXPECT_EQ(focused->color_at(200, 53).to_hex(), 0xfbea00u) << "the yellow outline";
    EXPECT_EQ(hovered->color_at(200, 53).to_hex(), 0xfbea00u) << "the yellow outline";
    // The shadow, 4 units below the body's bottom edge (the button's rect is
    // 50..130, the body ends 9 units above): white for the focus, black for the hover.
    EXPECT_EQ(focused->color_at(200, 123).to_hex(), 0xf5f4f2u) << "the focus's white shadow";
    EXPECT_EQ(hovered->color_at(200, 123).to_hex(), 0x000000u) << "the hover's black one";
    EXPECT_GT(differing(*hovered, *focused), 0);
    EXPECT_EQ(differing(*hidden, *untouched), 0) << "a focus the pointer hid looks like no focus";
    EXPECT_EQ(differing(*render(Way::pointer_then_a_key), *untouched), 0)
        << "while the keys are in use, a resting pointer lights nothing";
}

TEST_F(ZigButtonTree, DisabledNeverGrowsButShrinksBack) {
    ZigButton& b = add();
    move_to(inside);
    settle();
    ASSERT_NEAR(b.scale().x, 1.03, 1e-6);
    // Disabled while it is zoomed in: leaving must still shrink it, and only growing is blocked.
    b.set_disabled(true);
    move_to(outside);
    settle();
    EXPECT_NEAR(b.scale().x, 1.0, 1e-6);
    move_to(inside);
    settle();
    EXPECT_NEAR(b.scale().x, 1.0, 1e-6) << "a disabled button does not grow";
    EXPECT_TRUE(b.appearance().disabled);
}

TEST_F(ZigButtonTree, ReducedMotionShowsAtOnceAndNeverZooms) {
    ZigButton& b = add(0.15, true);
    // The 0.15 delay passed to `add()` has no effect under reduced motion: opacity and scale are
    // final before any time goes by.
    EXPECT_EQ(b.opacity(), 1.0);
    EXPECT_EQ(b.scale(), Vec2(1, 1));
    move_to(inside);
    settle();
    press(inside);
    settle();
    EXPECT_EQ(b.scale(), Vec2(1, 1));
}

TEST_F(ZigButtonTree, AppearWaitsItsDelayThenFadesAndGrows) {
    ZigButton& b = add(0.15);
    EXPECT_EQ(b.opacity(), 0.0);
    EXPECT_NEAR(b.scale().x, 0.92, 1e-9);

    // The advances add up to 0.14, 0.20, 0.32 and 0.44 s, so only the first check falls within the
    // delay of 0.15 s.
    tree.advance(0.14);
    EXPECT_EQ(b.opacity(), 0.0) << "invisible during its delay";
    EXPECT_NEAR(b.scale().x, 0.92, 1e-9);

    tree.advance(0.06);  // 0.05 into the animation
    EXPECT_GT(b.opacity(), 0.0);
    EXPECT_GT(b.scale().x, 0.92);
    EXPECT_LT(b.scale().x, 1.0);

    tree.advance(0.12);  // 0.17 in: the fade is over, the growth is not
    EXPECT_NEAR(b.opacity(), 1.0, 1e-9);

    tree.advance(0.12);  // 0.29 in: both over
    EXPECT_NEAR(b.scale().x, 1.0, 1e-9);
    EXPECT_NEAR(b.scale().y, 1.0, 1e-9);
    EXPECT_NEAR(b.opacity(), 1.0, 1e-9);
}

TEST_F(ZigButtonTree, PointerDuringTheAppearTakesTheScaleOverButNotTheFade) {
    ZigButton& b = add(0.1);
    move_to(inside);
    // Half of the 0.1 s delay. The hover zoom takes the scale, which ends at 1.03 instead of the
    // appear animation's 1.0, while the fade keeps its own timing.
    tree.advance(0.05);
    EXPECT_EQ(b.opacity(), 0.0) << "still waiting to fade in";
    settle();
    EXPECT_NEAR(b.scale().x, 1.03, 1e-6);
    EXPECT_NEAR(b.opacity(), 1.0, 1e-9);
}

TEST_F(ZigButtonTree, NoAppearWithoutADelay) {
    // A negative delay means no appear animation, so the button is complete at once; it is also
    // the default of `add()`.
    ZigButton& b = add(-1.0);
    EXPECT_EQ(b.opacity(), 1.0);
    EXPECT_EQ(b.scale(), Vec2(1, 1));
}

TEST_F(ZigButtonTree, BackgroundRepaintsOnlyOnItsEvents) {
    ZigButton& b = add(-1.0, true);  // no zoom: the layer's resolution stays put
    paint();
    EXPECT_EQ(b.background_paints(), 1) << "drawn once when first shown";
    tree.advance(0.5);
    paint();
    paint();
    EXPECT_EQ(b.background_paints(), 1) << "not every frame";

    struct Step {
        const char* event;
        std::function<void()> act;
        // A running total that includes the first paint above, not a count per step.
        int paints_after;
    };
    // Order matters: each step starts from the state the one before it left, and the press needs
    // the pointer already inside. New text is the one step that adds no paint, as it is not part
    // of the background.
    const std::vector<Step> steps{
        {"focus in", [&] { b.grab_focus(); }, 2},
        {"focus out", [&] { b.release_focus(); }, 3},
        {"pointer enters", [&] { move_to(inside); }, 4},
        {"press begins", [&] { press(inside); }, 5},
        {"press ends", [&] { release(inside); }, 6},
        {"pointer leaves", [&] { move_to(outside); }, 7},
        {"resized",
         [&] {
             b.set_size({320, 90});
         },
         8},
        {"text changed", [&] { b.set_text("Autre texte"); }, 8},
        {"colour changed by code", [&] { b.base = Color::from_hex(0x0a7f8a); }, 9},
    };
    for (const Step& s : steps) {
        s.act();
        tree.advance(1.0 / 60.0);
        paint();
        EXPECT_EQ(b.background_paints(), s.paints_after) << s.event;
    }
}

TEST_F(ZigButtonTree, BackgroundLetsThePointerThroughToTheButton) {
    ZigButton& b = add();
    // The background is a child of the button; a hit test that stopped there would keep the press
    // from reaching the button.
    EXPECT_EQ(tree.control_at(inside), &b);
    int presses = 0;
    b.on_pressed = [&] { ++presses; };
    press(inside);
    release(inside);
    EXPECT_EQ(presses, 1);
}

TEST(ZigButtonText, StyleAndPortraitMargins) {
    ZigButton b("Texte");
    EXPECT_EQ(b.font_size(), 22.0);
    EXPECT_TRUE(b.autowrap());
    EXPECT_EQ(b.focus_mode, ui::FocusMode::all);
    using State = ui::Button::State;
    EXPECT_EQ(b.font_color(State::normal).to_hex(), 0xf5f4f2u);
    EXPECT_EQ(b.font_color(State::hovered).to_hex(), 0xf5f4f2u);
    EXPECT_EQ(b.font_color(State::focused).to_hex(), 0xf5f4f2u);
    EXPECT_EQ(b.font_color(State::hover_pressed).to_hex(), 0xf5f4f2u);
    EXPECT_EQ(b.font_color(State::pressed).to_hex(), 0x000000u);
    EXPECT_EQ(b.font_color(State::disabled).to_hex(), 0x8a86a0u);

    auto margins = [&] {
        const ui::Margins& m = b.content_margins();
        return std::vector<double>{m.left, m.top, m.right, m.bottom};
    };
    // Inside the body (3 units in at the top, 9 at the bottom), clear of the
    // portrait's frame, which reaches x = 84.
    EXPECT_EQ(margins(), (std::vector<double>{30, 8, 34, 12}));
    b.set_portrait(model::look_of(4));
    // The frame ends at x = 84, so 92 leaves a gap of 8. The right margin gives back 34 - 22 = 12,
    // and a 300-wide button keeps 300 - 92 - 22 = 186 units for its text, against 236 without a
    // portrait.
    EXPECT_EQ(margins(), (std::vector<double>{92, 8, 22, 12}));
    b.set_portrait(std::nullopt);
    EXPECT_EQ(margins(), (std::vector<double>{30, 8, 34, 12}));
}

// Small text gets a thinner outline, so its letters stay open.
TEST(ZigButtonText, SmallTextGetsAThinnerOutline) {
    EXPECT_DOUBLE_EQ(ZigButton::outline_for(22), 5.0);
    EXPECT_DOUBLE_EQ(ZigButton::outline_for(30), 5.0);
    // Thinner than in proportion to the size, which would give 5 * 18 / 22 = 4.1. The last check
    // keeps a floor of 2.0 for very small text.
    EXPECT_LT(ZigButton::outline_for(18), 3.5);
    EXPECT_GE(ZigButton::outline_for(8), 2.0);
}

}  // namespace
}  // namespace dolvere::widgets

namespace dolvere::widgets {
namespace {

// A detail and a status tag stack under the title inside the body; the
// button grows to hold them, and they go again when emptied.
TEST_F(ZigButtonTree, DetailAndTagStackUnderTheTitleInsideTheBody) {
    ZigButton& b = add();
    const double bare = b.minimum_size().y;
    b.set_detail("Les lunes de Jupiter · Vitesse de la lumière · La comète de Halley · Le premier satellite");
    b.set_tag("PAS ENCORE JUGÉ", draw::YELLOW);
    // The detail wraps, so its height is known only after a layout at the real width. The
    // resulting minimum then becomes the button's height, and a second layout puts the parts in
    // their final places.
    tree.flush_layout();
    b.set_size({300, b.minimum_size().y});
    tree.flush_layout();
    const double tall = b.minimum_size().y;
    EXPECT_GT(tall, bare + 40.0) << "room for two lines of detail and the tag";
    EXPECT_LT(tall, bare + 110.0);

    const Rect title = b.text_line_boxes().back();
    // Stops the test before the lookups by index below, which also rely on this order of children.
    ASSERT_EQ(b.children().size(), 3u) << "the background, the detail and the tag";
    const auto* detail = dynamic_cast<const ui::Control*>(b.children()[1].get());
    const auto* tag = dynamic_cast<const ui::Control*>(b.children()[2].get());
    ASSERT_TRUE(detail && tag);
    EXPECT_GE(detail->rect().top(), title.bottom()) << "the detail under the title";
    EXPECT_GE(tag->rect().top(), detail->rect().bottom()) << "the tag under the detail";
    EXPECT_LE(tag->rect().bottom(), b.size().y - 9.0) << "inside the body";

    b.set_detail("");
    b.set_tag("", draw::YELLOW);
    tree.advance(0.0);
    tree.flush_layout();
    // The detail and the tag get their room from a larger bottom margin, so its base value shows
    // that none is still held for them.
    EXPECT_DOUBLE_EQ(b.content_margins().bottom, ZigButton::MARGIN_BOTTOM);
}

}  // namespace
}  // namespace dolvere::widgets
