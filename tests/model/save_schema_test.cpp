/*
 * Checks how values already parsed from a save are read, dropped, defaulted or wiped, working on
 * JSON in memory with no files. Most tests are tables: each row builds a small save, runs one
 * function and compares what is left. Erasing ill-typed values and normalising settings are
 * checked apart, then once in sequence, because the result for a setting can depend on the erasing
 * having run first.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/reset.h"
#include "game/model/save_sanitize.h"
#include "game/model/save_schema.h"
#include "game/model/settings.h"

namespace dolvere::model {
namespace {

using nlohmann::json;

// Both readers accept a real that holds a whole number and stop at SAVE_NUMBER_LIMIT in either
// direction; they differ on fractions. 1.9 is cut towards zero to 1 by truncated_number, while
// clamped_whole_number gives nothing. Text, booleans, null and arrays are not numbers to either,
// so true does not become 1.
TEST(SaveNumbers, IntegersMayComeBackAsReals) {
    struct Case {
        json value;
        std::optional<long long> truncated;
        std::optional<long long> whole;
    };
    const std::vector<Case> cases = {
        {1, 1, 1},
        {1.0, 1, 1},
        {1.9, 1, std::nullopt},
        {-1.5, -1, std::nullopt},
        {-0.0, 0, 0},
        {1e300, SAVE_NUMBER_LIMIT, SAVE_NUMBER_LIMIT},
        {-1e300, -SAVE_NUMBER_LIMIT, -SAVE_NUMBER_LIMIT},
        {json(18446744073709551615ULL), SAVE_NUMBER_LIMIT, SAVE_NUMBER_LIMIT},
        {"1", std::nullopt, std::nullopt},
        {true, std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
        {json::array({1}), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(truncated_number(c.value), c.truncated);
        EXPECT_EQ(clamped_whole_number(c.value), c.whole);
    }
}

TEST(SanitizeSave, ErasesIllTypedValuesAndKeepsTheRest) {
    struct Case {
        const char* key;
        json value;
        bool kept;
    };
    // The ending of a key decides its rule: the number 1 under pb_1 is erased, yet 7 under
    // pb_1_who stays. The bare prefix daily_ already counts as a daily key, so an object there
    // goes.
    const std::vector<Case> cases = {
        {"pb_1", 1, false},
        {"pb_1", "won", true},
        {"pa_3", "whatever text", true},  // readers compare with "won"/"lost"
        {"pb_0_way", true, false},
        {"pb_0_way", "LE DOLVERE DÉMASQUÉ", true},
        {"pa_2_honest", "true", false},
        {"pa_2_honest", false, true},
        {"pb_1_best", "80", true},  // its reader treats it as no record
        {"pb_1_who", 7, true},
        {"daily_2026-12-30", 1, false},
        {"daily_2026-12-30", "won", true},
        {"daily_", json::object(), false},
        {"tuto_proofs_bluff", 1, false},
        {"tuto_proofs_bluff", true, true},
        {"reduce_motion", "no", false},
        {"voices", "yes", false},
        {"voices", false, true},
        {"sfx", "loud", true},      // normalised later, not erased
        {"active_trial", 3, true},  // ignored by its reader, not erased
        {"accuser_record", "x", true},
        {"style", json::array({1, 2}), true},
        {"a key from a later version", json::object({{"deep", {1, 2}}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        // The neighbour key shows that erasing one value leaves the rest of the object as it was.
        json save = {{c.key, c.value}, {"other", 1}};
        sanitize_save(save);
        EXPECT_EQ(save.contains(c.key), c.kept);
        EXPECT_EQ(save["other"], 1);
    }
    // A top value that is not an object is replaced whole by an empty one, so later code can look
    // up keys in it.
    json not_an_object = json::array({1});
    sanitize_save(not_an_object);
    EXPECT_EQ(not_an_object, json::object());
}

TEST(NormaliseSettings, NumbersAreTruncatedAndLimitedAnythingElseDefaults) {
    struct Case {
        const char* key;
        json value;  // null: absent
        json expected;
    };
    // A number out of range goes to the nearest bound, so sfx 7 gives 2 and -1 gives 0, while a
    // non-number takes the default, 2 for sfx and 0 for text_size. For voices, absent means true
    // but a value of the wrong type means false.
    const std::vector<Case> cases = {
        {"sfx", 7, 2},
        {"sfx", -1, 0},
        {"sfx", 1.9, 1},
        {"sfx", "text", 2},
        {"sfx", nullptr, 2},
        {"sfx", 0.0, 0},
        {"music", 1, 1},
        {"music", true, 2},
        {"music", 1e300, 2},
        {"text_size", 3, 1},
        {"text_size", 0.7, 0},
        {"text_size", "1", 0},
        {"text_size", nullptr, 0},
        {"reduce_motion", true, true},
        {"reduce_motion", 1, false},
        {"reduce_motion", nullptr, false},
        {"voices", nullptr, true},
        {"voices", false, false},
        {"voices", "yes", false},
        {"voices", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        json save = json::object();
        if (!c.value.is_null()) save[c.key] = c.value;
        save["pb_0"] = "won";
        normalise_settings(save);
        // The result must be written back into the save: a key left out would be created here as
        // null and fail the comparison.
        EXPECT_EQ(save[c.key], c.expected);
        EXPECT_EQ(save["pb_0"], "won");
    }
}

// The order matters: normalising alone would turn text under voices into false, but once
// sanitize_save has erased it the key is absent and defaults to true.
TEST(NormaliseSettings, VoicesHoldingTextAreErasedAtStartThenReadAsOn) {
    json save = {{"voices", "off"}};
    sanitize_save(save);
    Settings s = normalise_settings(save);
    EXPECT_TRUE(s.voices);
    EXPECT_EQ(save["voices"], true);
    EXPECT_EQ(s.sfx, 2);
    EXPECT_EQ(s.music, 2);
    EXPECT_EQ(s.text_size, 0);
    EXPECT_FALSE(s.reduce_motion);
}

TEST(ResetProgress, KeepsOnlyTheSettings) {
    json save = {{"sfx", 0},
                 {"music", 1},
                 {"reduce_motion", true},
                 {"style", "x"},
                 {"text_size", 1},
                 {"voices", false},
                 {"pb_0", "won"},
                 {"pa_1_who", {"Dr Vasseur"}},
                 {"daily_2026-01-01", "won"},
                 {"accuser_record", json::object()},
                 {"active_trial", json::object()},
                 {"tuto_proofs_bluff", true},
                 {"unknown", 3}};
    reset_progress(save);
    // Comparing the whole object also proves that keys the reset does not know are removed.
    EXPECT_EQ(
        save,
        (json{{"sfx", 0}, {"music", 1}, {"reduce_motion", true}, {"style", "x"}, {"text_size", 1}, {"voices", false}}));

    // Every field starts away from its cleared value, so a field that forget_trial skipped would
    // show; -1 stands for nobody chosen.
    TrialState trial;
    trial.accused = 3;
    trial.prosecutor = 4;
    trial.facts.resize(8);
    trial.trial_history.resize(2);
    trial.cross_history.resize(1);
    trial.daily = DailyRecord{};
    forget_trial(trial);
    EXPECT_EQ(trial.accused, -1);
    EXPECT_EQ(trial.prosecutor, -1);
    EXPECT_TRUE(trial.facts.empty());
    EXPECT_TRUE(trial.trial_history.empty());
    EXPECT_TRUE(trial.cross_history.empty());
    EXPECT_FALSE(trial.daily);
}

}  // namespace
}  // namespace dolvere::model
