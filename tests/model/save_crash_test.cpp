#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "game/model/progress_store.h"
#include "save_test_support.h"

namespace dolvere::model {
namespace {

using nlohmann::json;

// Version n of the save: its content grows with n, so a torn write of a later
// version cannot pass for an earlier one.
json version(long long n) {
    json save = {{"n", n}, {"pad", std::string(static_cast<std::size_t>(n % 4096), 'x')}};
    for (long long i = 0; i < n % 37; ++i) save["daily_" + std::to_string(i)] = "won";
    return save;
}

// The real file system without the flushes to the disk. Those guard against
// a power loss, which killing a process cannot imitate (the kernel keeps what
// was written); without them a write takes microseconds instead of
// milliseconds, so the kills land at every step of thousands of writes.
class UnsyncedFileOps : public PosixFileOps {
public:
    int sync(int) override { return 0; }
    int sync_dir(const std::string&) override { return 0; }
};

// A child rewrites the save in a loop, from version `from` on, until killed.
[[noreturn]] void rewrite_forever(const std::string& path, long long from) {
    UnsyncedFileOps ops;
    for (long long n = from;; ++n) {
        if (!ProgressStore::write(path, version(n), ops).ok()) _exit(2);
    }
}

// Kills the writer at random moments: after each kill the save read back must
// be one of the versions written, whole, never empty or torn.
TEST(SaveCrashConsistency, KilledWriterLeavesAWholeVersion) {
    testing::TempFolder folder;
    const std::string path = folder.file("save.json");
    ASSERT_TRUE(ProgressStore::write(path, version(1)).ok());

    std::mt19937 random(20261230u);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    long long next = 2;
    int kills = 0;
    int advanced = 0;
    while (kills < 250 && std::chrono::steady_clock::now() < deadline) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) rewrite_forever(path, next);
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: a write failed";
        ++kills;

        json back = ProgressStore::read(path);
        ASSERT_TRUE(back.contains("n") && back["n"].is_number_integer())
            << "after kill " << kills << ": " << back.dump();
        long long n = back["n"].get<long long>();
        ASSERT_GE(n, 1);
        ASSERT_EQ(back, version(n)) << "after kill " << kills;
        // save.json itself must be whole: the backup is only a fallback.
        ASSERT_EQ(json::parse(testing::read_text(path)), version(n));
        // So must the backup, the fallback for a save damaged later.
        if (testing::exists(path + ".bak")) {
            json backup = json::parse(testing::read_text(path + ".bak"));
            ASSERT_EQ(backup, version(backup["n"].get<long long>())) << "after kill " << kills;
        }
        if (n >= next) ++advanced;
        next = std::max(next, n + 1);
    }
    EXPECT_GE(kills, 200);
    EXPECT_GT(advanced, 0) << "no kill ever landed after a completed write";
}

}  // namespace
}  // namespace dolvere::model
