/*
 * Paints the figures along the bottom of the stage and, when the state asks for it, a pulsing
 * diamond over them. Places and pulse are computed afresh from the stage time at each drawing, so
 * no motion is remembered here. Only the figures' four shaded pictures can be kept, in the paint's
 * layers.
 */
#include "game/stage/crowd_layer.h"

#include <cmath>

namespace dolvere::stage {

Vec2 crowd_figure(int i, Vec2 stage, double t, double cheer, double k) {
    double y = 3 * std::sin(3 * t + i);
    // Jumps run at four rates, 9 to 12 by i % 4, and 1.3 * i shifts their phase, so neighbours do
    // not leap together. The absolute value means a jump never pushes a figure down.
    if (cheer > 0.0) y -= 16 * cheer * std::abs(std::sin((9 + (i % 4)) * t + 1.3 * i));
    return {(i + 0.5) * stage.x / CROWD_FIGURES, stage.y - 20 + 11 * (i % 3) + on_pixels(y, k)};
}

void draw_crowd(const StagePaint& p) {
    const StageState& st = p.st;
    const Color outline = accent_of(st.bg_key).at_alpha(0.35);
    const double k = p.canvas.pixels_per_unit();
    for (int i = 0; i < CROWD_FIGURES; ++i) {
        const auto [x, y] = crowd_figure(i, p.size, st.t, st.reduced ? 0.0 : st.cheer, k);
        // Four dark shades of violet.
        const Color shade{0.03 + 0.03 * (i % 4), 0.01, 0.07 + 0.04 * (i % 4), 1.0};
        // Four pictures, one per shade, each moved to its figures.
        ui::CanvasStateSaver placed(p.canvas);
        p.canvas.translate(Vec2(x, y));
        // The slot and the shade both follow i % 4, so figures 1 and 5 meet the same key in the
        // same slot. Two shades sharing a slot would keep replacing each other's picture.
        retained(p, p.layers ? &p.layers->crowd[static_cast<std::size_t>(i % 4)] : nullptr, Rect(-30, -30, 60, 74),
                 ui::LayerKey().add(shade).add(outline), [&](const StagePaint& q) {
                     fill_outlined(q.canvas, {{-24, 40}, {-18, 0}, {0, -24}, {18, 0}, {24, 40}}, shade, outline, 2);
                 });
    }
    if (st.avatar_shown) draw_accused_avatar(p);
}

std::vector<Vec2> avatar_diamond(Vec2 centre, double f) {
    return {centre + Vec2(0, -34 * f), centre + Vec2(30 * f, 0), centre + Vec2(0, 34 * f), centre + Vec2(-30 * f, 0)};
}

void draw_accused_avatar(const StagePaint& p) {
    const StageState& st = p.st;
    // High enough that the panel, whose shadows end 24 units above the
    // bottom, hides all of it rather than leave its tip poking out.
    const Vec2 centre(p.W() / 2.0, p.H() - AVATAR_LIFT);
    // The pulse runs from 0.93 to 1.07, so the lower tip reaches at most 34 * 1.07 = 36.4 units
    // under the centre, which is 25.6 above the stage's bottom.
    const double f = 1.0 + 0.07 * std::sin(4.0 * st.t);
    const std::vector<Vec2> diamond = avatar_diamond(centre, f);
    draw::Texture picture;
    if (!st.accused_look.empty()) picture = p.art.portrait(st.accused_look, model::Expression::smug);
    if (picture) {
        draw::ArtStyle::fill_polygon(p.canvas, diamond, Rect(centre + Vec2(-46 * f, -40 * f), Vec2(92 * f, 92 * f)),
                                     picture);
    } else {
        p.canvas.fill_polygon(diamond, st.accused_col);
    }
    p.canvas.stroke_polyline(diamond, draw::BLACK, 5, true);
    p.canvas.stroke_polyline(diamond, draw::WHITE, 2, true);
}

}  // namespace dolvere::stage
