// Where the focus starts on each screen: on the way forward, on the safe
// choice before what destroys, and on the settings row just changed, so that
// Enter pressed without looking never goes back or wipes anything.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/screens/board/board_screens.h"
#include "game/screens/honors/honors_screens.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/title/title_screens.h"
#include "game/widgets/zig_button.h"
#include "game_harness.h"
#include "ui/scene_tree.h"

using namespace dolvere;
using namespace dolvere::screens;

namespace {

std::string focused_text(harness::Game& game) {
    const auto* b = dynamic_cast<const widgets::ZigButton*>(game.tree().focused());
    return b != nullptr ? b->text() : std::string("(none)");
}

TEST(FirstFocus, EachScreenStartsOnItsWayForwardOrItsSafeChoice) {
    struct Case {
        const char* screen;
        std::function<void(Navigator&)> open;
        std::string focused;  // the beginning of the focused button's text
    };
    const auto board = [] { return std::make_shared<BoardScreen>(); };
    const Case cases[] = {
        {"tutorial page 1", [](Navigator& n) { n.go<TutorialScreen>(0); }, "SUIVANT »"},
        {"tutorial page 2", [](Navigator& n) { n.go<TutorialScreen>(1); }, "SUIVANT »"},
        {"tutorial page 3", [](Navigator& n) { n.go<TutorialScreen>(2); }, "J'AI COMPRIS"},
        {"honors", [](Navigator& n) { n.go<HonorsScreen>(); }, "LES DOUZE ACCUSÉS"},
        {"reset", [board](Navigator& n) { n.go<ResetScreen>(board()); }, "NON"},
        {"abandon", [board](Navigator& n) { n.go<ConfirmScreen>(ConfirmScreen::Kind::abandon, board()); },
         "CONTINUER LE PROCÈS"},
        {"new trial", [board](Navigator& n) { n.go<ConfirmScreen>(ConfirmScreen::Kind::new_trial, board()); },
         "GARDER MA PARTIE"},
        {"settings", [board](Navigator& n) { n.go<SettingsScreen>(board()); }, "EFFETS SONORES"},
        {"settings after a change of the voices", [board](Navigator& n) { n.go<SettingsScreen>(board(), 3); },
         "VOIX DES PERSONNAGES"},
        {"pause", [board](Navigator& n) { n.go<PauseScreen>(board()); }, "REPRENDRE"},
        {"board", [](Navigator& n) { n.go<BoardScreen>(); }, "PROCÈS 1"},
    };
    harness::Game game;
    for (const Case& c : cases) {
        c.open(game.game().navigator());
        game.run(0.2);
        EXPECT_EQ(focused_text(game).rfind(c.focused, 0), 0u) << c.screen << ": " << focused_text(game);
    }
}

TEST(FirstFocus, SettingsKeepThePlaceOfEachChange) {
    harness::Game game;
    game.game().navigator().go<SettingsScreen>(std::make_shared<BoardScreen>());
    game.run(0.2);
    for (const char* row : {"MUSIQUE", "ANIMATIONS RÉDUITES", "TAILLE DU TEXTE", "EFFETS SONORES"}) {
        game.click(row);
        game.run(0.2);
        EXPECT_EQ(focused_text(game).rfind(row, 0), 0u) << "after " << row << ": " << focused_text(game);
    }
    // Back from the credits, the focus is on the row that opened them.
    game.click("CRÉDITS");
    game.run(0.2);
    game.click("RETOUR");
    game.run(0.2);
    EXPECT_EQ(focused_text(game).rfind("CRÉDITS", 0), 0u) << focused_text(game);
}

// Enter twice on the reset keeps the progress: the first answers the safe
// « NON », and back on the settings the focus is on the row that opened the
// reset, so the second only asks again.
TEST(FirstFocus, EnterTwiceOnTheResetKeepsTheProgress) {
    harness::Game::Options options;
    options.save = {{"pb_0", "won"}, {"tuto_proofs_bluff", true}};
    harness::Game game(options);
    game.game().navigator().go<SettingsScreen>(std::make_shared<BoardScreen>());
    game.run(0.2);
    game.click("EFFACER LA PROGRESSION");
    game.run(0.3);
    for (int i = 0; i < 2; ++i) {
        game.host().press_key(platform::key::enter, platform::Action::accept);
        game.run(0.3);
    }
    EXPECT_EQ(game.save_on_disk().value("pb_0", std::string()), "won");
    EXPECT_TRUE(game.shows("Effacer les verdicts")) << "asked again, not done";
    EXPECT_TRUE(game.save_on_disk().value("tuto_proofs_bluff", false));
}

}  // namespace
