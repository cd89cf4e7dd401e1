#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "game/draw/resources.h"
#include "game/model/save_lock.h"
#include "game/screens/game_resources.h"
#include "platform/headless_platform.h"

using namespace dolvere;

TEST(GameResources, ABrokenContentFileNamesTheFileAndTheProblem) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("dolvere-broken-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(fs::path(DOLVERE_RESOURCE_DIR) / "data", scratch / "data");
    fs::create_directory_symlink(fs::canonical(fs::path(DOLVERE_RESOURCE_DIR) / "assets"), scratch / "assets");
    std::ofstream(scratch / "data" / "voices.json", std::ios::trunc) << "[1, 2";

    draw::Resources drawing(scratch);
    auto loaded = screens::load_game_resources(drawing);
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

    auto second = screens::lock_save_folder(host);
    ASSERT_FALSE(second.ok());
    EXPECT_NE(second.error().find("DOLVERE ! is already running"), std::string::npos) << second.error();
    EXPECT_FALSE(std::filesystem::exists(host.user_data_dir() / "save.json"));
}

// A folder where no lock can be taken (here it has gone) cannot tell
// whether another game runs: the game does not start unlocked, and says why.
TEST(GameResources, ASaveFolderThatCannotBeLockedStopsTheGame) {
    auto created = platform::HeadlessPlatform::create(320, 180, DOLVERE_RESOURCE_DIR);
    ASSERT_TRUE(created.ok()) << created.error();
    platform::HeadlessPlatform& host = *created.value();
    std::filesystem::remove_all(host.user_data_dir());
    auto lock = screens::lock_save_folder(host);
    ASSERT_FALSE(lock.ok());
    EXPECT_NE(lock.error().find("cannot be locked"), std::string::npos) << lock.error();
    EXPECT_NE(lock.error().find(host.user_data_dir().string()), std::string::npos) << lock.error();
}
