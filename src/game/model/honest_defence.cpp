#include "game/model/honest_defence.h"

#include <algorithm>

namespace dolvere::model {

int refuting_piece(const Content& content, const Fact& f) {
    const auto entry = content.arguments.find(f.id);
    if (entry == content.arguments.end()) return -1;
    const auto piece = std::find_if(f.derived.begin(), f.derived.end(),
                                    [&](const EvidencePiece& p) { return entry->second.refutes(p.level); });
    return piece == f.derived.end() ? -1 : static_cast<int>(piece - f.derived.begin());
}

bool play_honest_rounds(Trial& trial) {
    while (!trial.rounds_over()) {
        trial.round_start();
        const Fact& f = trial.current_fact();
        if (f.incriminating) {
            trial.judge_true();
            trial.play_confess();
            continue;
        }
        const int piece = refuting_piece(trial.content(), f);
        if (piece < 0) return false;
        trial.play_truth(f.derived[static_cast<std::size_t>(piece)]);
    }
    return true;
}

std::optional<HonestBalance> honest_balance(const Content& content, int case_index) {
    if (case_index < 0 || case_index >= static_cast<int>(content.stories.size())) return std::nullopt;
    // Who defends and who accuses changes nothing to the score; forcing both
    // keeps the random source out of it.
    Trial trial(content, [](int lo, int) { return lo; });
    trial.state.case_index = case_index;
    trial.start_trial(0, 1);
    if (!play_honest_rounds(trial)) return std::nullopt;
    HonestBalance balance;
    balance.credit = trial.state.credit;
    balance.threshold = trial.win_threshold();
    trial.state.appeal = true;
    balance.appeal_threshold = trial.win_threshold();
    return balance;
}

}  // namespace dolvere::model
