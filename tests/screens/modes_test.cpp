// The modes around the normal trial, played as a player would: the daily
// trial and its streak, the guided practice, the case board with its appeal,
// and the honors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/model/calendar.h"
#include "game/model/daily.h"
#include "game/model/practice_content.h"
#include "game/widgets/zig_button.h"
#include "game_harness.h"

using namespace dolvere;
using screens::ScreenId;
using namespace std::chrono;

namespace {

// Pins the date, because the daily draw and the save keys depend on it and would otherwise change
// with the day the tests run.
harness::Game::Options on(year_month_day date, const nlohmann::json& save = nlohmann::json::object()) {
    harness::Game::Options o;
    o.today = date;
    o.save = save;
    return o;
}

// Read as raw bytes, so that even a rewrite with the same values in another layout counts as a
// change.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// From the board: the daily screen, then the daily trial pleaded to its verdict.
void plead_daily(harness::Game& game) {
    game.click("★ PROCÈS DU JOUR");
    game.run(0.6);
    game.click("PLAIDER");
    game.settle();
    game.play_until(ScreenId::verdict);
    ASSERT_EQ(game.game().screen(), ScreenId::verdict);
}

TEST(Daily, APinnedDateGivesItsDrawAndItsWinIsSharedAndCounted) {
    const year_month_day date{year{2026}, month{3}, day{14}};
    harness::Game game(on(date));
    game.click("★ PROCÈS DU JOUR");
    game.run(0.6);
    // The expected values come from the same draw function the model offers. The test shows that
    // the screen and the trial follow the draw for this date, not which draw it is.
    const model::DailyRecord d = model::daily_draw("2026-03-14");
    const model::RuleModifier& rule = model::DAILY_MODS.at(static_cast<std::size_t>(d.mod));
    EXPECT_TRUE(game.shows("★ PROCÈS DU JOUR — 2026-03-14"));
    EXPECT_TRUE(game.shows("RÈGLE DU JOUR : " + std::string(rule.name) + " — " + rule.text));
    EXPECT_TRUE(game.shows("Pas encore plaidé aujourd'hui.  Série : 0 jour · procès du jour gagnés : 0"));
    game.click("PLAIDER");
    game.settle();
    // The trial must take its accused, prosecutor and case from the draw, since the player chose
    // none of them.
    EXPECT_EQ(game.state().accused, d.character);
    EXPECT_EQ(game.state().prosecutor, d.prosecutor);
    EXPECT_EQ(game.state().case_index, d.story);
    game.play_until(ScreenId::verdict);
    ASSERT_EQ(game.save_on_disk()["daily_2026-03-14"], "won");
    EXPECT_TRUE(game.shows("PROCÈS DU JOUR 2026-03-14 · règle : " + std::string(rule.name) + " · série : 1"));
    // The draw fixes the accused, so the verdict does not offer to plead again with another one.
    EXPECT_EQ(game.button("AUTRE ACCUSÉ"), nullptr);

    game.click("PARTAGER");
    ASSERT_EQ(game.host().clipboard_history().size(), 1u);
    const std::string& shared = game.host().clipboard_history().back();
    EXPECT_EQ(shared, model::daily_share(game.game().trial()));
    // Searching backwards from 0 returns 0 only when the text begins with this line.
    EXPECT_EQ(shared.rfind("DOLVERE ! — Procès du jour 2026-03-14\n", 0), 0u) << shared;
    EXPECT_NE(game.button("RÉSULTAT COPIÉ ✔"), nullptr);

    // A clipboard that refuses the text is never reported as a copy.
    game.host().set_clipboard_refuses(true);
    // After the first copy the button carries its confirmation as its text, so it has to be found
    // by that.
    game.click("RÉSULTAT COPIÉ");
    // The history must still hold the single earlier copy: the refused text was not added.
    EXPECT_EQ(game.host().clipboard_history().size(), 1u);
    EXPECT_NE(game.button("COPIE IMPOSSIBLE ✘"), nullptr);
}

struct StreakCase {
    const char* name;
    year_month_day first;
    year_month_day second;
    int streak;
};

class Streak : public testing::TestWithParam<StreakCase> {};

TEST_P(Streak, CountsConsecutiveWonDates) {
    // The first date won as the test above wins one; the second is played.
    const StreakCase& c = GetParam();
    // Only the first date's win is stored. The second is played for real, so the streak counted
    // includes a win the game has just recorded.
    const nlohmann::json save = {{model::daily_key(model::format_date(c.first)), "won"}};
    harness::Game second(on(c.second, save));
    plead_daily(second);
    ASSERT_EQ(second.save_on_disk()[model::daily_key(model::format_date(c.second))], "won");
    EXPECT_TRUE(second.shows("· série : " + std::to_string(c.streak))) << c.name;
    // The board must show the same streak as the verdict, this time on the button of the daily
    // trial.
    second.click("AUTRES PROCÈS");
    second.run(0.6);
    EXPECT_NE(second.button("★ PROCÈS DU JOUR  ✔  ·  série " + std::to_string(c.streak)), nullptr) << c.name;
}

// A win on March 14 followed by one on March 15 makes 2, while skipping to March 16 starts again
// at 1. December 31 and January 1 are neighbours, so the change of year keeps the streak.
INSTANTIATE_TEST_SUITE_P(
    Dates, Streak,
    testing::Values(StreakCase{"next day", {year{2026}, month{3}, day{14}}, {year{2026}, month{3}, day{15}}, 2},
                    StreakCase{"a day skipped", {year{2026}, month{3}, day{14}}, {year{2026}, month{3}, day{16}}, 1},
                    StreakCase{"new year", {year{2026}, month{12}, day{31}}, {year{2027}, month{1}, day{1}}, 2}),
    [](const auto& info) {
        std::string name = info.param.name;
        // gtest does not accept spaces in test names: "next day" becomes "next_day".
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

// Plays the practice key by key beside a stored trial, checking the coach's line at each stop. The
// save file is compared before and after, and the trial must still be offered at the title.
TEST(Practice, CoachesBothRoundsLeavesTheSaveAloneAndLeadsOn) {
    harness::Game first;
    first.start(0, 2);  // a normal trial to resume, which the practice must not touch
    harness::Game::Options o;
    o.save = first.save_on_disk();
    o.save["tuto_proofs_bluff"] = true;
    harness::Game game(o);
    const auto save_path = game.host().user_data_dir() / "save.json";
    // Taken once the game is up, so that only what the practice itself does can make a difference.
    const std::string before = file_bytes(save_path);

    // Pages count from 0, so 2 opens the third, which has the practice button.
    game.game().navigator().go<screens::TutorialScreen>(2);
    game.run(0.6);
    game.click("S'ENTRAÎNER");
    game.settle();
    // The key joins the round, counted from 0, with the screen: "1truth" is the truth screen of
    // the second round. The cross-examination has no round in its key.
    auto coached = [&](const char* key) { EXPECT_TRUE(game.shows("ENTRAÎNEMENT — " + model::coach_line(key))) << key; };
    coached("0evidence");
    EXPECT_FALSE(game.shows("Chaque pièce est vraie."));
    game.answer(2);  // the Sea of Tranquillity
    // The practice starts at 50 credit, so this refutation is worth 6.
    EXPECT_EQ(game.state().credit, 56);
    coached("0result");
    game.click("SUITE »");
    game.settle();
    coached("1evidence");
    game.answer(4);
    coached("1truth");
    // Bluffs here, which gives the cross-examination below a lie to maintain with key 1.
    game.answer(2);
    coached("1result");
    game.click("SUITE »");
    game.settle();
    coached("cross");
    game.answer(1);
    game.click("LE VERDICT");
    game.settle();
    EXPECT_TRUE(game.shows("ENTRAÎNEMENT TERMINÉ"));
    EXPECT_TRUE(game.shows("Crédit : 62 (départ 50) · Confiance : 0 / 5"));
    EXPECT_EQ(file_bytes(save_path), before);

    // Its back action goes to the title; "AU TRIBUNAL »" to the board.
    game.press_cancel();
    EXPECT_TRUE(game.game().has_title_layer());
    EXPECT_NE(game.button("REPRENDRE LE PROCÈS"), nullptr);
    // Started from code this time, since only the way out to the board remains to be checked.
    screens::start_practice(game.game().context());
    game.settle();
    game.play_until(ScreenId::verdict);
    game.click("AU TRIBUNAL »");
    game.run(0.6);
    EXPECT_EQ(game.game().screen(), ScreenId::stories);
}

// A stored result for the first case, and the exact tag the board must make of it.
struct TagCase {
    nlohmann::json save;
    const char* tag;
};

class BoardTag : public testing::TestWithParam<TagCase> {};

TEST_P(BoardTag, SaysTheCaseResult) {
    harness::Game::Options o;
    o.save = GetParam().save;
    harness::Game game(o);
    // The status stands apart from the case's title, on its own tag.
    EXPECT_EQ(game.button(game.first_case())->tag(), GetParam().tag);
}

// An unplayed case, then a full win: three names under pb_0_who read as 3/12. A way of losing is
// normally added after the verdict, but CONDAMNÉ SANS APPEL replaces it instead of repeating the
// word. In the last case the best score is text, not a number, and must not disturb the tag.
INSTANTIATE_TEST_SUITE_P(
    Results, BoardTag,
    testing::Values(TagCase{nlohmann::json::object(), "PAS ENCORE JUGÉ"},
                    TagCase{{{"pb_0", "won"},
                             {"pb_0_way", "L'INNOCENCE PROUVÉE"},
                             {"pb_0_honest", true},
                             {"pb_0_best", 72},
                             {"pb_0_who", {"Maître Corbin", "Sœur Agnès", "Dr Vasseur"}}},
                            "✔ ACQUITTÉ  —  L'INNOCENCE PROUVÉE   ★ SANS MENTIR   ·   record 72 · 3/12 accusés "
                            "acquittés"},
                    TagCase{{{"pb_0", "lost"}, {"pb_0_way", "COUPABLE, MAIS SINCÈRE"}},
                            "✘ CONDAMNÉ  —  COUPABLE, MAIS SINCÈRE"},
                    TagCase{{{"pb_0", "lost"}, {"pb_0_way", "CONDAMNÉ SANS APPEL"}}, "✘ CONDAMNÉ SANS APPEL"},
                    TagCase{{{"pb_0", "lost"}, {"pb_0_best", "72"}}, "✘ CONDAMNÉ"}));

TEST(Board, AWonCaseOffersItsAppealAtAHigherThreshold) {
    harness::Game::Options o;
    // Index 3 in both keys: the case was won and its appeal already lost, so the button also
    // carries that result.
    o.save = {{"pb_3", "won"}, {"pa_3", "lost"}};
    harness::Game game(o);
    EXPECT_EQ(game.button("EN APPEL\nseuil 68"), nullptr);
    ASSERT_NE(game.button("EN APPEL\nseuil 73\n✘ perdu"), nullptr);
    game.click("EN APPEL");
    game.run(0.6);
    EXPECT_TRUE(game.shows("—  EN APPEL"));
    EXPECT_TRUE(game.shows("8 manches · objectif 73 crédit"));
    game.click(std::string(model::ACCUSED[4].name));
    game.settle();
    EXPECT_TRUE(game.state().appeal);
    // The threshold must be the same 73 on the board's button, on the screen where the accused is
    // chosen and in the trial itself.
    EXPECT_EQ(game.game().trial().win_threshold(), 73);
}

TEST(Honors, AWonTrialShowsItsHonorsAfterARestart) {
    harness::Game first;
    EXPECT_NE(first.button("PALMARÈS  0 / 10"), nullptr);
    first.start(0, 2);
    first.play_until(ScreenId::verdict);
    // Everything below needs a win, so the test stops here if the scripted play no longer earns
    // one.
    ASSERT_EQ(first.save_on_disk()["pb_0"], "won");

    harness::Game::Options o;
    o.save = first.save_on_disk();
    harness::Game game(o);
    // Only asks that the count has left 0, so the test does not depend on how many honors this
    // trial earns.
    EXPECT_EQ(game.button("PALMARÈS  0 / 10"), nullptr);
    game.click("PALMARÈS");
    game.run(0.6);
    EXPECT_TRUE(game.shows("✔ PREMIER ACQUITTEMENT"));
    EXPECT_TRUE(game.shows("✘ LA COUR EST CONVAINCUE"));
    game.click("LES DOUZE ACCUSÉS");
    game.run(0.6);
    bool marked = false;
    for (const std::string& t : game.texts()) {
        if (t.find("✔ Étoiles") != std::string::npos) marked = true;
    }
    EXPECT_TRUE(marked);
    // Each back action climbs one level: from the accused to the honors, then to the board.
    game.press_cancel();
    EXPECT_EQ(game.game().screen(), ScreenId::honors);
    game.press_cancel();
    EXPECT_EQ(game.game().screen(), ScreenId::stories);
}

}  // namespace
