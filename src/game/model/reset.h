#pragma once

#include <nlohmann/json.hpp>

#include "game/model/trial_state.h"

namespace dolvere::model {

// Erases every save key but the settings (sfx, music, reduce_motion, style,
// text_size, voices): results, records, daily results, the checkpoint and the
// tutorial flag go. The caller writes the save.
void reset_progress(nlohmann::json& save);

// Forgets the trial in memory after a reset: no accused (-1), no prosecutor,
// no facts, empty round and cross-examination histories, no mode.
void forget_trial(TrialState& state);

}  // namespace dolvere::model
