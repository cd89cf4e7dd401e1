#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "game/model/progress_store.h"
#include "game/model/save_lock.h"
#include "save_test_support.h"

namespace dolvere::model {
namespace {

using nlohmann::json;
using testing::ChildEnd;
using testing::TempFolder;
using testing::write_text;

// Two games on one save folder: the one that runs first holds the lock while
// it writes; the second is refused while the first lives, and gets the lock
// as soon as the first is killed, since the kernel ends a killed process's
// locks.
TEST(SaveLock, OneWriterAtATimeAndAKilledOneNeverBlocks) {
    TempFolder folder;
    const std::string path = folder.file("save.json");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::close(ready[0]);
        SaveLock lock = SaveLock::take(folder.path());
        char state = lock.state() == SaveLock::State::held ? 'h' : 'x';
        if (!ProgressStore::write(path, {{"n", 0}}).ok()) _exit(3);
        if (::write(ready[1], &state, 1) != 1) _exit(2);
        for (long long n = 1;; ++n) {
            if (!ProgressStore::write(path, {{"n", n}}).ok()) _exit(3);
        }
    }
    ::close(ready[1]);
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(state, 'h') << "the first game did not get the lock";

    SaveLock second = SaveLock::take(folder.path());
    EXPECT_EQ(second.state(), SaveLock::State::held_elsewhere);
    // What a player may delete or replace in the folder, even a lock file
    // left by an older version, leaves the first game the only writer.
    write_text(folder.file("save.json.lock"), "");
    ASSERT_EQ(::unlink(folder.file("save.json.lock").c_str()), 0);
    EXPECT_EQ(SaveLock::take(folder.path()).state(), SaveLock::State::held_elsewhere);

    ASSERT_EQ(::kill(first, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the first game stopped writing on its own";

    SaveLock after = SaveLock::take(folder.path());
    EXPECT_EQ(after.state(), SaveLock::State::held);
    EXPECT_EQ(after.path(), folder.path());
    // The save the killed game left is whole.
    EXPECT_TRUE(ProgressStore::read(path).contains("n"));
}

// A save folder that is missing or is not a folder (here a FIFO, which a
// blocking open would wait on) cannot be locked: the lock is reported
// unavailable, without waiting.
TEST(SaveLock, AFolderThatCannotBeLockedIsReportedWithoutWaiting) {
    TempFolder scratch;
    ASSERT_EQ(::mkfifo(scratch.file("fifo").c_str(), 0600), 0);
    write_text(scratch.file("file"), "");
    for (const std::string& dir : {scratch.file("fifo"), scratch.file("file"), scratch.file("not/there")}) {
        SCOPED_TRACE(dir);
        ChildEnd end = testing::run_in_child([&] {
            SaveLock lock = SaveLock::take(dir);
            EXPECT_EQ(lock.state(), SaveLock::State::unavailable);
            EXPECT_NE(lock.error(), 0);
        });
        EXPECT_EQ(end, ChildEnd::passed);
    }
}

}  // namespace
}  // namespace dolvere::model
