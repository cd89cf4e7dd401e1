/*
 * Paints a character's bust from polygons, discs and strokes, in portrait units with y pointing
 * down and the face's centre line at x = 0. One draw() overload turns the clock into a Pose
 * through pose() and hands it to the other, which resolves the look's unset values and then calls
 * the painting helpers from back to front. Those helpers choose their shapes by hair, accessory or
 * expression; a name they do not know adds nothing or takes a fallback branch. The call order is
 * the layering, so moving a call changes what covers what.
 */
#include "game/draw/portrait.h"

#include <cmath>
#include <numbers>
#include <string>

namespace dolvere::draw {
namespace {

using model::Expression;

using Pts = std::vector<Vec2>;

// Fixed shades of this drawer.
constexpr Color VEIL_COLLAR = Color::from_hex(0xd8d8e0);
constexpr Color CAP_CROWN = Color::from_hex(0x1d2a4a);
constexpr Color TEAR = Color::from_hex(0x96d2ff);
constexpr Color SCAR = Color::from_hex(0xb04050);
constexpr Color TONGUE = Color::from_hex(0xe8607a);

constexpr double PI = std::numbers::pi;

// The look with its unset values replaced by the drawer's defaults.
struct Resolved {
    Color skin, hair_colour, suit, colour;
    // Views into the look's own strings, or a literal for the default hair, so a Resolved must not
    // outlive the look it came from.
    std::string_view hair, accessory;
    double seed;
};

Color or_default(Color c, Color fallback) { return c == Color{} ? fallback : c; }

// Only an empty hair name becomes "short"; an unrecognised one passes through and draws no hair.
// An empty accessory stays empty and matches none of the accessory branches.
Resolved resolve(const model::Look& look) {
    return {or_default(look.skin, SKIN),
            or_default(look.hair_colour, BLACK),
            or_default(look.suit, BLACK),
            or_default(look.colour, PINK),
            look.hair.empty() ? std::string_view("short") : std::string_view(look.hair),
            look.accessory,
            look.seed};
}

// The non-negative remainder, so a clock that starts below zero still cycles.
double wrap(double x, double m) { return x - m * std::floor(x / m); }

// A full circle of n points whose last meets the first, stroked as one closed
// ring so no seam shows where it starts.
Pts ring_points(Vec2 c, double r, int n) {
    // Yields n - 1 points, since the nth would repeat the first: n = 16 gives 15 points 24 degrees
    // apart. The caller must stroke them as a closed line to get the last side.
    Pts pts;
    for (int i = 0; i < n - 1; ++i) {
        const double a = 2 * PI * i / (n - 1);
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// n points evenly spread from angle a0 to a1 on a circle (both ends included).
Pts arc_points(Vec2 c, double r, double a0, double a1, int n) {
    // Dividing by n - 1 puts the last point exactly on a1, so n must be at least 2.
    Pts pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = a0 + (a1 - a0) * i / (n - 1);
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// Lets a feature be written around its own centre, such as an eye or the mouth, and then moved
// into place.
Pts offset(Vec2 o, std::initializer_list<Vec2> rel) {
    Pts pts;
    pts.reserve(rel.size());
    for (Vec2 p : rel) pts.push_back(o + p);
    return pts;
}

// The chin is the point at y = 29. The jaw shadow in draw() reuses three of these corners, so the
// two must change together.
const Pts FACE{{-20, -24}, {20, -24}, {24, -4}, {17, 15}, {0, 29}, {-17, 15}, {-24, -4}};

// Painted before everything else, so the shoulders and face hide its middle and only the parts
// beyond them show. Styles not named here have nothing behind the head.
void hair_behind(ui::Canvas& canvas, const Resolved& l) {
    if (l.hair == "long")
        canvas.fill_polygon(Pts{{-30, -20}, {30, -20}, {34, 40}, {-34, 40}}, l.hair_colour);
    else if (l.hair == "bun")
        canvas.fill_polygon(Pts{{-14, -46}, {0, -56}, {14, -46}, {0, -38}}, l.hair_colour);
    else if (l.hair == "bob")
        canvas.fill_polygon(Pts{{-30, -22}, {30, -22}, {31, 18}, {-31, 18}}, l.hair_colour);
    else if (l.hair == "wavy")
        canvas.fill_polygon(Pts{{-31, -20}, {31, -20}, {36, 10}, {28, 24}, {-28, 24}, {-36, 10}}, l.hair_colour);
}

// Pearls and a medal take the place of the tie, and a veil leaves the collar bare; any other
// accessory, or none, gets a tie in the character's colour.
void neck(ui::Canvas& canvas, const Resolved& l) {
    if (l.accessory == "pearls") {
        // The string sags in the middle: the end pearls (i = 0 and 6) sit at y = 32, the centre
        // one (i = 3) at y = 36.5.
        for (int i = 0; i < 7; ++i) canvas.fill_disc({-15.0 + 5 * i, 36.5 - 1.5 * std::abs(i - 3)}, 2.4, WHITE);
    } else if (l.accessory == "medal") {
        canvas.fill_polygon(Pts{{-26, 36}, {-18, 36}, {-22, 46}}, YELLOW);
        canvas.line({-30, 34}, {-14, 34}, YELLOW, 3);
    } else if (l.accessory != "veil") {
        canvas.fill_polygon(Pts{{-4, 34}, {4, 34}, {6, 60}, {-6, 60}}, l.colour);
    }
}

void hair_front(ui::Canvas& canvas, const Resolved& l) {
    const std::string_view h = l.hair;
    const Color hc = l.hair_colour;
    if (h == "slick") {
        canvas.fill_polygon(Pts{{-27, -2},
                                {-26, -30},
                                {-8, -42},
                                {18, -40},
                                {40, -34},
                                {26, -26},
                                {27, -6},
                                {20, -22},
                                {-4, -27},
                                {-20, -18}},
                            hc);
    } else if (h == "spiky") {
        canvas.fill_polygon(Pts{{-26, -4},
                                {-34, -30},
                                {-18, -28},
                                {-16, -50},
                                {-2, -34},
                                {8, -54},
                                {14, -34},
                                {32, -46},
                                {26, -24},
                                {36, -16},
                                {26, -6},
                                {18, -20},
                                {-18, -20}},
                            hc);
    } else if (h == "short" || h == "bun") {
        // A bun is the short cut in front; its knot comes from hair_behind().
        canvas.fill_polygon(Pts{{-26, -4}, {-24, -30}, {0, -40}, {24, -30}, {26, -4}, {20, -22}, {-20, -22}}, hc);
    } else if (h == "messy") {
        canvas.fill_polygon(Pts{{-27, 0},
                                {-30, -26},
                                {-14, -42},
                                {-4, -34},
                                {6, -46},
                                {16, -34},
                                {30, -36},
                                {28, -16},
                                {26, 0},
                                {16, -20},
                                {4, -24},
                                {-10, -18},
                                {-20, -22}},
                            hc);
    } else if (h == "long" || h == "bob" || h == "wavy") {
        // These three share one fringe and differ only in the shape hair_behind() gives them.
        canvas.fill_polygon(
            Pts{{-28, 6}, {-26, -30}, {0, -42}, {26, -30}, {28, 6}, {20, -18}, {4, -26}, {-14, -18}, {-22, -10}}, hc);
    } else if (h == "bald") {
        // Just a tuft at each temple, then a pale streak as the shine on the bare scalp.
        canvas.fill_polygon(Pts{{-26, -2}, {-25, -18}, {-20, -14}, {-20, 0}}, hc);
        canvas.fill_polygon(Pts{{26, -2}, {25, -18}, {20, -14}, {20, 0}}, hc);
        canvas.line({-10, -20}, {4, -22}, PURE_WHITE.at_alpha(0.6), 3);
    } else if (h == "buzz") {
        canvas.fill_polygon(Pts{{-24, -10}, {-21, -27}, {0, -33}, {21, -27}, {24, -10}, {19, -22}, {-19, -22}}, hc);
    }
}

// Covers the hairline, so it must come after hair_front(). Accessories worn elsewhere match no
// branch here.
void headwear(ui::Canvas& canvas, const Resolved& l) {
    const std::string_view a = l.accessory;
    if (a == "veil") {
        canvas.fill_polygon(Pts{{-26, -14}, {-24, -30}, {0, -38}, {24, -30}, {26, -14}, {20, -24}, {-20, -24}}, WHITE);
        canvas.line({-22, -22}, {22, -22}, BLACK, 2);
    } else if (a == "cap") {
        canvas.fill_polygon(Pts{{-28, -18}, {-24, -38}, {24, -38}, {28, -18}}, CAP_CROWN);
        canvas.fill_polygon(Pts{{-30, -18}, {30, -18}, {22, -10}, {-22, -10}}, BLACK);
        canvas.fill_polygon(Pts{{0, -34}, {5, -28}, {0, -22}, {-5, -28}}, YELLOW);
    } else if (a == "beret") {
        canvas.fill_polygon(Pts{{-30, -26}, {-14, -44}, {18, -44}, {34, -30}, {20, -24}, {-24, -22}},
                            l.colour.darkened(0.3));
    } else if (a == "bandana") {
        canvas.fill_polygon(Pts{{-26, -20}, {26, -20}, {25, -13}, {-25, -13}}, l.colour);
        canvas.fill_polygon(Pts{{24, -18}, {36, -24}, {34, -10}}, l.colour);
    } else if (a == "headphones") {
        // With y down, angles between PI and 2 PI lie above the centre, so the band passes over
        // the head: its top is at y = -37 and its ends are near x = -28.6 and 28.6.
        canvas.stroke_polyline(arc_points({0, -8}, 29, 1.05 * PI, 1.95 * PI, 16), l.colour, 5);
        canvas.fill_polygon(Pts{{-32, -8}, {-24, -8}, {-24, 8}, {-32, 8}}, l.colour);
        canvas.fill_polygon(Pts{{32, -8}, {24, -8}, {24, 8}, {32, 8}}, l.colour);
    }
}

// Paints one side of the face: s is -1 for the viewer's left and +1 for the right. Brows are
// mirrored through s and follow the expression even during a blink.
void brow_and_eye(ui::Canvas& canvas, const Resolved& l, model::Expression expression, bool blinking, double s) {
    const Vec2 e{10 * s, -6};

    // Offsets from the eye's centre, kept by expressions not listed below. For s = +1 they give a
    // brow from (3, -10) to (17, -14.5), for s = -1 one from (-3, -10) to (-17, -14.5); the inner
    // end is always the one nearer the nose.
    Vec2 inner{-7 * s, -4}, outer{7 * s, -8.5};
    if (expression == Expression::angry || expression == Expression::determined)
        inner = {-7 * s, -11}, outer = {7 * s, -5};
    else if (expression == Expression::shock)
        inner = {-7 * s, -1}, outer = {7 * s, -10};
    else if (expression == Expression::despair)
        inner = {-7 * s, -4}, outer = {7 * s, -4.5};
    canvas.line(e + inner, e + outer, BLACK, 3);

    // The offsets below are the same on both sides: both eyes share one slant.
    if (blinking) {
        // Tested first, so a blink replaces the eye of whatever expression is showing.
        canvas.line(e + Vec2(-6, 0), e + Vec2(6, 0), BLACK, 2.5);
    } else if (expression == Expression::laugh || expression == Expression::happy) {
        canvas.stroke_polyline(offset(e, {{-6, 2}, {0, -3}, {6, 2}}), BLACK, 2.5);
    } else if (expression == Expression::shock) {
        canvas.fill_disc(e, 6, WHITE);
        canvas.stroke_polyline(ring_points(e, 6, 16), BLACK, 2, true);
        canvas.fill_disc(e, 1.6, BLACK);
    } else if (expression == Expression::despair) {
        canvas.fill_polygon(offset(e, {{-6, -1}, {6, -1}, {5, 3}, {-5, 3}}), WHITE);
        canvas.fill_disc(e + Vec2(0, 1.5), 2, BLACK);
        canvas.line(e + Vec2(-6, -2), e + Vec2(6, -2), BLACK, 2);
        // One tear only, under the eye on the viewer's left.
        if (s < 0) canvas.fill_polygon(offset(e, {{-3, 5}, {0, 4}, {1, 12}, {-2, 14}}), TEAR);
    } else {
        canvas.fill_polygon(offset(e, {{-7, 0}, {7, -2}, {6, 3}, {-6, 3}}), WHITE);
        // The smug shift is not multiplied by s, so both pupils glance to the viewer's right
        // instead of crossing or parting.
        const Vec2 pupil = e + (expression == Expression::smug ? Vec2(2, 1) : Vec2(0, 1));
        canvas.fill_disc(pupil, 2.4, expression == Expression::angry ? ROSE : l.colour.darkened(0.3));
        canvas.line(e + Vec2(-7, -1), e + Vec2(7, -3), BLACK, 2.5);
    }
}

// Goes over the finished eyes, so the lenses tint them. The glint has an effect only with a
// monocle.
void over_face(ui::Canvas& canvas, const Resolved& l, bool glint) {
    const std::string_view a = l.accessory;
    if (a == "monocle") {
        canvas.stroke_polyline(ring_points({10, -6}, 9, 20), YELLOW, 2.5, true);
        canvas.stroke_polyline(Pts{{17, 0}, {20, 12}, {22, 26}}, YELLOW.at_alpha(0.8), 1.5);
        if (glint) canvas.line({6, -10}, {12, -12}, WHITE, 2);
    } else if (a == "glasses") {
        for (double s : {-1.0, 1.0}) {
            // The top edges run from x = -19 to -1 and from 1 to 19, leaving the gap that the
            // bridge line below spans.
            const Pts lens{{10 * s - 9, -10}, {10 * s + 9, -10}, {10 * s + 7, -1}, {10 * s - 7, -1}};
            canvas.fill_polygon(lens, PURE_WHITE.at_alpha(0.18));
            canvas.stroke_polyline(lens, BLACK, 2, true);
        }
        canvas.line({-1, -8}, {1, -8}, BLACK, 2);
    } else if (a == "scar") {
        canvas.line({-18, -16}, {-8, 4}, SCAR, 2.5);
        for (int i = 0; i < 3; ++i) {
            // The stitches sit on the scar itself: it falls 2 units per unit to the right, as does
            // the step (3.3, 6.6), giving centres (-16, -12), (-12.7, -5.4) and (-9.4, 1.2).
            const Vec2 p = Vec2(-16, -12) + Vec2(3.3, 6.6) * i;
            canvas.line(p + Vec2(-3, 1), p + Vec2(3, -1), SCAR, 2);
        }
    }
}

// The open flag matters only to angry, determined and the fallback mouths; shock, laugh, happy and
// despair look the same whether talking or not.
void mouth(ui::Canvas& canvas, const Resolved& l, model::Expression expression, bool open) {
    Vec2 m{0, 16};
    if (l.accessory == "moustache") {
        canvas.fill_polygon(Pts{{-14, 12}, {-2, 9}, {0, 11}, {2, 9}, {14, 12}, {6, 14}, {-6, 14}}, l.hair_colour);
        // Lowers the mouth by 2 units to make room for the moustache, whose lower edge is at y =
        // 14.
        m = {0, 18};
    }
    if (expression == Expression::shock) {
        canvas.fill_polygon(offset(m, {{-5, -3}, {5, -3}, {4, 6}, {-4, 6}}), BLACK);
    } else if (expression == Expression::laugh || expression == Expression::happy) {
        // An open grin: teeth across the top and a tongue below, so small it
        // still reads as a mouth and not as a dark tuft on the chin.
        canvas.fill_polygon(offset(m, {{-10, -4}, {10, -4}, {5, 4}, {-5, 4}}), BLACK);
        // Teeth and tongue lie on top of the black shape, so they must follow it.
        canvas.fill_polygon(offset(m, {{-9, -4}, {9, -4}, {8, -1}, {-8, -1}}), WHITE);
        canvas.fill_polygon(offset(m, {{-4, 4}, {4, 4}, {3, 1}, {-3, 1}}), TONGUE);
    } else if (expression == Expression::angry || expression == Expression::determined) {
        if (open)
            canvas.stroke_polyline(offset(m, {{-8, -2}, {8, -2}, {5, 5}, {-5, 5}}), BLACK, 3, true);
        else
            canvas.stroke_polyline(offset(m, {{-9, 3}, {-3, -1}, {3, -1}, {9, 3}}), BLACK, 3);
    } else if (expression == Expression::despair) {
        canvas.stroke_polyline(offset(m, {{-8, 4}, {-3, 0}, {3, 0}, {8, 4}}), BLACK, 2.5);
    } else if (open) {
        canvas.fill_polygon(offset(m, {{-7, -2}, {9, -4}, {6, 4}, {-5, 3}}), BLACK);
    } else {
        // A smirk that rises to the viewer's right.
        canvas.stroke_polyline(offset(m, {{-8, 0}, {2, 1}, {10, -4}}), BLACK, 3);
    }
}

}  // namespace

// Reduces the clock to the few things that change the picture; a time that is not finite counts as
// 0. The seed is added to the time before wrapping, so a look with seed 1 starts its blink at t =
// 2.3, when the sum reaches 3.3, and one with seed 0 starts at t = 0.
Portrait::Pose Portrait::pose(const model::Look& look, model::Expression expression, double time, double scale,
                              bool talking) {
    const double t = std::isfinite(time) ? time : 0.0;
    Pose out;
    // Idle motion: a slow bob, a bounce when merry, a tremble when shocked.
    double bob = 1.5 * std::sin(2.2 * t);
    // Offsets are in canvas units, hence the factor scale: at scale 1.5 the tremble reaches 3
    // units to either side.
    if (expression == Expression::shock) out.offset.x = 2 * scale * std::sin(60 * t);
    const bool merry = expression == Expression::laugh || expression == Expression::happy;
    // Added to the slow bob, so a merry portrait moves at most 3 portrait units up or down.
    if (merry) bob += 1.5 * std::sin(16 * t);
    out.offset.y = bob * scale;
    // A blink of 0.12 s every 3.3 s, shifted per character; merry eyes are
    // already shut and never blink.
    out.blinking = wrap(t + resolve(look).seed, 3.3) < 0.12 && !merry;
    // Open for the first half of each 0.18 s cycle. The seed plays no part, so characters talking
    // on the same clock move their mouths together.
    out.mouth_open = talking && wrap(t, 0.18) < 0.09;
    // Set for any look, as the pose does not check for a monocle.
    out.glint = wrap(t, 2.5) < 0.25;
    return out;
}

// The same scale must go to the pose and to the drawing, because the pose's offset already
// contains it.
void Portrait::draw(ui::Canvas& canvas, Vec2 anchor, double scale, const model::Look& look,
                    model::Expression expression, double time, bool talking) {
    draw(canvas, anchor, scale, look, expression, pose(look, expression, time, scale, talking));
}

void Portrait::draw(ui::Canvas& canvas, Vec2 anchor, double scale, const model::Look& look,
                    model::Expression expression, const Pose& pose) {
    // A zero, negative or non-finite scale or anchor has nothing to show, and
    // a singular transform would leave some canvases unusable afterwards.
    if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
    const Resolved l = resolve(look);

    // The portrait's frame lives inside the caller's; restoring the state at
    // the end hands the caller back exactly the frame it had.
    ui::CanvasStateSaver frame(canvas);
    // Moving before scaling keeps anchor and offset in the caller's units; the other order would
    // multiply both by scale. With anchor (100, 50), no offset and scale 2, the eye centre (10,
    // -6) lands on (120, 38).
    canvas.translate(anchor + pose.offset);
    canvas.scale(scale);

    hair_behind(canvas, l);
    // The veil's cloth hangs behind the shoulders and face, so it is painted before them;
    // headwear() adds the band across the forehead later.
    if (l.accessory == "veil") canvas.fill_polygon(Pts{{-34, -30}, {0, -44}, {34, -30}, {40, 44}, {-40, 44}}, BLACK);
    canvas.fill_polygon(Pts{{-46, 60}, {-34, 30}, {34, 30}, {46, 60}}, l.suit);
    canvas.fill_polygon(Pts{{-14, 26}, {0, 42}, {14, 26}}, l.accessory == "veil" ? VEIL_COLLAR : WHITE);
    neck(canvas, l);
    canvas.fill_polygon(FACE, l.skin);
    // A shadow along the jaw on the viewer's right: three corners of FACE plus one point inside
    // it.
    canvas.fill_polygon(Pts{{0, 29}, {17, 15}, {24, -4}, {14, 10}}, l.skin.darkened(0.18));
    // Follows both skin fills, which would otherwise paint over the part of the line inside the
    // face.
    canvas.stroke_polyline(FACE, BLACK, 3, true);
    // After the outline, so the beard hides the jaw line and can hang to y = 32, below the chin.
    if (l.accessory == "beard")
        canvas.fill_polygon(Pts{{-18, 10}, {-8, 16}, {8, 16}, {18, 10}, {0, 32}}, l.hair_colour);
    hair_front(canvas, l);
    headwear(canvas, l);

    // After the headwear, so the brows stay visible where they overlap a cap's brim, which comes
    // down to y = -10.
    brow_and_eye(canvas, l, expression, pose.blinking, -1);
    brow_and_eye(canvas, l, expression, pose.blinking, +1);

    over_face(canvas, l, pose.glint);
    // Last, so that the mouth shows on top of a beard.
    mouth(canvas, l, expression, pose.mouth_open);
}

}  // namespace dolvere::draw
