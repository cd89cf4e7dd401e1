/*
 * Draws what follows a verdict: confetti when it is won, falling bars otherwise. Nothing is
 * stepped from frame to frame: the confetti's launch values are drawn once, and positions, opacity
 * and the bars' drop are computed from the time since the verdict, so a frame can be drawn without
 * the ones before it.
 */
#include "game/stage/celebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/stage/stage_random.h"

namespace dolvere::stage {

std::vector<ConfettiPiece> make_confetti(Vec2 stage_size) {
    static constexpr Color COLOURS[] = {draw::GREEN, draw::YELLOW, draw::CYAN, draw::MAGENTA, draw::WHITE};
    // The fixed seed gives the same confetti for the same stage size. Adding, removing or
    // reordering a draw below changes the pieces that follow.
    model::Pcg32 rng(1789);
    std::vector<ConfettiPiece> pieces;
    pieces.reserve(CONFETTI_PIECES);
    for (int i = 0; i < CONFETTI_PIECES; ++i) {
        const bool from_left = i % 2 == 0;
        ConfettiPiece piece;
        // Sides repeat every 2 pieces and colours every 5, so each side gets all five colours
        // within 10 pieces.
        piece.c = COLOURS[i % 5];
        const double height = stage_size.y * uniform(rng, 0.6, 0.95);
        piece.p = Vec2(from_left ? -20.0 : stage_size.x + 20.0, height);
        const double across = uniform(rng, 260, 760);
        piece.v = Vec2(from_left ? across : -across, uniform(rng, -820, -380));
        piece.d = uniform(rng, 0, 0.5);
        piece.spin = uniform(rng, -12, 12);
        piece.w = uniform(rng, 8, 16);
        pieces.push_back(piece);
    }
    return pieces;
}

Vec2 confetti_position(const ConfettiPiece& piece, double t) {
    // Speed that decays at the rate 1.6 a second, and a fall of 420 units/s².
    const double f = 1.0 - std::exp(-1.6 * t);
    // Sideways travel levels off at v.x / 1.6: a piece launched at 400 ends up at most 250 units
    // away. The fall is added undamped.
    return piece.p + Vec2(piece.v.x * f / 1.6, piece.v.y * f / 1.6 + 0.5 * 420.0 * t * t);
}

// Opaque until half a second before the end, then fading: 0.5 at 4.25 s, 0 at 4.5 s.
double confetti_alpha(double t) { return std::clamp(2.0 * (CONFETTI_LIFE - t), 0.0, 1.0); }

double bars_drop(const StageState& st, double H) {
    // The drop speeds up as k squared: at 0.225 s k is 0.5 and the bars are still 0.75 H up. They
    // land at 0.45 s, then dip up to 14 units and return by BARS_SETTLED.
    const double k = st.reduced ? 1.0 : std::clamp(st.verdict_t / 0.45, 0.0, 1.0);
    const double bounce = st.reduced ? 0.0
                                     : 14.0 * std::sin(std::numbers::pi *
                                                       std::clamp((st.verdict_t - 0.45) / (BARS_SETTLED - 0.45), 0.0, 1.0));
    return -H * (1.0 - k * k) + bounce;
}

void draw_celebration(const StagePaint& p) {
    ui::Canvas& c = p.canvas;
    const StageState& st = p.st;
    const double W = p.W(), H = p.H();
    if (st.verdict_won) {
        if (st.reduced) return;
        for (const ConfettiPiece& piece : st.confetti) {
            const double t = st.verdict_t - piece.d;
            if (t <= 0.0 || t > CONFETTI_LIFE) continue;
            const double flutter = std::abs(std::sin(piece.spin * t));
            ui::CanvasStateSaver saved(c);
            // Flutter squashes the height to between a quarter and the whole, so a piece never
            // thins to nothing.
            push_transform(c, confetti_position(piece, t), 0.3 * piece.spin * t, Vec2(1.0, 0.25 + 0.75 * flutter));
            c.fill_rect(Rect(-piece.w / 2, -piece.w / 3, piece.w, 2 * piece.w / 3),
                        piece.c.at_alpha(confetti_alpha(t)));
        }
        return;
    }
    const double y0 = bars_drop(st, H);
    for (int i = 0; i <= 10; ++i) {
        const double x = (i + 0.5) * W / 11;
        // The 20 units above y0 exceed the 14-unit dip, so the bars' tops stay off the stage.
        c.fill_rect(Rect(x - 9, y0 - 20, 18, H + 40), draw::BLACK.at_alpha(0.8));
        c.fill_rect(Rect(x - 9, y0 - 20, 4, H + 40), draw::MAGENTA.at_alpha(0.6));
    }
    c.fill_rect(Rect(0, y0 + 30, W, 16), draw::BLACK.at_alpha(0.85));
    c.fill_rect(Rect(0, y0 + 30, W, 3), draw::MAGENTA.at_alpha(0.6));
}

}  // namespace dolvere::stage
