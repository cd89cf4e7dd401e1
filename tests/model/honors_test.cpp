/*
 * Checks which honors a save earns by turning the result of honors() into a string of ten marks,
 * one per honor in list order. Each table row pairs a small save with its expected marks, so one
 * comparison shows both what is earned and what must stay unearned. The keys used are pb_N for
 * cases, pa_N for appeals, daily_ with a date, and accuser_record.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/cast.h"
#include "game/model/honors.h"

namespace dolvere::model {
namespace {

using nlohmann::json;

// Which honors are earned, as ten characters: 'x' earned, '.' not.
std::string earned(const json& save) {
    // One mark is added per honor returned, so a missing or extra honor changes the length and
    // fails the comparison too.
    std::string marks;
    for (const Honor& h : honors(save)) marks += h.earned ? 'x' : '.';
    return marks;
}

json all_cast_names() {
    json names = json::array();
    for (const CastRow& row : ACCUSED) names.push_back(std::string(row.name));
    return names;
}

TEST(Honors, EmptySaveEarnsNothingAndListsTheTenInOrder) {
    std::vector<Honor> list = honors(json::object());
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(earned_honors(list), 0);
    const char* titles[] = {"PREMIER ACQUITTEMENT",    "LA COUR EST CONVAINCUE", "★ SANS MENTIR",
                            "★ CONSCIENCE TRANQUILLE", "RECOURS GAGNÉ",          "IRRÉPROCHABLE ? PAS VRAIMENT",
                            "AVOCAT DES DOUZE",        "PLAIDOIRIE D'OR",        "HABITUÉ DU PRÉTOIRE",
                            "TOUS À LA BARRE"};
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].title, titles[i]);
    EXPECT_EQ(list[0].description, "Gagner un procès.");
    EXPECT_EQ(list[6].description, "Faire acquitter les douze accusés à un même procès.");
    EXPECT_EQ(list[9].description, "Être acquitté face à chacun des douze accusateurs.");
    // A save that is not an object earns nothing and does not throw.
    EXPECT_EQ(earned(json::array()), "..........");
}

TEST(Honors, EachIsEarnedFromItsOwnKeys) {
    json all_beaten = json::object();
    // Each record is a pair, losses first and wins second, so {0, 1} is one win and {4, 0} below
    // is four losses without a win.
    for (const CastRow& row : ACCUSED) all_beaten[std::string(row.name)] = {0, 1};
    json one_unbeaten = all_beaten;
    one_unbeaten["Gaspard Noir"] = {4, 0};
    // Dropping the last of the twelve names and adding a repeat and an unknown one leaves thirteen
    // entries and twelve distinct strings, but eleven distinct cast names. Counting entries or
    // distinct strings would wrongly earn the honor.
    json twelve_with_repeats = all_cast_names();
    twelve_with_repeats.erase(11);
    twelve_with_repeats.push_back("Maître Corbin");
    twelve_with_repeats.push_back("Not a name");

    struct Case {
        const char* name;
        json save;
        const char* marks;
    };
    // Rows sit on either side of a rule. A best of 85 earns the eighth mark even in a lost case,
    // while 79.9 is cut to 79 rather than rounded up to 80. A value of the wrong type, such as
    // "true" or "99" as text, counts for nothing.
    const std::vector<Case> cases = {
        {"one case won", {{"pb_2", "won"}}, "x........."},
        {"one case lost", {{"pb_2", "lost"}}, ".........."},
        {"four cases won", {{"pb_0", "won"}, {"pb_1", "won"}, {"pb_2", "won"}, {"pb_3", "won"}}, "xx........"},
        {"won, honest", {{"pb_0", "won"}, {"pb_0_honest", true}}, "x.x......."},
        {"honest as text does not count", {{"pb_0_honest", "true"}}, ".........."},
        {"four honest",
         {{"pb_0_honest", true}, {"pb_1_honest", true}, {"pb_2_honest", true}, {"pb_3_honest", true}},
         "..xx......"},
        {"an appeal won counts only for the appeal honors",
         {{"pa_1", "won"}, {"pa_1_honest", true}, {"pa_1_best", 95}},
         "....x....."},
        {"four appeals", {{"pa_0", "won"}, {"pa_1", "won"}, {"pa_2", "won"}, {"pa_3", "won"}}, "....xx...."},
        {"twelve acquitted in one case", {{"pb_3_who", all_cast_names()}}, "......x..."},
        {"eleven distinct names", {{"pb_3_who", twelve_with_repeats}}, ".........."},
        {"twelve only in appeal", {{"pa_3_who", all_cast_names()}}, ".........."},
        {"a case lost with 85", {{"pb_1", "lost"}, {"pb_1_best", 85}}, ".......x.."},
        {"best 79.9 is 79", {{"pb_1_best", 79.9}}, ".........."},
        {"best as text counts 0", {{"pb_1_best", "99"}}, ".........."},
        {"three daily wins",
         {{"daily_2026-01-01", "won"}, {"daily_2026-03-05", "won"}, {"daily_2026-07-09", "won"}},
         "........x."},
        {"two daily wins and a loss",
         {{"daily_2026-01-01", "won"}, {"daily_2026-01-02", "won"}, {"daily_2026-01-03", "lost"}},
         ".........."},
        {"every prosecutor beaten", {{"accuser_record", all_beaten}}, ".........x"},
        {"all but one beaten", {{"accuser_record", one_unbeaten}}, ".........."},
    };
    // The left side is a std::string, so the marks are compared as text and not as pointers.
    for (const Case& c : cases) EXPECT_EQ(earned(c.save), c.marks) << c.name;
}

}  // namespace
}  // namespace dolvere::model
