#pragma once

#include "game/stage/stage_paint.h"

namespace dolvere::stage {

// The swing of the gavel, k seconds after a strike: it rises for 0.12 s,
// falls until 0.2 s, rebounds until 0.45 s and rests at 0.35 otherwise.
double gavel_angle(double k);

// How far the judge's portrait bobs at stage time t, in whole pixels at k
// pixels per unit.
double judge_bob(double t, double k);

// The judge at the bench in the top centre, with the gavel that strikes
// whenever an eyes close-up starts.
void draw_judge(const StagePaint& p);
void draw_gavel(const StagePaint& p, Vec2 base);
// The bench's name plate; drawn again over the conviction's bars, which
// would otherwise cut through its letters.
void draw_bench_label(const StagePaint& p);

}  // namespace dolvere::stage
