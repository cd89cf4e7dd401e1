#include <gtest/gtest.h>

#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "game_harness.h"

using namespace dolvere;
using screens::ScreenId;

namespace {

// A trial of the first case (invented claim first) on its evidence screen.
class OnEvidence : public ::testing::Test {
protected:
    void SetUp() override { game.start(0, 2); }

    int rounds_played() { return static_cast<int>(game.state().trial_history.size()); }

    harness::Game game;
};

TEST_F(OnEvidence, AKeyAndAClickTogetherPlayOneDecision) {
    game.inject_digit(1);
    game.inject_click("2 · ");
    game.host().step();
    EXPECT_EQ(game.game().accepting(), ScreenId::none);
    game.settle();
    EXPECT_EQ(rounds_played(), 1);
    EXPECT_EQ(game.state().round_choices.size(), 1u);
}

TEST_F(OnEvidence, TwoQuickPressesPlayOneDecisionAndSuiteOpensTheNextRoundOnce) {
    game.inject_digit(1);
    game.inject_digit(2);
    game.host().step();
    game.settle();
    EXPECT_EQ(rounds_played(), 1);

    game.inject_click("SUITE »");
    game.inject_click("SUITE »");
    game.host().step();
    game.settle();
    EXPECT_EQ(game.game().accepting(), ScreenId::evidence);
    EXPECT_EQ(game.state().round_index, 1);
    EXPECT_TRUE(game.shows("OBJECTION — quelle pièce"));
}

// Which keys choose (by position, keypad, modifiers) is the platform's; the
// controller must still let a held key's repeats go by.
TEST_F(OnEvidence, AHeldKeyRepeatingAnswersNothing) {
    game.press_digit(1, {}, true);
    EXPECT_EQ(game.game().accepting(), ScreenId::evidence);
    game.press_digit(1);
    EXPECT_EQ(game.game().accepting(), ScreenId::none);
}

TEST_F(OnEvidence, TheKeypadAnswersByTheKeyItProduces) {
    game.press_keypad(4);  // an invented claim accepted as true
    game.settle();
    EXPECT_EQ(game.state().trial_history.back().outcome, model::RoundOutcome::trapped);
}

TEST_F(OnEvidence, TheResultScreenTakesNoNumberKey) {
    game.press_digit(1);
    game.settle();
    ASSERT_EQ(game.game().accepting(), ScreenId::result);
    const platform::InputEvent one = harness::Game::digit_key(1);
    EXPECT_FALSE(game.game().unhandled_input(one));
    EXPECT_EQ(game.game().accepting(), ScreenId::result);
}

TEST_F(OnEvidence, ARefusedBluffLeavesTheTruthOptionsUsable) {
    // Rounds 1 and 3 answered with a weak piece gain no confidence, and the
    // bluff of round 2 spends both: round 4's truth options start at 0.
    game.press_digit(harness::weak_piece(game.content(), game.game().trial().current_fact()) + 1);
    game.settle();
    game.click("SUITE »");
    game.settle();
    game.press_digit(4);
    game.settle();
    game.press_digit(2);  // bluff: confidence 2 -> 0
    game.settle();
    game.click("SUITE »");
    game.settle();
    game.press_digit(harness::weak_piece(game.content(), game.game().trial().current_fact()) + 1);
    game.settle();
    game.click("SUITE »");
    game.settle();
    game.press_digit(4);  // round 4 is true: the truth options at confidence 0
    game.settle();
    ASSERT_EQ(game.game().accepting(), ScreenId::truth);
    EXPECT_TRUE(game.shows("Bluff impossible : il faut 2 confiance, vous en avez 0. Assumer en rend jusqu'à 2."));
    ASSERT_NE(game.button("2 · BLUFFER"), nullptr);
    EXPECT_TRUE(game.button("2 · BLUFFER")->is_disabled());

    const platform::InputEvent two = harness::Game::digit_key(2);
    EXPECT_TRUE(game.game().unhandled_input(two));  // consumed, and nothing happens
    game.game().director().lie();
    EXPECT_EQ(game.game().accepting(), ScreenId::truth);
    EXPECT_EQ(game.state().bluffs, 1);
}

TEST_F(OnEvidence, CancelAndBackOpenThePauseWhereTheMenuButtonShows) {
    int pauses = 0;
    game.game().navigator().pause_screen = [&pauses] { ++pauses; };
    game.game().navigator().go<screens::EvidenceScreen>();
    game.run(0.3);
    EXPECT_TRUE(game.game().menu_button().is_visible());
    game.press_cancel();
    game.back_request();
    EXPECT_EQ(pauses, 2);
    game.click_at(game.game().menu_button().global_bounds().center());
    EXPECT_EQ(pauses, 3);

    // Hidden while a transition hides the panel, back on the result screen;
    // keys, cancel and back do nothing meanwhile.
    game.press_digit(1);
    EXPECT_FALSE(game.game().menu_button().is_visible());
    game.press_cancel();
    game.back_request();
    EXPECT_EQ(pauses, 3);
    game.settle();
    EXPECT_EQ(game.game().accepting(), ScreenId::result);
    EXPECT_TRUE(game.game().menu_button().is_visible());
}

TEST(ChoiceScreens, CancelAndBackGoFromTheAccusedToTheCasesThenTheTitle) {
    harness::Game game;
    game.click(game.first_case());
    game.run(0.5);
    ASSERT_EQ(game.game().screen(), screens::ScreenId::select);
    game.press_cancel();
    EXPECT_EQ(game.game().screen(), screens::ScreenId::stories);
    game.click(game.first_case());
    game.run(0.5);
    game.back_request();
    EXPECT_EQ(game.game().screen(), screens::ScreenId::stories);
    // The board leads back to the title, where the cancel action does
    // nothing and only the system back request quits.
    game.press_cancel();
    EXPECT_TRUE(game.game().has_title_layer());
    game.press_cancel();
    EXPECT_TRUE(game.game().has_title_layer());
    EXPECT_FALSE(game.host().stopped());
    game.back_request();
    EXPECT_TRUE(game.host().stopped());
}

TEST(MenuButton, StaysClearOfAHandheldDisplaysCutOut) {
    harness::Game::Options options;
    options.handheld = true;
    options.safe_area = platform::SafeArea{44.0, 30.0, 0.0, 0.0};
    harness::Game game(options);
    const Rect at = game.game().menu_button().rect();
    EXPECT_EQ(at.position, Vec2(56.0, 40.0));
    EXPECT_EQ(at.size, Vec2(132.0, 46.0));
}

}  // namespace
