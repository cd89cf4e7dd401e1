#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/model/checkpoint.h"
#include "game/model/save_file.h"
#include "game_harness.h"

using namespace dolvere;
using screens::Phase;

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
    EXPECT_EQ(game.game().phase(), Phase::evidence);
    EXPECT_EQ(game.state().round_index, 1);
    // Each failed write says so, with the game's one warning, naming the file.
    ASSERT_FALSE(game.host().warnings().empty());
    for (const std::string& w : game.host().warnings()) {
        EXPECT_EQ(w, std::string(model::SAVE_WARNING_PREFIX) + (folder / "save.json.tmp").string() + ": " +
                         std::strerror(ENOENT));
    }
    EXPECT_FALSE(game.save_file_error_free());
}

}  // namespace
