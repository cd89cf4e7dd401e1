// What the save store does with files it did not write or could not read:
// saves it passed over are moved aside, never replaced; a save it may not
// open is left alone; what the reader would refuse is never written; FIFOs
// never hang it.
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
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
using testing::FaultyFileOps;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

class SaveKeepingTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string path = folder.file("save.json");
    FaultyFileOps ops;
    std::vector<std::string> log;

    SaveFile save_file(const std::string& dir) {
        return SaveFile(dir, ops, [this](std::string_view line) { log.emplace_back(line); });
    }
    SaveFile save_file() { return save_file(folder.path()); }

    std::vector<std::string> kept_lines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log) {
            if (line.starts_with(SAVE_KEPT_PREFIX)) lines.push_back(line.substr(SAVE_KEPT_PREFIX.size()));
        }
        return lines;
    }
};

bool is_fifo(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Every way a save.json can be there and still not be loaded. The first write
// moves it aside whole, says so once, and keeps the loaded backup as it was;
// the next write is an ordinary one.
TEST_F(SaveKeepingTest, SaveThatWasNotLoadedIsMovedAsideBeforeTheFirstWrite) {
    struct Case {
        const char* name;
        std::string stored;
        const char* read_fault = nullptr;  // the save cannot be read once open
    };
    const std::vector<Case> cases = {
        {"one bad byte", R"({"pb_0":"won"!"sfx":1})"},
        {"Latin-1 text",
         "{\"pb_0_way\":\"L'INNOCENCE PROUV\xc9"
         "E\"}"},
        {"over 4 MiB", R"({"pad":")" + std::string(MAX_JSON_BYTES, 'a') + "\"}"},
        {"nested deeper than 64", R"({"x":)" + testing::nested(64) + "}"},
        {"top value not an object", R"([{"pb_0":"won"}])"},
        {"read error", R"({"pb_0":"won"})", "read"},
    };
    const std::string backup = R"({"from":"backup"})";
    for (const Case& c : cases) {
        for (bool with_backup : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (with_backup ? ", with a backup" : ", no backup"));
            TempFolder fresh;
            const std::string save_path = fresh.file("save.json");
            write_text(save_path, c.stored);
            if (with_backup) write_text(save_path + ".bak", backup);
            log.clear();
            ops.fault = [&](std::string_view op, const std::string& p) {
                return c.read_fault && op == c.read_fault && p == save_path ? EIO : 0;
            };
            SaveFile file = save_file(fresh.path());
            file.load();
            ops.fault = nullptr;
            EXPECT_EQ(file.save, with_backup ? json::parse(backup) : json::object());

            file.save["sfx"] = 0;
            ASSERT_TRUE(file.write_save());
            EXPECT_TRUE(read_text(save_path + ".damaged") == c.stored);
            EXPECT_EQ(kept_lines(), std::vector<std::string>{save_path + ".damaged"});
            EXPECT_EQ(ProgressStore::read(save_path), file.save);
            EXPECT_EQ(exists(save_path + ".bak"), with_backup);
            if (with_backup) {
                EXPECT_EQ(read_text(save_path + ".bak"), backup);
            }

            const json first = file.save;
            file.save["sfx"] = 1;
            ASSERT_TRUE(file.write_save());
            EXPECT_FALSE(exists(save_path + ".damaged.1"));
            EXPECT_EQ(kept_lines().size(), 1u);
            EXPECT_EQ(json::parse(read_text(save_path + ".bak")), first);
        }
    }
}

