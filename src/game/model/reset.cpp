/*
 * Prunes the save dictionary in place and, separately, empties the trial held in memory; neither
 * function calls the other.
 */
#include "game/model/reset.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/model/save_schema.h"

namespace dolvere::model {

void reset_progress(nlohmann::json& save) {
    static constexpr std::array<std::string_view, 6> KEPT = {save_key::SFX,           save_key::MUSIC,
                                                             save_key::REDUCE_MOTION, save_key::STYLE,
                                                             save_key::TEXT_SIZE,     save_key::VOICES};
    // A non-object has no settings to keep, and it.key() below would throw on an array's elements.
    if (!save.is_object()) {
        save = nlohmann::json::object();
        return;
    }
    for (auto it = save.begin(); it != save.end();) {
        if (std::find(KEPT.begin(), KEPT.end(), it.key()) != KEPT.end()) {
            ++it;
        } else {
            // erase returns the iterator after the removed key, so only the kept branch advances.
            it = save.erase(it);
        }
    }
}

void forget_trial(TrialState& state) {
    state = TrialState{};
    state.accused = -1;
    state.prosecutor = -1;
}

}  // namespace dolvere::model
