/*
 * Drives the opening screen on a headless host, then checks two startup steps without any screen.
 * The fixture loads the resources, builds the screen over a scene tree and lets half a second
 * pass; a test then feeds one input, steps a frame, and reads the outcome from the status label or
 * from what the host and tree recorded. The last three tests call the resource loader and the
 * save-folder lock directly, reading their result objects and the host's warnings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "audio/mixer.h"
#include "game/draw/resources.h"
#include "game/screens/game_resources.h"
#include "game/screens/start_screen.h"
#include "platform/headless_platform.h"
#include "ui/label.h"
#include "ui/scene_tree.h"

using namespace dolvere;

namespace {

// The shipped resources on a headless 1280 x 720 window.
class StartScreenTest : public ::testing::Test {
protected:
    // The order matters: the screen takes the loaded content, the host and the mixer as arguments,
    // so all three come first, and time runs only once the tree is attached.
    void SetUp() override {
        auto loaded = screens::load_game_resources(drawing);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        resources = std::move(loaded).value();
        auto created = platform::HeadlessPlatform::create(1280, 720, DOLVERE_RESOURCE_DIR);
        ASSERT_TRUE(created.ok()) << created.error();
        host = std::move(created).value();
        mixer = std::make_unique<audio::Mixer>();
        mixer->attach(*host);
        screen = std::make_unique<screens::StartScreen>(tree, resources.content, drawing, *host, *mixer);
        host->attach(tree);
        host->run_for(0.5);
    }

    // Members are destroyed in reverse order, so the screen goes first, while the tree, mixer,
    // host and resources it was built on still exist.
    draw::Resources drawing{DOLVERE_RESOURCE_DIR};
    screens::GameResources resources;
    std::unique_ptr<platform::HeadlessPlatform> host;
    std::unique_ptr<audio::Mixer> mixer;
    ui::SceneTree tree;
    std::unique_ptr<screens::StartScreen> screen;
};

}  // namespace

TEST_F(StartScreenTest, NumberKeysAndTheFocusedButtonChooseACase) {
    // The key 2, whatever the layout produces (é on a French one).
    host->press_key(0xE9, platform::Action::choose_2);
    host->step();
    // A search from position 0 that returns 0 means "starts with": key 2 must give stories[1],
    // whatever text follows the separator.
    EXPECT_EQ(screen->status().text().rfind(resources.content.stories[1].title + " : ", 0), 0u)
        << screen->status().text();

    // The first case has the focus from the start: accept chooses it.
    host->press_key(platform::key::enter, platform::Action::accept);
    host->step();
    EXPECT_EQ(screen->status().text().rfind(resources.content.stories[0].title + " : ", 0), 0u)
        << screen->status().text();
    // Two choices, two vibrations: one for the digit and one for accept.
    EXPECT_EQ(host->vibrations().size(), 2u);
}

TEST_F(StartScreenTest, MusicPlaysFromTheStartAndAChoiceBeeps) {
    ASSERT_FALSE(host->played_sounds().empty());
    EXPECT_EQ(host->played_sounds()[0].what.bus, "Music");
    // Stamped 0.0 although the fixture has already run half a second, so the music began before
    // the clock moved.
    EXPECT_EQ(host->played_sounds()[0].at, 0.0);
    host->press_key(platform::key::enter, platform::Action::accept);
    host->step();
    // The exact count also shows that opening the screen played nothing besides the music.
    ASSERT_EQ(host->played_sounds().size(), 2u);
    EXPECT_EQ(host->played_sounds()[1].what.bus, "SFX");
    EXPECT_EQ(host->played_sounds()[1].what.sound, "beep 520");
}

TEST_F(StartScreenTest, BackRequestLeavesTheGame) {
    platform::InputEvent back;
    back.type = platform::InputEvent::Type::back_request;
    host->inject(back);
    host->step();
    EXPECT_TRUE(tree.quit_requested());
}

TEST(GameResources, ABrokenContentFileNamesTheFileAndTheProblem) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart; the removal clears what an earlier run with the
    // same id may have left.
    const fs::path scratch = fs::temp_directory_path() / ("dolvere-broken-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(fs::path(DOLVERE_RESOURCE_DIR) / "data", scratch / "data");
    // The target is made absolute because a relative link would be resolved from the scratch
    // folder.
    fs::create_directory_symlink(fs::canonical(fs::path(DOLVERE_RESOURCE_DIR) / "assets"), scratch / "assets");
    // The temporary stream closes at the end of this statement, so the unclosed array is on disk
    // before the loader reads it.
    std::ofstream(scratch / "data" / "voices.json", std::ios::trunc) << "[1, 2";

    draw::Resources drawing(scratch);
    auto loaded = screens::load_game_resources(drawing);
    // Removed before the assertions, so a failure leaves nothing behind; the assets link is
    // deleted, not its target.
    fs::remove_all(scratch);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("data/voices.json"), std::string::npos) << loaded.error();
}

// A second game on the same save folder must stop before it reads the save,
// saying why; the first keeps its lock.
TEST(GameResources, ASecondGameOnTheSameSaveFolderIsToldTheFirstIsRunning) {
    auto created = platform::HeadlessPlatform::create(320, 180, DOLVERE_RESOURCE_DIR);
    ASSERT_TRUE(created.ok()) << created.error();
    platform::HeadlessPlatform& host = *created.value();
    auto first = screens::lock_save_folder(host);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first->state(), model::SaveLock::State::held);

    // The first result is still in scope and holds its lock, so even the same process is refused.
    auto second = screens::lock_save_folder(host);
    ASSERT_FALSE(second.ok());
    EXPECT_NE(second.error().find("DOLVERE ! is already running"), std::string::npos) << second.error();
    EXPECT_FALSE(std::filesystem::exists(host.user_data_dir() / "save.json"));
}

// A folder where no lock can be made (here the lock's name is taken by a
// folder) cannot tell whether another game runs: the game starts, and says
// that its save is unguarded.
TEST(GameResources, ASaveFolderThatCannotBeLockedIsLoggedAndTheGameGoesOn) {
    auto created = platform::HeadlessPlatform::create(320, 180, DOLVERE_RESOURCE_DIR);
    ASSERT_TRUE(created.ok()) << created.error();
    platform::HeadlessPlatform& host = *created.value();
    std::filesystem::create_directory(host.user_data_dir() / model::SaveLock::FILE_NAME);
    auto lock = screens::lock_save_folder(host);
    // An unavailable lock still counts as success; only the state and the single warning tell it
    // from a held one.
    ASSERT_TRUE(lock.ok()) << lock.error();
    EXPECT_EQ(lock->state(), model::SaveLock::State::unavailable);
    ASSERT_EQ(host.warnings().size(), 1u);
    EXPECT_NE(host.warnings()[0].find("cannot be locked"), std::string::npos) << host.warnings()[0];
}
