/*
 * Plays one complete trial through the keyboard and buttons, with full and with reduced motion,
 * and checks it against figures worked out by hand. Each decision is a digit key followed by a
 * wait for the screen to settle; the test then compares the visible text, the stamp's chips and
 * the save on disk. Credit and confidence carry over from round to round, so the steps depend on
 * their order: changing one decision shifts the later totals, the verdict and the history.
 */
#include <gtest/gtest.h>

#include "game/model/honest_defence.h"
#include "game/model/prosecutor_lines.h"
#include "game/sound/game_sound.h"
#include "game/widgets/stamp.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "game_harness.h"

using namespace dolvere;
using screens::ScreenId;

namespace {

// The first case runs invented, true, invented, true, true, invented, true,
// invented: one of every decision fits in it.
class WholeTrial : public ::testing::TestWithParam<bool> {
protected:
    // Static, since it is called while the fixture's own members are still being initialised.
    static harness::Game::Options with_motion(bool reduced) {
        harness::Game::Options options;
        options.save = {{"reduce_motion", reduced}};
        return options;
    }

    // Looked up afresh on each call, so the keys below belong to the round open at that moment and
    // must be worked out before answering it.
    const model::Fact& fact() { return game.game().trial().current_fact(); }
    // Pieces are indexed from 0 and keys from 1, hence the + 1; key 4 is the "true" answer.
    int refuting_key() { return model::refuting_piece(game.content(), fact()) + 1; }
    int weak_key() { return harness::weak_piece(game.content(), fact()) + 1; }
    void answer(int key) {
        game.press_digit(key);
        game.settle();
    }

