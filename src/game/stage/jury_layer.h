#pragma once

#include <vector>

#include "game/stage/stage_paint.h"

namespace dolvere::stage {

inline constexpr int JURORS = 12;
// How long a juror that changes its mind takes to jump and land.
inline constexpr double HOP_SECONDS = 0.45;

// Where juror i (0 to 11) sits, before its sway: six down each side.
Vec2 juror_seat(int i, Vec2 stage);
// How far juror i sways down from its seat at stage time t, and the radius
// of its glow while convinced: both in whole pixels at k pixels per unit.
double juror_sway(int i, double t, double k);
double juror_glow(int i, double t, double k);

// The twelve jurors. Each remembers whether it was convinced when last
// drawn and the stage time of its last change, which starts its hop.
class JuryLayer {
public:
    void draw(const StagePaint& p);

    // Per juror, as of the last drawing (empty before the first).
    const std::vector<bool>& states() const { return _jstate; }
    const std::vector<double>& changed_at() const { return _jt; }
    // 0..1 through the juror's hop (1 when landed), at stage time t.
    double hop(int i, const StageState& st) const { return hop(i, st, st.t); }
    double hop(int i, const StageState& st, double t) const;

private:
    // The glow of a convinced juror and the ring of a hop, behind the figure.
    void draw_aura(const StagePaint& p, int i, Vec2 at, bool convinced, double h) const;
    void draw_juror(const StagePaint& p, int i, Vec2 at, bool convinced) const;

    std::vector<bool> _jstate;
    std::vector<double> _jt;
};

}  // namespace dolvere::stage
