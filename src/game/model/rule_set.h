#pragma once

#include "game/model/daily_mods.h"

namespace dolvere::model {

// The numbers of one trial's rules, once the case, the appeal and the daily
// rule are taken into account. The rules engine plays by them, and every
// text that quotes a cost or a gain reads them here, so a text can never
// promise what the rules do not do.
struct RuleSet {
    int win_threshold = 0;
    int start_credit = 0;
    int start_confidence = 0;
    int max_credit = 0;
    int max_confidence = 0;
    int refute_gain = 0;             // credit
    int refute_confidence_gain = 0;  // confidence
    int error_cost = 0;              // credit
    int confess_cost = 0;            // credit
    int confess_gain = 0;            // confidence, up to the maximum
    int lie_gain = 0;                // credit
    int lie_cost = 0;                // confidence
    int avow_penalty = 0;            // credit
    int appeal_bonus = 0;            // added to the threshold of an appeal

    friend bool operator==(const RuleSet&, const RuleSet&) = default;
};

// The rules of case `case_index` (clamped to the known cases), in appeal or
// not, under `rule` (the empty record: no special rule).
RuleSet rule_set(int case_index, bool appeal = false, const RuleModifier& rule = {});

}  // namespace dolvere::model
