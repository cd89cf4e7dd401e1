#pragma once

#include "game/stage/stage_paint.h"

namespace dolvere::stage {

// The drawn judge, seated behind the bench whose top is at y = 54 around the
// centre line cx: shoulders in a black robe with its white bands, the
// sleeves resting on the bench, and the pentagon head. The bench, drawn
// after it, hides the rest of the body.
void draw_judge_figure(const StagePaint& p, double cx);

// The judge's hands on the bench top, drawn over it.
void draw_judge_hands(const StagePaint& p, double cx);

}  // namespace dolvere::stage
