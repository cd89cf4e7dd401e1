// Whole trials played through every decision, the cross-examination and the
// verdict, with the trial's invariants checked after each step.

#include <gtest/gtest.h>

#include "fixture.h"
#include "game/model/trial.h"
#include "trial_helpers.h"

using namespace dolvere::model;

namespace {

// The first three plays suit an invented claim (F in the pattern), the last four a true one (T).
// Each must end exactly one round; the two that begin with an objection also leave an error on a
// round that otherwise closes normally.
enum class Play { refute, wrong_piece, accept_invention, assume, bluff, object_then_assume, object_then_bluff };
enum class Answer { maintain, avow };

// One whole trial as data. rounds and after_round run in parallel and are read by the same index,
// so both need an entry for each fact; answers needs one entry for each bluff in rounds.
struct Script {
    const char* what;
    const char* pattern;
    int accused;
    std::vector<Play> rounds;
    std::vector<std::pair<int, int>> after_round;  // (credit, confidence) after each round
    std::vector<Answer> answers;
    int final_credit;
    int final_confidence;
    bool won;
    const char* way_title;
    int votes;
};

// A level that is absent falls back to the first piece, so derived must not be empty.
const EvidencePiece& piece_of_level(const Fact& f, int level) {
    for (const auto& p : f.derived) {
        if (p.level == level) return p;
    }
    return f.derived.front();
}

// Playing a piece against a true claim, or declaring that claim true, leaves the round open, so
// those cases check the invariants halfway and then close the round by assuming or bluffing. An
// invented claim is settled by a single call.
void play(Trial& t, Play how, const std::string& where) {
    const Fact& f = t.current_fact();
    switch (how) {
        case Play::refute: t.play_truth(piece_of_level(f, 1)); break;
        case Play::wrong_piece: t.play_truth(piece_of_level(f, 3)); break;
        case Play::accept_invention: t.judge_true(); break;
        case Play::assume:
            t.judge_true();
            helpers::expect_invariants(t, where + ", declared true");
            t.play_confess();
            break;
        case Play::bluff:
            t.judge_true();
            helpers::expect_invariants(t, where + ", declared true");
            // A fatal assertion leaves only this function, which it may do because the function
            // returns void; the caller goes on and its round_index check then stops the test.
            ASSERT_TRUE(t.play_lie().accepted);
            break;
        case Play::object_then_assume:
            t.play_truth(piece_of_level(f, 2));
            helpers::expect_invariants(t, where + ", objected");
            t.play_confess();
            break;
        case Play::object_then_bluff:
            t.play_truth(piece_of_level(f, 2));
            helpers::expect_invariants(t, where + ", objected");
            ASSERT_TRUE(t.play_lie().accepted);
            break;
    }
}

}  // namespace

