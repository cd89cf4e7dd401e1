/*
 * Compares the counters of a trial's state with the lists they summarise, so that a step which
 * updates one and forgets the other is caught. It only reads the state, and can therefore run in
 * the middle of a round as well as after it.
 */
#include "trial_helpers.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace helpers {

using namespace dolvere::model;

void expect_invariants(const Trial& trial, const std::string& where) {
    SCOPED_TRACE(where);
    const TrialState& s = trial.state;
    EXPECT_GE(s.credit, 0);
    EXPECT_LE(s.credit, 100);
    EXPECT_GE(s.confidence, 0);
    EXPECT_LE(s.confidence, MAX_CONFIDENCE);
    EXPECT_EQ(s.lies.size(), static_cast<std::size_t>(s.bluffs));
    EXPECT_EQ(s.lie_rounds.size(), static_cast<std::size_t>(s.bluffs));
    for (const Fact& lie : s.lies) EXPECT_TRUE(lie.incriminating) << lie.id;
    for (std::size_t i = 0; i < s.lie_rounds.size(); ++i) {
        EXPECT_GE(s.lie_rounds[i], 1);
        EXPECT_LE(s.lie_rounds[i], s.round_index);
        if (i > 0) {
            EXPECT_GT(s.lie_rounds[i], s.lie_rounds[i - 1]);
        }
        // lies and lie_rounds run in parallel; a lie told in round 2 is facts[1].
        EXPECT_EQ(s.facts[static_cast<std::size_t>(s.lie_rounds[i] - 1)].id, s.lies[i].id);
    }
    EXPECT_EQ(s.trial_history.size(), static_cast<std::size_t>(s.round_index));
    EXPECT_EQ(s.cross_history.size(), static_cast<std::size_t>(s.cross_index));
    EXPECT_EQ(s.maintained + s.avowed, s.cross_index);
    EXPECT_LE(s.cross_index, s.bluffs);
    const auto failed = std::count_if(s.trial_history.begin(), s.trial_history.end(),
                                      [](const RoundEntry& e) { return is_error(e.outcome); });
    // Each finished round counts once, by its final outcome: an objection followed by a bluff is a
    // bluff here.
    EXPECT_EQ(s.refutations + s.confessions + s.bluffs + failed, s.round_index);
    // At most one error a round, the current one included.
    EXPECT_LE(s.errors, s.round_index + 1);
    EXPECT_NE(s.prosecutor, s.accused);
    EXPECT_TRUE(is_cast_index(s.prosecutor));
}

}  // namespace helpers
