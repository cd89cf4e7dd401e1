#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "game/model/checkpoint_screen.h"
#include "game/model/trial.h"
#include "game/screens/cross/cross_screens.h"
#include "game/screens/round/round_screens.h"
#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// One row per screen of a running trial: which screen, the checkpoint it
// stands for (its stored name and when a stored state may stand on it are
// the model's, in its row of model::CHECKPOINT_SCREENS), whether it awaits a
// decision, and how a resumed trial opens it again from the checkpoint's
// detail. The pause menu tells the trial from the rest by this table; the
// trial director resumes by it. A new trial screen is its class and a row.
struct TrialScreen {
    ScreenId id;
    std::optional<model::CheckpointScreen> checkpoint;
    bool decides;  // the screen takes one decision, through the phase guard
    // How the director opens the screen again for a resumed trial: the
    // evidence begins its round, as when it is first shown. None for a
    // screen that stores no checkpoint.
    ScreenPtr (*reopen)(model::Trial& trial, const std::string& detail);
};

inline constexpr TrialScreen TRIAL_SCREENS[] = {
    {ScreenId::evidence, model::CheckpointScreen::evidence, true,
     [](model::Trial& trial, const std::string&) -> ScreenPtr {
         trial.round_start();
         return std::make_shared<EvidenceScreen>();
     }},
    {ScreenId::truth, model::CheckpointScreen::truth, true,
     [](model::Trial&, const std::string& note) -> ScreenPtr { return std::make_shared<TruthScreen>(note); }},
    {ScreenId::result, model::CheckpointScreen::result, true,
     [](model::Trial& trial, const std::string& message) -> ScreenPtr {
         return std::make_shared<ResultScreen>(message, trial.finished_fact());
     }},
    {ScreenId::cross, model::CheckpointScreen::cross, true,
     [](model::Trial&, const std::string&) -> ScreenPtr { return std::make_shared<CrossItemScreen>(); }},
    {ScreenId::cross_result, model::CheckpointScreen::cross_result, false,
     [](model::Trial&, const std::string&) -> ScreenPtr { return std::make_shared<CrossSummaryScreen>(); }},
};

// The row of `id`; none for a screen outside the trial.
constexpr const TrialScreen* trial_screen(ScreenId id) {
    for (const TrialScreen& row : TRIAL_SCREENS) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

constexpr bool is_trial_screen(ScreenId id) { return trial_screen(id) != nullptr; }

// The row of the screen a stored checkpoint reopens; none for a checkpoint
// no screen stands for.
constexpr const TrialScreen* reopening(model::CheckpointScreen checkpoint) {
    for (const TrialScreen& row : TRIAL_SCREENS) {
        if (row.checkpoint == checkpoint) return &row;  // a row with a checkpoint always reopens
    }
    return nullptr;
}

// Every checkpoint the model can store is a screen the game can reopen.
// (Compared by value: under the sanitizers a pointer compared with null is
// no constant expression.)
constexpr bool every_checkpoint_reopens() {
    for (std::size_t i = 0; i < std::tuple_size_v<decltype(model::CHECKPOINT_SCREENS)>; ++i) {
        bool found = false;
        for (const TrialScreen& row : TRIAL_SCREENS)
            found = found || row.checkpoint == static_cast<model::CheckpointScreen>(i);
        if (!found) return false;
    }
    return true;
}
static_assert(every_checkpoint_reopens(), "a checkpoint screen without a trial screen to reopen it");

}  // namespace dolvere::screens
