/*
 * Checks how a finished trial is written into the JSON save and read back. The VerdictReaders
 * tests pass in damaged or partial saves and expect plain defaults. The RecordVerdictTest cases
 * set a trial's final state through end(), hand it to record_verdict, then compare single keys or
 * the whole save, where a leftover key also fails. Ordinary results go under pb_ keys, appeals
 * under pa_ and daily trials under daily_. Several verdicts in one test build up in the same save.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "game/model/progress_store.h"
#include "game/model/save_file.h"
#include "game/model/trial.h"
#include "game/model/verdict_record.h"
#include "save_test_support.h"

namespace dolvere::model {
namespace {

using nlohmann::json;

TEST(VerdictReaders, AccuserRecordReadsBadEntriesAsZero) {
    struct Case {
        json table;
        std::array<int, 2> expected;
    };
    // A pair is {lost, won}. Each number is cut to a whole one and held between 0 and 1000000000
    // on its own, so {-3, 2} keeps its 2. A wrong length, a non-number or an object in place of
    // the pair makes both zero.
    const std::vector<Case> cases = {
        {nullptr, {0, 0}},
        {"not a table", {0, 0}},
        {json::object(), {0, 0}},
        {{{"Dr Vasseur", {3, 4}}}, {3, 4}},
        {{{"Dr Vasseur", {1.9, 2.0}}}, {1, 2}},
        {{{"Dr Vasseur", {-3, 2}}}, {0, 2}},
        {{{"Dr Vasseur", {1}}}, {0, 0}},
        {{{"Dr Vasseur", {1, 2, 3}}}, {0, 0}},
        {{{"Dr Vasseur", {"1", 2}}}, {0, 0}},
        {{{"Dr Vasseur", {{"won", 1}}}}, {0, 0}},
        {{{"Dr Vasseur", {1e300, 1}}}, {1000000000, 1}},
    };
    for (const Case& c : cases) {
        json save = json::object();
        // The nullptr case leaves the key out altogether, so a missing table is tested apart from
        // one of the wrong type.
        if (!c.table.is_null()) save["accuser_record"] = c.table;
        EXPECT_EQ(accuser_record(save, "Dr Vasseur"), c.expected) << c.table.dump();
    }
}

TEST(VerdictReaders, CountAccuserAddsOneVerdictAndRepairsTheTable) {
    json save = {{"accuser_record", "broken"}};
    count_accuser(save, 2, /*won=*/true);
    EXPECT_EQ(save["accuser_record"], (json{{"Dr Vasseur", {0, 1}}}));
    count_accuser(save, 2, /*won=*/false);
    count_accuser(save, 0, /*won=*/false);
    EXPECT_EQ(save["accuser_record"], (json{{"Dr Vasseur", {1, 1}}, {"Maître Corbin", {1, 0}}}));
    // This pair reads as {0, 0} before the win is added, hence {0, 1} below.
    save["accuser_record"]["Dr Vasseur"] = {-2, "x"};
    save["accuser_record"]["Someone else"] = 5;  // unknown entries are kept as they are
    count_accuser(save, 2, true);
    EXPECT_EQ(save["accuser_record"]["Dr Vasseur"], json::array({0, 1}));
    EXPECT_EQ(save["accuser_record"]["Someone else"], 5);
    json before = save;
    count_accuser(save, -1, true);  // no prosecutor
    EXPECT_EQ(save, before);
}

TEST(VerdictReaders, AcquittedNamesKeepCastNamesOnceInOrder) {
    // A name outside the cast, a number and a repeated name are dropped. The appeal's value is a
    // bare string, not a list, so it yields no names.
    json save = {{"pb_1_who", {"Zélie Fontaine", "Nobody", 3, "Dr Vasseur", "Zélie Fontaine"}},
                 {"pa_1_who", "Dr Vasseur"}};
    EXPECT_EQ(acquitted_names(save, 1), (std::vector<std::string>{"Zélie Fontaine", "Dr Vasseur"}));
    EXPECT_TRUE(acquitted_names(save, 1, true).empty());
    EXPECT_TRUE(acquitted_names(save, 2).empty());
}

// -1 stands for no earlier result, which keeps it apart from a real best of 0. Fractions are cut,
// not rounded.
TEST(VerdictReaders, PreviousBestIsANumberOrNothing) {
    EXPECT_EQ(previous_best({{"pb_1_best", 72}}, "pb_1"), 72);
    EXPECT_EQ(previous_best({{"pb_1_best", 79.9}}, "pb_1"), 79);
    EXPECT_EQ(previous_best({{"pb_1_best", "80"}}, "pb_1"), -1);
    EXPECT_EQ(previous_best(json::object(), "pb_1"), -1);
}

class RecordVerdictTest : public ::testing::Test {
protected:
    Content content = fixture::content("FTFTFTFT");
    // Members are built in declaration order, so content has to stay above trial, which takes it.
    // The number source returns its lower bound each time, which keeps chance out of the tests.
    Trial trial{content, [](int lo, int) { return lo; }};
    json save = {{"active_trial", {{"version", 1}}}, {"sfx", 1}};

    // The end of a trial of case 1 (threshold 60) by Dr Vasseur against Lou.
    void end(int credit, int bluffs = 0, int maintained = 0, bool appeal = false) {
        // The state is written directly, with no rounds played. daily and practice are left as
        // they are, so a test can set them before this call.
        trial.state.case_index = 1;
        trial.state.appeal = appeal;
        trial.state.accused = 2;
        trial.state.prosecutor = 3;
        trial.state.credit = credit;
        trial.state.bluffs = bluffs;
        trial.state.maintained = maintained;
        trial.state.avowed = bluffs - maintained;
    }
};

