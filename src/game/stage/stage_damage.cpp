#include "game/stage/stage_damage.h"

#include <algorithm>
#include <cmath>

#include "game/model/trial.h"
#include "game/stage/backdrop_layer.h"
#include "game/stage/card_overlay.h"
#include "game/stage/celebration.h"
#include "game/stage/crowd_layer.h"
#include "game/stage/judge_layer.h"
#include "game/stage/jury_layer.h"
#include "game/stage/stage_paint.h"

namespace dolvere::stage {

namespace {

// The scan line's height, as the backdrop draws it.
double scan_y(double t, double H) {
    double y = std::fmod(90.0 * t, H + 60.0);
    return y < 0.0 ? y + H + 60.0 : y;
}

Rect around(Vec2 a, Vec2 b, double margin) {
    const Vec2 lo(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin);
    const Vec2 hi(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin);
    return Rect(lo, hi - lo);
}

Rect united(const Rect& a, const Rect& b) {
    const Vec2 lo(std::min(a.left(), b.left()), std::min(a.top(), b.top()));
    const Vec2 hi(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
    return Rect(lo, hi - lo);
}

// Each piece of confetti from where it was at the verdict's time `before` to
// where it is now: a piece turned any way stays within 0.61 of its width
// of its centre.
std::vector<Rect> confetti_damage(const StageState& st, double before) {
    std::vector<Rect> out;
    out.reserve(st.confetti.size());
    for (const ConfettiPiece& piece : st.confetti) {
        const double t0 = before - piece.d, t1 = st.verdict_t - piece.d;
        const bool was = t0 > 0.0 && t0 <= CONFETTI_LIFE, is = t1 > 0.0 && t1 <= CONFETTI_LIFE;
        if (!was && !is) continue;
        const Vec2 from = confetti_position(piece, was ? t0 : t1), to = confetti_position(piece, is ? t1 : t0);
        out.push_back(around(from, to, 0.61 * piece.w + 2.0));
    }
    return out;
}

}  // namespace

std::optional<std::vector<Rect>> motion_damage(const StageState& st, double t_before, double cheer_before, Vec2 size,
                                               double pixels_per_unit, const JuryLayer& jury, bool painted_backdrop,
                                               const std::array<double, 4>& bands_shown) {
    const double t = st.t, W = size.x, H = size.y, cx = W / 2.0;
    // A face-off that holds still changes nothing over the stage's own motion.
    const bool card_moves = st.card_t >= 0.0 && !versus_holds_still(st, t - t_before);
    const bool overlay = card_moves || st.eyes_t >= 0.0 || st.shot_t >= 0.0;
    if (st.shake > 0.0 || st.flash > 0.0 || overlay || painted_backdrop) return std::nullopt;
    std::vector<Rect> out;
    if (st.verdict_t >= 0.0) {
        // The conviction's bars fall over the whole stage, then stand.
        if (!st.verdict_won && st.verdict_t - (t - t_before) < BARS_SETTLED) return std::nullopt;
        if (st.verdict_won) out = confetti_damage(st, st.verdict_t - (t - t_before));
    }
    // The bands' edges move by whole device pixels, as the backdrop draws
    // them, from where they were shown (a step may have waited).
    const double k = pixels_per_unit > 0.0 ? pixels_per_unit : 1.0;
    const std::array<double, 4> drifts = band_edge_drifts(t, k);
    if (drifts != bands_shown) {
        const std::vector<Rect> edges = band_edges(size, bands_shown, drifts);
        out.insert(out.end(), edges.begin(), edges.end());
    }
    out.emplace_back(cx - 140.0, 0.0, 280.0, 180.0);  // the three rings of lights
    const Vec2 dial(cx, H / 2.0);
    for (int i = 0; i < 36; ++i) {
        const double a0 = TURN * i / 36.0 + 0.05 * t_before, a1 = TURN * i / 36.0 + 0.05 * t;
        const Vec2 u0(std::cos(a0), std::sin(a0)), u1(std::cos(a1), std::sin(a1));
        out.push_back(united(around(dial + u0 * 396.0, dial + u0 * 414.0, 2.0),
                             around(dial + u1 * 396.0, dial + u1 * 414.0, 2.0)));
    }
    const double y0 = scan_y(t_before, H), y1 = scan_y(t, H);
    if (std::abs(y1 - y0) < 60.0) {
        out.emplace_back(0.0, std::min(y0, y1) - 32.0, W, std::abs(y1 - y0) + 7.0);
    } else {  // it came round to the top again
        out.emplace_back(0.0, y0 - 32.0, W, 7.0);
        out.emplace_back(0.0, y1 - 32.0, W, 7.0);
    }
    // The figures move by whole pixels: each is repainted when it crossed one.
    if (judge_bob(t_before, k) != judge_bob(t, k)) out.emplace_back(cx - 80.0, -30.0, 160.0, 164.0);
    const double strike = std::min(t_before, t) - st.gavel_at;
    if (strike >= -0.05 && strike <= 0.5) out.emplace_back(cx + 100.0, -40.0, 150.0, 170.0);
    const int convinced = model::votes_for_credit(st.shown, st.win_threshold);
    for (int i = 0; i < JURORS; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const Vec2 seat = juror_seat(i, size);
        const bool minded = i < convinced;
        const bool changes_mind = slot >= jury.states().size() || jury.states()[slot] != minded;
        const double h0 = jury.hop(i, st, t_before), h1 = jury.hop(i, st, t);
        if (changes_mind || (h0 > 0.0 && h0 < 1.0) || (h1 > 0.0 && h1 < 1.0)) {
            out.emplace_back(seat.x - 75.0, seat.y - 100.0, 150.0, 190.0);
        } else if (juror_sway(i, t_before, k) != juror_sway(i, t, k) ||
                   (minded && juror_glow(i, t_before, k) != juror_glow(i, t, k))) {
            out.emplace_back(seat.x - 62.0, seat.y - 52.0, 124.0, 132.0);
        }
    }
    for (int i = 0; i < CROWD_FIGURES; ++i) {
        const Vec2 a = crowd_figure(i, size, t_before, cheer_before, k), b = crowd_figure(i, size, t, st.cheer, k);
        if (a.y != b.y) out.emplace_back(a.x - 31.0, std::min(a.y, b.y) - 31.0, 62.0, std::abs(b.y - a.y) + 76.0);
    }
    out.emplace_back(cx - 45.0, H - AVATAR_LIFT - 45.0, 90.0, 90.0);  // the accused's diamond
    return out;
}

}  // namespace dolvere::stage
