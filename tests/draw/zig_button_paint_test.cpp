/*
 * Paints buttons straight onto an off-screen canvas, without a widget tree, and reads single
 * pixels back to check what `ZigButton::paint` draws. The painting tests start from `button()`,
 * which fills an appearance from three flags, then change its size or attach a banner, a portrait
 * or an art source. The probes rest on the fixed geometry of a 300-wide button, so moving the
 * body, the shadow or the portrait's frame means working out their coordinates again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art_style_fixture.h"
#include "game/draw/art_style.h"
#include "game/draw/portrait.h"
#include "game/model/cast.h"
#include "game/widgets/zig_button.h"
#include "ui/canvas_cairo.h"
#include "ui/image.h"

namespace dolvere::widgets {
namespace {

constexpr Color PINK = Color::from_hex(0xff19d8);

// Compares the three colour channels and ignores alpha. The default tolerance is two and a half
// steps of an 8-bit channel, so values two steps apart still match and values three steps apart do
// not.
bool near(Color a, Color b, double tolerance = 2.5 / 255) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(ZigButtonMarkers, TrianglePointsAlongItsDirection) {
    struct Case {
        Vec2 c, dir;
        double r;
        std::vector<Vec2> expected;
    };
    // Each triangle lists its tip first, at r along the direction, then two base corners 0.8 r
    // behind the centre and r to either side. In the third case the tip is at y = 5 - 2 = 3 and
    // the base at y = 5 + 0.8 * 2 = 6.6, x = 5 - 2 and 5 + 2. Points are compared by index, so
    // their order counts too.
    const std::vector<Case> cases{
        {{0, 0}, {0, -1}, 11, {{0, -11}, {-11, 8.8}, {11, 8.8}}},
        {{0, 0}, {1, 0}, 10, {{10, 0}, {-8, -10}, {-8, 10}}},
        {{5, 5}, {0, -1}, 2, {{5, 3}, {3, 6.6}, {7, 6.6}}},
    };
    for (const Case& c : cases) {
        const auto pts = ZigButton::marker_triangle(c.c, c.dir, c.r);
        ASSERT_EQ(pts.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(pts[i].x, c.expected[i].x, 1e-9) << i;
            EXPECT_NEAR(pts[i].y, c.expected[i].y, 1e-9) << i;
        }
    }
}

TEST(ZigButtonMarkers, CreditPointsUpInGreenAndConfidenceRightInPink) {
    EXPECT_EQ(ZigButton::CREDIT_MARKER.direction, Vec2(0, -1));
    EXPECT_EQ(ZigButton::CREDIT_MARKER.color.to_hex(), 0x30f000u);
    EXPECT_EQ(ZigButton::CONFIDENCE_MARKER.direction, Vec2(1, 0));
    EXPECT_EQ(ZigButton::CONFIDENCE_MARKER.color.to_hex(), 0xff19d8u);
}

// A 300 x 80 button: its body is the parallelogram (19,3) (291,3) (275,71) (3,71).
ZigButton::Appearance button(bool hot, bool pressed, bool disabled) {
    // Banner, portrait and art keep the defaults of the appearance; a test that needs one sets it
    // afterwards.
    ZigButton::Appearance a;
    a.size = {300, 80};
    a.hot = hot;
    a.pressed = pressed;
    a.disabled = disabled;
    a.base = PINK;
    return a;
}

std::uint32_t rgb_at(const ui::CairoCanvas& c, int x, int y) { return c.color_at(x, y).to_hex(); }

TEST(ZigButtonPaint, EachStateHasItsBodyOutlineAndShadow) {
    struct Case {
        const char* state;
        ZigButton::Appearance look;
        std::uint32_t body, outline;
        bool shadow_close;  // the shadow at 4 instead of 7
        bool gloss;
    };
    // Disabled decides the body colour first, then pressed gives yellow, then hot lightens the
    // base by 0.2. Hot makes the outline yellow only while the body is neither yellow nor
    // disabled. The close shadow follows hot alone, even on a disabled button.
    const std::vector<Case> cases{
        {"normal", button(false, false, false), 0xff19d8, 0x000000, false, true},
        {"hot", button(true, false, false), PINK.lightened(0.2).to_hex(), 0xfbea00, true, true},
        {"pressed", button(false, true, false), 0xfbea00, 0x000000, false, true},
        {"hot and pressed: a black edge on the yellow body", button(true, true, false), 0xfbea00, 0x000000, true, true},
        {"disabled", button(false, false, true), 0x22202c, 0x4a4658, false, false},
        {"disabled under the pointer", button(true, false, true), 0x22202c, 0x4a4658, true, false},
    };
    for (const Case& c : cases) {
        ui::CairoCanvas canvas(300, 80);
        ZigButton::paint(canvas, c.look);
        EXPECT_EQ(rgb_at(canvas, 150, 40), c.body) << c.state;
        EXPECT_EQ(rgb_at(canvas, 150, 3), c.outline) << c.state << ": outline along the top";
        // The body ends at y = 71, so 74 lies inside both the close shadow (71 + 4) and the far
        // one (71 + 7). Row 76 falls between their two ends and tells them apart.
        EXPECT_EQ(rgb_at(canvas, 150, 74), 0x000000u) << c.state << ": shadow under the body";
        // The far shadow reaches y = 78, the close one y = 75.
        EXPECT_EQ(canvas.color_at(150, 76).a, c.shadow_close ? 0.0 : 1.0) << c.state;
        // At y = 10 the leaning left edge is at about x = 19 - 16 * 7 / 68 = 17.4, so x = 6 is
        // well outside it.
        EXPECT_EQ(canvas.color_at(6, 10).a, 0.0) << c.state << ": the gloss stays inside the body";
        // The gloss stripe lightens the top-left of the body.
        const std::uint32_t at_gloss = rgb_at(canvas, 40, 8);
        if (c.gloss) {
            EXPECT_NE(at_gloss, c.body) << c.state;
            EXPECT_GT(canvas.color_at(40, 8).g, canvas.color_at(150, 40).g) << c.state;
        } else {
            EXPECT_EQ(at_gloss, c.body) << c.state;
        }
    }
}

class ZigButtonBanner : public draw::testing::ArtFolder {};

TEST_F(ZigButtonBanner, ShowsOnlyInsideTheParallelogramAndBrighterWhenHot) {
    illustrate();
    write_png("fonds/proces_1.png", 64, 16, 0x00ff00);
    const draw::Texture green = art.texture("fonds/proces_1.png");
    ASSERT_NE(green, nullptr);

    auto body_green = [&](bool hot, bool disabled) {
        ZigButton::Appearance look = button(hot, false, disabled);
        look.banner = green;
        ui::CairoCanvas canvas(300, 80);
        ZigButton::paint(canvas, look);
        // Inside r but outside the parallelogram, at both leaning corners:
        // nothing at all, so the picture never spills out.
        EXPECT_EQ(canvas.color_at(5, 5).a, 0.0);
        EXPECT_EQ(canvas.color_at(289, 69).a, 0.0);
        return canvas.color_at(150, 40);
    };
    const Color normal = body_green(false, false);
    // The picture covers the base at 0.4 strength, or 0.55 when hot. It is pure green, so green
    // comes to 0.098 * 0.6 + 0.4 = 0.459 while red keeps just the base's share, 1.0 * 0.6.
    EXPECT_NEAR(normal.g, PINK.g * 0.6 + 0.4, 0.01);
    EXPECT_NEAR(normal.r, PINK.r * 0.6, 0.01);
    const Color hot = body_green(true, false);
    const Color hot_base = PINK.lightened(0.2);
    EXPECT_NEAR(hot.g, hot_base.g * 0.45 + 0.55, 0.01);
    const Color disabled = body_green(false, true);
    EXPECT_EQ(disabled.to_hex(), 0x22202cu) << "no banner on a disabled button";
}

TEST_F(ZigButtonBanner, PortraitFrameHoldsTheIllustration) {
    illustrate();
    // Two flat colours tell the files apart: blue must show on the resting button and green on the
    // hot one.
    write_png("portraits/lou_neutre.png", 40, 40, 0x0000ff);
    write_png("portraits/lou_joie.png", 40, 40, 0x00ff00);
    const model::Look lou = model::look_of(3);

    for (const bool hot : {false, true}) {
        ZigButton::Appearance look = button(hot, false, false);
        look.size = {300, 110};
        // The appearance holds a pointer, so the look must outlive the call to `paint`.
        look.portrait = &lou;
        look.art = &art;
        ui::CairoCanvas canvas(300, 110);
        ZigButton::paint(canvas, look);
        // The frame runs from y = 9 to y = 95: "happy" when hot, "smug" otherwise.
        const std::uint32_t picture = hot ? 0x00ff00 : 0x0000ff;
        EXPECT_EQ(rgb_at(canvas, 60, 14), picture) << hot;
        EXPECT_EQ(rgb_at(canvas, 60, 90), picture) << hot;
        EXPECT_EQ(rgb_at(canvas, 60, 95), 0x000000u) << "the frame's outline";
        EXPECT_NE(rgb_at(canvas, 60, 99), picture) << "below the frame";
        EXPECT_NE(rgb_at(canvas, 100, 50), picture) << "right of the frame";
    }
}

TEST(ZigButtonPortrait, WithoutIllustrationDrawsTheStillProceduralCharacter) {
    // No illustrations to ask: the procedural portrait.
    const model::Look lou = model::look_of(3);
    for (const bool hot : {false, true}) {
        ZigButton::Appearance look = button(hot, false, false);
        look.size = {300, 110};
        look.portrait = &lou;
        ui::CairoCanvas canvas(300, 110);
        ZigButton::paint(canvas, look);

        // The character alone, anchored on the frame's centre line at (53, 56)
        // at scale 0.56, at the fixed time 1.0, not talking: "happy" when
        // hot, "smug" otherwise.
        ui::CairoCanvas alone(300, 110);
        draw::Portrait::draw(alone, {53, 56}, 0.56, lou, hot ? model::Expression::happy : model::Expression::smug, 1.0,
                             false);

        int compared = 0, differing = 0;
        for (int y = 12; y < 92; ++y) {
            for (int x = 30; x < 76; ++x) {
                // Skips pixels the character covers partly or not at all: on the button they mix
                // with the frame's colour, so they could not match.
                if (alone.color_at(x, y).a < 1.0) continue;
                ++compared;
                // Drawn through the frame's clip and over the frame's colour, a
                // seam between two of the character's shapes lets a little of
                // that colour through.
                if (!near(canvas.color_at(x, y), alone.color_at(x, y))) ++differing;
            }
        }
        // Without this floor an empty drawing would pass, since 0 differing out of 0 compared
        // satisfies the next check. The window holds 46 x 80 = 3680 pixels.
        EXPECT_GT(compared, 800) << "the character fills much of the frame";
        // Integer division: 1000 compared pixels allow 25 mismatches, or 2.5 percent.
        EXPECT_LE(differing, compared / 40) << (hot ? "hot" : "not hot");
    }
    // The frame: a dark shade of the body where the character is not, so a
    // black suit still shows on it.
    ZigButton::Appearance look = button(false, false, false);
    look.size = {300, 110};
    look.portrait = &lou;
    ui::CairoCanvas canvas(300, 110);
    ZigButton::paint(canvas, look);
    const Color backing = PINK.darkened(0.45);
    EXPECT_TRUE(near(canvas.color_at(32, 14), backing));
    EXPECT_TRUE(near(canvas.color_at(77, 50), backing));
}

// Lou's spikes and Mme Rochard's bun reach above the frame's top: they stop
// at it. A disabled button greys its character out.
TEST(ZigButtonPortrait, TheCharacterStaysInsideItsFrameAndGreysWhenDisabled) {
    for (const int who : {3, 5}) {
        auto painted = [who](bool with_portrait) {
            const model::Look character = model::look_of(who);
            ZigButton::Appearance look = button(false, false, false);
            look.size = {300, 64};
            if (with_portrait) look.portrait = &character;
            auto canvas = std::make_unique<ui::CairoCanvas>(300, 64);
            ZigButton::paint(*canvas, look);
            return canvas;
        };
        const auto bare = painted(false), with = painted(true);
        // Row 6 lies above the frame. Comparing it with the same button without a portrait means
        // that the gloss and the outline need no expected colours here.
        for (int x = 30; x < 84; ++x) {
            EXPECT_EQ(rgb_at(*with, x, 6), rgb_at(*bare, x, 6)) << who << " pokes above the frame at x = " << x;
        }
    }
    const model::Look agnes = model::look_of(1);
    auto skin_pixels = [&agnes](bool disabled) {
        ZigButton::Appearance look = button(false, false, disabled);
        look.size = {300, 110};
        look.portrait = &agnes;
        ui::CairoCanvas canvas(300, 110);
        ZigButton::paint(canvas, look);
        int n = 0;
        // Counts exact matches only, so edge pixels blended with a neighbouring shape are left out
        // and greying the character brings the count to zero.
        for (int y = 12; y < 92; ++y)
            for (int x = 30; x < 76; ++x) n += canvas.color_at(x, y).to_hex() == agnes.skin.to_hex() ? 1 : 0;
        return n;
    };
    EXPECT_GT(skin_pixels(false), 200);
    EXPECT_EQ(skin_pixels(true), 0) << "greyed";
}

}  // namespace
}  // namespace dolvere::widgets
