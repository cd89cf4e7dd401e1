#include <gtest/gtest.h>

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/honest_defence.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game_harness.h"
#include "game/screens/verdict/verdict_screens.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/trial/trial_director.h"

using namespace dolvere;
using screens::ScreenId;

namespace {

// The first case (invented, true, invented, true, ...) defended by Dr
// Vasseur, whose colour is 5ab0ff.
class StageEffects : public ::testing::Test {
protected:
    const stage::StageState& stage() { return game.game().view().state(); }
    const std::string prosecutor_id() {
        return std::string(model::IDS[static_cast<std::size_t>(game.state().prosecutor)]);
    }
    // Presses a key and runs until an eyes close-up with that caption shows.
    bool flash_after(int key, const std::string& caption) {
        game.press_digit(key);
        for (int i = 0; i < 240; ++i) {
            if (stage().eyes_t >= 0.0 && stage().eyes_text == caption) return true;
            game.host().step();
        }
        return false;
    }
    void next_round() {
        game.settle();
        game.click("SUITE »");
        game.settle();
    }

    harness::Game game;
};

TEST_F(StageEffects, TheTrialOpensWithTheFaceOffTheJudgesEyesAndTheRoundCard) {
    game.click(game.first_case());
    game.run(0.4);
    game.click(std::string(model::ACCUSED[2].name));
    game.run(0.1);
    ASSERT_TRUE(stage().vs.has_value());
    EXPECT_EQ(stage().vs->left.name, "Dr Vasseur");
    EXPECT_EQ(stage().vs->left.role, "LA DÉFENSE");
    EXPECT_EQ(stage().vs->right.role, "L'ACCUSATION");
    EXPECT_EQ(stage().vs->right.name, model::ACCUSED[static_cast<std::size_t>(game.state().prosecutor)].name);
    EXPECT_EQ(stage().vs->left.quote, model::motto_of(game.content(), 2));
    // The clash at 0.6 s shakes the courtroom.
    game.run(0.6);
    EXPECT_GT(stage().shake, 0.3);

    game.run(1.5);
    EXPECT_EQ(stage().eyes_text, "AUDIENCE OUVERTE !");
    EXPECT_EQ(stage().eyes_id, "juge");
    game.run(1.0);
    EXPECT_EQ(stage().card_title, "MANCHE 1 / 8");
    EXPECT_EQ(stage().card_sub, utf8::to_upper(game.state().facts[0].topic));
    EXPECT_EQ(stage().card_col, draw::PINK);
    game.settle();
    EXPECT_EQ(game.game().accepting(), ScreenId::evidence);
    EXPECT_EQ(stage().bg_key, "proces_1");
}

TEST_F(StageEffects, EachOutcomeFlashesShakesAndShowsItsEyes) {
    game.start(0, 2);
    const Color accused = model::ACCUSED[2].colour;
    // Round by round: refuted; "true" then a bluff; a weak piece; an
    // objection to a truth then assumed.
    const int refute = model::refuting_piece(game.content(), game.state().facts[0]) + 1;
    ASSERT_TRUE(flash_after(refute, "RÉFUTÉ !"));
    EXPECT_EQ(stage().flash_col, draw::CYAN);
    EXPECT_EQ(stage().eyes_col, accused);
    EXPECT_EQ(stage().eyes_id, "vasseur");
    EXPECT_EQ(stage().eyes_emo, model::Expression::determined);
    next_round();

    game.press_digit(4);
    ASSERT_TRUE(flash_after(2, "DOLVERE !"));
    EXPECT_EQ(stage().flash_col, draw::PINK);
    EXPECT_EQ(stage().eyes_col, draw::PINK);
    EXPECT_EQ(stage().eyes_id, "vasseur");
    next_round();

    const int weak = harness::weak_piece(game.content(), game.state().facts[2]) + 1;
    ASSERT_TRUE(flash_after(weak, "HORS SUJET !"));
    EXPECT_EQ(stage().flash_col, draw::ROSE);
    EXPECT_GT(stage().shake, 0.5);
    EXPECT_EQ(stage().eyes_col, draw::ROSE);
    EXPECT_EQ(stage().eyes_id, prosecutor_id());
    EXPECT_EQ(stage().eyes_emo, model::Expression::smirk);
    next_round();

    // The objection's flash shows the prosecutor; the next one is the accused's again.
    ASSERT_TRUE(flash_after(1, "HORS SUJET !"));
    EXPECT_EQ(stage().eyes_id, prosecutor_id());
    EXPECT_EQ(stage().eyes_col, draw::ROSE);
    game.settle();
    ASSERT_EQ(game.game().accepting(), ScreenId::truth);
    ASSERT_TRUE(flash_after(1, "J'ASSUME."));
    EXPECT_EQ(stage().flash_col, draw::CYAN);
    EXPECT_EQ(stage().eyes_id, "vasseur");
    EXPECT_EQ(stage().eyes_emo, model::Expression::despair);
    game.settle();
    EXPECT_EQ(stage().bg_key, "proces_1");
}

TEST(StageMotion, TheClaimShotPlaysOnlyWithMotion) {
    for (bool reduced : {false, true}) {
        harness::Game::Options options;
        options.save = {{"reduce_motion", reduced}};
        harness::Game game(options);
        game.start(0, 2);
        EXPECT_EQ(game.game().view().reduced(), reduced);
        const auto& facts = game.state().facts;
        game.press_digit(model::refuting_piece(game.content(), facts[0]) + 1);
        game.host().step();
        EXPECT_EQ(game.game().view().state().shot_t >= 0.0, !reduced) << reduced;
        // Straight to the eyes under reduced motion; after the shot otherwise.
        EXPECT_EQ(game.game().view().state().eyes_t >= 0.0, reduced) << reduced;
        EXPECT_EQ(game.tree().time_scale(), 1.0);
        game.run(0.25);
        // The hit stop slows the game right after the impact, with motion only.
        if (!reduced) {
            EXPECT_LT(game.tree().time_scale(), 1.0);
        }
        game.settle();
        EXPECT_EQ(game.tree().time_scale(), 1.0);
        EXPECT_EQ(game.game().accepting(), ScreenId::result);
    }
}

}  // namespace

