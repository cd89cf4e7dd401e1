#pragma once

#include <optional>

#include "game/model/checkpoint_screen.h"
#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// One row per screen of a running trial: which screen, the checkpoint it
// stands for (its stored name comes from the model), and whether it awaits
// a decision. The pause menu tells the trial from the rest by this table.
struct TrialScreen {
    ScreenId id;
    std::optional<model::CheckpointScreen> checkpoint;
    bool decides;  // the screen takes one decision, through the phase guard
};

inline constexpr TrialScreen TRIAL_SCREENS[] = {
    {ScreenId::evidence, model::CheckpointScreen::evidence, true},
    {ScreenId::truth, model::CheckpointScreen::truth, true},
    {ScreenId::result, model::CheckpointScreen::result, true},
    {ScreenId::cross, model::CheckpointScreen::cross, true},
    {ScreenId::cross_result, model::CheckpointScreen::cross_result, false},
};

// The row of `id`; none for a screen outside the trial.
constexpr const TrialScreen* trial_screen(ScreenId id) {
    for (const TrialScreen& row : TRIAL_SCREENS) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

constexpr bool is_trial_screen(ScreenId id) { return trial_screen(id) != nullptr; }

// The screen a stored checkpoint reopens.
constexpr ScreenId screen_of(model::CheckpointScreen checkpoint) {
    for (const TrialScreen& row : TRIAL_SCREENS) {
        if (row.checkpoint == checkpoint) return row.id;
    }
    return ScreenId::none;
}

}  // namespace dolvere::screens
