/*
 * Checks the trial of the day from the date to the text a player shares. daily_draw turns a date
 * into a DailyRecord by way of the hash and the generator; record_daily stores results in the JSON
 * save under "daily_" plus the date, and daily_streak and daily_wins read those same keys back.
 * daily_share builds its text from a Trial whose state holds such a record. Dates are given
 * explicitly, so results don't depend on the day of the run, except where today() itself is
 * tested.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "game/model/calendar.h"
#include "game/model/daily.h"
#include "game/model/fnv1a.h"
#include "game/model/pcg32.h"
#include "game/model/trial.h"

namespace dolvere::model {
namespace {

using namespace std::chrono;
using nlohmann::json;

TEST(DailyHash, Fnv1aAndPcg32MatchTheirPublishedValues) {
    EXPECT_EQ(fnv1a_32(""), 0x811c9dc5u);
    EXPECT_EQ(fnv1a_32("a"), 0xe40c292cu);
    EXPECT_EQ(fnv1a_32("foobar"), 0xbf9cf968u);
    // The reference demo of PCG32, seeded with 42 on stream 54.
    Pcg32 rng(42u, 54u);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    // Six outputs in a row check the step between states as well as the seeding.
    for (std::uint32_t value : expected) EXPECT_EQ(rng.next(), value);
}

TEST(DailyHash, RangesStayInsideAndReachEveryValue) {
    Pcg32 rng(7u);
    std::vector<int> seen(11, 0);
    for (int i = 0; i < 11000; ++i) {
        // Both ends are included. With 11 values and 11000 draws each should come up about 1000
        // times, so the floor of 800 below leaves room for chance, and the fixed seed makes the
        // outcome repeatable.
        int v = rng.range(1, 11);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 11);
        ++seen[static_cast<std::size_t>(v - 1)];
    }
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(rng.range(5, 5), 5);
    // A bound just above half the 32-bit range is where a plain modulo is
    // most biased: the low half would come up twice as often.
    Pcg32 wide(11u);
    const std::uint32_t bound = 0x80000001u;
    int low = 0;
    for (int i = 0; i < 4000; ++i) low += wide.below(bound) < bound / 2 ? 1 : 0;
    // About half of the 4000 draws should fall below bound / 2. The margin of 200 is some six
    // standard deviations, each being about 32.
    EXPECT_NEAR(low, 2000, 200);
}

// Every player gets the same trial on the same date. A change to the hash,
// the generator or the order of the draws would give everyone another trial:
// these recorded draws must never change.
TEST(DailyDraw, RecordedDatesNeverChange) {
    struct Case {
        const char* date;
        int story, character, prosecutor, mod;
    };
    const Case cases[] = {
        {"2026-01-01", 0, 1, 3, 2}, {"2026-02-28", 3, 9, 8, 0}, {"2026-12-30", 3, 1, 11, 1},
        {"2027-03-01", 0, 3, 5, 1}, {"2028-02-29", 0, 6, 1, 2}, {"2030-07-14", 3, 5, 3, 2},
    };
    for (const Case& c : cases) {
        // The whole record is compared, including the date it carries.
        EXPECT_EQ(daily_draw(c.date), (DailyRecord{c.date, c.story, c.character, c.prosecutor, c.mod})) << c.date;
    }
}

TEST(DailyDraw, ProsecutorIsNeverTheAccusedAndEveryValueOccurs) {
    std::set<int> stories, characters, mods, offsets;
    year_month_day date = 2026y / January / 1d;
    // The date advances together with the counter, giving 2000 consecutive days.
    for (int i = 0; i < 2000; ++i, date = next_day(date)) {
        DailyRecord d = daily_draw(format_date(date));
        ASSERT_NE(d.prosecutor, d.character) << d.date;
        ASSERT_TRUE(is_cast_index(d.prosecutor));
        stories.insert(d.story);
        characters.insert(d.character);
        mods.insert(d.mod);
        // Distance from accused to prosecutor around the cast of 12. Adding 12 keeps the remainder
        // from being negative: prosecutor 1 and character 9 give 4. A distance of 0 is ruled out
        // above, so 11 different values mean that each possible distance occurs.
        offsets.insert((d.prosecutor - d.character + 12) % 12);
    }
    EXPECT_EQ(stories, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(characters.size(), 12u);
    EXPECT_EQ(mods, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(offsets.size(), 11u);
}

TEST(Calendar, StepsAcrossMonthsYearsAndLeapDays) {
    struct Case {
        year_month_day date;
        const char* previous;
        const char* next;
    };
    const Case cases[] = {
        {2026y / March / 1d, "2026-02-28", "2026-03-02"},
        {2028y / March / 1d, "2028-02-29", "2028-03-02"},
        {2028y / February / 28d, "2028-02-27", "2028-02-29"},
        {2100y / March / 1d, "2100-02-28", "2100-03-02"},  // not a leap year
        {2000y / March / 1d, "2000-02-29", "2000-03-02"},  // a leap year
        {2027y / January / 1d, "2026-12-31", "2027-01-02"},
        {2026y / December / 31d, "2026-12-30", "2027-01-01"},
        {2026y / May / 1d, "2026-04-30", "2026-05-02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_date(previous_day(c.date)), c.previous);
        EXPECT_EQ(format_date(next_day(c.date)), c.next);
    }
    EXPECT_EQ(format_date(2026y / July / 4d), "2026-07-04");
    // A clock passed in makes the result exact. The call without one reads the real date, so only
    // its length can be checked: YYYY-MM-DD is 10 characters.
    EXPECT_EQ(today(fixed_local_date(2026y / December / 30d)), "2026-12-30");
    EXPECT_EQ(today().size(), 10u);
}

// Fourteen hours ahead of UTC and twelve behind are 26 hours apart, so their
// dates differ at every instant: a clock that missed the change of zone would
// give the same date twice.
TEST(Calendar, TodayFollowsAChangeOfTimeZone) {
    const char* saved = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer that getenv returned. The
    // optional keeps "not set" apart from "set to an empty text", so that the right one is
    // restored.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("TZ", "AHEAD-14", 1);
    // In a POSIX TZ value the offset is what must be added to local time to reach UTC, so a minus
    // sign means ahead of UTC and a plus sign behind it.
    const std::string east = today();
    ::setenv("TZ", "BEHIND+12", 1);
    const std::string west = today();
    // Restored before the first assertion, since a failing ASSERT leaves the test at once and
    // later tests would run in the wrong zone.
    if (previous) {
        ::setenv("TZ", previous->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    // Both must parse, because the optionals are dereferenced below.
    ASSERT_TRUE(parse_date(east) && parse_date(west)) << east << " " << west;
    const year_month_day day_after = next_day(*parse_date(west));
    // 26 hours are a day and two hours, so the eastern date is one or two days later: noon on the
    // 1st in the west is 14:00 on the 2nd in the east, but 23:00 on the 1st is 01:00 on the 3rd.
    EXPECT_TRUE(*parse_date(east) == day_after || *parse_date(east) == next_day(day_after))
        << "east " << east << ", west " << west;
}

TEST(Calendar, ParsesOnlyRealDatesInTheStoredForm) {
    EXPECT_EQ(parse_date("2028-02-29"), 2028y / February / 29d);
    // Besides impossible dates, the list holds near misses of the form: a one-digit month, slashes
    // and a three-digit day. Strictness matters because the text is also part of the save's keys.
    for (const char* bad : {"2027-02-29", "2026-13-01", "2026-1-01", "2026/01/01", "2026-01-001", "", "abcd-ef-gh"}) {
        EXPECT_FALSE(parse_date(bad)) << bad;
    }
}

TEST(DailyStreak, CountsBackFromTodayOrYesterday) {
    // Fixed just after the end of a 28-day February, so that streaks in the table cross a month
    // boundary.
    const year_month_day today = 2026y / March / 2d;
    struct Case {
        const char* name;
        json save;
        int streak;
    };
    // A win today starts the count at today; otherwise it starts at yesterday, so a day that is
    // lost or not yet played keeps the earlier streak. Going back, the first day without the exact
    // text "won" ends it; true and "WON" don't count.
    const std::vector<Case> cases = {
        {"nothing played", json::object(), 0},
        {"today and yesterday won", {{"daily_2026-03-02", "won"}, {"daily_2026-03-01", "won"}}, 2},
        {"today not played, two days before won", {{"daily_2026-03-01", "won"}, {"daily_2026-02-28", "won"}}, 2},
        {"today lost, yesterday won", {{"daily_2026-03-02", "lost"}, {"daily_2026-03-01", "won"}}, 1},
        {"today won only", {{"daily_2026-03-02", "won"}}, 1},
        {"a gap ends it", {{"daily_2026-03-02", "won"}, {"daily_2026-02-28", "won"}}, 1},
        {"across the month end",
         {{"daily_2026-03-01", "won"}, {"daily_2026-02-28", "won"}, {"daily_2026-02-27", "won"}},
         3},
        {"a lost day ends it",
         {{"daily_2026-03-01", "won"}, {"daily_2026-02-28", "lost"}, {"daily_2026-02-27", "won"}},
         1},
        {"only the text won counts", {{"daily_2026-03-02", true}, {"daily_2026-03-01", "WON"}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(daily_streak(c.save, today), c.streak) << c.name;

    json long_run = json::object();
    year_month_day date = today;
    // Enough consecutive wins to reach the limit. The streak is capped at DAILY_STREAK_LIMIT,
    // while daily_wins counts all 3700.
    for (int i = 0; i < 3700; ++i, date = previous_day(date)) long_run["daily_" + format_date(date)] = "won";
    EXPECT_EQ(daily_streak(long_run, today), DAILY_STREAK_LIMIT);
    EXPECT_EQ(daily_wins(long_run), 3700);
}

TEST(DailyRecordResult, AWinIsNeverReplacedByALoss) {
    json save = json::object();
    // The three calls use one date in the order loss, win, loss: a win replaces a loss but not the
    // reverse. The date has a single key, so it counts as one win.
    record_daily(save, "2026-03-02", false);
    EXPECT_EQ(save["daily_2026-03-02"], "lost");
    record_daily(save, "2026-03-02", true);
    EXPECT_EQ(save["daily_2026-03-02"], "won");
    record_daily(save, "2026-03-02", false);
    EXPECT_EQ(save["daily_2026-03-02"], "won");
    EXPECT_EQ(daily_wins(save), 1);
}

TEST(DailyRecordResult, KeepsTheLatest400Dates) {
    // A key without the "daily_" prefix: it must be neither erased with old dates nor counted as a
    // daily win, although its value is "won".
    json save = {{"pb_0", "won"}};
    year_month_day date = 2025y / January / 1d;
    const std::string oldest = format_date(date);
    // Fills the save to exactly 400 dates and leaves `date` one day past the last of them.
    for (int i = 0; i < 400; ++i, date = next_day(date)) save["daily_" + format_date(date)] = "won";
    const std::string second = format_date(next_day(2025y / January / 1d));

    // The number of dates stays at 400, and the stored win also survives this loss.
    record_daily(save, format_date(previous_day(date)), false);  // a date already stored: nothing erased
    EXPECT_TRUE(save.contains("daily_" + oldest));

    record_daily(save, format_date(date), true);  // the 401st date
    // The new date makes 401, so the oldest is dropped and the second oldest becomes the first.
    // One win goes and one comes, which leaves the 400 checked below.
    EXPECT_FALSE(save.contains("daily_" + oldest));
    EXPECT_TRUE(save.contains("daily_" + second));
    EXPECT_TRUE(save.contains("daily_" + format_date(date)));
    EXPECT_EQ(save["pb_0"], "won");
    EXPECT_EQ(daily_wins(save), 400);
}

class DailyShareTest : public ::testing::Test {
protected:
    // Must be declared before `trial`: members are built in declaration order, and the trial is
    // constructed from this content.
    Content content = fixture::content("FTFTFTFT");
    // The draw takes the lower bound each time, so nothing depends on chance.
    Trial trial{content, [](int lo, int) { return lo; }};

    void SetUp() override {
        trial.state.daily = DailyRecord{"2026-12-30", 1, 2, 5, 2};  // DOSSIER ENTAMÉ
        // Kept in step with the record above: story 1 and character 2 appear here as case_index
        // and accused.
        trial.state.case_index = 1;
        trial.state.accused = 2;
    }

    // Writes the history directly instead of playing. Earlier entries are cleared first, and each
    // flag sets both the outcome and the error mark, so the two agree.
    void rounds(const std::vector<bool>& errors) {
        trial.state.trial_history.clear();
        for (bool e : errors) {
            RoundEntry entry;
            entry.outcome = e ? RoundOutcome::off_topic : RoundOutcome::refuted;
            entry.error = e;
            trial.state.trial_history.push_back(entry);
        }
    }
};

TEST_F(DailyShareTest, WonWithTwoErrorsAndOneBluff) {
    trial.state.credit = 64;
    // Set by hand to match the two true flags below. These stand second and fifth, which is where
    // the red squares appear.
    trial.state.errors = 2;
    trial.state.bluffs = 1;
    rounds({false, true, false, false, true, false, false, false});
    EXPECT_EQ(daily_share(trial),
              "DOLVERE ! — Procès du jour 2026-12-30\n"
              "Le Procès de c2f · règle : DOSSIER ENTAMÉ\n"
              "ACQUITTÉ · 64 / 60\n"
              "🟩🟥🟩🟩🟥🟩🟩🟩  ❌×2  🎭×1");
}

TEST_F(DailyShareTest, LostWithoutErrorsOrBluffsAndAFeminineWinner) {
    trial.state.credit = 59;
    // With neither errors nor bluffs, "sans mentir" takes the place of the two counters. A credit
    // of 59 is one short of the 60 shown.
    rounds(std::vector<bool>(8, false));
    EXPECT_EQ(daily_share(trial),
              "DOLVERE ! — Procès du jour 2026-12-30\n"
              "Le Procès de c2f · règle : DOSSIER ENTAMÉ\n"
              "COUPABLE · 59 / 60\n"
              "🟩🟩🟩🟩🟩🟩🟩🟩  sans mentir");

    trial.state.accused = 1;     // Sœur Agnès
    trial.state.daily->mod = 0;  // JURY SÉVÈRE: threshold 64
    trial.state.credit = 64;
    // Only the result line is checked, since the changed rule alters another line of the text. A
    // credit equal to the threshold is an acquittal, here in the feminine form.
    EXPECT_NE(daily_share(trial).find("\nACQUITTÉE · 64 / 64\n"), std::string::npos);
}

}  // namespace
}  // namespace dolvere::model
