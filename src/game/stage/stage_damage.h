#pragma once

#include <optional>
#include <vector>

#include "core/geometry.h"
#include "game/stage/jury_layer.h"
#include "game/stage/stage_state.h"

namespace dolvere::stage {

// What a frame of the stage's own motion changes, from stage time `t_before`
// to st.t: the rectangles (stage units) of the lights, the dial, the scan
// line, the judge, each juror, the crowd and the accused. None when the
// whole stage changes: it shakes or flashes, an overlay or the celebration
// plays, the painted backdrop drifts, or the bands step by a device pixel
// at `pixels_per_unit`.
std::optional<std::vector<Rect>> motion_damage(const StageState& st, double t_before, Vec2 size,
                                               double pixels_per_unit, const JuryLayer& jury, bool painted_backdrop);

}  // namespace dolvere::stage
