/*
 * Plays a case without a single lie through the real trial rules, then compares the credit reached
 * with two thresholds. The balance runs on a trial of its own, so no running game is touched.
 */
#include "game/model/honest_defence.h"

#include <algorithm>

namespace dolvere::model {

bool play_honest_rounds(Trial& trial) {
    while (!trial.rounds_over()) {
        trial.round_start();
        const Fact& f = trial.current_fact();
        if (f.incriminating) {
            trial.judge_true();
            trial.play_confess();
            continue;
        }
        const auto entry = trial.content().arguments.find(f.id);
        if (entry == trial.content().arguments.end()) return false;
        // The first refuting piece in the fact's own order is taken, even when several would do.
        const auto piece = std::find_if(f.derived.begin(), f.derived.end(),
                                        [&](const EvidencePiece& p) { return entry->second.refutes(p.level); });
        if (piece == f.derived.end()) return false;
        trial.play_truth(*piece);
    }
    return true;
}

std::optional<HonestBalance> honest_balance(const Content& content, int case_index) {
    if (case_index < 0 || case_index >= static_cast<int>(content.stories.size())) return std::nullopt;
    // Who defends and who accuses changes nothing to the score; forcing both
    // keeps the random source out of it.
    Trial trial(content, [](int lo, int) { return lo; });
    // The case is chosen before the trial starts, so that the rounds are played on its facts.
    trial.state.case_index = case_index;
    trial.start_trial(0, 1);
    if (!play_honest_rounds(trial)) return std::nullopt;
    HonestBalance balance;
    balance.credit = trial.state.credit;
    balance.threshold = trial.win_threshold();
    // Switched on only after the rounds, so the same credit is measured against both thresholds;
    // the appeal itself is not played.
    trial.state.appeal = true;
    balance.appeal_threshold = trial.win_threshold();
    return balance;
}

}  // namespace dolvere::model
