// The save folder is a fence: whatever a link in it points at, the store
// changes nothing outside the folder, and whatever stands in the way of its
// own files is moved aside within the folder so that saving goes on.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/json_reader.h"
#include "game/model/progress_store.h"
#include "game/model/save_file.h"
#include "save_test_support.h"

namespace dolvere::model {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ChildEnd;
using testing::exists;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// Every entry under a folder, links not followed: its kind, its inode, and
// what it holds (a file's text, a link's target, a device's number).
void add_entries(const fs::path& root, const fs::path& folder, std::map<std::string, std::string>& entries) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        std::string what = std::to_string(info.st_mode) + " " + std::to_string(info.st_ino) + " ";
        if (S_ISREG(info.st_mode)) what += read_text(entry.path().string());
        if (S_ISLNK(info.st_mode)) what += fs::read_symlink(entry.path()).string();
        if (S_ISCHR(info.st_mode)) what += std::to_string(info.st_rdev);
        entries[entry.path().lexically_relative(root).string()] = what;
        if (S_ISDIR(info.st_mode)) add_entries(root, entry.path(), entries);
    }
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    add_entries(root, root, entries);
    return entries;
}

// The kind and inode of a snapshot entry, without what it holds.
std::string kind_and_inode(const std::string& entry) { return entry.substr(0, entry.find(' ', entry.find(' ') + 1)); }

bool is_link_to(const fs::path& link, const fs::path& target) {
    return fs::is_symlink(fs::symlink_status(link)) && fs::read_symlink(link) == target;
}

class SaveFenceTest : public ::testing::Test {
protected:
    TempFolder root;
    const fs::path saves = fs::path(root.path()) / "saves";
    const fs::path outside = fs::path(root.path()) / "outside";
    const std::string path = (saves / "save.json").string();
    std::vector<std::string> log;

    void SetUp() override {
        fs::create_directories(saves);
        fs::create_directories(outside);
    }
    SaveFile save_file() {
        return SaveFile(saves.string(), posix_file_ops(), [this](std::string_view line) { log.emplace_back(line); });
    }
    // Loads, then writes {"n":2} and {"n":3}, in a child with a time limit
    // so that a FIFO that blocks fails the test instead of hanging it. The
    // lines logged are checked there, when `kept` is given: one line saying
    // that something went aside to save.json.damaged, or none.
    void play_two_writes(std::optional<bool> kept = std::nullopt) {
        ChildEnd end = testing::run_in_child([&] {
            SaveFile file = save_file();
            file.load();
            file.save = {{"n", 2}};
            EXPECT_TRUE(file.write_save()) << file.save_error.error();
            file.save = {{"n", 3}};
            EXPECT_TRUE(file.write_save()) << file.save_error.error();
            if (!kept) return;
            std::vector<std::string> expected;
            if (*kept) expected.push_back(std::string(SAVE_KEPT_PREFIX) + path + ".damaged");
            EXPECT_EQ(log, expected);
        });
        ASSERT_EQ(end, ChildEnd::passed);
    }
};

