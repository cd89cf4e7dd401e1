#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "game/model/checkpoint.h"
#include "game/model/daily.h"
#include "game/model/fnv1a.h"
#include "game/model/honors.h"
#include "game/model/progress_store.h"
#include "game/model/save_file.h"
#include "game/model/trial.h"
#include "game/model/verdict_record.h"
#include "save_test_support.h"

namespace dolvere::model {
namespace {

using nlohmann::json;

// A whole trial played with every checkpoint written to disk as the game
// writes it. After each one the program "closes": a fresh save is loaded from
// the folder and the trial rebuilt from it must store the very same record,
// so no screen of a real trial can leave a checkpoint that cannot be resumed.
class ProgressFlowTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    Content content = fixture::content("FTFTFTFT");
    SaveFile file{folder.path()};
    Trial trial{content, [](int lo, int) { return lo; }};
    std::vector<std::string> screens;
    // Every text the save file held after a write, in order: the stored
    // formats are pinned by the hash of this for a fixed play.
    std::string written;

    void keep_written() {
        written += testing::read_text(file.path());
        written += '\n';
    }

    void SetUp() override {
        trial.on_checkpoint = [this](CheckpointScreen screen, std::string_view detail) { store(screen, detail); };
    }

    void store(CheckpointScreen screen, std::string_view detail) {
        checkpoint(file, trial.state, screen, detail);
        ASSERT_TRUE(file.save_error.ok());
        keep_written();
        screens.emplace_back(checkpoint_screen_name(screen));

        SaveFile reopened(folder.path());
        reopened.load();
        Trial resumed(content, [](int lo, int) { return lo; });
        std::optional<ResumePoint> point = resume_trial_state(reopened.save, resumed);
        ASSERT_TRUE(point) << "the checkpoint of " << checkpoint_screen_name(screen) << " cannot be resumed";
        EXPECT_EQ(point->screen, screen);
        EXPECT_EQ(point->detail, detail);
        EXPECT_EQ(checkpoint_record(resumed.state, screen, detail), file.save["active_trial"]);
    }

    // The screens' own checkpoints: the evidence screen of each round, and
    // the truth options once a true statement is declared true.
    void evidence() {
        trial.round_start();
        store(CheckpointScreen::evidence, "");
    }
    void declare_true() {
        trial.judge_true();
        store(CheckpointScreen::truth, "");
    }
};

TEST_F(ProgressFlowTest, EveryCheckpointOfATrialResumesToTheSameState) {
    trial.state.case_index = 2;
    trial.start_trial(7, 4);
    // Rounds alternate invented (odd) and incriminating (even) statements.
    evidence();
    trial.play_truth(trial.current_fact().derived[1]);  // 1: wrong piece
    evidence();
    trial.play_truth(trial.current_fact().derived[0]);  // 2: objection to a truth...
    trial.play_lie();                                   //    ...then a bluff
    evidence();
    trial.judge_true();  // 3: an invention accepted
    evidence();
    declare_true();
    trial.play_confess();  // 4: assumed
    evidence();
    trial.play_truth(trial.current_fact().derived[0]);  // 5: refuted
    evidence();
    declare_true();
    ASSERT_TRUE(trial.play_lie().accepted);  // 6: bluff
    evidence();
    trial.play_truth(trial.current_fact().derived[0]);  // 7: refuted
    evidence();
    declare_true();
    ASSERT_TRUE(trial.play_lie().accepted);  // 8: bluff
    ASSERT_TRUE(trial.rounds_over());
    ASSERT_EQ(trial.state.bluffs, 3);

    trial.cross_start();
    store(CheckpointScreen::cross, "");
    trial.cross_avow();
    EXPECT_FALSE(trial.cross_maintain());  // no confidence left: refused, nothing stored
    trial.cross_avow();
    trial.cross_avow();
    EXPECT_EQ(screens.back(), "cross_result");

    const int errors = trial.state.errors;
    VerdictRecord verdict = record_verdict(file, trial);
    keep_written();
    EXPECT_TRUE(file.save_error.ok());
    SaveFile reopened(folder.path());
    reopened.load();
    EXPECT_FALSE(reopened.save.contains("active_trial"));
    EXPECT_EQ(reopened.save["pb_2"], verdict.won ? "won" : "lost");
    EXPECT_EQ(reopened.save["pb_2_best"], trial.state.credit);
    EXPECT_EQ(accuser_record(reopened.save, "Pr Delmare")[verdict.won ? 1 : 0], 1);
    EXPECT_EQ(errors, 3);
    // The exact save texts of this play: a new value here is a change of the stored format.
    EXPECT_EQ(fnv1a_32(written), 620522151U) << written.size() << " bytes";
}

TEST_F(ProgressFlowTest, DailyTrialRecordsItsDateAndCountsTowardsTheHonor) {
    for (const char* date : {"2026-12-27", "2026-12-28", "2026-12-29"}) {
        DailyRecord d = daily_draw(date);
        trial.state.daily = d;
        trial.state.case_index = d.story;
        trial.start_trial(d.character, d.prosecutor);
        while (!trial.rounds_over()) {
            evidence();
            if (trial.current_fact().incriminating) {
                declare_true();
                trial.play_confess();
            } else {
                trial.play_truth(trial.current_fact().derived[0]);
            }
        }
        trial.state.credit = 100;  // whatever the day's rule, a win
        EXPECT_TRUE(record_verdict(file, trial).won) << date;
        keep_written();
    }
    SaveFile reopened(folder.path());
    reopened.load();
    EXPECT_EQ(daily_streak(reopened.save, std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::December,
                                                                      std::chrono::day{30}}),
              3);
    EXPECT_TRUE(honors(reopened.save)[8].earned);
    EXPECT_FALSE(honors(reopened.save)[0].earned);  // daily trials leave the cases alone
    // The exact save texts of this play: a new value here is a change of the stored format.
    EXPECT_EQ(fnv1a_32(written), 3243388692U) << written.size() << " bytes";
}

}  // namespace
}  // namespace dolvere::model
