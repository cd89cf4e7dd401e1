#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/stage/stage_paint.h"

namespace dolvere::stage {

inline constexpr double SHOT_FONT_SIZE = 34.0;
inline constexpr double SHOT_IMPACT = 0.22;  // seconds into the shot

// The claim's words at rest, broken greedily into lines no wider than 0.78 W
// (a word wider than that stays alone on its line), centred on the stage,
// each with the flight it takes when the shot hits. The flight draws come
// from a generator seeded with the sentence's hash, so a sentence always
// breaks apart the same way. `width_of` measures a word at the shot's size;
// `space` is the width of one space.
std::vector<ShotWord> lay_out_shot(std::string_view sentence, Vec2 stage_size,
                                   const std::function<double(std::string_view)>& width_of, double space);

// The shot: the claim on a tilted band, the bullet that flies into it, the
// words blown apart by a hit or shaken by a miss ("TROP FAIBLE").
void draw_shot(const StagePaint& p);

// The bullet at p pointing along the unit vector d.
void draw_bullet(ui::Canvas& canvas, Vec2 p, Vec2 d, Color trail);

}  // namespace dolvere::stage
