#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "game/draw/resources.h"
#include "game/screens/game_resources.h"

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