namespace {

std::vector<std::string> sounds_since(harness::Game& game, std::size_t from) {
    std::vector<std::string> out;
    const auto& played = game.host().played_sounds();
    for (std::size_t i = from; i < played.size(); ++i) {
        // The bands' voice blips aside: the effects of the decision.
        const std::string& sound = played[i].what.sound;
        if (played[i].what.bus == "SFX" && sound.rfind("blip", 0) != 0) out.push_back(sound);
    }
    return out;
}

TEST(TrialSound, TheMusicPlaysFromTheStartAndARefutationSoundsItsShotImpactAndEyes) {
    harness::Game game;
    ASSERT_FALSE(game.host().played_sounds().empty());
    EXPECT_EQ(game.host().played_sounds()[0].what.bus, "Music");
    game.start(0, 2);
    const std::size_t before = game.host().played_sounds().size();
    game.press_digit(model::refuting_piece(game.content(), game.state().facts[0]) + 1);
    game.settle();
    EXPECT_EQ(sounds_since(game, before), (std::vector<std::string>{"whoosh", "beep 760", "beep 520"}));
    EXPECT_EQ(game.game().sound().mood(), sound::MusicMood::normal);
}

}  // namespace

namespace {

// Under reduced motion a close-up is a still frame: once drawn it is not
// drawn again until the transition ends, however long it waits.
TEST(StageMotion, AStillTransitionIsPaintedOnce) {
    harness::Game::Options options;
    options.save = {{"reduce_motion", true}};
    harness::Game game(options);
    game.start(0, 2);
    game.settle();
    game.run(1.0);  // the evidence screen has come in and stands still
    const auto& facts = game.state().facts;
    const int before = game.host().frames_painted();
    game.press_digit(model::refuting_piece(game.content(), facts[0]) + 1);
    game.host().step();
    ASSERT_GE(game.game().view().state().eyes_t, 0.0) << "the close-up shows";
    // The whole close-up, short of the frame that ends it and shows the result.
    int frames = 1;
    while (game.game().view().state().eyes_t >= 0.0 && game.game().view().state().eyes_t < 0.8) {
        game.host().step();
        ++frames;
    }
    EXPECT_GT(frames, 40);
    EXPECT_EQ(game.host().frames_painted() - before, 1) << "one still frame over " << frames << " frames";
    EXPECT_EQ(game.game().view().state().eyes_text, "RÉFUTÉ !");
}

}  // namespace

namespace {

// Under reduced motion a round's card is one still picture: it stands
// until the next screen replaces it, in the same frame, so the picture
// changes twice: once for the card, once for the screen after it.
TEST(StageMotion, ARoundCardIsOneStillFrameBeforeTheScreenItLeadsTo) {
    harness::Game::Options options;
    options.save = {{"reduce_motion", true}};
    harness::Game game(options);
    game.start(0, 2);
    game.answer(model::refuting_piece(game.content(), game.state().facts[0]) + 1);
    ASSERT_EQ(game.game().accepting(), ScreenId::result);
    game.run(1.0);
    const int before = game.host().frames_painted();
    game.click("SUITE »");
    ASSERT_GE(game.game().view().state().card_t, 0.0) << "the card shows";
    EXPECT_EQ(game.host().frames_painted() - before, 1) << "painted as it starts";
    int frames = 0;
    for (; frames < 600 && game.game().accepting() != ScreenId::evidence; ++frames) game.host().step();
    ASSERT_EQ(game.game().accepting(), ScreenId::evidence);
    EXPECT_GT(frames, 40) << "the card stood for a while";
    EXPECT_LT(game.game().view().state().card_t, 0.0) << "and went as the screen came";
    // Until the focused piece's tooltip comes, a change of its own.
    game.run(0.5);
    EXPECT_EQ(game.host().frames_painted() - before, 2) << "the card, then the evidence screen";
}

}  // namespace
namespace {

// Under reduced motion the verdict, won or lost, is painted as it opens and
// then stands still: no celebration, vote or stamp keeps painting it.
TEST(StageMotion, TheVerdictScreenIsPaintedOnceAndStandsStill) {
    for (const bool won : {true, false}) {
        harness::Game::Options options;
        options.save = {{"reduce_motion", true}};
        harness::Game game(options);
        game.start(0, 2);
        game.run(1.0);
        screens::GameController& c = game.game();
        c.trial().state.round_index = static_cast<int>(c.trial().state.facts.size());
        const int before = game.host().frames_painted();
        c.navigator().go<screens::VerdictScreen>(won, -1);
        game.run(0.5);
        EXPECT_EQ(game.host().frames_painted() - before, 1) << "won " << won;
        game.run(5.0);
        EXPECT_EQ(game.host().frames_painted() - before, 1) << "won " << won << ": still after 5 s";
    }
}

}  // namespace
