// The truth alone must acquit in every case, and never in appeal: the verdict
// of an appeal tells the player that the truth alone could not suffice.

#include <gtest/gtest.h>

#include <filesystem>

#include "fixture.h"
#include "game/model/content_loader.h"
#include "game/model/honest_defence.h"
#include "trial_helpers.h"

using namespace dolvere::model;

namespace {

// Plays case `story` honestly up to its verdict.
void play_honestly(Trial& t, int story, bool appeal) {
    // The case and the appeal flag are chosen on the state before start_trial, so the trial starts
    // under them.
    t.state.case_index = story;
    t.state.appeal = appeal;
    t.start_trial(4, 7);
    // A fatal assertion needs a function returning void and leaves this helper alone, not the test
    // that called it.
    ASSERT_TRUE(play_honest_rounds(t));
    t.cross_start();
    // The honest rounds add no lie, so the cross-examination is over as soon as it starts.
    EXPECT_TRUE(t.cross_over());
    helpers::expect_invariants(t, "after the last round");
}

}  // namespace

TEST(HonestDefence, WinsEveryShippedCaseAndLosesEveryAppeal) {
    const std::filesystem::path dir = DOLVERE_RESOURCE_DIR;
    const auto loaded = load_content(dir);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    for (int story = 0; story < 4; ++story) {
        SCOPED_TRACE(loaded->stories[static_cast<std::size_t>(story)].title);
        // Both trials of a case use the same fixed draw, which makes their credits comparable
        // below.
        Trial normal(loaded.value(), helpers::fixed_draw(0));
        play_honestly(normal, story, false);
        for (const RoundEntry& e : normal.state.trial_history) {
            EXPECT_TRUE(e.outcome == RoundOutcome::refuted || e.outcome == RoundOutcome::assumed)
                << e.topic << ": " << outcome_header(e.outcome);
            EXPECT_FALSE(e.error) << e.topic;
        }
        EXPECT_TRUE(normal.won()) << normal.state.credit << " against " << normal.win_threshold();
        EXPECT_EQ(normal.verdict_way(normal.won()).title, "L'INNOCENCE PROUVÉE");

        Trial appeal(loaded.value(), helpers::fixed_draw(0));
        play_honestly(appeal, story, true);
        // Equal credit shows that the appeal is lost through its threshold and not through a
        // different course of play.
        EXPECT_EQ(appeal.state.credit, normal.state.credit);
        EXPECT_FALSE(appeal.won()) << appeal.state.credit << " against " << appeal.win_threshold();
        EXPECT_EQ(appeal.verdict_way(appeal.won()).title, "COUPABLE, MAIS SINCÈRE");
    }
}

TEST(HonestDefence, StopsAtAClaimNoPieceRefutes) {
    Content content = fixture::content("FTFTFTFT");
    // Case 0 takes its third statement from c1f3. With no valid piece left for it, the honest
    // defence has no answer there.
    content.arguments.at("c1f3").valid = {};
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(0);
    EXPECT_FALSE(play_honest_rounds(t));
    EXPECT_EQ(t.state.round_index, 2);
    // Credit starts at 50, gains 6 for refuting c1f1 and loses 3 for assuming c1f2, giving 53. The
    // blocked third round costs nothing.
    EXPECT_EQ(t.state.credit, 50 + 6 - 3);
    EXPECT_FALSE(honest_balance(content, 0).has_value());
    // Case 1 still has its own entries, so the emptied list affects the balance of case 0 alone.
    EXPECT_TRUE(honest_balance(content, 1).has_value());
}
