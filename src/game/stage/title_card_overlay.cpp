#include <algorithm>
#include <cmath>

#include "game/draw/zig.h"
#include "game/stage/card_overlay.h"

namespace dolvere::stage {

double title_card_ease(double p) {
    if (p < 0.18) return 1.0 - std::pow(1.0 - p / 0.18, 3.0);
    if (p > 0.82) return 1.0 - std::pow((p - 0.82) / 0.18, 2.0);
    return 1.0;
}

double card_progress(const StageState& st) {
    if (st.reduced) return st.vs ? 0.55 : 0.5;
    return st.card_dur > 0.0 ? st.card_t / st.card_dur : 1.0;
}

bool card_paints_most(const StageState& st) {
    if (st.card_t < 0.0 || st.reduced) return false;
    const double p = card_progress(st);
    if (!st.vs) return p < 0.08;
    // The clash ends at 0.36; the frame after it still repaints whole.
    return p < 0.15 || (p >= 0.24 && p < 0.37);
}

void draw_title_card(const StagePaint& p) {
    ui::Canvas& c = p.canvas;
    const StageState& st = p.st;
    const double W = p.W(), H = p.H();
    const double progress = card_progress(st);
    const double k = title_card_ease(progress);
    const bool leaving = progress > 0.82;
    const auto& face = p.text.title();

    c.fill_rect(Rect(Vec2(), p.size), draw::BLACK.at_alpha(0.55 * k));
    {
        ui::CanvasStateSaver saved(c);
        // In from the left, out to the right.
        const double dx = leaving ? (1.0 - k) * W : -(1.0 - k) * W;
        push_transform(c, Vec2(W / 2 + dx, 0.44 * H), -0.09);
        const double u = 0.9 * W;
        // The plate's coloured shadow shows only below and right of the
        // black plate: it is filled there alone, its inner edges two units
        // under the black, whose opaque inside hides them.
        c.fill_polygon(std::vector<Vec2>{{-u + 16, 74},
                                         {u - 2, 74},
                                         {u - 2, -78},
                                         {u + 16, -78},
                                         {u + 16, 92},
                                         {-u + 16, 92}},
                       st.card_col);
        c.fill_rect(Rect(-u, -94, 2 * u, 170), draw::BLACK);
        c.stroke_rect(Rect(-u, -94, 2 * u, 170), draw::WHITE, 6);
        c.fill_rect(Rect(-u, -80, 2 * u, 6), st.card_col);
        // The row of dots is one picture that slides with the plate: forty
        // discs through the tilt cost a quarter of a millisecond a frame.
        // A still card (reduced motion) is painted once: no picture then.
        const double x0 = -0.55 * W;
        retained(p, p.layers && !st.reduced ? &p.layers->card_dots : nullptr, Rect(x0 - 6, 52, 30 * 39 + 12, 12),
                 ui::LayerKey().add(p.size).add(st.card_col), [&](const StagePaint& q) {
                     for (int i = 0; i < 40; ++i) {
                         q.canvas.fill_disc(Vec2(x0 + 30 * i, 58), 1.0 + 3.5 * (i % 5) / 5.0,
                                            st.card_col.at_alpha(0.5));
                     }
                 });
        // A long title on a narrow stage gets smaller rather than run off it.
        const double full = p.text.width(st.card_title, face, 128);
        const double size = full > 0.92 * W ? 128 * 0.92 * W / full : 128;
        const double tw = p.text.width(st.card_title, face, size);
        // The title is one picture that slides, painted once per card: its
        // outlined glyphs through the tilt cost more than the plate.
        ui::LayerKey key;
        key.add(p.size).add(st.card_title).add(st.card_col);
        // Painted as it slides into view, a part a frame, rather than whole
        // in the card's first frame. It comes in fast, a third of it a
        // frame: what shows is rounded out to a column of a 32nd of its
        // width, not of an eighth, or the first of its frames paints half
        // the picture.
        if (p.layers) p.layers->card_title.set_painted_as_shown(true, 32, 1);
        retained(p, p.layers ? &p.layers->card_title : nullptr, Rect(-tw / 2 - 40, -130, tw + 100, 200), key,
                 [&](const StagePaint& q) {
                     q.text.shadowed(q.canvas, st.card_title, face, size, Vec2(-tw / 2, 36 * size / 128), Vec2(9, 9),
                                     st.card_col, 14, draw::WHITE);
                 });
    }
    if (st.card_sub.empty()) return;

    ui::CanvasStateSaver saved(c);
    // In from the right, out to the left.
    const double sx = leaving ? -(1.0 - k) * W : (1.0 - k) * W;
    push_transform(c, Vec2(W / 2 + sx + 60, 0.44 * H + 128), -0.05);
    const double sw = p.text.width(st.card_sub, face, 30);
    const Rect plate(-sw / 2 - 30, -34, sw + 60 + 34 * st.card_pips, 50);
    ui::LayerKey key;
    key.add(p.size).add(st.card_sub).add(st.card_pips);
    auto paint_sub = [&](const StagePaint& q) {
        ui::Canvas& c = q.canvas;
        c.fill_polygon(draw::Zig::para(plate.moved(Vec2(8, 8)), 18), draw::BLACK);
        fill_outlined(c, draw::Zig::para(plate, 18), draw::YELLOW, draw::BLACK, 4);
        ui::TextPaint sub;
        sub.fill = draw::BLACK;
        q.text.draw(c, st.card_sub, face, 30, Vec2(-sw / 2, 4), sub);
        for (int i = 0; i < st.card_pips; ++i) {
            const Vec2 m(sw / 2 + 30 + 34 * i, -9);
            fill_outlined(c, {m + Vec2(0, -13), m + Vec2(13, 0), m + Vec2(0, 13), m + Vec2(-13, 0)}, draw::MAGENTA,
                          draw::BLACK, 3);
        }
    };
    // The subtitle's plate comes into view in the frames the title paints
    // its parts in: it is painted in the card's first frame, before either
    // shows.
    if (p.layers && progress < 0.05) {
        p.layers->card_sub.paint_ahead(c, plate.grown(24), key, 1, [&](ui::Canvas& inner) {
            paint_sub(StagePaint{inner, p.st, p.size, p.art, p.text});
        });
    }
    retained(p, p.layers ? &p.layers->card_sub : nullptr, plate.grown(24), key, paint_sub);
}

}  // namespace dolvere::stage