// A save.json that is a link, to each kind of thing outside the folder. Only
// a link that ends at a regular file holding a save is followed, and then
// only to write into that file where it lies; any other link is itself moved
// aside, still pointing where it did, and a save of the game's own takes its
// place. Outside the folder nothing is renamed, replaced or removed.
TEST_F(SaveFenceTest, ALinkedSaveNeverReachesOutsideTheFolder) {
    struct Case {
        const char* name;
        std::function<fs::path()> make;  // makes the outside thing, returns the link's target
        bool followed;
    };
    const std::vector<Case> cases = {
        {"regular file",
         [&] {
             write_text((outside / "dolvere.json").string(), R"({"n":1})");
             return outside / "dolvere.json";
         },
         true},
        {"regular file, relative link",
         [&] {
             write_text((outside / "dolvere.json").string(), R"({"n":1})");
             return fs::path("../outside/dolvere.json");
         },
         true},
        {"link to a link to a regular file",
         [&] {
             write_text((outside / "dolvere.json").string(), R"({"n":1})");
             fs::create_symlink(outside / "dolvere.json", outside / "hop");
             return outside / "hop";
         },
         true},
        {"damaged regular file",
         [&] {
             write_text((outside / "dolvere.json").string(), "garbage");
             return outside / "dolvere.json";
         },
         false},
        {"empty regular file",
         [&] {
             write_text((outside / "dolvere.json").string(), "");
             return outside / "dolvere.json";
         },
         false},
        {"directory",
         [&] {
             fs::create_directories(outside / "dir");
             write_text((outside / "dir" / "inside").string(), "keep");
             return outside / "dir";
         },
         false},
        {"FIFO",
         [&] {
             EXPECT_EQ(::mkfifo((outside / "fifo").c_str(), 0600), 0);
             return outside / "fifo";
         },
         false},
        {"device",
         [&] {
             // The null device's numbers; only the superuser may make one.
             if (::mknod((outside / "null_dev").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return fs::path();
             return outside / "null_dev";
         },
         false},
        {"dangling link", [&] { return outside / "nothing"; }, false},
        {"loop",
         [&] {
             fs::create_symlink(outside / "b", outside / "a");
             fs::create_symlink(outside / "a", outside / "b");
             return outside / "a";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(saves);
        fs::remove_all(outside);
        SetUp();
        log.clear();
        const fs::path target = c.make();
        if (target.empty()) {
            std::cerr << "skipped: cannot make a device node here (" << std::strerror(errno) << ")\n";
            continue;
        }
        fs::create_symlink(target, path);
        const auto before = snapshot(outside);

        play_two_writes(!c.followed);

        auto after = snapshot(outside);
        if (c.followed) {
            // The file the link ends at holds the new save, in the same inode.
            const fs::path file = fs::canonical(path);
            const std::string name = fs::relative(file, outside).string();
            EXPECT_EQ(read_text(file.string()), R"({"n":3})");
            ASSERT_TRUE(after.count(name));
            EXPECT_EQ(kind_and_inode(after[name]), kind_and_inode(before.at(name)));
            after[name] = before.at(name);
            EXPECT_TRUE(is_link_to(path, target));
            EXPECT_EQ(read_text(path + ".bak"), R"({"n":2})");
            EXPECT_FALSE(fs::is_symlink(path + ".bak"));
            EXPECT_FALSE(exists(path + ".damaged"));
        } else {
            EXPECT_TRUE(is_link_to(path + ".damaged", target));
            EXPECT_FALSE(fs::is_symlink(path));
            EXPECT_EQ(read_text(path), R"({"n":3})");
            EXPECT_EQ(read_text(path + ".bak"), R"({"n":2})");
        }
        EXPECT_EQ(after, before);
        for (const char* suffix : {".tmp", ".bak.tmp"}) EXPECT_FALSE(exists(path + suffix)) << suffix;
    }
}

// Writing into the linked file cannot be atomic: a disk that fills up
// midway leaves it torn, and the backup in the save folder, written first,
// holds the previous save. The torn file holds no save, so the next write
// does not write into it again: the link goes aside, pointing at it.
TEST_F(SaveFenceTest, ALinkedSaveCutShortFallsBackToTheBackup) {
    const fs::path target = outside / "dolvere.json";
    write_text(target.string(), R"({"n":1})");
    fs::create_symlink(target, path);
    testing::FaultyFileOps ops;
    ASSERT_TRUE(ProgressStore::write(path, {{"n", 2}}, ops).ok());
    ops.fault = [](std::string_view op, const std::string&) { return op == "write_in_place" ? ENOSPC : 0; };
    Result<void> result = ProgressStore::write(path, {{"n", 3}, {"padding", "to be cut"}}, ops);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), path + ": " + std::strerror(ENOSPC));
    EXPECT_EQ(ProgressStore::read(path), (json{{"n", 2}}));

    ops.fault = nullptr;
    const std::string torn = read_text(target.string());
    ASSERT_TRUE(ProgressStore::write(path, {{"n", 4}}, ops).ok());
    EXPECT_EQ(ProgressStore::read(path), (json{{"n", 4}}));
    EXPECT_TRUE(is_link_to(path + ".damaged", target));
    EXPECT_EQ(read_text(target.string()), torn);
}

// A link made while the game runs, to someone's file that holds no save,
// is not written through either.
TEST_F(SaveFenceTest, ALinkMadeDuringTheRunToAnotherFileIsNotWrittenThrough) {
    SaveFile file = save_file();
    file.load();
    write_text((outside / "notes.txt").string(), "my notes");
    fs::create_symlink(outside / "notes.txt", path);
    file.save = {{"n", 1}};
    ASSERT_TRUE(file.write_save()) << file.save_error.error();
    EXPECT_EQ(read_text((outside / "notes.txt").string()), "my notes");
    EXPECT_TRUE(is_link_to(path + ".damaged", outside / "notes.txt"));
    EXPECT_EQ(ProgressStore::read(path), (json{{"n", 1}}));
}

// The store's other names are its own: a link there is never followed. A
// backup that is a link goes aside before a copy; a temporary name that is a
// link is removed, the link only.
TEST_F(SaveFenceTest, LinksUnderTheOtherNamesLeaveTheirTargetsAlone) {
    for (const char* name : {"save.json.bak", "save.json.tmp", "save.json.bak.tmp"}) {
        for (const char* kind : {"file", "dir"}) {
            SCOPED_TRACE(std::string(name) + " to a " + kind);
            fs::remove_all(saves);
            fs::remove_all(outside);
            SetUp();
            write_text(path, R"({"n":1})");
            const fs::path target = outside / "thing";
            if (std::string_view(kind) == "dir") {
                fs::create_directories(target);
            } else {
                write_text(target.string(), R"({"theirs":true})");
            }
            fs::create_symlink(target, saves / name);
            const auto before = snapshot(outside);

            play_two_writes();

            EXPECT_EQ(snapshot(outside), before);
            EXPECT_EQ(ProgressStore::read(path), (json{{"n", 3}}));
            EXPECT_EQ(read_text(path + ".bak"), R"({"n":2})");
        }
    }
}

// What stands in the way of a file the store makes or replaces (a folder
// with something in it, a dangling link) is moved aside whole within the
// folder, and the write goes on; the log says where it went.
TEST_F(SaveFenceTest, WhatStandsInTheWayIsMovedAsideAndSavingGoesOn) {
    struct Case {
        const char* name;
        bool folder;  // a folder with a file in it, else a dangling link
    };
    const std::vector<Case> cases = {
        {"save.json.tmp", true},     {"save.json.bak.tmp", true}, {"save.json.bak", true},
        {"save.json", true},         {"save.json.tmp", false},    {"save.json.bak", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.folder ? ", a folder" : ", a dangling link"));
        fs::remove_all(saves);
        SetUp();
        log.clear();
        if (std::string_view(c.name) != "save.json") write_text(path, R"({"n":1})");
        const fs::path in_the_way = saves / c.name;
        if (c.folder) {
            fs::create_directories(in_the_way);
            write_text((in_the_way / "inside").string(), "keep");
        } else {
            fs::create_symlink(outside / "nothing", in_the_way);
        }

        play_two_writes(c.folder ? std::optional<bool>(true) : std::nullopt);

        EXPECT_EQ(ProgressStore::read(path), (json{{"n", 3}}));
        EXPECT_EQ(read_text(path + ".bak"), R"({"n":2})");
        if (c.folder) {
            EXPECT_EQ(read_text(path + ".damaged/inside"), "keep");
        }
        EXPECT_FALSE(exists((outside / "nothing").string()));
    }
}

// Folders and files among the kept damaged ones take each other's places as
// they age; the oldest, an empty folder here, goes.
TEST_F(SaveFenceTest, KeptFoldersAndFilesAgeTogether) {
    fs::create_directories(path + ".damaged");
    write_text(path + ".damaged.1", "older");
    fs::create_directories(path + ".damaged.2");
    write_text(path, "bad");
    SaveFile file = save_file();
    file.load();
    file.save = {{"n", 1}};
    ASSERT_TRUE(file.write_save()) << file.save_error.error();
    EXPECT_EQ(read_text(path + ".damaged"), "bad");
    EXPECT_TRUE(fs::is_directory(path + ".damaged.1"));
    EXPECT_EQ(read_text(path + ".damaged.2"), "older");
}

// A save.json of exactly the reader's limit loads, but any change would take
// it over: the keys the game does not know go, the largest first, then its
// own if need be, and the whole file as it was is kept aside.
TEST_F(SaveFenceTest, ASaveAtTheLimitLosesKeysInsteadOfEveryWrite) {
    // {"pb_0":"won","K":"…"} is 24 bytes around the padding with a one-letter key.
    auto at_limit = [](const char* key) {
        std::string text = std::string(R"({"pb_0":"won",")") + key + R"(":")";
        text += std::string(MAX_JSON_BYTES - text.size() - 2, 'a');
        return text + "\"}";
    };
    struct Case {
        const char* name;
        std::string stored;
        const char* dropped;
        json kept;
    };
    const json trial = {{"version", 1}};
    const std::vector<Case> cases = {
        {"a key from elsewhere", at_limit("x"), "x", {{"pb_0", "won"}, {"active_trial", trial}, {"zz_small", 1}}},
        {"the game's own key", at_limit("style"), "zz_small, style", {{"pb_0", "won"}, {"active_trial", trial}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(saves);
        SetUp();
        log.clear();
        ASSERT_EQ(c.stored.size(), MAX_JSON_BYTES);
        write_text(path, c.stored);
        SaveFile file = save_file();
        file.load();
        EXPECT_EQ(file.save.size(), 2u);
        file.save["active_trial"] = trial;
        file.save["zz_small"] = 1;  // from elsewhere: it goes only if the game's own keys must
        ASSERT_TRUE(file.write_save()) << file.save_error.error();

        EXPECT_EQ(ProgressStore::read(path), c.kept);
        EXPECT_EQ(file.save, c.kept);
        EXPECT_TRUE(read_text(path + ".damaged") == c.stored);
        EXPECT_EQ(log, (std::vector<std::string>{std::string(SAVE_TRIMMED_PREFIX) + c.dropped,
                                                 std::string(SAVE_KEPT_PREFIX) + path + ".damaged"}));
        file.save["pb_1"] = "lost";
        ASSERT_TRUE(file.write_save());
        EXPECT_EQ(log.size(), 2u);
    }
}

}  // namespace
}  // namespace dolvere::model
