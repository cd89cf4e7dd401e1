#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/model/checkpoint.h"
#include "game/model/save_file.h"
#include "game_harness.h"
#include "model/save_test_support.h"

using namespace dolvere;
using screens::ScreenId;

namespace {

TEST(TrialSave, EveryCheckpointOfARoundIsARecordTheGameCanResume) {
    harness::Game game;
    game.start(0, 2);
    const auto& stories = game.content().stories;
    auto stored = [&] { return game.save_on_disk()["active_trial"]; };
    ASSERT_TRUE(model::valid_checkpoint(stored(), stories)) << stored().dump();
    EXPECT_EQ(stored()["round_i"], 0);

    game.press_digit(4);  // round 1 is invented: "true" ends it at once
    game.settle();
    ASSERT_TRUE(model::valid_checkpoint(stored(), stories)) << stored().dump();
    EXPECT_EQ(stored()["screen"], "result");
    EXPECT_EQ(stored()["round_i"], 1);
    EXPECT_EQ(stored()["detail"], game.state().trial_history.back().reason);

    // What a restarted game would rebuild is the trial on screen.
    model::Trial resumed(game.content());
    const auto point = model::resume_trial_state(game.save_on_disk(), resumed);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->screen, model::CheckpointScreen::result);
    EXPECT_EQ(resumed.state.credit, game.state().credit);
    EXPECT_EQ(resumed.state.trial_history, game.state().trial_history);
    EXPECT_EQ(resumed.state.prosecutor, game.state().prosecutor);
}

TEST(TrialSave, AFailedWriteWarnsAndTheTrialGoesOn) {
    harness::Game game;
    // The save folder has gone: every write fails.
    const std::filesystem::path folder = game.host().user_data_dir();
    std::filesystem::remove_all(folder);
    game.start(0, 2);
    game.press_digit(4);
    game.settle();
    game.click("SUITE »");
    game.settle();
    EXPECT_EQ(game.game().accepting(), ScreenId::evidence);
    EXPECT_EQ(game.state().round_index, 1);
    // However many writes fail for one cause, the game's warning says it
    // once, naming the file.
    EXPECT_EQ(game.host().warnings(),
              std::vector<std::string>{std::string(model::SAVE_WARNING_PREFIX) + (folder / "save.json.tmp").string() +
                                       ": " + std::strerror(ENOENT)});
    EXPECT_FALSE(game.save_file_error_free());
}

// Each decision writes the save once, from the first answer to the verdict:
// the rule step stores the checkpoint, and the screen it leads to, standing
// for the same checkpoint, writes nothing more.
TEST(TrialSave, EachDecisionWritesTheSaveOnce) {
    model::testing::FaultyFileOps ops;
    harness::Game::Options o;
    o.file_ops = &ops;
    harness::Game game(o);
    const std::string rename = "rename " + game.game().save_file().path() + ".tmp";
    auto writes = [&] { return std::count(ops.calls.begin(), ops.calls.end(), rename); };
    game.start(0, 2);
    int decisions = 0;
    for (int guard = 0; guard < 60 && game.game().screen() != ScreenId::verdict; ++guard) {
        const auto before = writes();
        const ScreenId on = game.game().screen();
        ASSERT_TRUE(game.decide());
        EXPECT_EQ(writes() - before, 1) << "a decision on screen " << static_cast<int>(on);
        ++decisions;
    }
    EXPECT_EQ(game.game().screen(), ScreenId::verdict);
    // Eight rounds of two or three decisions, the lies and the verdict.
    EXPECT_GE(decisions, 18);
}

}  // namespace