TEST(ScriptedTrial, PlaysThroughToTheVerdict) {
    using P = Play;
    using A = Answer;
    // The last script shows the credit floor: −6, −9, −6, 0, −6, −9, −6, 0 takes 50 down to 8,
    // then the first avowal costs 8 and the second finds nothing left to take. In the third,
    // maintaining twice takes confidence from 3 to 2 to 0, and the avowal takes credit from 80 to
    // 72.
    const std::vector<Script> scripts = {
        {"no lie",
         "FTFTFTFT",
         0,
         {P::refute, P::assume, P::refute, P::assume, P::refute, P::assume, P::refute, P::assume},
         {{56, 3}, {53, 5}, {59, 5}, {56, 5}, {62, 5}, {59, 5}, {65, 5}, {62, 5}},
         {},
         62,
         5,
         true,
         "L'INNOCENCE PROUVÉE",
         7},
        {"one lie maintained",
         "FTFTFTFT",
         6,
         {P::refute, P::bluff, P::refute, P::assume, P::refute, P::assume, P::refute, P::assume},
         {{56, 3}, {62, 1}, {68, 2}, {65, 4}, {71, 5}, {68, 5}, {74, 5}, {71, 5}},
         {A::maintain},
         71,
         4,
         true,
         "LA VICTOIRE DU MENSONGE",
         8},
        {"three lies, one avowed",
         "TTTTTFFF",
         1,
         {P::assume, P::bluff, P::assume, P::bluff, P::bluff, P::refute, P::refute, P::refute},
         {{47, 4}, {53, 2}, {50, 4}, {56, 2}, {62, 0}, {68, 1}, {74, 2}, {80, 3}},
         {A::maintain, A::maintain, A::avow},
         72,
         0,
         true,
         "LA VICTOIRE DU MENSONGE",
         8},
        {"all errors",
         "FTFTFTFT",
         9,
         {P::wrong_piece, P::object_then_assume, P::accept_invention, P::object_then_bluff, P::wrong_piece,
          P::object_then_assume, P::accept_invention, P::object_then_bluff},
         {{44, 2}, {35, 4}, {29, 4}, {29, 2}, {23, 2}, {14, 4}, {8, 4}, {8, 2}},
         {A::avow, A::avow},
         0,
         2,
         false,
         "LE DOLVERE DÉMASQUÉ",
         0},
    };

    for (const Script& script : scripts) {
        SCOPED_TRACE(script.what);
        const Content content = fixture::content(script.pattern);
        Trial t(content, helpers::fixed_draw(0));
        t.start_trial(script.accused);
        helpers::expect_invariants(t, "start");
        // Fatal, as a script shorter or longer than the trial would make every later comparison
        // meaningless.
        ASSERT_EQ(script.rounds.size(), t.state.facts.size());
        for (std::size_t r = 0; r < script.rounds.size(); ++r) {
            const std::string where = "round " + std::to_string(r + 1);
            t.round_start();
            play(t, script.rounds[r], where);
            helpers::expect_invariants(t, where);
            // Fatal too: a play that did not close its round would shift all the following ones
            // onto the wrong fact.
            ASSERT_EQ(t.state.round_index, static_cast<int>(r + 1)) << where;
            EXPECT_EQ(std::make_pair(t.state.credit, t.state.confidence), script.after_round[r]) << where;
        }
        EXPECT_TRUE(t.rounds_over());

        // The round entries add up to the whole change of credit.
        int credit = t.start_credit();
        for (const RoundEntry& e : t.state.trial_history) {
            // An entry holds the change really made after clamping, and an objection and the
            // decision after it share one entry: −6 then +6 is recorded as 0.
            credit += e.credit;
            EXPECT_EQ(e.total, credit);
        }

        t.cross_start();
        EXPECT_EQ(t.state.credit_before_cross, t.state.credit);
        for (std::size_t i = 0; i < script.answers.size(); ++i) {
            // Checked before each answer, so a script cannot answer more lies than were told.
            ASSERT_FALSE(t.cross_over());
            if (script.answers[i] == Answer::maintain) {
                ASSERT_TRUE(t.cross_maintain());
            } else {
                t.cross_avow();
            }
            helpers::expect_invariants(t, "lie " + std::to_string(i + 1));
        }
        // With no lie told, the cross-examination is over as soon as it starts.
        EXPECT_TRUE(t.cross_over());
        // Holds at the floor only because the penalty counts credit actually lost: two avowals
        // from 8 give a penalty of 8, not 16.
        EXPECT_EQ(t.state.credit_before_cross - t.state.cross_penalty, t.state.credit);
        EXPECT_EQ(t.state.credit, script.final_credit);
        EXPECT_EQ(t.state.confidence, script.final_confidence);
        EXPECT_EQ(t.won(), script.won);
        EXPECT_EQ(t.verdict_way(t.won()).title, script.way_title);
        EXPECT_EQ(votes_for_credit(t.state.credit, t.win_threshold()), script.votes);
        // Ties the two ways of reading a verdict together: seven votes or more exactly when the
        // trial is won.
        EXPECT_EQ(votes_for_credit(t.state.credit, t.win_threshold()) >= 7, t.won());
    }
}

// The price of maintaining grows with the lies already maintained, not with the position of the
// lie. The rounds end at confidence 3; avowing costs none of it, then the two maintained lies cost
// 1 and 2.
TEST(ScriptedTrial, ThreeLiesAvowingTheFirstStillMaintainsTheOthersAtOneThenTwo) {
    const Content content = fixture::content("TTTTTFFF");
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(11);
    const std::vector<Play> rounds = {Play::assume, Play::bluff,  Play::assume, Play::bluff,
                                      Play::bluff,  Play::refute, Play::refute, Play::refute};
    for (Play p : rounds) {
        t.round_start();
        play(t, p, "round");
    }
    t.cross_start();
    t.cross_avow();
    ASSERT_TRUE(t.cross_maintain());
    EXPECT_EQ(t.state.confidence, 2);
    ASSERT_TRUE(t.cross_maintain());
    EXPECT_EQ(t.state.confidence, 0);
    // Rounds count from 1, and the avowed lie of round 2 stays in the record.
    EXPECT_EQ(t.state.lie_rounds, (std::vector<int>{2, 4, 5}));
    helpers::expect_invariants(t, "end");
}
