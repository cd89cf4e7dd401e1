#pragma once

#include <optional>
#include <string_view>

#include "core/color.h"
#include "game/model/expression.h"
#include "game/model/round_outcome.h"

namespace dolvere::screens {

// What the courtroom does when a round ends, by the round's outcome: the
// claim's shot (for an answer by evidence), the stage's flash and shake, whose
// eyes come up, in which colour and with which face, and the sound.
struct OutcomeEffects {
    // The claim is shot at before the eyes: a hit (large impact) or a miss.
    std::optional<bool> shot_hits;
    Color flash;
    bool shake = false;
    // The prosecutor, when there is one, gloats in rose with a smirk;
    // otherwise the accused's eyes come up.
    bool prosecutor_gloats = false;
    // The accused's eyes: in this colour (none: the accused's own), with this face.
    std::optional<Color> eyes;
    model::Expression face = model::Expression::smug;
    double sound = 0.0;  // the eyes' beep, in Hz
};

const OutcomeEffects& effects_of(model::RoundOutcome outcome);

}  // namespace dolvere::screens
