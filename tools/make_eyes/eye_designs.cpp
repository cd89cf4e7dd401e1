#include "eye_designs.h"

#include <cmath>

namespace make_eyes {
namespace {

// A band along a centre line, thick_a at its start and thick_b at its end:
// brows taper from the nose outwards.
std::vector<Pt> band(const std::vector<Pt>& centre, double thick_a, double thick_b) {
    std::vector<Pt> top, bottom;
    const std::size_t n = centre.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Pt a = centre[i == 0 ? 0 : i - 1], b = centre[i + 1 < n ? i + 1 : n - 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        dx /= len;
        dy /= len;
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        const double half = 0.5 * (thick_a + (thick_b - thick_a) * t);
        top.push_back({centre[i].x + dy * half, centre[i].y - dx * half});
        bottom.push_back({centre[i].x - dy * half, centre[i].y + dx * half});
    }
    std::vector<Pt> out = top;
    out.insert(out.end(), bottom.rbegin(), bottom.rend());
    return out;
}

void brow(EyePen& pen, Pt outer, Pt c1, Pt c2, Pt inner, double thick_outer, double thick_inner) {
    pen.fill_rimmed(band(bezier(outer, c1, c2, inner), thick_outer, thick_inner), Ink::shade4, 1.5);
}

// An open almond eye between its outer and inner corners. up_outer/up_inner
// lift the upper lid near each corner (so a lid can slope), down bows the
// lower lid (negative: a cheek pushing it up).
struct Almond {
    Pt outer, inner;
    double up_outer = 12, up_inner = 12, down = 7;
    Pt iris;
    double iris_r = 9;
    bool pupil = true;
    bool shine = true;
};

std::vector<Pt> upper_lid(const Almond& e) {
    const double w = e.inner.x - e.outer.x, k = 1.33;
    return bezier(e.outer, {e.outer.x + 0.2 * w, e.outer.y - e.up_outer * k},
                  {e.inner.x - 0.25 * w, e.inner.y - e.up_inner * k}, e.inner);
}

std::vector<Pt> lower_lid(const Almond& e) {
    const double w = e.inner.x - e.outer.x, k = 1.33;
    return bezier(e.inner, {e.inner.x - 0.25 * w, e.inner.y + e.down * k},
                  {e.outer.x + 0.2 * w, e.outer.y + e.down * k}, e.outer);
}

void almond_eye(EyePen& pen, const Almond& e) {
    const std::vector<Pt> upper = upper_lid(e);
    const std::vector<Pt> shape = join({upper, lower_lid(e)});
    pen.fill_rimmed(shape, Ink::shade5, 1.5);
    pen.push_clip(shape);
    {
        // The lid's shadow on the white, then the iris with a lit lower rim.
        std::vector<Pt> shadow = upper;
        for (Pt& p : shadow) p.y += 2.5;
        pen.stroke(shadow, Ink::shade4, 4);
        const double r = e.iris_r;
        pen.disc(e.iris, r + 1.5, Ink::black);
        pen.disc(e.iris, r, Ink::shade2);
        pen.disc({e.iris.x, e.iris.y + r * 0.45}, r * 0.62, Ink::shade3);
        pen.disc({e.iris.x, e.iris.y - r * 0.35}, r * 0.55, Ink::shade1);
        if (e.pupil) pen.disc(e.iris, r * 0.38, Ink::black);
        if (e.shine) {
            pen.rect(std::round(e.iris.x - r * 0.65), std::round(e.iris.y - r * 0.7), 4, 4, Ink::white);
            pen.rect(std::round(e.iris.x + r * 0.3), std::round(e.iris.y + r * 0.3), 2, 2, Ink::white);
        }
    }
    pen.pop_clip();
    // Lash line: a thick dark rim with a coloured core, and a flick at the
    // outer corner so the eye reads even on the black band.
    pen.stroke(upper, Ink::black, 8);
    pen.stroke(upper, Ink::shade2, 3.5);
    const std::vector<Pt> flick{e.outer, {e.outer.x - 8, e.outer.y - 6}};
    pen.stroke(flick, Ink::black, 6);
    pen.stroke(flick, Ink::shade2, 2.5);
}

// A closed eye drawn as one thick coloured stroke with a black rim.
void closed_stroke(EyePen& pen, const std::vector<Pt>& line, double width) {
    pen.stroke(line, Ink::black, width + 4);
    pen.stroke(line, Ink::shade4, width);
}

void tear(EyePen& pen, Pt tip, double size) {
    const std::vector<Pt> drop = join({bezier(tip, {tip.x + size * 0.2, tip.y + size * 0.6},
                                              {tip.x + size * 0.9, tip.y + size * 1.3}, {tip.x, tip.y + size * 1.5}),
                                       bezier({tip.x, tip.y + size * 1.5}, {tip.x - size * 0.9, tip.y + size * 1.3},
                                              {tip.x - size * 0.2, tip.y + size * 0.6}, tip)});
    pen.fill_rimmed(drop, Ink::shade5, 1.0);
    pen.rect(std::round(tip.x - size * 0.3), std::round(tip.y + size * 0.8), 2, 2, Ink::white);
}

void determined(EyePen& pen, double o) {
    brow(pen, {8, 8}, {30, 5}, {58, 8}, {88, 14}, 8, 11);
    almond_eye(pen, {{12, 30}, {84, 29}, 15 * o, 12 * o, 11 * o, {48, 30}, 12, true, true});
}

void angry(EyePen& pen, double o) {
    brow(pen, {4, 1}, {30, 4}, {62, 12}, {92, 24}, 7, 13);
    // The upper lid falls steeply towards the nose: a glare.
    almond_eye(pen, {{12, 26}, {84, 34}, 14 * o, -2 * o, 10 * o, {46, 33}, 8, true, true});
}

void shock(EyePen& pen, double o) {
    brow(pen, {16, 8}, {30, -2}, {60, -2}, {82, 5}, 5, 7);
    almond_eye(pen, {{18, 28}, {80, 28}, 16 * o, 16 * o, 14 * o, {49, 28}, 5, false, false});
    // Tremble marks beside the outer corner.
    for (const auto& mark :
         {std::vector<Pt>{{3, 19}, {10, 22}}, std::vector<Pt>{{2, 29}, {10, 29}}, std::vector<Pt>{{3, 39}, {10, 36}}}) {
        pen.stroke(mark, Ink::black, 5);
        pen.stroke(mark, Ink::shade5, 2);
    }
}

void despair(EyePen& pen, double o) {
    // Worried brow: the inner end climbs.
    brow(pen, {8, 15}, {34, 15}, {62, 8}, {86, 1}, 6, 9);
    almond_eye(pen, {{12, 33}, {84, 26}, 7 * o, 13 * o, 9 * o, {44, 34}, 10, false, false});
    // Water along the lower lid and a tear about to fall.
    if (o > 0.5) tear(pen, {28, 34}, 4 + 2 * o);
}

void happy(EyePen& pen, double o) {
    brow(pen, {16, 9}, {32, 1}, {58, 1}, {78, 8}, 4, 6);
    const double h = 5 + 8 * o;
    closed_stroke(pen, bezier({16, 34}, {30, 34 - h * 1.33}, {62, 34 - h * 1.33}, {78, 34}), 5);
    // Blush strokes under the eye.
    for (double x : {34.0, 44.0, 54.0}) {
        const std::vector<Pt> blush{{x, 42}, {x + 4, 37}};
        pen.stroke(blush, Ink::black, 5);
        pen.stroke(blush, Ink::shade3, 2);
    }
}

void laugh(EyePen& pen, double o) {
    brow(pen, {14, 7}, {30, -2}, {58, -2}, {80, 5}, 4, 6);
    // ">" squeezed shut; the stage's mirror makes the other one "<".
    const double h = 5 + 8 * o;
    closed_stroke(pen, {{22, 28 - h}, {70, 29}, {22, 30 + h}}, 5);
    if (o > 0.5) tear(pen, {9, 30}, 4 + 2 * o);
}

void smug(EyePen& pen, double o) {
    // Cocked brow, heavy lid that cuts the iris, a crease above the lid.
    brow(pen, {10, 6}, {28, -2}, {56, 0}, {86, 12}, 7, 8);
    const Almond e{{12, 29}, {84, 29}, 5 * o, 4 * o, 12 * o, {50, 36}, 12, true, true};
    almond_eye(pen, e);
    // The heavy lid itself, drooping over the top of the iris.
    const std::vector<Pt> lash = upper_lid(e);
    std::vector<Pt> fold = lash;
    for (Pt& p : fold) p.y -= 4 + 3 * o;
    pen.fill_rimmed(join({fold, std::vector<Pt>(lash.rbegin(), lash.rend())}), Ink::shade2, 1.5);
}

void smirk(EyePen& pen, double o) {
    brow(pen, {12, 9}, {32, 3}, {58, 3}, {84, 10}, 7, 7);
    // The cheek pushes the lower lid up: a half-moon, amused eye.
    almond_eye(pen, {{12, 33}, {84, 33}, 18 * o, 18 * o, -4 * o, {48, 25}, 11, true, true});
    const std::vector<Pt> cheek = bezier({30, 40}, {40, 37}, {54, 37}, {64, 40});
    pen.stroke(cheek, Ink::black, 5);
    pen.stroke(cheek, Ink::shade3, 2);
}

}  // namespace

bool paint_eye(EyePen& pen, std::string_view expression, double o) {
    if (expression == "determined")
        determined(pen, o);
    else if (expression == "angry")
        angry(pen, o);
    else if (expression == "shock")
        shock(pen, o);
    else if (expression == "despair")
        despair(pen, o);
    else if (expression == "happy")
        happy(pen, o);
    else if (expression == "laugh")
        laugh(pen, o);
    else if (expression == "smug")
        smug(pen, o);
    else if (expression == "smirk")
        smirk(pen, o);
    else
        return false;
    return true;
}

}  // namespace make_eyes
