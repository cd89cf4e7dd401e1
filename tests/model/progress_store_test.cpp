/*
 * Checks how a save is read and written on disk, at two levels. ProgressStore::read takes the
 * save, then its backup, then an empty object, while write goes through temporary files and
 * renames so that a failure leaves whole files behind. SaveFile keeps the save in memory on top of
 * that, remembers the last write error and passes warnings to a sink. FaultyFileOps stands between
 * the store and the disk, recording each call and failing a chosen one.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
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

using nlohmann::json;
using testing::FaultyFileOps;
using testing::nested;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

TEST(ProgressStoreRead, TakesTheSaveThenTheBackupThenNothing) {
    const std::string good_backup = R"({"from":"backup"})";
    // An unknown key holding a value nested to the limit is kept; one level
    // more makes the whole file damaged.
    const std::string deep_ok = R"({"from":"save","x":)" + nested(63) + "}";
    // The outer object is a level itself, so 63 nested levels reach the limit of 64 and 64 nested
    // levels make 65.
    const std::string too_deep = R"({"from":"save","x":)" + nested(64) + "}";
    // The padding alone is as long as the limit, so the text around it puts the file over.
    const std::string too_large = R"({"from":"save","pad":")" + std::string(MAX_JSON_BYTES, 'a') + "\"}";
    struct Case {
        const char* name;
        // No value means the file is not created, which differs from an empty text, a file of zero
        // bytes.
        std::optional<std::string> save;
        std::optional<std::string> backup;
        json expected;
    };
    // Valid JSON is not enough: an array or a text is passed over like damaged data, in the backup
    // as in the save. The content of the two files is not merged, so "pb_0" appears where the save
    // itself was taken.
    const std::vector<Case> cases = {
        {"both missing", std::nullopt, std::nullopt, json::object()},
        {"save object", R"({"from":"save","pb_0":"won"})", good_backup, {{"from", "save"}, {"pb_0", "won"}}},
        {"save array", "[1,2,3]", good_backup, {{"from", "backup"}}},
        {"save text", "\"just text\"", good_backup, {{"from", "backup"}}},
        {"save not json", "{\"from\":", good_backup, {{"from", "backup"}}},
        {"save empty", "", good_backup, {{"from", "backup"}}},
        {"save missing", std::nullopt, good_backup, {{"from", "backup"}}},
        {"save damaged, backup damaged", "nope", "[]", json::object()},
        {"save not json, no backup", "garbage", std::nullopt, json::object()},
        {"nested to the limit", deep_ok, good_backup, json::parse(deep_ok)},
        {"nested too deep", too_deep, good_backup, {{"from", "backup"}}},
        {"over 4 MiB", too_large, good_backup, {{"from", "backup"}}},
        {"invalid UTF-8", "{\"from\":\"\xff\xfe\"}", good_backup, {{"from", "backup"}}},
        {"brackets inside strings do not nest", R"({"from":"save","s":")" + std::string(100, '[') + "\"}", good_backup,
         json{{"from", "save"}, {"s", std::string(100, '[')}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("save.json");
        if (c.save) write_text(path, *c.save);
        if (c.backup) write_text(path + ".bak", *c.backup);
        EXPECT_EQ(ProgressStore::read(path), c.expected);
    }
}

TEST(ProgressStoreRead, UnreadableSaveFallsBackToTheBackup) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    // Reading a folder as a file fails for root too, which a permission bit would not ensure.
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // a folder where the file should be
    write_text(path + ".bak", R"({"from":"backup"})");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ProgressStore::read(path), (json{{"from", "backup"}}));
}

TEST(ProgressStoreRead, LeftoverTemporaryFileIsNeverRead) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    // Such a file can remain when a write is interrupted and may be incomplete, so it must not
    // count as a save. The next write replaces it and renames it away.
    write_text(path + ".tmp", R"({"from":"tmp"})");
    EXPECT_EQ(ProgressStore::read(path), json::object());
    ASSERT_TRUE(ProgressStore::write(path, {{"n", 1}}).ok());
    EXPECT_EQ(ProgressStore::read(path), (json{{"n", 1}}));
    EXPECT_FALSE(testing::exists(path + ".tmp"));
}

TEST(ProgressStoreWrite, BackupHoldsThePreviousSave) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    ASSERT_TRUE(ProgressStore::write(path, {{"n", 1}}).ok());
    // The first write has no earlier save to keep, so no backup appears. From the second write on,
    // the backup is one save behind.
    EXPECT_FALSE(testing::exists(path + ".bak"));
    ASSERT_TRUE(ProgressStore::write(path, {{"n", 2}}).ok());
    EXPECT_EQ(json::parse(read_text(path)), (json{{"n", 2}}));
    EXPECT_EQ(json::parse(read_text(path + ".bak")), (json{{"n", 1}}));
    EXPECT_FALSE(testing::exists(path + ".tmp"));
    EXPECT_FALSE(testing::exists(path + ".bak.tmp"));
}

TEST(ProgressStoreWrite, DamagedSaveNeverReplacesTheBackup) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    // The damaged text is replaced by the new save but not copied to the backup, where it would
    // take the place of the last good state.
    write_text(path, "not json");
    ASSERT_TRUE(ProgressStore::write(path, {{"n", 1}}).ok());
    EXPECT_EQ(json::parse(read_text(path)), (json{{"n", 1}}));
    EXPECT_FALSE(testing::exists(path + ".bak"));

    write_text(path + ".bak", R"({"n":0})");
    // This is valid JSON but not an object, so it must not displace the good backup either.
    write_text(path, "[\"an array\"]");
    ASSERT_TRUE(ProgressStore::write(path, {{"n", 2}}).ok());
    EXPECT_EQ(read_text(path + ".bak"), R"({"n":0})");
}

TEST(ProgressStoreWrite, WritesCompactUtf8) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    ASSERT_TRUE(ProgressStore::write(path, {{"pb_0_way", "L'INNOCENCE PROUVÉE"}, {"sfx", 1}}).ok());
    // The accented letter is stored as UTF-8 and not as an escape, with no spaces or line breaks.
    // Keys come out in sorted order, whatever the order of insertion.
    EXPECT_EQ(read_text(path), "{\"pb_0_way\":\"L'INNOCENCE PROUVÉE\",\"sfx\":1}");
}

TEST(ProgressStoreWrite, InvalidUtf8IsReplacedNotThrown) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    // The literal is split because a hex escape takes every hex digit that follows, and "b" would
    // be read as part of it.
    ASSERT_TRUE(ProgressStore::write(path, {{"bad", std::string("a\xff"
                                                                "b")}})
                    .ok());
    json back = ProgressStore::read(path);
    // The single invalid byte comes back as the three bytes of U+FFFD, and the letters around it
    // are kept.
    EXPECT_EQ(back["bad"],
              "a\xEF\xBF\xBD"
              "b");
}

// Every step of a write failing in turn. Before the rename nothing visible
// changes; the backup changes only once its complete copy is renamed over it.
TEST(ProgressStoreWrite, FailureAtEachStepLeavesAWholeSave) {
    // The backup starts as v0 and the save as v1, and the write tries to store n = 2, so the
    // content of each file tells how far the write got.
    const std::string v0 = R"({"n":0})";
    const std::string v1 = R"({"n":1})";
    struct Case {
        const char* op;
        const char* suffix;  // which file the failing call is about
        int error;
        bool save_replaced;
        bool backup_replaced;
    };
    // Rows follow the order of the steps. The suffix ".tmp" also matches the backup's temporary
    // file, but the save's own one is opened, written, synced and closed first. For renames the
    // backup comes first, so "json.tmp" is needed to reach the save's. By then the backup has
    // already become v1, and when the folder sync fails both files are already new although the
    // write reports an error.
    const std::vector<Case> cases = {
        {"open", ".tmp", EROFS, false, false},       {"open", ".tmp", EACCES, false, false},
        {"write", ".tmp", ENOSPC, false, false},     {"sync", ".tmp", EIO, false, false},
        {"close", ".tmp", EIO, false, false},        {"open", ".bak.tmp", ENOSPC, false, false},
        {"write", ".bak.tmp", ENOSPC, false, false}, {"sync", ".bak.tmp", EIO, false, false},
        {"rename", ".bak.tmp", EIO, false, false},   {"rename", "json.tmp", EXDEV, false, true},
        {"sync_dir", "", EIO, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.suffix + " " + std::strerror(c.error));
        TempFolder folder;
        const std::string path = folder.file("save.json");
        write_text(path, v1);
        write_text(path + ".bak", v0);
        FaultyFileOps ops;
        std::string failed_on;
        // Returning 0 lets the call go through, and any other value is the error it fails with.
        // The path is noted so that the message can be checked against the file that failed.
        ops.fault = [&](std::string_view op, const std::string& p) {
            bool about = std::string_view(c.suffix).empty() ? op == "sync_dir" : p.ends_with(c.suffix);
            if (op != c.op || !about) return 0;
            failed_on = p;
            return c.error;
        };

        Result<void> result = ProgressStore::write(path, {{"n", 2}}, ops);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), failed_on + ": " + std::strerror(c.error));
        EXPECT_EQ(read_text(path), c.save_replaced ? R"({"n":2})" : v1);
        EXPECT_EQ(read_text(path + ".bak"), c.backup_replaced ? v1 : v0);
        // A failed write clears its temporary files, so nothing half written stays beside the
        // save.
        EXPECT_FALSE(testing::exists(path + ".bak.tmp"));
        if (!c.save_replaced) {
            EXPECT_FALSE(testing::exists(path + ".tmp"));
        }

        // The same write without a fault must succeed, which shows that the failure left nothing
        // in the way of the next one.
        ops.fault = nullptr;
        ASSERT_TRUE(ProgressStore::write(path, {{"n", 3}}, ops).ok());
        EXPECT_EQ(ProgressStore::read(path), (json{{"n", 3}}));
    }
}

TEST(ProgressStoreWrite, EveryFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    write_text(path, R"({"n":1})");
    FaultyFileOps ops;
    ASSERT_TRUE(ProgressStore::write(path, {{"n", 2}}, ops).ok());
    // Both temporary files are complete and synced before either rename. The backup is renamed
    // ahead of the save, so the old content is under its backup name before the save is replaced.
    // Syncing the folder comes last because it makes the renames themselves durable.
    const std::vector<std::string> expected = {
        "open " + path + ".tmp",     "write " + path + ".tmp",     "sync " + path + ".tmp",
        "close " + path + ".tmp",    "open " + path + ".bak.tmp",  "write " + path + ".bak.tmp",
        "sync " + path + ".bak.tmp", "close " + path + ".bak.tmp", "rename " + path + ".bak.tmp",
        "rename " + path + ".tmp",   "sync_dir " + folder.path(),
    };
    EXPECT_EQ(ops.calls, expected);
}

// Collects the warnings of the SaveFile under test, so that a test can count them and compare
// their text.
class SaveFileTest : public ::testing::Test {
protected:
    std::vector<std::string> warnings;
    // The sink writes into this fixture, so it must not be called after the test ends. Each line
    // is copied because a view does not own its text.
    LogSink sink() {
        return [this](std::string_view line) { warnings.emplace_back(line); };
    }
};

TEST_F(SaveFileTest, FailedWriteWarnsOnceAndTheNextChangeWritesEverything) {
    TempFolder folder;
    FaultyFileOps ops;
    SaveFile file(folder.path(), ops, sink());
    file.save = {{"pb_0", "won"}};
    // Two writes are needed before the fault so that both a save and a backup exist to be compared
    // afterwards.
    ASSERT_TRUE(file.write_save());
    file.save["pb_0_best"] = 70;
    ASSERT_TRUE(file.write_save());
    const std::string before = read_text(file.path());
    const std::string backup_before = read_text(file.path() + ".bak");

    // The save's temporary file is written before the backup's, so it is the one named in the
    // cause.
    ops.fault = [](std::string_view op, const std::string& p) {
        return op == "write" && p.ends_with(".tmp") ? ENOSPC : 0;
    };
    file.save["pb_1"] = "lost";
    EXPECT_FALSE(file.write_save());
    EXPECT_FALSE(file.save_error.ok());
    const std::string cause = file.path() + ".tmp: " + std::strerror(ENOSPC);
    EXPECT_EQ(file.save_error.error(), cause);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Sauvegarde de Dolvere impossible : " + cause);
    EXPECT_EQ(read_text(file.path()), before);
    EXPECT_EQ(read_text(file.path() + ".bak"), backup_before);
    EXPECT_EQ(file.save["pb_1"], "lost");  // the change stays in memory

    file.save["pb_2"] = "won";
    EXPECT_FALSE(file.write_save());
    EXPECT_EQ(warnings.size(), 1u);  // the same cause again: no second warning

    // Another cause is news.
    ops.fault = [](std::string_view op, const std::string& p) {
        // The first rename is that of the backup, so the cause now differs in both path and error
        // text.
        return op == "rename" && p.ends_with(".tmp") ? EIO : 0;
    };
    EXPECT_FALSE(file.write_save());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[1], "Sauvegarde de Dolvere impossible : " + file.save_error.error());
    EXPECT_NE(file.save_error.error(), cause);

    ops.fault = nullptr;
    file.save["pb_3"] = "won";
    EXPECT_TRUE(file.write_save());
    EXPECT_TRUE(file.save_error.ok());
    EXPECT_EQ(warnings.size(), 2u);

    // After a success, the first cause warns again.
    ops.fault = [](std::string_view op, const std::string& p) {
        return op == "write" && p.ends_with(".tmp") ? ENOSPC : 0;
    };
    EXPECT_FALSE(file.write_save());
    EXPECT_EQ(warnings.size(), 3u);
    ops.fault = nullptr;
    ASSERT_TRUE(file.write_save());
    // Each write stores the whole save from memory, so the changes made during the failures, such
    // as pb_1 and pb_2, reach the disk with the first write that succeeds.
    EXPECT_EQ(ProgressStore::read(file.path()),
              (json{{"pb_0", "won"}, {"pb_0_best", 70}, {"pb_1", "lost"}, {"pb_2", "won"}, {"pb_3", "won"}}));
}

TEST_F(SaveFileTest, MissingFolderFailsNamingTheFileAndThePlatformText) {
    TempFolder folder;
    // Writing does not create the folder, so opening the temporary file is the step that fails.
    SaveFile file(folder.file("not/there"), posix_file_ops(), sink());
    file.save = {{"sfx", 1}};
    EXPECT_FALSE(file.write_save());
    const std::string cause = file.path() + ".tmp: " + std::strerror(ENOENT);
    EXPECT_EQ(file.save_error.error(), cause);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Sauvegarde de Dolvere impossible : " + cause);
}

// Permissions do not bind the superuser, so as root (as in CI) the writer
// runs as an unprivileged user.
TEST_F(SaveFileTest, ReadOnlyFolderFailsAndKeepsTheSave) {
    TempFolder folder;
    testing::ChildEnd end = testing::run_unprivileged(folder.path(), [&] {
        SaveFile file(folder.path(), posix_file_ops(), sink());
        file.save = {{"n", 1}};
        ASSERT_TRUE(file.write_save());
        // Mode 0500 still allows entering and listing the folder but not creating files in it. The
        // temporary file cannot be opened, while the existing save can still be read below.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
        file.save = {{"n", 2}};
        EXPECT_FALSE(file.write_save());
        EXPECT_EQ(file.save_error.error(), file.path() + ".tmp: " + std::strerror(EACCES));
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_EQ(read_text(file.path()), R"({"n":1})");
    });
    EXPECT_EQ(end, testing::ChildEnd::passed);
}

TEST_F(SaveFileTest, LoadCleansInMemoryAndWritesNothing) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    // One sample of each treatment: pb_1 as a number and voices as text are dropped, pb_1_best is
    // kept even as text, and an unknown key is kept whole.
    const std::string stored = R"({"pb_1":1,"pb_1_best":"80","voices":"yes","future_key":{"a":[1,2]}})";
    write_text(path, stored);
    SaveFile file(folder.path(), posix_file_ops(), sink());
    file.load();
    EXPECT_EQ(file.save, (json{{"pb_1_best", "80"}, {"future_key", {{"a", {1, 2}}}}}));
    // Cleaning changes the copy in memory alone. The file keeps its dropped values until the next
    // write, and no backup is made by loading.
    EXPECT_EQ(read_text(path), stored);
    EXPECT_FALSE(testing::exists(path + ".bak"));

    // The unknown key survives the next write.
    file.save["sfx"] = 0;
    ASSERT_TRUE(file.write_save());
    EXPECT_EQ(ProgressStore::read(path)["future_key"], (json{{"a", {1, 2}}}));
    // Dropping values of the wrong type is silent, as the sink is told of failed writes and not of
    // cleaning.
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace dolvere::model
