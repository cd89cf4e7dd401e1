/*
 * Seats the jurors on both sides of the stage and shows which of them the credit has won over. At
 * each drawing the credit becomes a number of votes, each juror is compared with the state
 * recorded for it, and a change stores the time from which its hop is measured. Glow and ring
 * change from frame to frame and are painted directly, behind a figure that can be kept as a
 * picture.
 */
#include "game/stage/jury_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/draw/zig.h"
#include "game/model/trial.h"

namespace dolvere::stage {

// Jurors below 6 sit on the left and the others on the right, two to a row at different insets.
// For i = 9, k is 3, so the inset is 128 and the row 1, at y = 290 on a stage 720 high.
Vec2 juror_seat(int i, Vec2 stage) {
    const int k = i % 6;
    const double inset = k % 2 == 0 ? 62.0 : 128.0;
    // The rows spread down a stage taller than the 720 units they were set on.
    const double spacing = 120.0 * std::max(1.0, stage.y / 720.0);
    const double y = 170.0 + spacing * (k / 2);
    return {i < 6 ? inset : stage.x - inset, y};
}

double juror_sway(int i, double t, double k) { return on_pixels(2.0 * std::sin(2.0 * t + i), k); }
double juror_glow(int i, double t, double k) { return on_pixels(40.0 + 3.0 * std::sin(3.0 * t + i), k); }

// Progress of the hop, where 1 means at rest. A juror not recorded yet also gets 1, through the
// huge elapsed time.
double JuryLayer::hop(int i, const StageState& st, double t) const {
    if (st.reduced) return 1.0;
    const double since = static_cast<std::size_t>(i) < _jt.size() ? t - _jt[static_cast<std::size_t>(i)] : 1e9;
    return std::clamp(since / HOP_SECONDS, 0.0, 1.0);
}

void JuryLayer::draw(const StagePaint& p) {
    const StageState& st = p.st;
    const int n = model::votes_for_credit(st.shown, st.win_threshold);
    const double k = p.canvas.pixels_per_unit();
    for (int i = 0; i < JURORS; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        Vec2 at = juror_seat(i, p.size);
        at.y += juror_sway(i, st.t, k);
        const bool convinced = i < n;
        // The first drawing records every juror as it is, with no hop.
        if (_jstate.size() <= slot) {
            // Slots are visited in rising order, so push_back lands on index i and the two vectors
            // stay the same length.
            _jstate.push_back(convinced);
            _jt.push_back(-10.0);
        } else if (_jstate[slot] != convinced) {
            // This must come before hop is called, so that the hop starts from 0 in the frame of
            // the change. It also runs when st.reduced is set, so the record stays current without
            // any motion.
            _jstate[slot] = convinced;
            _jt[slot] = st.t;
        }
        const double h = hop(i, st);
        if (h < 1.0) at.y -= on_pixels(22.0 * std::sin(std::numbers::pi * h), k);
        draw_aura(p, i, at, convinced, h);
        // The figure itself is the same picture from frame to frame: it moves
        // with the sway and the hop, and changes with the juror's mind.
        ui::CanvasStateSaver seated(p.canvas);
        p.canvas.translate(at);
        retained(p, p.layers ? &p.layers->jurors[slot] : nullptr, Rect(-60, -48, 120, 124),
                 ui::LayerKey().add(i).add(convinced), [&](const StagePaint& q) { draw_juror(q, i, Vec2(), convinced); });
    }
}

void JuryLayer::draw_aura(const StagePaint& p, int i, Vec2 at, bool convinced, double h) const {
    ui::Canvas& c = p.canvas;
    const double x = at.x, y = at.y;
    const Color col = convinced ? draw::GREEN : draw::MAGENTA;
    if (convinced) c.fill_disc(Vec2(x, y + 14), juror_glow(i, p.st.t, c.pixels_per_unit()), draw::GREEN.at_alpha(0.1));
    if (h > 0.0 && h < 1.0) {
        // The 24 points stop one step short of a full turn, and closing the line draws the last
        // step. Halfway through the hop the radius is 50 and the opacity 0.5.
        c.stroke_polyline(arc_points(Vec2(x, y + 14), 30.0 + 40.0 * h, 0.0, TURN * 23.0 / 24.0, 24),
                          col.at_alpha(1.0 - h), 3.0, true);
    }
}

void JuryLayer::draw_juror(const StagePaint& p, int i, Vec2 at, bool convinced) const {
    ui::Canvas& c = p.canvas;
    const double x = at.x, y = at.y;
    const Color col = convinced ? draw::GREEN : draw::MAGENTA;
    const bool left = i < 6;
    if (const draw::Texture picture = p.art.juror(i % 6, convinced)) {
        ui::CanvasStateSaver saved(c);
        // The right jurors are the left ones mirrored.
        push_transform(c, Vec2(x, y + 18), 0.0, Vec2(left ? 1.0 : -1.0, 1.0));
        c.draw_image(*picture, Rect(-46, -50, 92, 92));
    } else {
        // Leans the side corners outwards: jurors 0, 1 and 2 get -7, -4 and -1, and jurors 6, 7
        // and 8 get 1, 4 and 7.
        const double tilt = (left ? -4.0 : 4.0) + 3.0 * ((i % 3) - 1);
        fill_outlined(c, draw::Zig::para(Rect(x - 28, y + 20, 56, 44), 12), draw::BLACK, col, 3);
        fill_outlined(c,
                      {{x, y - 22},
                       {x + 22 + 0.3 * tilt, y - 4},
                       {x + 14, y + 22},
                       {x - 14, y + 22},
                       {x - 22 + 0.3 * tilt, y - 4}},
                      draw::BLACK, col, 3);
        c.fill_polygon(std::vector<Vec2>{{x - 15, y - 6}, {x - 3, y - 2}, {x - 14, y + 2}}, col);
        c.fill_polygon(std::vector<Vec2>{{x + 15, y - 6}, {x + 3, y - 2}, {x + 14, y + 2}}, col);
        std::vector<Vec2> mouth;
        for (int j = 0; j < 5; ++j) {
            // Convinced gives offsets 0, 5, 0, 5, 0, a zigzag with its corners up; otherwise 5, 0,
            // 5, 0, 5 turns them down.
            const double e = ((j % 2 == 0) == convinced) ? 0.0 : 5.0;
            mouth.emplace_back(x - 10 + 5 * j, y + 12 + e);
        }
        c.stroke_polyline(mouth, col, 2.5);
    }
    // Drawn outside the block that mirrors the right jurors, so the mark is not flipped with them.
    p.text.outlined(c, Vec2(x - 8, y + 54), convinced ? "✔" : "✘", 18, col, p.text.body(), 16, ui::Align::center);
}

}  // namespace dolvere::stage
