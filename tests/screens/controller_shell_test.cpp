/*
 * Drives a whole game through the harness to check what the screens share: text sizes, the panel's
 * entrance, the title layer, the first focus, staggered buttons and transitions. A test opens a
 * screen by clicking or through the navigator, runs the clock for a set time, then reads the
 * widgets. Those times matter, since many checks hold only before or only after an animation ends.
 * Some tests write the trial's state directly to reach a late screen without playing the rounds.
 */
#include <gtest/gtest.h>

#include "game/widgets/dialogue.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "game_harness.h"
#include "ui/box_container.h"
#include "ui/label.h"
#include "ui/scene_tree.h"

using namespace dolvere;
using screens::GameController;
using screens::ScreenId;

namespace {

// The save is in place before the game is built, so settings such as text_size hold from the first
// screen.
harness::Game::Options with_save(nlohmann::json save) {
    harness::Game::Options options;
    options.save = std::move(save);
    return options;
}

// The table fits size × 1.3 × text scale, rounded once at the end. Size 15 gives 19.5, so 20, and
// at large text 22.4, so 22; scaling the already rounded 20 would give 23.
TEST(LabelFontSize, RoundsHalvesAwayFromZeroAtBothTextSizes) {
    struct Case {
        double size;
        int normal;
        int large;
    };
    const Case cases[] = {{12, 16, 18}, {13, 17, 19}, {14, 18, 21}, {15, 20, 22}, {16, 21, 24},
                          {17, 22, 25}, {18, 23, 27}, {20, 26, 30}, {22, 29, 33}, {26, 34, 39},
                          {30, 39, 45}, {34, 44, 51}, {40, 52, 60}};
    for (const Case& c : cases) {
        EXPECT_EQ(widgets::label_font_size(c.size, 1.0), c.normal) << c.size;
        EXPECT_EQ(widgets::label_font_size(c.size, 1.15), c.large) << c.size;
    }
}

TEST(TextScale, LargeTextScalesLabelsAndWhatTheCallerSetsOnButtons) {
    harness::Game game(with_save({{"text_size", 1}}));
    game.start(0, 2);
    // The evidence buttons are set to 18 after they are made: 18 becomes 21;
    // "4 · LA DÉCLARATION" keeps the zig button's 22, which becomes 25.
    ASSERT_NE(game.button("1 · "), nullptr);
    // Buttons take the text scale without the labels' 1.3: 18 × 1.15 = 20.7, so 21, and 22 × 1.15
    // = 25.3, so 25.
    EXPECT_EQ(game.button("1 · ")->font_size(), 21.0);
    EXPECT_EQ(game.button("4 · LA DÉCLARATION")->font_size(), 25.0);
    // The menu button keeps its 17.
    EXPECT_EQ(game.game().menu_button().font_size(), 17.0);
    for (const auto& child : game.game().box().children()) {
        auto* l = dynamic_cast<ui::Label*>(child.get());
        if (l != nullptr && l->text().rfind("OBJECTION", 0) == 0) {
            // 22 is what the table above gives for a label of size 15 at large text.
            EXPECT_EQ(l->font_size(), 22.0);
        }
    }
}

TEST(ClearBox, ANewScreenTiltsInAndItsButtonsComeOneAfterAnother) {
    harness::Game game;
    game.click(game.first_case());
    const widgets::ZigPanel& panel = game.game().panel();
    // Read before the clock runs on, while the entrance is under way; 0.4 s later the panel must
    // rest at exactly 0 and 1.
    EXPECT_LT(panel.rotation(), 0.0);
    EXPECT_LT(panel.scale().x, 1.0);
    game.run(0.4);
    EXPECT_EQ(panel.rotation(), 0.0);
    EXPECT_EQ(panel.scale(), Vec2(1.0, 1.0));
    const widgets::ZigButton* first = game.button(std::string(model::ACCUSED[0].name));
    const widgets::ZigButton* third = game.button(std::string(model::ACCUSED[2].name));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_DOUBLE_EQ(first->appear_delay, 0.0);
    // Each button waits 0.05 s longer than the one before it, so the third waits 2 × 0.05.
    EXPECT_DOUBLE_EQ(third->appear_delay, 0.10);
}

TEST(ClearBox, ReducedMotionKeepsThePanelStillAndTheButtonsInPlace) {
    harness::Game game(with_save({{"reduce_motion", true}}));
    game.click(game.first_case());
    const widgets::ZigPanel& panel = game.game().panel();
    // No time is run after the click, so the panel has to be at rest from the start, not merely
    // get there quickly.
    EXPECT_EQ(panel.rotation(), 0.0);
    EXPECT_EQ(panel.scale(), Vec2(1.0, 1.0));
    EXPECT_FALSE(panel.has_running_tweens());
    const widgets::ZigButton* third = game.button(std::string(model::ACCUSED[2].name));
    ASSERT_NE(third, nullptr);
    // 0.0 already means the first button of a staggered entrance, so a negative delay marks a
    // button that has none.
    EXPECT_LT(third->appear_delay, 0.0);
    EXPECT_TRUE(third->context().reduce_motion);
}

TEST(ClearBox, RemovesTheTitleLayerAndShowsThePanelAgain) {
    harness::Game game;
    GameController& c = game.game();
    // Both references belong to the title layer, which the move to the board removes, so they are
    // used only before it.
    ui::Control& layer = c.widgets().open_title_layer();
    auto& title_button = c.widgets().button(
        "JOUER", [] {}, &layer);
    game.run(0.1);
    EXPECT_FALSE(c.panel().is_visible());
    EXPECT_FALSE(c.menu_button().is_visible());
    // Buttons on the title layer take no first focus of the list.
    EXPECT_NE(game.tree().focused(), &title_button);
    EXPECT_TRUE(title_button.is_inside_tree());

    c.navigator().go<screens::BoardScreen>();
    game.run(0.1);
    EXPECT_FALSE(c.has_title_layer());
    EXPECT_TRUE(c.panel().is_visible());
}

TEST(FirstFocus, GoesToTheFirstUsableButton) {
    harness::Game game;
    game.run(0.2);
    ASSERT_NE(game.tree().focused(), nullptr);
    EXPECT_EQ(game.tree().focused(), game.button(game.first_case()));

    // A screen whose first button is disabled focuses the next one: a lie
    // that cannot be maintained at confidence 0.
    game.start(0, 2);
    model::TrialState& s = game.game().trial().state;
    // With the index past the last fact, next_round goes on to the cross-examination instead of
    // another round. lies and lie_rounds are filled together, one entry each, to give it a lie to
    // ask about.
    s.round_index = static_cast<int>(s.facts.size());
    s.lies = {s.facts[1]};
    s.lie_rounds = {2};
    s.confidence = 0;
    game.game().director().next_round();
    game.settle();
    ASSERT_EQ(game.game().accepting(), ScreenId::cross);
    ASSERT_TRUE(game.button("1 · MAINTENIR")->is_disabled());
    EXPECT_TRUE(game.shows("Il faudrait 1 confiance pour maintenir (vous : 0)."));
    EXPECT_EQ(game.tree().focused(), game.button("2 · AVOUER"));
}

TEST(VerdictRow, EachRowStaggersItsOwnButtons) {
    harness::Game game;
    game.start(0, 2);
    GameController& c = game.game();
    c.trial().state.round_index = static_cast<int>(c.trial().state.facts.size());
    c.navigator().go<screens::VerdictScreen>(false, -1);
    game.run(0.05);
    const char* row[] = {"REJOUER", "AUTRE ACCUSÉ", "AUTRES PROCÈS"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(game.button(row[i]), nullptr) << row[i];
        EXPECT_DOUBLE_EQ(game.button(row[i])->appear_delay, 0.05 * i) << row[i];
    }
    // The button under the row counts the list's own buttons, not the row's.
    EXPECT_DOUBLE_EQ(game.button("COMPRENDRE MON PROCÈS")->appear_delay, 0.0);
}

TEST(Transitions, ANewerTransitionDropsTheOlderContinuation) {
    harness::Game game;
    GameController& c = game.game();
    int older = 0;
    int newer = 0;
    c.transitions().flash(Color::from_hex(0xfbea00), "A", model::Expression::shock, "juge", [&older] { ++older; });
    // This has to be shorter than the flash, or the older continuation would already have run. The
    // 3 s further down leave time for both to end, so older staying at 0 means it was dropped, not
    // just late.
    game.run(0.3);
    c.transitions().card("B", "", Color::from_hex(0xfbea00), 0, [&newer] { ++newer; });
    EXPECT_FALSE(c.panel().is_visible());
    game.run(3.0);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
    EXPECT_TRUE(c.panel().is_visible());
}

TEST(Transitions, AFaceOffClashOfAnOlderCardIsSilenced) {
    // The clash vibrates a handheld at 0.6 s into the face-off, unless a
    // newer transition took the token before then.
    for (bool interrupted : {false, true}) {
        harness::Game::Options options;
        options.handheld = true;
        // A new game for each pass starts with an empty list of vibrations.
        harness::Game game(options);
        game.click(game.first_case());
        game.run(0.4);
        game.click(std::string(model::ACCUSED[2].name));
        if (interrupted) game.game().transitions().card("", "", Color::from_hex(0xfbea00), 0, [] {});
        // Running past 0.6 s matters in the interrupted pass: the empty list then comes from the
        // lost token, not from stopping too early.
        game.run(1.0);
        EXPECT_EQ(game.host().vibrations(), interrupted ? std::vector<int>{} : std::vector<int>{30}) << interrupted;
    }
}

}  // namespace
