/*
 * Checks that a running trial can be written as a JSON record and rebuilt from it. The fixture
 * plays two rounds; a test then takes a record from that state, often edits it, and passes it to
 * valid_checkpoint or, wrapped in a save under active_trial, to resume_trial_state. Several tests
 * first replace trial.state with an empty one, so that what they find afterwards must come from
 * the record. Broken counters, histories or screens get the whole record refused, while lesser
 * fields fall back to a default or a fresh draw. The last test takes the record through a file on
 * disk.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "game/model/checkpoint.h"
#include "game/model/progress_store.h"
#include "game/model/save_file.h"
#include "game/model/trial.h"
#include "save_test_support.h"

namespace dolvere::model {
namespace {

using nlohmann::json;

// Cases whose facts alternate invented, incriminating, invented, ... (round 1
// is an invention, round 2 a truth), played to the evidence screen of round 3:
// a refutation, then a true statement declared true and bluffed.
class CheckpointTest : public ::testing::Test {
protected:
    Content content = fixture::content("FTFTFTFT");
    // Added to the lower bound of each draw: 0 gives the lowest value, and a test raises it to
    // steer the choice of prosecutor.
    int next_draw = 0;
    Trial trial{content, [this](int lo, int) { return lo + next_draw; }};

    void SetUp() override {
        // The case goes into the state before start_trial, which is given only the accused, 2, and
        // the prosecutor, 5.
        trial.state.case_index = 1;
        trial.start_trial(2, 5);
        trial.round_start();
        // Round 1 is refuted with the fact's first piece of evidence; round 2 is declared true and
        // then lied about. That leaves two history entries, one lie and round_index 2.
        trial.play_truth(trial.current_fact().derived[0]);
        trial.round_start();
        trial.judge_true();
        trial.play_lie();
        trial.round_start();
    }

    json record(std::string_view screen = "evidence", std::string_view detail = "") const {
        return checkpoint_record(trial.state, checkpoint_screen_named(screen).value(), detail);
    }
    bool valid(const json& r) const { return valid_checkpoint(r, content.stories); }
};

TEST_F(CheckpointTest, RecordOfARunningTrialIsValidAndHoldsNoFacts) {
    json r = record();
    EXPECT_TRUE(valid(r));
    EXPECT_EQ(r["version"], 1);
    EXPECT_EQ(r["round_i"], 2);
    // Rounds in lie_rounds count from one, while round_i counts from zero: the lie was told in
    // round 2, and round_i 2 stands for round 3.
    EXPECT_EQ(r["lie_rounds"], json::array({2}));
    EXPECT_EQ(r["daily"], json::object());
    EXPECT_EQ(r["trial_history"].size(), 2u);
    EXPECT_FALSE(r.contains("facts"));
    EXPECT_FALSE(r.contains("lies"));
}

TEST_F(CheckpointTest, EveryInvalidRecordIsRefused) {
    using Edit = std::function<void(json&)>;
    // The lambdas copy key and value, because the edits run after set and erase have returned.
    auto set = [](const char* key, json value) { return Edit([=](json& r) { r[key] = value; }); };
    auto erase = [](const char* key) { return Edit([=](json& r) { r.erase(key); }); };
    // A well-formed entry used as padding, so a case that needs a longer history fails for its own
    // reason and not for a bad entry.
    json entry = record()["trial_history"][0];
    struct Case {
        const char* name;
        Edit edit;
    };
    // The edits start from a valid record and aim at the rule in the case's name. Several adjust
    // related counters and lists as well, so that a second mismatch does not cause the refusal
    // instead.
    const std::vector<Case> cases = {
        {"not an object", [](json& r) { r = json::array({r}); }},
        {"version missing", erase("version")},
        {"version 2", set("version", 2)},
        {"version as text", set("version", "1")},
        {"sway 55.5", set("sway", 55.5)},
        {"sway 101", set("sway", 101)},
        {"trust 6", set("trust", 6)},
        {"errors 17", set("errors", 17)},
        {"story 4", set("story", 4)},
        {"character 12", set("character", 12)},
        {"character as text", set("character", "2")},
        {"truths -1", set("truths", -1)},
        {"cross_penalty 65", set("cross_penalty", 65)},
        {"credit_before_cross missing", erase("credit_before_cross")},
        {"round_i 9", set("round_i", 9)},
        {"detail not text", set("detail", 0)},
        {"screen missing", erase("screen")},
        {"daily not an object", set("daily", json::array())},
        {"daily of another accused",
         set("daily", {{"date", "2026-12-30"}, {"story", 1}, {"character", 3}, {"prosecutor", 5}, {"mod", 0}})},
        {"daily of another case",
         set("daily", {{"date", "2026-12-30"}, {"story", 0}, {"character", 2}, {"prosecutor", 5}, {"mod", 0}})},
        {"daily rule 4",
         set("daily", {{"date", "2026-12-30"}, {"story", 1}, {"character", 2}, {"prosecutor", 5}, {"mod", 4}})},
        {"daily prosecutor 12",
         set("daily", {{"date", "2026-12-30"}, {"story", 1}, {"character", 2}, {"prosecutor", 12}, {"mod", 0}})},
        {"daily date not text",
         set("daily", {{"date", 20261230}, {"story", 1}, {"character", 2}, {"prosecutor", 5}, {"mod", 0}})},
        {"daily without rule",
         set("daily", {{"date", "2026-12-30"}, {"story", 1}, {"character", 2}, {"prosecutor", 5}})},
        {"daily rule 3.5",
         set("daily", {{"date", "2026-12-30"}, {"story", 1}, {"character", 2}, {"prosecutor", 5}, {"mod", 3.5}})},
        {"daily prosecutor -0.5",
         set("daily", {{"date", "2026-12-30"}, {"story", 1}, {"character", 2}, {"prosecutor", -0.5}, {"mod", 0}})},
        {"daily accused 2.5",
         set("daily", {{"date", "2026-12-30"}, {"story", 1}, {"character", 2.5}, {"prosecutor", 5}, {"mod", 0}})},
        {"snap not an object", set("snap", 50)},
        {"snap trust missing", set("snap", {{"sway", 50}})},
        {"reaction of one text", set("reaction", {"Oui."})},
        {"reaction not texts", set("reaction", {1, "smug"})},
        {"choices not a list", set("choices", "Pièce")},
        {"choices not texts", set("choices", {1})},
        {"lie_rounds not a list", set("lie_rounds", json::object())},
        {"trial_history missing", erase("trial_history")},
        {"cross_history null", set("cross_history", nullptr)},
        {"history of two entries at round_i 4", set("round_i", 4)},
        {"three entries at round_i 4",
         [&](json& r) {
             // Three entries are still one short of the four rounds that round_i 4 says were
             // played.
             r["round_i"] = 4;
             r["trial_history"].push_back(entry);
         }},
        {"perjuries without lie", set("perjuries", 0)},
        {"lie_rounds [2, 2]",
         [](json& r) {
             // perjuries is raised with the list, so only the repeated round is wrong.
             r["lie_rounds"] = {2, 2};
             r["perjuries"] = 2;
         }},
        {"lie_rounds [0]", set("lie_rounds", {0})},
        {"lie_rounds [1]: an invented fact", set("lie_rounds", {1})},
        {"lie_rounds [3]: an invented fact",
         [&](json& r) {
             // round_i 3 and a third entry make round 3 a finished round, so the lie is not
             // refused for lying in the future. What remains is that its fact is invented, and a
             // lie needs an incriminating one.
             r["lie_rounds"] = {3};
             r["round_i"] = 3;
             r["trial_history"].push_back(entry);
         }},
        {"lie_rounds [4] at round_i 2", set("lie_rounds", {4})},
        {"lie_rounds [2.5]", set("lie_rounds", {2.5})},
        {"history entry not an object", [](json& r) { r["trial_history"][1] = "RÉFUTÉ !"; }},
        {"history entry without topic", [](json& r) { r["trial_history"][0].erase("topic"); }},
        {"history entry credit as text", [](json& r) { r["trial_history"][0]["credit"] = "6"; }},
        {"history entry with an unknown result", [](json& r) { r["trial_history"][0]["result"] = "AUTRE"; }},
        {"history entry choice not text", [](json& r) { r["trial_history"][0]["choice"] = json::array(); }},
        {"cross entry without action",
         [](json& r) {
             r["cross_i"] = 1;
             r["maintained"] = 1;
             r["cross_history"] = {{{"topic", "t"}, {"credit", 0}, {"trust", -1}}};
         }},
        {"cross_i above perjuries",
         [](json& r) {
             r["cross_i"] = 2;
             r["maintained"] = 2;
             r["cross_history"] = json::array();
             for (int i = 0; i < 2; ++i)
                 r["cross_history"].push_back({{"topic", "t"}, {"action", "Maintenu"}, {"credit", 0}, {"trust", -1}});
         }},
        {"maintained 1, avowed 1 and cross_i 1",
         [](json& r) {
             // Maintained and avowed answers have to add up to cross_i; here 1 + 1 = 2 stands
             // against 1.
             r["cross_i"] = 1;
             r["maintained"] = 1;
             r["avowed"] = 1;
             r["cross_history"] = {{{"topic", "t"}, {"action", "Maintenu"}, {"credit", 0}, {"trust", -1}}};
             r["screen"] = "cross_result";
         }},
        {"screen verdict", set("screen", "verdict")},
        {"truth at an invented fact", set("screen", "truth")},
        {"cross_result with perjuries 0",
         [](json& r) {
             r["screen"] = "cross_result";
             r["perjuries"] = 0;
             r["lie_rounds"] = json::array();
         }},
        {"cross with every lie answered",
         [](json& r) {
             // The trial's single lie is already answered, so the cross screen has nothing left to
             // ask.
             r["screen"] = "cross";
             r["cross_i"] = 1;
             r["maintained"] = 1;
             r["cross_history"] = {{{"topic", "t"}, {"action", "Maintenu"}, {"credit", 0}, {"trust", -1}}};
         }},
    };
    // Without this, a fixture record that was invalid from the start would make each refusal below
    // pass for nothing.
    ASSERT_TRUE(valid(record()));
    for (const Case& c : cases) {
        json r = record();
        c.edit(r);
        EXPECT_FALSE(valid(r)) << c.name;
    }
}

TEST_F(CheckpointTest, ScreensThatAgreeWithTheStateAreAccepted) {
    json r = record("result", "Le jury avale le mensonge.");
    EXPECT_TRUE(valid(r));
    r["screen"] = "cross";
    EXPECT_TRUE(valid(r));  // one lie, none answered yet
    // Steps back to the start of round 2: one round played, one history entry, and no lie yet,
    // because the lie belonged to round 2. These four fields change together, or the record would
    // contradict itself.
    r["round_i"] = 1;
    r["trial_history"].erase(1);
    r["lie_rounds"] = json::array();
    r["perjuries"] = 0;
    r["screen"] = "truth";  // round 2 is a truth
    EXPECT_TRUE(valid(r));
}

TEST_F(CheckpointTest, LenientRecordsAreResumed) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::function<void(const TrialState&)> check;
    };
    // A prosecutor that is absent, outside the cast or the same as accused 2 is replaced by a
    // drawn one, whereas 7.9 is cut to 7. The appeal flag counts only as a JSON true, so 1 reads
    // as false.
    const std::vector<Case> cases = {
        {"choices absent", [](json& r) { r.erase("choices"); },
         [](const TrialState& s) { EXPECT_TRUE(s.round_choices.empty()); }},
        {"appeal stored as 1", [](json& r) { r["appeal"] = 1; }, [](const TrialState& s) { EXPECT_FALSE(s.appeal); }},
        {"appeal stored as true", [](json& r) { r["appeal"] = true; },
         [](const TrialState& s) { EXPECT_TRUE(s.appeal); }},
        {"prosecutor is the accused", [](json& r) { r["prosecutor"] = 2; },
         [](const TrialState& s) { EXPECT_EQ(s.prosecutor, 4); }},
        {"prosecutor 12", [](json& r) { r["prosecutor"] = 12; },
         [](const TrialState& s) { EXPECT_EQ(s.prosecutor, 4); }},
        {"prosecutor absent", [](json& r) { r.erase("prosecutor"); },
         [](const TrialState& s) { EXPECT_EQ(s.prosecutor, 4); }},
        {"prosecutor 7.9", [](json& r) { r["prosecutor"] = 7.9; },
         [](const TrialState& s) { EXPECT_EQ(s.prosecutor, 7); }},
        {"daily absent", [](json& r) { r.erase("daily"); },
         [](const TrialState& s) { EXPECT_FALSE(s.daily.has_value()); }},
        {"integers stored as reals",
         [](json& r) {
             // A real with a whole value passes as an integer, so 56.0 is credit 56, while sway
             // 55.5 is refused in EveryInvalidRecordIsRefused.
             r["sway"] = 56.0;
             r["round_i"] = 2.0;
             r["lie_rounds"] = {2.0};
             r["version"] = 1.0;
         },
         [](const TrialState& s) {
             EXPECT_EQ(s.credit, 56);
             EXPECT_EQ(s.lie_rounds, std::vector<int>{2});
         }},
        {"snapshot out of range",
         [](json& r) {
             // The snapshot is clamped rather than refused: 1e300 becomes 100 and -4.5 becomes 0.
             // The upper limit has to be applied before converting to int, since a double that
             // does not fit has no defined result.
             r["snap"] = {{"sway", 1e300}, {"trust", -4.5}};
         },
         [](const TrialState& s) {
             EXPECT_EQ(s.snap, (Snap{100, 0}));
         }},
        {"entry stored without its error flag",
         [](json& r) {
             // Without the flag, the error is worked out from the result text: the one set here
             // counts as an error, and the bluff of round 2 does not.
             r["trial_history"][0].erase("error");
             r["trial_history"][0]["result"] = "PIÉGÉ !";
             r["trial_history"][1].erase("error");
         },
         [](const TrialState& s) {
             EXPECT_TRUE(s.trial_history[0].error);
             EXPECT_FALSE(s.trial_history[1].error);
         }},
    };
    // The record names prosecutor 5, so finding 4 shows that a new one was drawn.
    next_draw = 3;  // pick_prosecutor(2) then gives cast index 4
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json r = record();
        r["sway"] = 56;
        c.edit(r);
        json save = {{"active_trial", r}};
        trial.state = TrialState{};
        ASSERT_TRUE(resume_trial_state(save, trial));
        c.check(trial.state);
    }
}

TEST_F(CheckpointTest, ResumeRebuildsTheWholeState) {
    trial.state.round_choices = {"Pièce choisie : x"};
    trial.state.reaction = Reaction{"Je le jure devant cette cour : y", Expression::smug};
    const TrialState before = trial.state;
    json save = {{"active_trial", record("truth", "Une note.")}};
    // The screen is rewritten because round 3 is an invented fact, where a truth screen would be
    // refused.
    save["active_trial"]["screen"] = "evidence";
    trial.state = TrialState{};
    trial.state.practice = true;
    // Starts at a value the check does not expect, so a match shows that the callback ran, and ran
    // with the restored credit.
    int mirrored_credit = -1;
    trial.on_state_changed = [&](const TrialState& s) { mirrored_credit = s.credit; };

    std::optional<ResumePoint> point = resume_trial_state(save, trial);
    ASSERT_TRUE(point);
    EXPECT_EQ(mirrored_credit, before.credit);
    EXPECT_EQ(point->screen, CheckpointScreen::evidence);
    EXPECT_EQ(point->detail, "Une note.");
    const TrialState& s = trial.state;
    EXPECT_FALSE(s.practice);
    EXPECT_EQ(s.case_index, 1);
    EXPECT_EQ(s.accused, 2);
    EXPECT_EQ(s.prosecutor, 5);
    ASSERT_EQ(s.facts.size(), 8u);
    EXPECT_EQ(s.facts[0].id, content.stories[1].facts[0].id);
    EXPECT_EQ(s.round_index, before.round_index);
    EXPECT_EQ(s.credit, before.credit);
    EXPECT_EQ(s.confidence, before.confidence);
    EXPECT_EQ(s.refutations, 1);
    EXPECT_EQ(s.bluffs, 1);
    EXPECT_EQ(s.lie_rounds, before.lie_rounds);
    ASSERT_EQ(s.lies.size(), 1u);
    // The lie is found again from its round: lie_rounds holds 2, counted from one, which is
    // facts[1].
    EXPECT_EQ(s.lies[0].id, content.stories[1].facts[1].id);
    EXPECT_EQ(s.snap, before.snap);
    EXPECT_EQ(s.reaction, before.reaction);
    EXPECT_EQ(s.round_choices, before.round_choices);
    EXPECT_EQ(s.trial_history, before.trial_history);
    EXPECT_EQ(s.cross_history, before.cross_history);
    EXPECT_EQ(s.last_shown.credit, s.credit);
    EXPECT_EQ(s.last_shown.confidence, s.confidence);
    // What the trial then computes from the rebuilt state is what it was.
    EXPECT_EQ(checkpoint_record(s, CheckpointScreen::evidence, "Une note."), save["active_trial"]);
}

TEST_F(CheckpointTest, ARoundResumedAfterAnObjectionStillCountsAsAnError) {
    // Round 4 is a truth: an objection to it is an error however the round
    // ends, and a truth merely declared true is not.
    trial.play_truth(trial.current_fact().derived[0]);
    trial.round_start();
    struct Case {
        const char* name;
        std::function<void(Trial&)> to_truth_options;
        bool error;
    };
    const std::vector<Case> cases = {
        {"objection", [](Trial& t) { t.play_truth(t.current_fact().derived[0]); }, true},
        {"declared true", [](Trial& t) { t.judge_true(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays its own copy, so the objection of the first does not reach the second.
        Trial played = trial;
        c.to_truth_options(played);
        const json save = {{"active_trial", checkpoint_record(played.state, CheckpointScreen::truth, "")}};
        Trial resumed{content};
        ASSERT_TRUE(resume_trial_state(save, resumed));
        // Both trials end the round the same way; the resumed one can only know of the objection
        // through the record.
        resumed.play_confess();
        played.play_confess();
        EXPECT_EQ(resumed.state.trial_history.back().error, c.error);
        EXPECT_EQ(resumed.state.trial_history.back(), played.state.trial_history.back());
    }
}

// The stored choices, not the counters, say whether the round objected to
// a true statement: a record may hold an objection with no error counted,
// or an error counted with no choice listed.
TEST_F(CheckpointTest, TheRoundsErrorIsReadFromItsChoices) {
    trial.play_truth(trial.current_fact().derived[0]);
    trial.round_start();
    trial.play_truth(trial.current_fact().derived[0]);  // an objection to round 4's truth
    // This record holds the objection both as a choice and as a counted error; each edit below
    // changes one of the two and leaves the other.
    const json objected = checkpoint_record(trial.state, CheckpointScreen::truth, "");
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        bool error;
    };
    const std::vector<Case> cases = {
        {"objection with errors 0", [](json& r) { r["errors"] = 0; }, true},
        {"no choices, one error counted", [](json& r) { r.erase("choices"); }, false},
        {"declared true, one error counted", [](json& r) { r["choices"] = {"Déclaration reconnue comme vraie."}; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json r = objected;
        c.edit(r);
        Trial resumed{content};
        ASSERT_TRUE(resume_trial_state(json{{"active_trial", r}}, resumed));
        // The flag is rebuilt on resuming, and the confession that follows has to carry it into
        // the history entry.
        EXPECT_EQ(resumed.state.objected_to_truth, c.error);
        resumed.play_confess();
        EXPECT_EQ(resumed.state.trial_history.back().error, c.error);
    }
}

TEST_F(CheckpointTest, AnExpressionTheGameDoesNotKnowIsReadAsTheSmirk) {
    json r = record();
    // The reaction is stored as a text followed by an expression name. An unknown name falls back,
    // while a reaction whose text is a number is refused.
    r["reaction"][1] = "bored";
    trial.state = TrialState{};
    ASSERT_TRUE(resume_trial_state(json{{"active_trial", r}}, trial));
    EXPECT_EQ(trial.state.reaction.expression, Expression::smirk);
}

TEST_F(CheckpointTest, DailyRecordOfItsOwnDateIsResumed) {
    // The fields are date, case, accused, prosecutor and rule. Case 1 and accused 2 must match the
    // trial itself, or the record would be refused as the daily of another trial.
    trial.state.daily = DailyRecord{"2026-12-29", 1, 2, 5, 3};
    json save = {{"active_trial", record()}};
    trial.state = TrialState{};
    ASSERT_TRUE(resume_trial_state(save, trial));
    EXPECT_EQ(trial.state.daily, (DailyRecord{"2026-12-29", 1, 2, 5, 3}));
    EXPECT_EQ(trial.win_threshold(), 60);
    EXPECT_EQ(trial.start_confidence(), 4);
}

TEST_F(CheckpointTest, ResultAfterTheEighthRoundReopensThatResult) {
    // Plays the six remaining rounds: 4, 6 and 8 are incriminating and get confessed, while 3, 5
    // and 7 are invented and get refuted.
    for (int round = 3; round <= 8; ++round) {
        if (trial.current_fact().incriminating) {
            trial.judge_true();
            trial.play_confess();
        } else {
            trial.play_truth(trial.current_fact().derived[0]);
        }
        trial.round_start();
    }
    // Index 8 is one past the eighth fact, so an evidence screen is refused there, while the
    // eighth round's result can still be shown.
    ASSERT_EQ(trial.state.round_index, 8);
    json save = {{"active_trial", record("result", "Vous assumez la vérité : -3 crédit")}};
    EXPECT_FALSE(valid(record("evidence")));
    trial.state = TrialState{};
    std::optional<ResumePoint> point = resume_trial_state(save, trial);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->screen, CheckpointScreen::result);
    EXPECT_EQ(trial.state.round_index, 8);
    EXPECT_TRUE(trial.rounds_over());
}

TEST_F(CheckpointTest, InvalidOrAbsentRecordChangesNothing) {
    // 77 is a marker: if a refused resume had reset the state, it would be gone.
    trial.state.credit = 77;
    for (const json& save :
         {json::object(), json{{"active_trial", 3}}, json{{"active_trial", json::object()}}, json::array()}) {
        EXPECT_FALSE(resume_trial_state(save, trial));
        EXPECT_EQ(trial.state.credit, 77);
    }
}

TEST_F(CheckpointTest, StoringWritesTheSaveButNeverInPractice) {
    testing::TempFolder folder;
    SaveFile file(folder.path());
    file.save = {{"pb_0", "won"}};
    checkpoint(file, trial.state, CheckpointScreen::evidence);
    // The file is read back instead of file.save, so this proves that the write reached the disk.
    EXPECT_EQ(ProgressStore::read(file.path())["active_trial"], record());

    // Compared as raw text, so even a rewrite with changed formatting would be noticed.
    const std::string before = testing::read_text(file.path());
    TrialState practice = trial.state;
    practice.practice = true;
    checkpoint(file, practice, CheckpointScreen::result, "x");
    EXPECT_EQ(testing::read_text(file.path()), before);
    // The copy in memory has to stay as it was too, or a later write would store the practice
    // trial.
    EXPECT_EQ(file.save["active_trial"], record());

    erase_checkpoint(file);
    // Erasing also updates the file, and removes the key rather than leaving it null; the
    // unrelated pb_0 survives.
    EXPECT_EQ(ProgressStore::read(file.path()), (json{{"pb_0", "won"}}));
}

}  // namespace
}  // namespace dolvere::model
