#pragma once

#include <vector>

#include "game/stage/stage_paint.h"

namespace dolvere::stage {

inline constexpr int CONFETTI_PIECES = 140;
inline constexpr double CONFETTI_LIFE = 4.5;  // seconds of flight after its delay

// The acquittal's confetti for a stage of this size: pieces from the left
// and right edges in turn, drawn from a generator seeded with 1789.
std::vector<ConfettiPiece> make_confetti(Vec2 stage_size);

// Where a piece is, t seconds into its flight, and its opacity.
Vec2 confetti_position(const ConfettiPiece& piece, double t);
double confetti_alpha(double t);

// The conviction's bars stand still from this time into the verdict on.
inline constexpr double BARS_SETTLED = 0.7;

// The drop of the conviction's bars: where their top edge is.
double bars_drop(const StageState& st, double stage_height);

// Confetti for an acquittal (none under reduced motion), bars for a
// conviction.
void draw_celebration(const StagePaint& p);

}  // namespace dolvere::stage
