#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/geometry.h"
#include "game/stage/jury_layer.h"
#include "game/stage/stage_state.h"

namespace dolvere::stage {

// What a frame of the stage's own motion changes, from stage time `t_before`
// (the crowd cheering at `cheer_before`) to st.t: the rectangles (stage
// units) of the lights, the dial, the scan line and the accused, those of
// the judge, the jurors and the crowd's figures that crossed a pixel (or
// of a juror that changes its mind or hops), and where the
// bands' edges pass when they step by device pixels at `pixels_per_unit`
// from the drifts they were last shown at (`bands_shown`), and the
// acquittal's confetti where they flew. None when the whole stage changes:
// it shakes or flashes, an overlay plays (but for a face-off that holds
// still), the conviction's bars fall, or the painted backdrop drifts.
std::optional<std::vector<Rect>> motion_damage(const StageState& st, double t_before, double cheer_before, Vec2 size,
                                               double pixels_per_unit, const JuryLayer& jury, bool painted_backdrop,
                                               const std::array<double, 4>& bands_shown);

}  // namespace dolvere::stage
