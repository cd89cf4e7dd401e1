#pragma once

#include "game/stage/stage_paint.h"

namespace dolvere::stage {

inline constexpr int CROWD_FIGURES = 28;
// How far above the stage's bottom the accused's diamond is centred.
inline constexpr double AVATAR_LIFT = 62.0;

// Where figure i of the crowd stands at stage time t, in whole pixels at k
// pixels per unit: a sway, and a jump while it cheers.
Vec2 crowd_figure(int i, Vec2 stage, double t, double cheer, double k);

// The crowd along the bottom edge, which jumps while it cheers, and the
// accused's pulsing diamond in its middle.
void draw_crowd(const StagePaint& p);
void draw_accused_avatar(const StagePaint& p);

// The diamond of the avatar around its centre at pulse f.
std::vector<Vec2> avatar_diamond(Vec2 centre, double f);

}  // namespace dolvere::stage
