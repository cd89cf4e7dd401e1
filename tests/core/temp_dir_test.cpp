/*
 * Checks that a TempDir owns its folder: the folder and its content go when the object ends, and a
 * move passes that ownership on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/temp_dir.h"

namespace dolvere {
namespace {

TEST(TempDir, TheFolderGoesWithItsContent) {
    // Declared outside the block so that the path can still be checked after the TempDir is gone.
    std::filesystem::path path;
    {
        auto dir = TempDir::create("dolvere-test");
        ASSERT_TRUE(dir.ok()) << dir.error();
        path = dir.value().path();
        std::filesystem::create_directories(path / "sub");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the check.
        std::ofstream(path / "sub" / "save.json") << "{}";
        EXPECT_TRUE(std::filesystem::exists(path / "sub" / "save.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TempDir, MovingHandsOverTheFolder) {
    auto first = TempDir::create("dolvere-test");
    ASSERT_TRUE(first.ok()) << first.error();
    // Copied before the move, as the source should not be asked afterwards.
    const std::filesystem::path path = first.value().path();
    TempDir moved = std::move(first).value();
    EXPECT_EQ(moved.path(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    auto second = TempDir::create("dolvere-test");
    ASSERT_TRUE(second.ok());
    const std::filesystem::path other = second.value().path();
    moved = std::move(second).value();  // the folder it held goes
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_directory(other));
}

}  // namespace
}  // namespace dolvere
