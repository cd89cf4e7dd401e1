/*
 * Draws character busts on in-memory Cairo canvases and checks colours at chosen points, equality
 * of whole pictures, line widths and the canvas state left behind. Most cases build a look with
 * look_with and hand it to PortraitProbe, which draws in its constructor and then answers pixel
 * queries. Its at() maps portrait units to pixels with the drawing's own bob and shake, so the
 * named points hold while the figure moves. Cases about the caller's frame or a degenerate scale
 * call Portrait::draw directly on canvases of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/draw/palette.h"
#include "game/draw/portrait.h"
#include "ui/canvas_cairo.h"

namespace dolvere::draw {
namespace {

// Renders one portrait on a transparent canvas and probes it in portrait
// units, following the idle bob so probes stay on the features.
class PortraitProbe {
public:
    static constexpr double SIZE = 520;

    // `expression` is the expression's name, so cases read like the looks.
    PortraitProbe(const model::Look& look, std::string expression, double t, bool talking = false, double k = 4)
        : _canvas(std::make_unique<ui::CairoCanvas>(static_cast<int>(SIZE), static_cast<int>(SIZE))),
          _expr(std::move(expression)),
          _t(t),
          _k(k) {
        Portrait::draw(*_canvas, ANCHOR, k, look, model::expression_named(_expr).value(), t, talking);
    }

    // Repeats the drawing's motion, so a change of that motion must be made here too or the probes
    // drift off the features. With "smirk", t = 1 and k = 4, the cheek (-10, 5) moves down 1.5 sin
    // 2.2 = 1.21 units and lands at pixel position (220, 294.9).
    Vec2 to_pixels(Vec2 p) const {
        double bob = 1.5 * std::sin(2.2 * _t);
        if (_expr == "happy" || _expr == "laugh") bob += 1.5 * std::sin(16 * _t);
        // This shift already contains _k and so is in pixels, which is why it is added outside the
        // product below; at t = 1 and k = 4 it is 8 sin 60 = -2.4.
        double dx = _expr == "shock" ? 2 * _k * std::sin(60 * _t) : 0.0;
        return {ANCHOR.x + dx + p.x * _k, ANCHOR.y + (p.y + bob) * _k};
    }

    Color at(Vec2 p) const {
        const Vec2 px = to_pixels(p);
        // floor picks the pixel that holds the point, so y = 294.9 reads row 294; a bare cast
        // would pull coordinates just below zero onto row or column 0.
        return _canvas->color_at(static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)));
    }

    // Compares stored pixels exactly and makes no correction for the motion, so the result only
    // means something for two probes with the same t and k.
    bool same_pixels_as(const PortraitProbe& other) const {
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                if (_canvas->pixel(x, y) != other._canvas->pixel(x, y)) return false;
        return true;
    }

    ui::CairoCanvas& canvas() { return *_canvas; }

    static constexpr Vec2 ANCHOR{260, 270};

private:
    std::unique_ptr<ui::CairoCanvas> _canvas;
    std::string _expr;
    double _t;
    double _k;
};

// Colours compare to one 8-bit step per channel: the canvas stores 8-bit
// premultiplied channels, and a derived shade may round either way.
::testing::AssertionResult is_colour(Color got, Color want) {
    // One and a half levels accepts a difference of one and rejects two. The alpha condition keeps
    // a partly covered edge pixel from passing.
    const double step = 1.5 / 255.0;
    if (got.a > 0.99 && std::abs(got.r - want.r) < step && std::abs(got.g - want.g) < step &&
        std::abs(got.b - want.b) < step)
        return ::testing::AssertionSuccess();
    char buf[96];
    std::snprintf(buf, sizeof buf, "got %06x alpha %.2f, want %06x", got.to_hex(), got.a, want.to_hex());
    return ::testing::AssertionFailure() << buf;
}

::testing::AssertionResult is_clear(Color got) {
    if (got.a < 0.01) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "alpha " << got.a << " colour " << std::hex << got.to_hex();
}

// The colours lie well beyond the tolerance of is_colour, so a part painted in another part's
// colour fails: even hair and suit, the closest pair, are 16, 16 and 10 levels apart. The seed
// shifts the blink.
model::Look look_with(std::string hair, std::string accessory, double seed = 0.0) {
    model::Look look;
    look.skin = Color::from_hex(0xe2c2a4);
    look.hair = std::move(hair);
    look.hair_colour = Color::from_hex(0x3a2a20);
    look.accessory = std::move(accessory);
    look.suit = Color::from_hex(0x2a3a2a);
    look.colour = Color::from_hex(0x5ab0ff);
    look.seed = seed;
    look.id = "test";
    return look;
}

// Points of the bust that the tests look at, in portrait units.
const Vec2 CHEEK{-10, 5};
const Vec2 SHADED_SIDE{15, 12};
const Vec2 CROWN{0, -30};
const Vec2 SHOULDER{-30, 50};
const Vec2 TIE{0, 50};
const Vec2 COLLAR{0, 33};
const Vec2 LEFT_PUPIL{-10, -4.5};  // e = (-10, -6), smirk pupil at e + (0, 1)

// A look left at its defaults must still give a complete figure. The last probe lies up and to the
// left of the head and shows that the background stays transparent.
TEST(Portrait, EmptyLookDrawsTheDefaults) {
    // t = 1.0 with seed 0 is outside the blink.
    PortraitProbe p(model::Look{}, "smirk", 1.0);
    EXPECT_TRUE(is_colour(p.at(CHEEK), SKIN));
    EXPECT_TRUE(is_colour(p.at(SHADED_SIDE), SKIN.darkened(0.18)));
    EXPECT_TRUE(is_colour(p.at(CROWN), BLACK)) << "short hair in palette black";
    EXPECT_TRUE(is_colour(p.at(SHOULDER), BLACK));
    EXPECT_TRUE(is_colour(p.at(TIE), PINK));
    EXPECT_TRUE(is_colour(p.at(COLLAR), WHITE));
    EXPECT_TRUE(is_colour(p.at(LEFT_PUPIL), PINK.darkened(0.3)));
    EXPECT_TRUE(is_clear(p.at({-45, -50})));
}

TEST(Portrait, LookColoursReachTheirParts) {
    const model::Look look = look_with("short", "");
    PortraitProbe p(look, "smirk", 1.0);
    EXPECT_TRUE(is_colour(p.at(CHEEK), look.skin));
    EXPECT_TRUE(is_colour(p.at(CROWN), look.hair_colour));
    EXPECT_TRUE(is_colour(p.at(SHOULDER), look.suit));
    EXPECT_TRUE(is_colour(p.at(TIE), look.colour));
    EXPECT_TRUE(is_colour(p.at(LEFT_PUPIL), look.colour.darkened(0.3)));
}

TEST(Portrait, VeilHasItsCollarDrapeAndHeadbandButNoTie) {
    const model::Look look = look_with("short", "veil");
    PortraitProbe p(look, "smirk", 1.0);
    EXPECT_TRUE(is_colour(p.at(COLLAR), Color::from_hex(0xd8d8e0)));
    EXPECT_TRUE(is_colour(p.at(TIE), look.suit)) << "no tie over the suit";
    EXPECT_TRUE(is_colour(p.at({-37, 35}), BLACK)) << "drape beside the shoulders";
    EXPECT_TRUE(is_colour(p.at({0, -30}), WHITE)) << "headband over the hair";
    EXPECT_TRUE(is_colour(p.at({0, -22}), BLACK)) << "headband line";

    // The same point is empty without the veil, so the black found there above belongs to the
    // drape and not to hair or shoulders.
    PortraitProbe plain(look_with("short", ""), "smirk", 1.0);
    EXPECT_TRUE(is_clear(plain.at({-37, 35})));
}

TEST(Portrait, HairStyles) {
    const Color hair = Color::from_hex(0x3a2a20);
    // With `drawn` false the pixel must be transparent, not merely another colour, so such points
    // have to lie outside the face and suit too; CROWN is above the bare head.
    struct Case {
        const char* hair;
        Vec2 at;
        bool drawn;
    };
    const Case cases[] = {
        {"short", CROWN, true},
        {"mohawk", CROWN, false},  // unknown: no hair at all
        {"mohawk", {-23.5, -20}, false},
        {"short", {-23.5, -20}, true},
        {"bald", CROWN, false},
        {"bald", {-23, -8}, true},  // side tuft
        {"bun", {0, -50}, true},    // the bun behind the head...
        {"bun", CROWN, true},       // ...and the short hair in front
        {"short", {0, -50}, false},
        {"long", {-31, 20}, true},  // behind the head, below the ears
        {"spiky", {8, -50}, true},
        {"buzz", {0, -30}, true},
    };
    for (const auto& c : cases) {
        PortraitProbe p(look_with(c.hair, ""), "smirk", 1.0);
        if (c.drawn)
            EXPECT_TRUE(is_colour(p.at(c.at), hair)) << c.hair << " at " << c.at.x << "," << c.at.y;
        else
            EXPECT_TRUE(is_clear(p.at(c.at))) << c.hair << " at " << c.at.x << "," << c.at.y;
    }
}

TEST(Portrait, AccessoriesAndTheTie) {
    // Only the accessory changes from row to row. At TIE, wanting base.suit means the accessory
    // takes the tie away, and base.colour means the tie stays.
    const model::Look base = look_with("short", "");
    struct Case {
        const char* accessory;
        Vec2 at;
        Color want;
    };
    const Case cases[] = {
        {"pearls", TIE, base.suit},    // no tie
        {"pearls", {0, 36.5}, WHITE},  // the middle pearl
        {"medal", TIE, base.suit},
        {"medal", {-22, 39}, YELLOW},
        {"cape", TIE, base.colour},  // unknown: only the tie
        {"beard", {0, 24}, base.hair_colour},
        {"cap", {0, -28}, YELLOW},  // badge
        {"cap", {-15, -30}, Color::from_hex(0x1d2a4a)},
        {"beret", {0, -38}, base.colour.darkened(0.3)},
        {"bandana", {0, -16}, base.colour},
        {"headphones", {-28, 0}, base.colour},  // ear cup
        {"monocle", {19, -6}, YELLOW},
        {"scar", {-13, -6}, Color::from_hex(0xb04050)},
        {"moustache", {-8, 12}, base.hair_colour},
    };
    for (const auto& c : cases) {
        model::Look look = base;
        look.accessory = c.accessory;
        PortraitProbe p(look, "smirk", 1.0);
        EXPECT_TRUE(is_colour(p.at(c.at), c.want)) << c.accessory << " at " << c.at.x << "," << c.at.y;
    }
}

TEST(Portrait, ProsecutorWearsTheMonocleOverTheSlickHair) {
    PortraitProbe p(Portrait::PROSECUTOR, "smug", 1.0);
    EXPECT_TRUE(is_colour(p.at({19, -6}), YELLOW));
    EXPECT_TRUE(is_colour(p.at({30, -32}), BLACK)) << "the slick hair's forelock";
    EXPECT_TRUE(is_colour(p.at(CHEEK), SKIN));
    EXPECT_TRUE(is_colour(p.at(TIE), PINK));
}

// e + (-3, 0.6) of the left eye: white in an open eye, black in a blink.
const Vec2 EYE_MIDDLE{-13, -5.4};

// The blink follows (t + seed) mod 3.3, and seed 0.7 gives 1.7, well outside the window. Shock can
// be in the list because at() follows its shake.
TEST(Portrait, SeedShiftsTheBlinkAndMerryEyesNeverBlink) {
    // (1.0 + 5.6) mod 3.3 = 0: inside the blink window.
    for (const char* expr : {"smug", "smirk", "determined", "angry", "shock", "despair"}) {
        PortraitProbe blinking(look_with("short", "", 5.6), expr, 1.0);
        EXPECT_TRUE(is_colour(blinking.at(EYE_MIDDLE), BLACK)) << expr;
        PortraitProbe open(look_with("short", "", 0.7), expr, 1.0);
        EXPECT_TRUE(is_colour(open.at(EYE_MIDDLE), WHITE)) << expr;
    }
    for (const char* expr : {"laugh", "happy"}) {
        PortraitProbe p(look_with("short", "", 5.6), expr, 1.0);
        // The seed is the one that made the other eyes blink, so finding skin at y = -5.4 rules
        // out a blink line rather than missing its moment.
        EXPECT_TRUE(is_colour(p.at({-10, -9}), BLACK)) << expr << ": the closed arc's peak";
        EXPECT_TRUE(is_colour(p.at({-10, -5.4}), look_with("short", "").skin)) << expr << ": no blink line";
    }
}

TEST(Portrait, MouthFlapsOnlyWhenTalkingAndOnlyForSomeExpressions) {
    // 0.94 mod 0.18 = 0.04: the open half of the flap.
    struct Case {
        const char* expr;
        bool flaps;
    };
    const Case cases[] = {{"smug", true},   {"smirk", true},  {"angry", true},  {"determined", true},
                          {"shock", false}, {"laugh", false}, {"happy", false}, {"despair", false}};
    for (const auto& c : cases) {
        const model::Look look = look_with("short", "");
        PortraitProbe still(look, c.expr, 0.94, false);
        PortraitProbe talking(look, c.expr, 0.94, true);
        // Both probes share look, seed and t, so the talking flag alone can make the pictures
        // differ.
        EXPECT_EQ(!still.same_pixels_as(talking), c.flaps) << c.expr;
        // In the closed half, talking changes nothing.
        PortraitProbe closed_half(look, c.expr, 1.03, true);
        PortraitProbe closed_still(look, c.expr, 1.03, false);
        EXPECT_TRUE(closed_half.same_pixels_as(closed_still)) << c.expr;
    }
}

TEST(Portrait, CallerFrameIsIntactAfterTheCall) {
    ui::CairoCanvas canvas(200, 200);
    Portrait::draw(canvas, {100, 100}, 0.56, Portrait::PROSECUTOR, model::Expression::shock, 1.0, true);
    EXPECT_EQ(canvas.transform(), Transform::identity());

    // A draw that reset the frame to identity, instead of restoring it, would pass the check
    // above; a caller's own translation exposes it.
    const Transform own = Transform::translation({10, 20});
    canvas.set_transform(own);
    Portrait::draw(canvas, {50, 50}, 1.0, Portrait::PROSECUTOR, model::Expression::smug, 2.0);
    EXPECT_EQ(canvas.transform(), own);
    EXPECT_EQ(canvas.opacity(), 1.0);
}

TEST(Portrait, AnchorFollowsTheCallerFrame) {
    // Drawn in a translated frame, the picture moves with the frame.
    ui::CairoCanvas a(300, 300), b(300, 300);
    // Both anchors reach the same canvas point: 130 + 20 = 150 and 140 + 10 = 150.
    Portrait::draw(a, {150, 150}, 1.0, Portrait::PROSECUTOR, model::Expression::smug, 1.0);
    b.translate({20, 10});
    Portrait::draw(b, {130, 140}, 1.0, Portrait::PROSECUTOR, model::Expression::smug, 1.0);
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 300; x += 3) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

// Width of the run of dark outline pixels crossing the face's left edge at
// the portrait's y = 5, and the number of painted pixels across the
// shoulders' lowest row.
struct Widths {
    int outline = 0;
    int shoulders = 0;
};

// "mohawk" and "cape" are unknown names, which leaves the head without hair or accessory. The
// outline count needs that: hair with red 0x3a / 255 = 0.23 would pass the c.r < 0.3 test below,
// while skin at 0.89 does not. Both rows come from to_pixels so that they follow the bob.
Widths measure(double k) {
    PortraitProbe p(look_with("mohawk", "cape"), "smirk", 1.0, false, k);
    Widths w;
    const Vec2 row = p.to_pixels({0, 5});
    const Vec2 bottom = p.to_pixels({0, 59});
    // Stopping at the middle keeps the face's right edge out of the outline count; the second loop
    // adds the other half of the shoulders.
    for (int x = 0; x < PortraitProbe::SIZE / 2; ++x) {
        const Color c = p.canvas().color_at(x, static_cast<int>(row.y));
        if (c.a > 0.5 && c.r < 0.3) ++w.outline;
        if (p.canvas().color_at(x, static_cast<int>(bottom.y)).a > 0.5) ++w.shoulders;
    }
    for (int x = PortraitProbe::SIZE / 2; x < PortraitProbe::SIZE; ++x)
        if (p.canvas().color_at(x, static_cast<int>(bottom.y)).a > 0.5) ++w.shoulders;
    return w;
}

TEST(Portrait, LineWidthsAndSizesScaleWithK) {
    // The left edge (-24,-4)-(-17,15) is steep: a horizontal cut through a
    // stroke of width 3k is 3k x 20.25 / 19 long.
    for (double k : {0.56, 1.0, 2.0, 4.0}) {
        const Widths w = measure(k);
        // The edge is sqrt(7 x 7 + 19 x 19) = 20.25 long over a height of 19, so k = 4 expects
        // 12.8 pixels. The tolerance is in pixels and does not grow with k.
        EXPECT_NEAR(w.outline, 3 * k * 20.25 / 19, 1.5) << "k = " << k;
        // Half the row is 46 - 0.4 = 45.6 units, so k = 1 expects 91.2 pixels and k = 4 expects
        // 364.8.
        EXPECT_NEAR(w.shoulders, 2 * (46 - 12.0 / 30) * k, 2.0) << "k = " << k;
    }
}

TEST(Portrait, DegenerateScaleDrawsNothingAndLeavesTheCanvasUsable) {
    ui::CairoCanvas canvas(100, 100);
    Portrait::draw(canvas, {50, 50}, 0.0, Portrait::PROSECUTOR, model::Expression::smug, 1.0);
    Portrait::draw(canvas, {50, 50}, std::nan(""), Portrait::PROSECUTOR, model::Expression::smug, 1.0);
    EXPECT_EQ(canvas.color_at(50, 50).a, 0.0);
    // A matrix that cannot be inverted puts a Cairo context into a lasting error state in which
    // later drawing has no effect, so this fill shows that neither scale reached the context.
    canvas.fill_rect({0, 0, 10, 10}, YELLOW);
    EXPECT_TRUE(is_colour(canvas.color_at(5, 5), YELLOW));
    // For a time that is not a number only the restored frame is checked, not the picture.
    Portrait::draw(canvas, {50, 50}, 0.5, Portrait::PROSECUTOR, model::Expression::smug, std::nan(""));
    EXPECT_EQ(canvas.transform(), Transform::identity());
}

}  // namespace
}  // namespace dolvere::draw
