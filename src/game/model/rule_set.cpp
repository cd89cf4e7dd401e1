/*
 * Builds one trial's numbers from shared constants; the case, appeal and daily rule affect only
 * the threshold and the two starting values.
 */
#include "game/model/rule_set.h"

#include <algorithm>

#include "game/model/trial_state.h"

namespace dolvere::model {

RuleSet rule_set(int case_index, bool appeal, const RuleModifier& rule) {
    const int last_case = static_cast<int>(WIN_BY_CASE.size()) - 1;
    // Clamped while still signed: -1 gives case 0, where a direct cast would give a huge index.
    const std::size_t i = static_cast<std::size_t>(std::clamp(case_index, 0, last_case));
    RuleSet r;
    r.win_threshold = WIN_BY_CASE[i] + (appeal ? APPEAL_BONUS : 0) + rule.threshold_bonus.value_or(0);
    // A rule's starting value replaces the default, even when it is 0, whereas its threshold bonus
    // adds.
    r.start_credit = rule.start_credit.value_or(START_CREDIT);
    r.start_confidence = rule.start_confidence.value_or(START_CONFIDENCE);
    r.max_credit = MAX_CREDIT;
    r.max_confidence = MAX_CONFIDENCE;
    r.refute_gain = REFUTE_GAIN;
    r.refute_confidence_gain = REFUTE_CONFIDENCE_GAIN;
    r.error_cost = ERROR_COST;
    r.confess_cost = CONFESS_COST;
    r.confess_gain = CONFESS_GAIN;
    r.lie_gain = LIE_GAIN;
    r.lie_cost = LIE_COST;
    r.avow_penalty = AVOW_PENALTY;
    r.appeal_bonus = APPEAL_BONUS;
    return r;
}

}  // namespace dolvere::model
