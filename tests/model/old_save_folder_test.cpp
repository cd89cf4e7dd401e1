/*
 * Lays out save files in a temporary user data folder, runs OldSaveFolder::move_into on it, and
 * checks the outcome, the content of the files and the log. The old place is the "dolvere"
 * subfolder and the new one is the folder itself. The move depends on what already lies in the new
 * place and on whether another holder has the old lock file, and a linked save must keep its
 * target.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/old_save_folder.h"
#include "game/model/unique_fd.h"
#include "save_test_support.h"

namespace dolvere::model {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;
using Outcome = OldSaveFolder::Outcome;

// The save of earlier versions, one folder deeper, moves up once with its
// backup, never over a save already there; what is kept where is checked
// by content, and a second start moves nothing.
TEST(OldSaveFolder, MovesOnceAndNeverOverASave) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // path in the user data folder, content
        Outcome outcome;
        std::vector<std::pair<std::string, std::string>> after;  // "" for a name that must be gone
        bool old_folder_stays;
    };
    // A lock file alone does not keep the old folder, but a damaged save does, because it would be
    // lost with it. A lone backup in the new place blocks the move just as a save does, since the
    // old backup or save could otherwise displace it.
    const std::vector<Case> cases = {
        {"save and backup",
         {{"dolvere/save.json", "old"}, {"dolvere/save.json.bak", "old bak"}, {"dolvere/save.json.lock", ""}},
         Outcome::moved,
         {{"save.json", "old"}, {"save.json.bak", "old bak"}, {"dolvere/save.json", ""}},
         false},
        {"save alone, beside a damaged one",
         {{"dolvere/save.json", "old"}, {"dolvere/save.json.damaged", "bad"}},
         Outcome::moved,
         {{"save.json", "old"}, {"save.json.bak", ""}, {"dolvere/save.json.damaged", "bad"}},
         true},
        {"a save in both",
         {{"dolvere/save.json", "old"}, {"save.json", "new"}},
         Outcome::both_kept,
         {{"save.json", "new"}, {"dolvere/save.json", "old"}},
         true},
        {"a backup alone in the new folder",
         {{"dolvere/save.json", "old"}, {"save.json.bak", "new bak"}},
         Outcome::both_kept,
         {{"save.json", ""}, {"save.json.bak", "new bak"}, {"dolvere/save.json", "old"}},
         true},
        {"no old save", {{"save.json", "new"}}, Outcome::nothing, {{"save.json", "new"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path root(folder.path());
        for (const auto& [name, text] : c.files) {
            // For a name directly in the user data folder the parent exists already and this call
            // does nothing.
            fs::create_directories((root / name).parent_path());
            write_text((root / name).string(), text);
        }
        std::vector<std::string> log;
        // The line arrives as a view, so it is copied into a string that outlives the call.
        auto sink = [&](std::string_view line) { log.emplace_back(line); };
        EXPECT_EQ(OldSaveFolder::move_into(folder.path(), sink), c.outcome);
        for (const auto& [name, text] : c.after) {
            // Empty text stands for absence in the after list, although in the files list it
            // creates an empty file, as for the lock.
            if (text.empty()) {
                EXPECT_FALSE(testing::exists((root / name).string())) << name;
            } else {
                EXPECT_EQ(read_text((root / name).string()), text) << name;
            }
        }
        EXPECT_EQ(fs::exists(root / "dolvere"), c.old_folder_stays);
        // A move and a refusal each log one line, while a start with nothing to do stays silent.
        EXPECT_EQ(log.size(), c.outcome == Outcome::nothing ? 0u : 1u);
        // After a move there is nothing left to find. When both were kept, both are still there,
        // so the second start gives the same outcome again.
        const Outcome again = OldSaveFolder::move_into(folder.path(), sink);
        EXPECT_EQ(again, c.outcome == Outcome::moved ? Outcome::nothing : c.outcome);
    }
}

// A save kept elsewhere through a relative link still points at the same
// file from its new place.
TEST(OldSaveFolder, ARelativeLinkStillPointsAtItsFile) {
    TempFolder folder;
    const fs::path root(folder.path());
    fs::create_directories(root / "data" / "dolvere");
    fs::create_directories(root / "synced");
    write_text((root / "synced" / "dolvere.json").string(), R"({"n":1})");
    // A relative link is resolved from the folder that holds it. One folder higher, the target
    // needs one ".." less, and the unchanged text would lead outside the test folder.
    fs::create_symlink("../../synced/dolvere.json", root / "data" / "dolvere" / "save.json");
    ASSERT_EQ(OldSaveFolder::move_into((root / "data").string(), nullptr), Outcome::moved);
    const fs::path moved = root / "data" / "save.json";
    // Checked first because read_symlink throws on anything that is not a link.
    ASSERT_TRUE(fs::is_symlink(moved));
    EXPECT_EQ(fs::read_symlink(moved), "../synced/dolvere.json");
    EXPECT_EQ(read_text(moved.string()), R"({"n":1})");
}

// An older game still running on the old folder keeps its save there.
TEST(OldSaveFolder, AnOlderGameRunningKeepsItsSave) {
    TempFolder folder;
    const fs::path old = fs::path(folder.path()) / "dolvere";
    fs::create_directories(old);
    write_text((old / "save.json").string(), "old");
    write_text((old / "save.json.lock").string(), "");
    UniqueFd older(::open((old / "save.json.lock").c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(older.valid());
    // The lock belongs to this opening of the file, so another opening conflicts with it even
    // within one process, and the test can play both games. The descriptor must stay open through
    // move_into, since closing it would release the lock.
    ASSERT_EQ(::flock(older.get(), LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(OldSaveFolder::move_into(folder.path(), nullptr), Outcome::left);
    EXPECT_EQ(read_text((old / "save.json").string()), "old");
    EXPECT_FALSE(testing::exists(folder.file("save.json")));
}

}  // namespace
}  // namespace dolvere::model