TEST_F(RecordVerdictTest, FirstLossRecordsTheResultAndTheBest) {
    end(55);
    VerdictRecord r = record_verdict(save, trial);
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.recorded);
    EXPECT_EQ(r.previous_best, -1);
    // Comparing the whole save shows that active_trial is gone, that sfx stays, and that a loss
    // adds neither pb_1_who nor pb_1_honest.
    EXPECT_EQ(save, (json{{"sfx", 1},
                          {"pb_1", "lost"},
                          {"pb_1_way", "COUPABLE, MAIS SINCÈRE"},
                          {"pb_1_best", 55},
                          {"accuser_record", {{"Lou Vif-Argent", {1, 0}}}}}));
}

TEST_F(RecordVerdictTest, AWinIsNeverUndoneAndTheBestOnlyRises) {
    end(64, 1, 1);
    record_verdict(save, trial);
    EXPECT_EQ(save["pb_1"], "won");
    EXPECT_EQ(save["pb_1_way"], "LA VICTOIRE DU MENSONGE");
    EXPECT_FALSE(save.contains("pb_1_honest"));  // won with a bluff
    EXPECT_EQ(save["pb_1_who"], json::array({"Dr Vasseur"}));

    end(50, 1, 0);  // a later loss
    VerdictRecord lost = record_verdict(save, trial);
    EXPECT_EQ(lost.previous_best, 64);
    EXPECT_EQ(save["pb_1"], "won");
    EXPECT_EQ(save["pb_1_way"], "LA VICTOIRE DU MENSONGE");
    EXPECT_EQ(save["pb_1_best"], 64);

    end(81);
    VerdictRecord better = record_verdict(save, trial);
    EXPECT_EQ(better.previous_best, 64);
    EXPECT_EQ(save["pb_1_best"], 81);
    EXPECT_EQ(save["pb_1_way"], "L'INNOCENCE PROUVÉE");  // a new win replaces the way
    EXPECT_EQ(save["pb_1_honest"], true);
    EXPECT_EQ(save["pb_1_who"], json::array({"Dr Vasseur"}));  // once

    // 60 equals the threshold and still wins, so the final count is one loss (50) and three wins
    // (64, 81, 60).
    end(60, 2, 0);
    record_verdict(save, trial);
    EXPECT_EQ(save["pb_1_honest"], true);  // never set back
    EXPECT_EQ(save["accuser_record"]["Lou Vif-Argent"], json::array({1, 3}));
}

// previous_best is the value from before the verdict being recorded: 40 when 52 comes in, then 52
// when 45 does.
TEST_F(RecordVerdictTest, SecondLossWithHigherCreditRaisesTheBest) {
    end(40);
    record_verdict(save, trial);
    end(52);
    EXPECT_EQ(record_verdict(save, trial).previous_best, 40);
    EXPECT_EQ(save["pb_1_best"], 52);
    end(45);
    EXPECT_EQ(record_verdict(save, trial).previous_best, 52);
    EXPECT_EQ(save["pb_1_best"], 52);
}

TEST_F(RecordVerdictTest, AppealRecordsUnderItsOwnKeys) {
    save["pb_1_who"] = {"Maître Corbin"};
    end(68, 0, 0, /*appeal=*/true);
    EXPECT_TRUE(record_verdict(save, trial).won);
    EXPECT_EQ(save["pa_1"], "won");
    EXPECT_EQ(save["pa_1_who"], json::array({"Dr Vasseur"}));
    EXPECT_EQ(save["pb_1_who"], json::array({"Maître Corbin"}));
    EXPECT_FALSE(save.contains("pb_1"));
}

TEST_F(RecordVerdictTest, DailyTrialRecordsOnlyItsDate) {
    trial.state.daily = DailyRecord{"2026-12-29", 1, 2, 3, 0};  // JURY SÉVÈRE: 64
    // 63 would win this case at its usual 60, so the loss shows that the daily threshold of 64
    // applies.
    end(63);
    // The case's own best is neither reported nor raised: previous_best is -1 and the 20 stays,
    // although 63 is higher.
    save["pb_1_best"] = 20;
    VerdictRecord r = record_verdict(save, trial);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.previous_best, -1);
    EXPECT_EQ(save, (json{{"sfx", 1},
                          {"pb_1_best", 20},
                          {"daily_2026-12-29", "lost"},
                          {"accuser_record", {{"Lou Vif-Argent", {1, 0}}}}}));
}

TEST_F(RecordVerdictTest, PracticeRecordsNothingAndWritesNothing) {
    testing::TempFolder folder;
    SaveFile file(folder.path());
    file.save = save;
    trial.state.practice = true;
    // 90 would be a clear win, so only the practice flag explains why nothing changes,
    // active_trial included.
    end(90);
    VerdictRecord r = record_verdict(file, trial);
    EXPECT_FALSE(r.recorded);
    EXPECT_EQ(file.save, save);
    EXPECT_FALSE(testing::exists(file.path()));

    trial.state.practice = false;
    record_verdict(file, trial);
    EXPECT_EQ(ProgressStore::read(file.path()), file.save);
    EXPECT_FALSE(file.save.contains("active_trial"));
}

}  // namespace
}  // namespace dolvere::model
