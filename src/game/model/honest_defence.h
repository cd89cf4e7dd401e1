#pragma once

#include <optional>

#include "game/model/content.h"
#include "game/model/trial.h"

namespace dolvere::model {

// Plays the rounds left in a started trial as well as a defence can without
// lying: every invented claim refuted with a piece its argument entry lists,
// every true statement declared true and assumed. Nothing is bluffed, so no
// cross-examination follows. Returns false, with that round unplayed, at the
// first invented claim that no piece refutes.
bool play_honest_rounds(Trial& trial);

// How the best honest defence of one case ends, against the thresholds of its
// normal trial and of its appeal.
struct HonestBalance {
    int credit = 0;
    int threshold = 0;
    int appeal_threshold = 0;

    // The truth alone must win the case, and must not be enough in appeal.
    bool wins_normal() const { return credit >= threshold; }
    bool wins_appeal() const { return credit >= appeal_threshold; }
};

// The best honest defence of case `case_index`, played through the rules so
// that it follows any change of them; nothing when one of its invented
// claims cannot be refuted.
std::optional<HonestBalance> honest_balance(const Content& content, int case_index);

}  // namespace dolvere::model