// A backup passed over is kept too, and goes aside before the save's own
// damaged file, so that the save's is the newest.
TEST_F(SaveKeepingTest, BackupThatWasNotLoadedIsKeptToo) {
    struct Case {
        const char* name;
        std::optional<std::string> save;
        std::vector<std::string> kept;  // newest first
    };
    const std::vector<Case> cases = {
        {"no save", std::nullopt, {"bad backup"}},
        {"damaged save", "bad save", {"bad save", "bad backup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder fresh;
        const std::string save_path = fresh.file("save.json");
        if (c.save) write_text(save_path, *c.save);
        write_text(save_path + ".bak", "bad backup");
        log.clear();
        SaveFile file = save_file(fresh.path());
        file.load();
        EXPECT_EQ(file.save, json::object());
        file.save["n"] = 1;
        ASSERT_TRUE(file.write_save());
        EXPECT_EQ(read_text(save_path + ".damaged"), c.kept[0]);
        if (c.kept.size() > 1) {
            EXPECT_EQ(read_text(save_path + ".damaged.1"), c.kept[1]);
        }
        EXPECT_EQ(kept_lines().size(), c.kept.size());
        EXPECT_FALSE(exists(save_path + ".bak"));

        file.save["n"] = 2;
        ASSERT_TRUE(file.write_save());
        EXPECT_EQ(read_text(save_path + ".bak"), R"({"n":1})");
        EXPECT_EQ(kept_lines().size(), c.kept.size());
    }
}

// Moving the unread save aside can fail like any rename: the write fails
// whole, nothing is lost, and the next write tries again.
TEST_F(SaveKeepingTest, FailedMoveAsideLeavesTheUnreadSaveAndIsRetried) {
    write_text(path, "bad");
    SaveFile file = save_file();
    file.load();
    ops.fault = [&](std::string_view op, const std::string& p) { return op == "rename" && p == path ? EIO : 0; };
    file.save["n"] = 1;
    EXPECT_FALSE(file.write_save());
    EXPECT_EQ(log, std::vector<std::string>{std::string(SAVE_WARNING_PREFIX) + path + ": " + std::strerror(EIO)});
    EXPECT_EQ(read_text(path), "bad");
    EXPECT_FALSE(exists(path + ".damaged"));
    EXPECT_FALSE(exists(path + ".tmp"));

    ops.fault = nullptr;
    ASSERT_TRUE(file.write_save());
    EXPECT_EQ(read_text(path + ".damaged"), "bad");
    EXPECT_EQ(kept_lines().size(), 1u);
}

TEST_F(SaveKeepingTest, KeepsTheThreeNewestDamagedSaves) {
    for (int run = 1; run <= 4; ++run) {
        write_text(path, "bad " + std::to_string(run));
        SaveFile file = save_file();
        file.load();
        file.save["run"] = run;
        ASSERT_TRUE(file.write_save());
    }
    EXPECT_EQ(read_text(path + ".damaged"), "bad 4");
    EXPECT_EQ(read_text(path + ".damaged.1"), "bad 3");
    EXPECT_EQ(read_text(path + ".damaged.2"), "bad 2");
    EXPECT_FALSE(exists(path + ".damaged.3"));
    EXPECT_EQ(ProgressStore::read(path), (json{{"run", 4}}));
}

// A mode-000 save beside an older backup: the game runs on the backup, but
// writes nothing over the newer save nor beside it, and says why each time.
// Once the player makes it readable again, it is kept before the next write.
TEST_F(SaveKeepingTest, SaveThatCannotBeOpenedIsLeftAlone) {
    ChildEnd end = testing::run_unprivileged(folder.path(), [&] {
        write_text(path, R"({"n":2})");
        write_text(path + ".bak", R"({"n":1})");
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
        SaveFile file = save_file();
        file.load();
        EXPECT_EQ(file.save, (json{{"n", 1}}));

        file.save["sfx"] = 0;
        EXPECT_FALSE(file.write_save());
        EXPECT_FALSE(file.write_save());
        // Two failures for one cause: one warning.
        EXPECT_EQ(log,
                  std::vector<std::string>{std::string(SAVE_WARNING_PREFIX) + path + ": " + std::strerror(EACCES)});
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(read_text(path), R"({"n":2})");
        EXPECT_EQ(read_text(path + ".bak"), R"({"n":1})");
        for (const char* suffix : {".tmp", ".bak.tmp", ".damaged"}) EXPECT_FALSE(exists(path + suffix)) << suffix;

        ASSERT_TRUE(file.write_save());
        EXPECT_EQ(read_text(path + ".damaged"), R"({"n":2})");
        EXPECT_EQ(ProgressStore::read(path), (json{{"n", 1}, {"sfx", 0}}));
    });
    EXPECT_EQ(end, ChildEnd::passed);
}

// The writer and the reader agree on the bounds to the byte and to the level:
// what is written is read back, and what would not be is refused before any
// file is touched.
TEST_F(SaveKeepingTest, WriterRefusesWhatTheReaderWouldRefuse) {
    // {"p":"…"} is eight bytes around its padding; an object holding arrays
    // is one level more than the arrays.
    auto padded = [](std::size_t total) { return json{{"p", std::string(total - 8, 'a')}}; };
    auto deep = [](int depth) { return json{{"x", json::parse(testing::nested(depth - 1))}}; };
    struct Case {
        const char* name;
        json data;
        bool written;
    };
    const std::vector<Case> cases = {
        {"exactly 4 MiB", padded(MAX_JSON_BYTES), true},
        {"one byte over", padded(MAX_JSON_BYTES + 1), false},
        {"64 levels", deep(MAX_JSON_DEPTH), true},
        {"65 levels", deep(MAX_JSON_DEPTH + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_text(path, R"({"n":1})");
        write_text(path + ".bak", R"({"n":0})");
        ops.calls.clear();
        Result<void> result = ProgressStore::write(path, c.data, ops);
        EXPECT_EQ(result.ok(), c.written);
        if (c.written) {
            EXPECT_EQ(ProgressStore::read(path), c.data);
            continue;
        }
        EXPECT_EQ(result.error(), path + ": " + std::strerror(EFBIG));
        EXPECT_EQ(read_text(path), R"({"n":1})");
        EXPECT_EQ(read_text(path + ".bak"), R"({"n":0})");
        EXPECT_TRUE(ops.calls.empty()) << ops.calls.front();
    }
}

// A FIFO under any of the store's names: reading would wait for a writer
// forever, and so would truncating one. Each run has a time limit, so a
// regression fails here instead of hanging the tests.
TEST_F(SaveKeepingTest, FifoUnderAnyNameNeverHangsTheStore) {
    struct Case {
        const char* fifo;
        bool good_save;           // a readable save.json is there too
        const char* loaded_from;  // "" when nothing was loaded
        bool kept;                // the FIFO goes aside as a damaged file
    };
    const std::vector<Case> cases = {
        {"save.json", false, "backup", true},
        {"save.json.bak", false, "", true},
        {"save.json.tmp", true, "save", false},
        {"save.json.bak.tmp", true, "save", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifo);
        TempFolder fresh;
        const std::string save_path = fresh.file("save.json");
        const std::string backup = R"({"from":"backup"})";
        if (c.good_save) write_text(save_path, R"({"from":"save"})");
        if (std::string_view(c.fifo) != "save.json.bak") write_text(save_path + ".bak", backup);
        ASSERT_EQ(::mkfifo(fresh.file(c.fifo).c_str(), 0600), 0);

        ChildEnd end = testing::run_in_child([&] {
            SaveFile file = save_file(fresh.path());
            file.load();
            EXPECT_EQ(file.save.value("from", ""), c.loaded_from);
            file.save["n"] = 1;
            EXPECT_TRUE(file.write_save());
            EXPECT_TRUE(file.write_save());
        });
        ASSERT_EQ(end, ChildEnd::passed);
        EXPECT_EQ(ProgressStore::read(save_path).value("n", 0), 1);
        EXPECT_EQ(is_fifo(save_path + ".damaged"), c.kept);
        EXPECT_FALSE(exists(save_path + ".tmp"));
        EXPECT_FALSE(exists(save_path + ".bak.tmp"));
    }
}

}  // namespace
}  // namespace dolvere::model