    harness::Game game{with_motion(GetParam())};
};

// Running totals as credit/confidence, from 50/2: 56/3, 62/1, 56/1, 47/3, 53/1, 47/1, 44/3, 50/4
// after the eight rounds. Avowing one lie then brings the credit to 42.
TEST_P(WholeTrial, EveryKindOfDecisionByKeysToTheVerdictAndItsHistory) {
    game.start(0, 2);
    ASSERT_EQ(game.game().accepting(), ScreenId::evidence);
    EXPECT_EQ(game.save_on_disk()["active_trial"]["screen"], "evidence");
    EXPECT_TRUE(game.shows(model::claim(fact())));

    // 1: a refutation.
    answer(refuting_key());
    EXPECT_EQ(game.game().accepting(), ScreenId::result);
    EXPECT_TRUE(game.shows("INVENTÉ"));
    using Chip = widgets::Stamp::Chip;
    ASSERT_NE(game.stamp(), nullptr);
    ASSERT_EQ(game.stamp()->items.size(), 2u);
    EXPECT_EQ(game.stamp()->items[0].kind, Chip::Kind::credit);
    EXPECT_EQ(game.stamp()->items[0].delta, 6);
    EXPECT_EQ(game.stamp()->items[1].kind, Chip::Kind::confidence);
    EXPECT_EQ(game.stamp()->items[1].delta, 1);
    EXPECT_TRUE(game.shows("Crédit : 56 / 60 requis · Confiance : 3 / 5"));
    EXPECT_EQ(game.save_on_disk()["active_trial"]["screen"], "result");
    game.click("SUITE »");
    game.settle();

    // 2: "true", then a bluff.
    answer(4);
    ASSERT_EQ(game.game().accepting(), ScreenId::truth);
    // The bluff costs 2 of the 3 confidence, leaving 1; the note also announces what keeping the
    // lie will cost later.
    EXPECT_TRUE(
        game.shows("Après ce bluff : 1 confiance restante. Pour maintenir ce mensonge à la fin : 1 "
                   "confiance au total."));
    answer(2);
    EXPECT_TRUE(game.shows("VRAI"));
    EXPECT_TRUE(game.shows("Crédit : 62 / 60 requis · Confiance : 1 / 5"));
    game.click("SUITE »");
    game.settle();

    // 3: a piece that does not contradict the invention.
    answer(weak_key());
    EXPECT_TRUE(game.shows("Crédit : 56 / 60"));
    game.click("SUITE »");
    game.settle();

    // 4: an objection to a true claim, then the truth assumed.
    answer(1);
    ASSERT_EQ(game.game().accepting(), ScreenId::truth);
    EXPECT_EQ(game.save_on_disk()["active_trial"]["screen"], "truth");
    EXPECT_TRUE(game.shows(model::objection_note()));
    answer(1);
    EXPECT_TRUE(game.shows("Crédit : 47 / 60 requis · Confiance : 3 / 5"));
    // The objection's −6 and the assumption's −3 on one chip.
    ASSERT_NE(game.stamp(), nullptr);
    // The credit chip covers the whole round, not just its last decision: 56 − 9 = 47.
    EXPECT_EQ(game.stamp()->items[0].delta, -9);
    game.click("SUITE »");
    game.settle();

    // 5: the second bluff.
    answer(4);
    // Lies grow dearer to maintain, 1 for the first and 2 for the second, hence 3 in total.
    EXPECT_TRUE(game.shows("vos 2 mensonges à la fin : 3 confiance au total."));
    answer(2);
    game.click("SUITE »");
    game.settle();

    // 6: "true" on an invented claim.
    answer(4);
    // Checked through the recorded outcome; the −6 it costs shows up in the totals after round 8.
    EXPECT_EQ(game.state().trial_history.back().outcome, model::RoundOutcome::trapped);
    game.click("SUITE »");
    game.settle();

    // 7 and 8: assume, refute.
    answer(4);
    answer(1);
    game.click("SUITE »");
    game.settle();
    answer(refuting_key());
    EXPECT_TRUE(game.shows("Crédit : 50 / 60 requis · Confiance : 4 / 5"));
    game.click("SUITE »");
    game.settle();

    // The cross-examination: maintain the first lie, avow the second.
    ASSERT_EQ(game.game().accepting(), ScreenId::cross);
    EXPECT_EQ(game.game().sound().mood(), sound::MusicMood::cross);  // tense until the verdict
    EXPECT_EQ(game.save_on_disk()["active_trial"]["screen"], "cross");
    // The price is read before each answer: the first lie costs 1, and once it is maintained the
    // second costs 2.
    EXPECT_TRUE(game.shows("−1 confiance · crédit conservé"));
    answer(1);
    EXPECT_TRUE(game.shows("−2 confiance · crédit conservé"));
    answer(2);
    EXPECT_TRUE(game.shows("Mensonges maintenus : 1 · dolveres avoués : 1 (−8 crédit)."));
    // 50 − 8 for the avowed lie; the maintained one costs confidence and leaves the credit alone.
    EXPECT_TRUE(game.shows("Crédit final : 42 / 60 requis"));
    EXPECT_EQ(game.save_on_disk()["active_trial"]["screen"], "cross_result");

    game.click("LE VERDICT");
    game.settle();
    EXPECT_TRUE(game.shows("Dr Vasseur — crédit final 42 / 60 requis (il manquait 18)"));
    // The three errors are the weak piece of round 3, the objection of round 4 and the trap of
    // round 6. Round 4 also counts among the truths assumed.
    EXPECT_TRUE(game.shows("Réfutations 2 · Vérités assumées 2 · Bluffs 2 (maintenus 1, rétractés 1) · Erreurs 3"));
    EXPECT_FALSE(game.shows("NOUVEAU RECORD"));
    EXPECT_EQ(game.game().sound().mood(), sound::MusicMood::normal);
    const nlohmann::json save = game.save_on_disk();
    // The verdict drops the trial in progress and leaves the record of case 0, whose best credit
    // is stored even for a loss.
    EXPECT_FALSE(save.contains("active_trial"));
    EXPECT_EQ(save["pb_0"], "lost");
    EXPECT_EQ(save["pb_0_way"], "LE DOLVERE DÉMASQUÉ");
    EXPECT_EQ(save["pb_0_best"], 42);

    game.click("COMPRENDRE MON PROCÈS");
    game.settle();
    EXPECT_TRUE(game.shows("Départ : 50 crédit · Arrivée : 42 / 60 requis"));
    const auto& facts = game.content().stories[0].facts;
    // One entry per round, in order; the loop below is bounded by the facts, so this table needs
    // as many entries as the case has facts.
    const char* results[] = {"RÉFUTÉ !",  "DOLVERE !", "HORS SUJET !", "J'ASSUME.",
                             "DOLVERE !", "PIÉGÉ !",   "J'ASSUME.",    "RÉFUTÉ !"};
    for (std::size_t i = 0; i < facts.size(); ++i) {
        EXPECT_TRUE(game.shows(std::to_string(i + 1) + ". " + facts[i].topic + " — " + results[i])) << i;
        EXPECT_TRUE(game.shows("Source : " + facts[i].truth.source)) << i;
    }
    EXPECT_TRUE(game.shows("-6 crédit · +0 confiance · crédit après la manche : 56"));
    EXPECT_TRUE(game.shows("Contre-interrogatoire : −8 crédit pour les dolveres avoués."));
    // Indices 1 and 4 are rounds 2 and 5, the two bluffs.
    EXPECT_TRUE(game.shows(facts[1].topic + " — Maintenu : +0 crédit, -1 confiance"));
    EXPECT_TRUE(game.shows(facts[4].topic + " — Rétracté : -8 crédit, +0 confiance"));
    EXPECT_TRUE(game.shows("CONTRE-INTERROGATOIRE")) << "the cross-examination entries have a heading";
    // Each round's figures are said once, on their own line: the choice and
    // the reason under it go without them.
    for (const std::string& t : game.texts()) {
        EXPECT_EQ(t.find("Bluff : +"), std::string::npos) << t;
        // Only a line starting with the figure is refused; the round's own line also contains
        // figures.
        EXPECT_NE(t.rfind("+6 crédit. ", 0), 0u) << t;
        EXPECT_EQ(t.find("mensonge : +6 crédit"), std::string::npos) << t;
    }
    EXPECT_TRUE(game.shows("Bluff."));

    // Back from the history is the verdict, which records nothing again.
    game.press_cancel();
    game.run(0.3);
    EXPECT_TRUE(game.shows("COMPRENDRE MON PROCÈS"));
    // Compared with the copy taken when the verdict first opened, so any field written again with
    // another value would show.
    EXPECT_EQ(game.save_on_disk(), save);
}

// The same expectations hold for both values: motion may change the timing, never the figures or
// the save.
INSTANTIATE_TEST_SUITE_P(Motion, WholeTrial, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reduced" : "full"; });

}  // namespace
