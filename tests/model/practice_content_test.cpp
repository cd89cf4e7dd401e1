/*
 * Checks the two practice facts and the coach's lines, then plays the practice trial along its
 * intended path and along the mistaken objection. The practice arguments are added to the fixture
 * content before a Trial is built on it, and the practice flag is set before start_trial.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/model/practice_content.h"
#include "game/model/trial.h"
#include "trial_helpers.h"

using namespace dolvere::model;

TEST(PracticeContent, FollowsTheRulesOfTheCaseFiles) {
    ASSERT_EQ(PRACTICE.size(), 2u);
    for (const Fact& f : PRACTICE) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(f.derived.size(), 3u);
        EXPECT_FALSE(f.truth.text.empty());
        EXPECT_FALSE(f.truth.source.empty());
        EXPECT_FALSE(f.invented.empty());
        for (const auto& p : f.derived) EXPECT_FALSE(p.proof.empty());
        ASSERT_EQ(PRACTICE_ARGUMENTS.count(f.id), 1u);
    }
    // Keys join the round's index and the screen, and "cross" has no round. The first statement is
    // an invention, so its truth screen has no line.
    EXPECT_EQ(coach_line("0truth"), "");
    for (const char* key : {"0evidence", "0result", "1evidence", "1truth", "1result", "cross"}) {
        EXPECT_FALSE(coach_line(key).empty()) << key;
    }
}

TEST(PracticeTrial, RefuteWithTheSecondPieceThenBluffAndMaintain) {
    Content content = fixture::content();
    for (const auto& [id, entry] : PRACTICE_ARGUMENTS) content.arguments[id] = entry;
    // Indexes 0 and 2 are the first and third pieces, and neither refutes the claim. Each gets a
    // fresh trial because the attempt uses up the round.
    for (int wrong : {0, 2}) {
        Trial t(content, helpers::fixed_draw(0));
        t.state.practice = true;
        t.start_trial(10);
        t.round_start();
        t.play_truth(t.current_fact().derived[static_cast<std::size_t>(wrong)]);
        EXPECT_EQ(t.state.trial_history.back().outcome, RoundOutcome::off_topic) << "piece " << wrong + 1;
    }

    Trial t(content, helpers::fixed_draw(0));
    t.state.practice = true;
    t.start_trial(10);
    EXPECT_EQ(t.win_threshold(), 60);
    t.round_start();
    const Decision first = t.play_truth(t.current_fact().derived[1]);
    EXPECT_EQ(first.outcome, RoundOutcome::refuted);
    // The refutation adds 6 to the starting 50.
    EXPECT_EQ(std::make_pair(t.state.credit, t.state.confidence), std::make_pair(56, 3));
    t.round_start();
    // Accepting the true statement opens the choice between bluff and confession, and the round
    // ends with that choice.
    EXPECT_FALSE(t.judge_true().round_over());
    EXPECT_TRUE(t.play_lie().round_over());
    EXPECT_TRUE(t.rounds_over());
    t.cross_start();
    ASSERT_EQ(t.state.lies.size(), 1u);
    EXPECT_TRUE(t.cross_maintain());
    EXPECT_TRUE(t.cross_over());
    // The bluff and its maintained lie together bring credit from 56 to 62, past the threshold of
    // 60, and use up all 3 points of confidence.
    EXPECT_EQ(std::make_pair(t.state.credit, t.state.confidence), std::make_pair(62, 0));
    helpers::expect_invariants(t, "end of practice");
}

TEST(PracticeTrial, ObjectingToTheTrueStatementCostsSixThenOpensTheTruthOptions) {
    Content content = fixture::content();
    for (const auto& [id, entry] : PRACTICE_ARGUMENTS) content.arguments[id] = entry;
    // No piece can refute a true statement, so all three must cost the same.
    for (std::size_t p = 0; p < 3; ++p) {
        Trial t(content, helpers::fixed_draw(0));
        t.state.practice = true;
        t.start_trial(10);
        t.round_start();
        t.play_truth(t.current_fact().derived[1]);
        t.round_start();
        const Decision o = t.play_truth(t.current_fact().derived[p]);
        EXPECT_FALSE(o.round_over());
        // The first round gives 50 + 6 = 56 and the objection takes 6 back.
        EXPECT_EQ(t.state.credit, 50);
        t.play_confess();
        EXPECT_TRUE(t.rounds_over());
        // Confessing afterwards closes the round but does not clear the error of the objection.
        EXPECT_TRUE(t.state.trial_history.back().error);
    }
}
