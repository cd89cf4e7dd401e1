/*
 * Drives a trial through its public calls on small generated content and compares the resulting
 * state, history entries, messages and hook calls with literal values. A test starts a trial,
 * opens a round with round_start and makes one or two decisions; the decision that ends the round
 * appends to trial_history and moves current_fact on. Random draws are replaced by fixed ones, so
 * the prosecutor is known in advance. Some tests write the state directly to reach a limit or to
 * leave stale values behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "game/model/daily.h"
#include "game/model/practice_content.h"
#include "game/model/trial.h"
#include "trial_helpers.h"

using namespace dolvere::model;

namespace {

// Looks up the piece in the fact of the current round, so it must be called before the decision
// that ends that round. Throwing on an absent level fails the test instead of letting it play
// another piece.
const EvidencePiece& piece(const Trial& t, int level) {
    for (const auto& p : t.current_fact().derived) {
        if (p.level == level) return p;
    }
    throw std::logic_error("no such piece");
}

// A starting point, one act and everything it should leave behind. The entry fields describe the
// round as a whole, not its last call, and hold the change after clamping to the limits.
struct DecisionCase {
    const char* what;
    // Chooses the round the act is played in: round 1 holds an invented claim, round 2 a true one.
    bool incriminating;
    int credit;
    int confidence;
    // Must end the round, because the checks read the last history entry.
    std::function<void(Trial&)> act;
    int credit_after;
    int confidence_after;
    const char* result;
    int entry_credit;
    int entry_confidence;
    // Stays true when an objection is followed by a bluff or an admission, although the outcome is
    // then that of the second decision.
    bool entry_error;
    const char* choice;
    const char* reason;
    Reaction reaction;
};

}  // namespace

// Covers each decision at ordinary values and at the limits of credit and confidence, where the
// recorded change and the wording of the message part ways.
TEST(TrialDecisions, ChangeTheStateAndLeaveTheRoundEntry) {
    const auto refute = [](Trial& t) { t.play_truth(piece(t, 1)); };
    // Level 2 is off topic even against an invention; only level 1 refutes it.
    const auto wrong = [](Trial& t) { t.play_truth(piece(t, 2)); };
    const auto accept = [](Trial& t) { t.judge_true(); };
    const auto assume = [](Trial& t) {
        t.judge_true();
        t.play_confess();
    };
    const auto bluff = [](Trial& t) {
        t.judge_true();
        t.play_lie();
    };
    const auto object_then_bluff = [](Trial& t) {
        t.play_truth(piece(t, 3));
        t.play_lie();
    };
    // Level 1 is used on purpose: against a true claim even the piece that would refute an
    // invention counts as a wrong objection.
    const auto object_then_assume = [](Trial& t) {
        t.play_truth(piece(t, 1));
        t.play_confess();
    };
    const Reaction happy{"Objection ! Pièce c1f1/1", Expression::happy};
    const Reaction shock{"Ce fait ne contredit pas son affirmation.", Expression::shock};
    const Reaction despair{"Je l'admets. C'est la vérité.", Expression::despair};
    const Reaction smug{"Je le jure devant cette cour : Invention c1f2.", Expression::smug};
    const char* lie_msg =
        "Le jury avale le mensonge : +6 crédit. Confiance dépensée : 2. Vous devrez maintenir ce mensonge ou vous "
        "rétracter au contre-interrogatoire.";

    // Credit messages state the nominal amount and entries the real one: refuting at 98 says +6
    // and records 2. An objection at credit 3 falls to 0, the admission then takes nothing more,
    // and the entry is −3 rather than −9. Confidence messages do follow the cap: an admission at 4
    // says +1, and at 5 leaves confidence out. The admission texts use a plain hyphen where the
    // others use a minus sign, and the comparison is exact.
    const std::vector<DecisionCase> cases = {
        {"valid piece", false, 50, 2, refute, 56, 3, "RÉFUTÉ !", 6, 1, false, "Pièce choisie : Pièce c1f1/1",
         "+6 crédit. Explication c1f1.", happy},
        {"valid piece at confidence 5", false, 50, 5, refute, 56, 5, "RÉFUTÉ !", 6, 0, false,
         "Pièce choisie : Pièce c1f1/1", "+6 crédit. Explication c1f1.", happy},
        {"valid piece at credit 98", false, 98, 2, refute, 100, 3, "RÉFUTÉ !", 2, 1, false,
         "Pièce choisie : Pièce c1f1/1", "+6 crédit. Explication c1f1.", happy},
        {"off-topic piece", false, 50, 2, wrong, 44, 2, "HORS SUJET !", -6, 0, true, "Pièce choisie : Pièce c1f1/2",
         "−6 crédit. Explication c1f1.", shock},
        {"off-topic piece at credit 4", false, 4, 2, wrong, 0, 2, "HORS SUJET !", -4, 0, true,
         "Pièce choisie : Pièce c1f1/2", "−6 crédit. Explication c1f1.", shock},
        {"invention accepted",
         false,
         50,
         2,
         accept,
         44,
         2,
         "PIÉGÉ !",
         -6,
         0,
         true,
         "Déclaration reconnue comme vraie.",
         "Vous avez accepté une invention : −6 crédit. Explication c1f1.",
         {"C'est… c'est exact, je le reconnais.", Expression::shock}},
        {"truth assumed", true, 50, 2, assume, 47, 4, "J'ASSUME.", -3, 2, false,
         "Déclaration reconnue comme vraie.\nVérité assumée : -3 crédit, +2 confiance",
         "Vous assumez la vérité : -3 crédit, +2 confiance", despair},
        {"truth assumed at confidence 4", true, 50, 4, assume, 47, 5, "J'ASSUME.", -3, 1, false,
         "Déclaration reconnue comme vraie.\nVérité assumée : -3 crédit, +1 confiance",
         "Vous assumez la vérité : -3 crédit, +1 confiance", despair},
        {"truth assumed at confidence 5", true, 50, 5, assume, 47, 5, "J'ASSUME.", -3, 0, false,
         "Déclaration reconnue comme vraie.\nVérité assumée : -3 crédit", "Vous assumez la vérité : -3 crédit",
         despair},
        {"truth bluffed at confidence 2", true, 50, 2, bluff, 56, 0, "DOLVERE !", 6, -2, false,
         "Déclaration reconnue comme vraie.\nBluff : +6 crédit, −2 confiance.", lie_msg, smug},
        {"objection then bluff", true, 50, 2, object_then_bluff, 50, 0, "DOLVERE !", 0, -2, true,
         "Pièce choisie : Pièce c1f2/3\nObjection à une vérité établie : −6 crédit.\nBluff : +6 crédit, −2 "
         "confiance.",
         lie_msg, smug},
        {"objection then assume", true, 50, 2, object_then_assume, 41, 4, "J'ASSUME.", -9, 2, true,
         "Pièce choisie : Pièce c1f2/1\nObjection à une vérité établie : −6 crédit.\nVérité assumée : -3 "
         "crédit, +2 confiance",
         "Vous assumez la vérité : -3 crédit, +2 confiance", despair},
        {"objection at credit 3 then assume", true, 3, 2, object_then_assume, 0, 4, "J'ASSUME.", -3, 2, true,
         "Pièce choisie : Pièce c1f2/1\nObjection à une vérité établie : −6 crédit.\nVérité assumée : -3 "
         "crédit, +2 confiance",
         "Vous assumez la vérité : -3 crédit, +2 confiance", despair},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The two literals join into one pattern of eight facts, FTFTFTFT.
        const Content content = fixture::content(
            "FT"
            "FTFTFT");
        Trial t(content, helpers::fixed_draw(4));
        t.start_trial(0);
        if (c.incriminating) {
            // Stand on round 2, the first incriminating fact.
            t.round_start();
            // Refuting round 1 is only the way to reach round 2; the credit and confidence it
            // earns are overwritten just below.
            t.play_truth(piece(t, 1));
        }
        // Has to come after start_trial, which resets both values, and before round_start, so that
        // the round under test opens with them.
        t.state.credit = c.credit;
        t.state.confidence = c.confidence;
        t.round_start();
        c.act(t);
        EXPECT_EQ(t.state.credit, c.credit_after);
        EXPECT_EQ(t.state.confidence, c.confidence_after);
        ASSERT_FALSE(t.state.trial_history.empty());
        const RoundEntry& e = t.state.trial_history.back();
        EXPECT_EQ(outcome_header(e.outcome), c.result);
        EXPECT_EQ(e.credit, c.entry_credit);
        EXPECT_EQ(e.confidence, c.entry_confidence);
        EXPECT_EQ(e.total, c.credit_after);
        EXPECT_EQ(e.error, c.entry_error);
        EXPECT_EQ(e.choice, c.choice);
        EXPECT_EQ(e.reason, c.reason);
        // The decision has already moved the trial on to the next fact, so the fact just played is
        // found from the length of the history: one entry means facts[0], two mean facts[1].
        EXPECT_EQ(e.topic, t.state.facts[t.state.trial_history.size() - 1].topic);
        EXPECT_EQ(e.truth, t.state.facts[t.state.trial_history.size() - 1].truth.text);
        EXPECT_EQ(e.source, t.state.facts[t.state.trial_history.size() - 1].truth.source);
        EXPECT_EQ(t.state.reaction, c.reaction);
        helpers::expect_invariants(t, c.what);
    }
}

// A decision can be accepted without ending the round. The interface needs that difference to know
// whether to show the result or to ask for a second choice.
TEST(TrialDecisions, ReportWhetherTheRoundIsOver) {
    const Content content = fixture::content(
        "FT"
        "FTFTFT");
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(3);
    t.round_start();
    const Decision refuted = t.play_truth(t.current_fact().derived[0]);
    EXPECT_TRUE(refuted.accepted);
    EXPECT_TRUE(refuted.round_over());
    EXPECT_EQ(refuted.outcome, RoundOutcome::refuted);
    EXPECT_EQ(refuted.message, "+6 crédit. Explication c1f1.");

    t.round_start();
    // The same first piece that refuted round 1 is an error here, as the claim is true. The error
    // counts at once, while round_index waits for the admission or the bluff.
    const Decision objected = t.play_truth(t.current_fact().derived[0]);
    EXPECT_TRUE(objected.accepted);
    EXPECT_FALSE(objected.round_over());
    EXPECT_EQ(t.state.round_index, 1);
    EXPECT_EQ(t.state.errors, 1);
    const Decision declared = t.judge_true();
    EXPECT_FALSE(declared.round_over());
    EXPECT_EQ(t.state.round_index, 1);
}

// The first bluff spends the whole starting confidence of 2, and the second round is again a true
// claim, so the only thing missing for another bluff is confidence.
TEST(TrialDecisions, ARefusedBluffChangesNothing) {
    const Content content = fixture::content("TTFTFTFT");
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(2);
    t.round_start();
    t.judge_true();
    t.play_lie();  // confidence 2 -> 0
    t.round_start();
    t.judge_true();
    // A copy, taken after judge_true, so that the choice already noted for this round must also
    // survive the refusal.
    const TrialState before = t.state;
    int changes = 0;
    int checkpoints = 0;
    // Installed only now, so that the counts cover the refused call and none of the preparation.
    t.on_state_changed = [&](const TrialState&) { ++changes; };
    t.on_checkpoint = [&](CheckpointScreen, std::string_view) { ++checkpoints; };
    const Decision refused = t.play_lie();
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(t.state.credit, before.credit);
    EXPECT_EQ(t.state.confidence, 0);
    EXPECT_EQ(t.state.round_index, before.round_index);
    EXPECT_EQ(t.state.round_choices, before.round_choices);
    EXPECT_EQ(t.state.bluffs, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(checkpoints, 0);
}

TEST(TrialDecisions, AnInventedClaimCanBeNeitherAssumedNorBluffed) {
    // Only a true claim leads to the assume-or-bluff choice; a lie recorded on
    // an invented claim would break the trial's record of lies (and make its
    // checkpoint unresumable), so both decisions are refused there.
    const Content content = fixture::content("FTFTFTFT");
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(0);
    t.round_start();
    const TrialState before = t.state;
    // Confidence is still 2, enough for a bluff, so the refusal can come only from the claim being
    // invented.
    EXPECT_FALSE(t.play_lie().accepted);
    EXPECT_FALSE(t.play_confess().accepted);
    EXPECT_EQ(t.state.round_index, before.round_index);
    EXPECT_EQ(t.state.credit, before.credit);
    EXPECT_EQ(t.state.confidence, before.confidence);
    EXPECT_TRUE(t.state.lies.empty());
    EXPECT_EQ(t.state.confessions, 0);
    EXPECT_TRUE(t.state.round_choices.empty());
    helpers::expect_invariants(t, "after the refusals");
}

// Follows both hooks through a refutation, an objection and a bluff. Starting a trial reports a
// state but saves no checkpoint, and opening a round does neither.
TEST(TrialDecisions, FireTheStageAndCheckpointHooks) {
    const Content content = fixture::content("FTFTFTFT");
    Trial t(content, helpers::fixed_draw(0));
    std::vector<int> mirrored;
    std::vector<std::pair<std::string, std::string>> checkpoints;
    t.on_state_changed = [&](const TrialState& s) { mirrored.push_back(s.credit); };
    t.on_checkpoint = [&](CheckpointScreen screen, std::string_view detail) {
        // Stored as strings, since the text behind a string_view need not outlive the hook call.
        checkpoints.emplace_back(checkpoint_screen_name(screen), detail);
    };
    t.start_trial(5);
    EXPECT_EQ(mirrored, std::vector<int>{50});
    t.round_start();
    t.play_truth(t.current_fact().derived[0]);  // level 1: refutes
    t.round_start();
    t.play_truth(t.current_fact().derived[0]);  // objection to a truth
    t.play_lie();
    // Start 50, refutation +6, objection −6, bluff +6. The objection is reported on its own,
    // before the round is over.
    EXPECT_EQ(mirrored, (std::vector<int>{50, 56, 50, 56}));
    // The objection has its own screen name, "truth", because a trial resumed there still owes a
    // decision; both calls that end a round use "result".
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"result", "+6 crédit. Explication c1f1."},
        {"truth", "−6 crédit : cette pièce ne contredit pas la déclaration. Il faut maintenant l'assumer ou bluffer."},
        {"result",
         "Le jury avale le mensonge : +6 crédit. Confiance dépensée : 2. Vous devrez maintenir ce mensonge ou vous "
         "rétracter au contre-interrogatoire."},
    };
    EXPECT_EQ(checkpoints, expected);
}

// Fills the state by playing and by direct writes, then starts again. Any new field of the state
// that belongs to a single trial should be dirtied and checked here as well.
TEST(TrialStart, ResetsEverythingButTheModeFlags) {
    const Content content = fixture::content("FTFTFTFT");
    Trial t(content, helpers::fixed_draw(0));
    t.state.case_index = 1;
    t.start_trial(0, 7);
    t.round_start();
    // An off-topic piece, to leave an error behind; the next round leaves a lie and its round
    // number.
    t.play_truth(t.current_fact().derived[1]);
    t.round_start();
    t.judge_true();
    t.play_lie();
    // These belong to the cross-examination, which this trial never reaches, so they are written
    // by hand.
    t.state.cross_index = 1;
    t.state.cross_history.push_back(CrossEntry{"x", "Maintenu", 0, -1});
    t.state.credit_before_cross = 40;
    t.state.cross_penalty = 8;
    t.state.appeal = true;

    // No prosecutor is given this time, so the forced 7 must not survive: draw 0 is below accused
    // 9 and gives 0.
    t.start_trial(9);
    const TrialState& s = t.state;
    EXPECT_TRUE(s.appeal);
    EXPECT_EQ(s.case_index, 1);
    EXPECT_EQ(s.accused, 9);
    EXPECT_EQ(s.prosecutor, 0);
    EXPECT_EQ(s.facts.size(), 8u);
    // The case index counts from 0 and the ids from 1, so case_index 1 yields facts named c2.
    EXPECT_EQ(s.facts[0].id, "c2f1");
    EXPECT_EQ(s.round_index, 0);
    EXPECT_EQ(s.credit, 50);
    EXPECT_EQ(s.confidence, 2);
    EXPECT_EQ(s.last_shown.credit, 50);
    EXPECT_EQ(s.last_shown.confidence, 2);
    EXPECT_EQ(s.refutations + s.errors + s.confessions + s.bluffs + s.maintained + s.avowed + s.cross_index, 0);
    EXPECT_EQ(s.cross_penalty, 0);
    EXPECT_EQ(s.credit_before_cross, 0);
    EXPECT_TRUE(s.lies.empty());
    EXPECT_TRUE(s.lie_rounds.empty());
    EXPECT_TRUE(s.trial_history.empty());
    EXPECT_TRUE(s.cross_history.empty());
    EXPECT_EQ(s.reaction, (Reaction{"", Expression::smug}));
}

// The draw covers eleven values and steps over the accused: for accused 5, draw 4 gives 4, draw 5
// gives 6 and draw 10 gives 11. Drawing again until the result differs would fail the check that
// exactly one number is asked for.
TEST(TrialStart, DrawsOneOfTheElevenOthersAsProsecutor) {
    const Content content = fixture::content();
    for (int accused : {0, 5, 11}) {
        for (int draw = 0; draw <= 10; ++draw) {
            // The source keeps a pointer to this object, so it must outlive the trial that draws
            // from it.
            helpers::ScriptedDraw scripted{draw, {}};
            Trial t(content, scripted.source());
            const int expected = draw < accused ? draw : draw + 1;
            EXPECT_EQ(t.pick_prosecutor(accused), expected) << "accused " << accused << ", draw " << draw;
            ASSERT_EQ(scripted.asked.size(), 1u);
            EXPECT_EQ(scripted.asked[0], std::make_pair(0, 10));
        }
    }
    // A forced prosecutor is kept; one equal to the accused or outside the cast is replaced by a draw.
    Trial t(content, helpers::fixed_draw(3));
    t.start_trial(2, 8);
    EXPECT_EQ(t.state.prosecutor, 8);
    t.start_trial(2, 2);
    // Draw 3 is not below accused 2, so it becomes 4.
    EXPECT_EQ(t.state.prosecutor, 4);
    t.start_trial(2, 12);
    EXPECT_EQ(t.state.prosecutor, 4);
}

// The practice flag is set before the start, which reads it to choose the facts.
TEST(TrialStart, PracticeUsesThePracticeFactsUnrotated) {
    const Content content = fixture::content();
    Trial t(content, helpers::fixed_draw(0));
    t.state.practice = true;
    t.start_trial(10);
    ASSERT_EQ(t.state.facts.size(), 2u);
    EXPECT_EQ(t.state.facts[0].id, "apollo");
    EXPECT_EQ(t.state.facts[1].id, "pluton");
    EXPECT_TRUE(t.state.facts[1].incriminating);
    // The refuting piece sits second here, so taking derived[0] for it, as other tests do, works
    // only with the fixture's content.
    EXPECT_EQ(t.state.facts[0].derived[1].level, 1);
}

// Practice and daily setups override the case and accused they are given: practice always plays
// case 0 with accused 10, and daily takes both from the draw for its date.
TEST(TrialStart, TheSetupSetsTheModeTheCaseAndTheAccused) {
    const Content content = fixture::content("FTFTFTFT");
    // The draw depends on the date alone, so the trial below must arrive at the same record by
    // itself.
    const DailyRecord draw = daily_draw("2026-12-30");
    struct Row {
        TrialSetup setup;
        int case_index, accused;
        bool practice, appeal, daily;
        std::size_t facts;
    };
    const std::vector<Row> rows = {
        {{TrialMode::normal, 2, 4, ""}, 2, 4, false, false, false, 8},
        {{TrialMode::appeal, 3, 1, ""}, 3, 1, false, true, false, 8},
        {{TrialMode::practice, 3, 1, ""}, 0, 10, true, false, false, 2},
        {{TrialMode::daily, 1, 1, "2026-12-30"}, draw.story, draw.character, false, false, true, 8},
    };
    for (const Row& row : rows) {
        Trial t(content, helpers::fixed_draw(0));
        // A mode left over from the previous trial never leaks into the next.
        t.state.practice = t.state.appeal = true;
        t.state.daily = DailyRecord{"2000-01-01", 0, 0, 1, 0};
        t.start(row.setup);
        const TrialState& s = t.state;
        SCOPED_TRACE(static_cast<int>(row.setup.mode));
        EXPECT_EQ(t.mode(), row.setup.mode);
        EXPECT_EQ(s.case_index, row.case_index);
        EXPECT_EQ(s.accused, row.accused);
        EXPECT_EQ(s.practice, row.practice);
        EXPECT_EQ(s.appeal, row.appeal);
        EXPECT_EQ(s.daily.has_value(), row.daily);
        EXPECT_EQ(s.facts.size(), row.facts);
        if (row.daily) {
            EXPECT_EQ(*s.daily, draw);
            // The prosecutor comes from the daily record too, not from the random source.
            EXPECT_EQ(s.prosecutor, draw.prosecutor);
            EXPECT_EQ(t.rules(), rule_set(draw.story, false, DAILY_MODS[static_cast<std::size_t>(draw.mod)]));
        }
        // Playing again starts the same trial.
        const TrialSetup again = t.setup();
        EXPECT_EQ(again.mode, row.setup.mode);
        EXPECT_EQ(again.case_index, row.case_index);
        EXPECT_EQ(again.accused, row.accused);
    }
}

// Each call returns the values shown last time and then remembers the current ones, which gives a
// counter its starting point. After +6 and +1 the first call still returns 50 and 2, and only the
// next returns 56 and 3.
TEST(TrialStart, TheScoreboardCountsFromWhatItLastShowed) {
    const Content content = fixture::content("FTFTFTFT");
    Trial t(content, helpers::fixed_draw(0));
    t.start(TrialSetup{TrialMode::normal, 0, 0, ""});
    EXPECT_EQ(t.scoreboard_step(), (LastShown{50, 2}));
    t.apply(6, 1);
    EXPECT_EQ(t.scoreboard_step(), (LastShown{50, 2}));
    EXPECT_EQ(t.scoreboard_step(), (LastShown{56, 3}));
}

// The threshold is a sum: 60, plus 5 for case 3, plus 8 in appeal, plus 4 under rule 0. Case 3 in
// appeal thus needs 73, and case 3 under rule 0 needs 69. Rules 1 to 3 leave the threshold alone
// and change the starting credit or confidence; index 7 names no rule and changes nothing.
TEST(TrialRules, ThresholdAndStartFollowTheCaseTheAppealAndTheDailyRule) {
    struct Row {
        int story;
        bool appeal;
        std::optional<int> mod;
        int win, credit, confidence;
    };
    const std::vector<Row> rows = {
        {0, false, {}, 60, 50, 2}, {2, false, {}, 60, 50, 2}, {3, false, {}, 65, 50, 2}, {0, true, {}, 68, 50, 2},
        {3, true, {}, 73, 50, 2},  {3, false, 0, 69, 50, 2},  {1, false, 1, 60, 50, 0},  {1, false, 2, 60, 44, 2},
        {1, false, 3, 60, 50, 4},  {1, false, 7, 60, 50, 2},
    };
    const Content content = fixture::content();
    for (const Row& row : rows) {
        Trial t(content, helpers::fixed_draw(0));
        // Set before start_trial, which keeps the mode and the case but works out the starting
        // values from them.
        t.state.case_index = row.story;
        t.state.appeal = row.appeal;
        if (row.mod) t.state.daily = DailyRecord{"2026-12-30", row.story, 0, 1, *row.mod};
        t.start_trial(0);
        SCOPED_TRACE("case " + std::to_string(row.story) + (row.appeal ? " in appeal" : "") +
                     (row.mod ? ", rule " + std::to_string(*row.mod) : ""));
        EXPECT_EQ(t.win_threshold(), row.win);
        EXPECT_EQ(t.state.credit, row.credit);
        EXPECT_EQ(t.state.confidence, row.confidence);
    }
}

// The figures in these texts must match the effects checked in the test above: 4 more to win,
// confidence 0, credit 44 and confidence 4.
TEST(TrialRules, DailyRulesSayWhatTheyDo) {
    const std::vector<std::pair<std::string_view, std::string>> expected = {
        {"JURY SÉVÈRE", "le seuil d'acquittement est relevé de 4."},
        {"SANS FILET", "vous partez sans aucune confiance : pas de bluff avant d'avoir assumé ou réfuté."},
        {"DOSSIER ENTAMÉ", "vous partez à 44 crédit au lieu de 50."},
        {"TÉMOIN DE MORALITÉ", "vous partez avec 4 confiance au lieu de 2."},
    };
    // Fatal, as the loop indexes both lists by the same number.
    ASSERT_EQ(DAILY_MODS.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(DAILY_MODS[i].name, expected[i].first);
        EXPECT_EQ(DAILY_MODS[i].text, expected[i].second);
    }
}

// Confidence goes from 0 to 2 by admitting round 1 and to 3 by refuting round 2, which pays for
// the bluff of round 3. The refused bluff leaves round 1 open, so the admission can still close
// it.
TEST(TrialRules, SansFiletForbidsTheBluffUntilConfidenceIsRegained) {
    const Content content = fixture::content("TFTFTFTF");
    Trial t(content, helpers::fixed_draw(0));
    t.state.daily = DailyRecord{"2026-12-30", 0, 0, 1, 1};
    t.start_trial(0);
    t.round_start();
    t.judge_true();
    EXPECT_FALSE(t.play_lie().accepted);
    t.play_confess();
    t.round_start();
    t.play_truth(t.current_fact().derived[0]);  // in-memory content is not rotated: level 1 comes first
    EXPECT_EQ(t.state.trial_history.back().outcome, RoundOutcome::refuted);
    t.round_start();
    t.judge_true();
    EXPECT_TRUE(t.play_lie().accepted);
}

TEST(TrialRules, SmallFunctions) {
    EXPECT_EQ(result_key(0, false), "pb_0");
    EXPECT_EQ(result_key(3, true), "pa_3");
    EXPECT_EQ(acquitted_word(0), "acquitté");
    EXPECT_EQ(acquitted_word(1), "acquittée");
    EXPECT_EQ(claim(fixture::fact("a", true)), "Vérité a.");
    EXPECT_EQ(claim(fixture::fact("a", false)), "Invention a.");
    // No daily trial, and an index one past the last of the four rules, both give an empty rule
    // rather than an error.
    EXPECT_TRUE(daily_mod(std::nullopt).empty());
    EXPECT_EQ(daily_mod(DailyRecord{"2026-01-01", 0, 0, 1, 2}).name, "DOSSIER ENTAMÉ");
    EXPECT_TRUE(daily_mod(DailyRecord{"2026-01-01", 0, 0, 1, 4}).empty());
}

// The fallback applies line by line: an accused with an entry but no "bluff" line gets the
// fallback for that line only.
TEST(TrialRules, VoiceLinesComeFromTheAccusedsEntryElseTheFallback) {
    Content content = fixture::content();
    // Entries are keyed by the character's name, while a trial knows its accused by index; this
    // name has to be that of cast index 2.
    content.voices["Dr Vasseur"] = VoiceEntry{{"refute", "Faux, et je le prouve :"}};
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(2);
    EXPECT_EQ(t.voice("refute", "Objection !"), "Faux, et je le prouve :");
    EXPECT_EQ(t.voice("bluff", "Je le jure devant cette cour :"), "Je le jure devant cette cour :");
    t.round_start();
    t.play_truth(t.current_fact().derived[0]);
    // The reaction joins the voice line and the piece's text with a space, so a voice line must
    // not bring its own.
    EXPECT_EQ(t.state.reaction.line, "Faux, et je le prouve : Pièce c1f1/1");
    t.start_trial(3);
    EXPECT_EQ(t.voice("refute", "Objection !"), "Objection !");
}

TEST(TrialRules, AnyCharactersLinesAndTheFactOfTheRoundJustEnded) {
    Content content = fixture::content();
    content.voices["Pr Delmare"] = VoiceEntry{{"motto", "La science ne ment pas."}};
    EXPECT_EQ(motto_of(content, 4), "La science ne ment pas.");
    EXPECT_EQ(motto_of(content, 5), "");
    // An index outside the cast, −1 or 12, is treated like a character without lines: an empty
    // motto, or the caller's fallback.
    EXPECT_EQ(motto_of(content, -1), "");
    EXPECT_EQ(voice_line(content, 4, "bluff", "Je le jure :"), "Je le jure :");
    EXPECT_EQ(voice_line(content, 12, "motto", "aucune"), "aucune");

    // Once a decision ends the round, current_fact() has moved on; the result screen
    // still shows the fact that was just played.
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(4);
    t.round_start();
    // The id is copied first, because the same call names the next fact once the round is over.
    const std::string first = t.current_fact().id;
    t.play_truth(t.current_fact().derived[0]);
    EXPECT_EQ(t.finished_fact().id, first);
    EXPECT_NE(t.current_fact().id, first);
}
