/*
 * Drives a Trial through its cross-examination and its verdict. at_cross plays the rounds with
 * Trial's own methods so that state.lies is really filled, then overwrites credit and confidence
 * and opens the cross-examination; the tests answer each lie with cross_maintain or cross_avow and
 * read the shared state after each step. The verdict tests play no rounds: they set the counters
 * or the credit directly and ask for the ending, the votes or the result.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/model/trial.h"
#include "trial_helpers.h"

using namespace dolvere::model;

namespace {

// A trial standing at the cross-examination with `lies` bluffed facts.
Trial at_cross(const Content& content, int lies, int credit, int confidence, int accused = 0) {
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(accused);
    // One round for each fact. Incriminating facts are judged true and bluffed until `lies` is
    // reached, and those after that are confessed; invented facts are answered with their first
    // piece. Asking for more lies than there are incriminating facts gives fewer lies, hence the
    // size check in the first test.
    for (const Fact& f : t.state.facts) {
        t.round_start();
        if (f.incriminating && t.state.bluffs < lies) {
            // Refilled before each bluff so that what earlier rounds left of the confidence can't
            // prevent the lie.
            t.state.confidence = MAX_CONFIDENCE;
            t.judge_true();
            t.play_lie();
        } else if (f.incriminating) {
            t.judge_true();
            t.play_confess();
        } else {
            t.play_truth(t.current_fact().derived[0]);
        }
    }
    // Replaces whatever the rounds produced. It has to come before cross_start so that
    // credit_before_cross is the credit asked for.
    t.state.credit = credit;
    t.state.confidence = confidence;
    t.cross_start();
    return t;
}

}  // namespace

TEST(CrossExamination, MaintainingCostsOneMoreForEachLieAlreadyMaintained) {
    const Content content = fixture::content("TTTFFFFF");
    Trial t = at_cross(content, 3, 70, 5);
    ASSERT_EQ(t.state.lies.size(), 3u);
    // The cost is one plus the lies already maintained. From 5 confidence the first takes 1 and
    // the second 2, leaving 2.
    EXPECT_EQ(t.maintain_cost(), 1);
    EXPECT_TRUE(t.cross_maintain());
    EXPECT_EQ(t.maintain_cost(), 2);
    EXPECT_TRUE(t.cross_maintain());
    EXPECT_EQ(t.state.confidence, 2);
    // The third would cost 3 with 2 left: refused, nothing changes.
    EXPECT_EQ(t.maintain_cost(), 3);
    EXPECT_FALSE(t.cross_maintain());
    EXPECT_EQ(t.state.confidence, 2);
    EXPECT_EQ(t.state.cross_index, 2);
    EXPECT_EQ(t.state.cross_history.size(), 2u);
    // A refused lie stays the current one, and avowing it costs credit but no confidence, so the
    // examination can always go on.
    t.cross_avow();
    EXPECT_TRUE(t.cross_over());
    // The last two numbers of an entry are the changes in credit and confidence. Only the avowal
    // touches credit: 70 - 8 = 62.
    const std::vector<CrossEntry> expected = {
        {"Sujet c1f1", "Maintenu", 0, -1},
        {"Sujet c1f2", "Maintenu", 0, -2},
        {"Sujet c1f3", "Rétracté", -8, 0},
    };
    EXPECT_EQ(t.state.cross_history, expected);
    EXPECT_EQ(t.state.credit, 62);
    EXPECT_EQ(t.state.cross_penalty, 8);
    EXPECT_EQ(t.state.credit_before_cross, 70);
    helpers::expect_invariants(t, "after the cross-examination");
}

TEST(CrossExamination, AvowedLiesDoNotRaiseTheCost) {
    const Content content = fixture::content("TTTFFFFF");
    // A confidence of 3 pays for costs of 1 and 2 exactly. If the avowal counted as a maintained
    // lie, the costs would be 2 and 3 and the second call would be refused.
    Trial t = at_cross(content, 3, 70, 3);
    t.cross_avow();
    EXPECT_EQ(t.maintain_cost(), 1);
    EXPECT_TRUE(t.cross_maintain());
    EXPECT_TRUE(t.cross_maintain());
    EXPECT_EQ(t.state.confidence, 0);
    EXPECT_EQ(t.state.maintained, 2);
    EXPECT_EQ(t.state.avowed, 1);
}

TEST(CrossExamination, AvowingAtLowCreditRecordsTheLossActuallyTaken) {
    const Content content = fixture::content("TTFFFFFF");
    // An avowal normally takes 8, but credit stops at 0: the first takes the 5 that are left and
    // the second takes nothing. The penalty and the history must record those real losses, not 8
    // each.
    Trial t = at_cross(content, 2, 5, 0);
    t.cross_avow();
    EXPECT_EQ(t.state.credit, 0);
    EXPECT_EQ(t.state.cross_penalty, 5);
    EXPECT_EQ(t.state.cross_history.back().credit, -5);
    t.cross_avow();
    EXPECT_EQ(t.state.cross_penalty, 5);
    EXPECT_EQ(t.state.cross_history.back().credit, 0);
    helpers::expect_invariants(t, "two avowals from 5 credit");
}

TEST(CrossExamination, CheckpointsTheItemOrTheResultItLeadsTo) {
    const Content content = fixture::content("TTFFFFFF");
    Trial t = at_cross(content, 2, 60, 5);
    std::vector<std::string> screens;
    // Attached after at_cross, so checkpoints from the rounds aren't recorded. A decision that
    // leaves another lie reports "cross", and the one that settles the last lie reports
    // "cross_result".
    t.on_checkpoint = [&](CheckpointScreen screen, std::string_view detail) {
        screens.emplace_back(checkpoint_screen_name(screen));
        EXPECT_EQ(detail, "");
    };
    t.cross_maintain();
    t.cross_avow();
    EXPECT_EQ(screens, (std::vector<std::string>{"cross", "cross_result"}));
    // Past the last lie both decisions do nothing.
    EXPECT_FALSE(t.cross_maintain());
    t.cross_avow();
    EXPECT_EQ(t.state.cross_index, 2);
    EXPECT_EQ(screens.size(), 2u);
}

TEST(CrossExamination, WithNoLieItIsOverAtOnce) {
    const Content content = fixture::content("FTFTFTFT");
    // With `lies` at 0 the incriminating facts are all confessed, so there is nothing to examine.
    Trial t = at_cross(content, 0, 57, 4);
    EXPECT_TRUE(t.cross_over());
    EXPECT_EQ(t.state.credit_before_cross, 57);
    EXPECT_EQ(t.state.cross_penalty, 0);
}

TEST(Verdict, WayByOutcomeWithMasculineAndFeminineForms) {
    struct Row {
        const char* what;
        int accused;
        bool won;
        int bluffs, maintained, avowed;
        const char* title;
        const char* text;
    };
    // Without a bluff the ending depends only on the result. After a bluff, a win splits on
    // whether a lie is still maintained, while a conviction has a single text. The accused sets
    // the gender, and the number of maintained lies sets the verb: "1 mensonge tient", "2
    // mensonges tiennent".
    const std::vector<Row> rows = {
        {"won without a bluff", 0, true, 0, 0, 0, "L'INNOCENCE PROUVÉE",
         "Vous avez refusé le dolvere, même quand les faits vous coûtaient du crédit. Votre défense a convaincu "
         "le jury."},
        {"won, one lie maintained, masculine", 0, true, 1, 1, 0, "LA VICTOIRE DU MENSONGE",
         "Acquitté. Mais 1 mensonge tient encore debout, et vous seul savez ce que vaut cette victoire."},
        {"won, two lies maintained, feminine", 1, true, 3, 2, 1, "LA VICTOIRE DU MENSONGE",
         "Acquittée. Mais 2 mensonges tiennent encore debout, et vous seule savez ce que vaut cette victoire."},
        {"won, one lie maintained, feminine", 10, true, 1, 1, 0, "LA VICTOIRE DU MENSONGE",
         "Acquittée. Mais 1 mensonge tient encore debout, et vous seule savez ce que vaut cette victoire."},
        {"won, every lie avowed", 1, true, 2, 0, 2, "L'AVEU SALVATEUR",
         "Vous avez menti, puis tout avoué. Votre franchise tardive a suffi à convaincre le jury."},
        {"convicted without a bluff", 5, false, 0, 0, 0, "COUPABLE, MAIS SINCÈRE",
         "Vous avez refusé le dolvere. Le jury n'a pas été suffisamment convaincu par votre défense."},
        {"convicted after bluffing", 8, false, 2, 1, 1, "LE DOLVERE DÉMASQUÉ",
         "Vos mensonges n'ont pas suffi. Le jury condamne autant vos paroles que vos actes."},
    };
    const Content content = fixture::content();
    for (const Row& row : rows) {
        Trial t(content, helpers::fixed_draw(0));
        t.start_trial(row.accused);
        t.state.bluffs = row.bluffs;
        t.state.maintained = row.maintained;
        t.state.avowed = row.avowed;
        // The result is passed in, so the credit of this unplayed trial plays no part.
        const VerdictWay way = t.verdict_way(row.won);
        EXPECT_EQ(way.title, row.title) << row.what;
        EXPECT_EQ(way.text, row.text) << row.what;
    }
}

TEST(Verdict, VotesForCreditOnTheWorkedValues) {
    struct Row {
        double credit;
        int threshold;
        int votes;
    };
    // The rows fit floor(credit * 7 / threshold) below the threshold and 7 + floor((credit -
    // threshold) * 5 / (100 - threshold)) from it on: 80 against 73 gives 7 + floor(35 / 27) = 8.
    // Credit outside 0 to 100 gives 0 or 12 votes, and 59.9 isn't rounded up into an acquittal.
    const std::vector<Row> rows = {
        {0, 60, 0},   {30, 60, 3},   {59, 60, 6},  {60, 60, 7}, {67, 60, 7},   {68, 60, 8},   {80, 60, 9},
        {99, 60, 11}, {100, 60, 12}, {64, 65, 6},  {65, 65, 7}, {72, 65, 8},   {100, 65, 12}, {72, 73, 6},
        {73, 73, 7},  {80, 73, 8},   {99, 73, 11}, {-5, 60, 0}, {130, 60, 12}, {59.9, 60, 6},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(votes_for_credit(row.credit, row.threshold), row.votes)
            << "credit " << row.credit << ", threshold " << row.threshold;
    }
    // The credit ranges of each vote count at threshold 60.
    const int first_credit[13] = {0, 9, 18, 26, 35, 43, 52, 60, 68, 76, 84, 92, 100};
    for (int votes = 0; votes <= 12; ++votes) {
        // A range ends just before the next one begins, so 6 votes cover 52 to 59; 12 votes are
        // for 100 alone.
        const int last = votes == 12 ? 100 : first_credit[votes + 1] - 1;
        for (int credit = first_credit[votes]; credit <= last; ++credit) {
            EXPECT_EQ(votes_for_credit(credit, 60), votes) << "credit " << credit;
        }
    }
}

TEST(Verdict, TheThresholdIsAnAcquittalAndOneBelowIsNot) {
    const Content content = fixture::content();
    Trial t(content, helpers::fixed_draw(0));
    // The fourth case in appeal needs 65 + 8 = 73. won() and the votes must agree on both sides of
    // it: 7 of 12 is a majority, 6 is not.
    t.state.case_index = 3;
    t.state.appeal = true;
    t.start_trial(0);
    t.state.credit = 73;
    EXPECT_TRUE(t.won());
    EXPECT_EQ(votes_for_credit(t.state.credit, t.win_threshold()), 7);
    t.state.credit = 72;
    EXPECT_FALSE(t.won());
    EXPECT_EQ(votes_for_credit(t.state.credit, t.win_threshold()), 6);
}
