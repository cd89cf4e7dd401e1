// The scoreboards of a whole trial, one after another: each counts from
// what the one before it showed, so a figure that did not change stands
// still and one that did counts from its last value, never from a default.
#include <gtest/gtest.h>

#include <vector>

#include "game/model/honest_defence.h"
#include "game/model/trial.h"
#include "game/widgets/hud_script.h"
#include "game_harness.h"
#include "ui/scene_tree.h"

using namespace dolvere;
using screens::ScreenId;

namespace {

widgets::HudScript* scoreboard(harness::Game& game) {
    std::vector<ui::Node*> stack{&game.tree().root()};
    while (!stack.empty()) {
        ui::Node* n = stack.back();
        stack.pop_back();
        if (auto* hud = dynamic_cast<widgets::HudScript*>(n); hud && !hud->is_queued_for_free()) return hud;
        for (const auto& k : n->children()) stack.push_back(k.get());
    }
    return nullptr;
}

TEST(Scoreboard, EachCountsFromWhatThePreviousOneShowed) {
    harness::Game game;
    game.start(3, 2);
    const model::Trial& trial = game.game().trial();
    int shown_credit = trial.start_credit();
    int shown_confidence = trial.start_confidence();
    int seen = 0;
    for (int guard = 0; guard < 60 && game.game().screen() != ScreenId::verdict; ++guard) {
        game.settle();
        if (game.game().screen() == ScreenId::verdict) break;
        const ScreenId screen = game.game().accepting();
        if (widgets::HudScript* hud = scoreboard(game)) {
            ++seen;
            EXPECT_EQ(hud->from_credit, shown_credit) << "scoreboard " << seen;
            EXPECT_EQ(hud->from_confidence, shown_confidence) << "scoreboard " << seen;
            game.run(1.5);
            EXPECT_DOUBLE_EQ(hud->displayed_credit(), hud->credit) << "scoreboard " << seen;
            shown_credit = hud->credit;
            shown_confidence = hud->confidence;
        }
        const model::TrialState& s = game.state();
        switch (screen) {
            case ScreenId::evidence: {
                const model::Fact& f = trial.current_fact();
                game.answer(f.incriminating ? 4 : model::refuting_piece(game.content(), f) + 1);
                break;
            }
            case ScreenId::truth: game.answer(s.confidence >= 2 ? 2 : 1); break;
            case ScreenId::cross: game.answer(s.confidence >= trial.maintain_cost() ? 1 : 2); break;
            case ScreenId::result: game.click("SUITE »"); break;
            default:
                ASSERT_NE(game.button("LE VERDICT"), nullptr) << static_cast<int>(game.game().screen());
                game.click("LE VERDICT");
                break;
        }
    }
    EXPECT_EQ(game.game().screen(), ScreenId::verdict);
    // Eight evidence screens, the truth options of the true claims, and the cross items.
    EXPECT_GT(seen, 10);
}

}  // namespace
