#include "trial_helpers.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace helpers {

using namespace dolvere::model;

void expect_invariants(const Trial& trial, const std::string& where) {
    SCOPED_TRACE(where);
    const TrialState& s = trial.state;
    EXPECT_GE(s.sway, 0);
    EXPECT_LE(s.sway, 100);
    EXPECT_GE(s.trust, 0);
    EXPECT_LE(s.trust, MAX_TRUST);
    EXPECT_EQ(s.lies.size(), static_cast<std::size_t>(s.perjuries));
    EXPECT_EQ(s.lie_rounds.size(), static_cast<std::size_t>(s.perjuries));
    for (const Fact& lie : s.lies) EXPECT_TRUE(lie.incriminating) << lie.id;
    for (std::size_t i = 0; i < s.lie_rounds.size(); ++i) {
        EXPECT_GE(s.lie_rounds[i], 1);
        EXPECT_LE(s.lie_rounds[i], s.round_i);
        if (i > 0) {
            EXPECT_GT(s.lie_rounds[i], s.lie_rounds[i - 1]);
        }
        EXPECT_EQ(s.facts[static_cast<std::size_t>(s.lie_rounds[i] - 1)].id, s.lies[i].id);
    }
    EXPECT_EQ(s.trial_history.size(), static_cast<std::size_t>(s.round_i));
    EXPECT_EQ(s.cross_history.size(), static_cast<std::size_t>(s.cross_i));
    EXPECT_EQ(s.maintained + s.avowed, s.cross_i);
    EXPECT_LE(s.cross_i, s.perjuries);
    const auto failed = std::count_if(s.trial_history.begin(), s.trial_history.end(), [](const RoundEntry& e) {
        return e.result == HEAD_OFF_TOPIC || e.result == HEAD_TRAPPED;
    });
    EXPECT_EQ(s.truths + s.confessions + s.perjuries + failed, s.round_i);
    // At most one error a round, the current one included.
    EXPECT_LE(s.errors, s.round_i + 1);
    EXPECT_NE(s.prosecutor, s.accused);
    EXPECT_TRUE(is_cast_index(s.prosecutor));
}

}  // namespace helpers
