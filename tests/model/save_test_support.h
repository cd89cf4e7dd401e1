#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/temp_dir.h"
#include "game/model/file_ops.h"

namespace dolvere::model::testing {

// A fresh folder under the system's temporary folder, removed with its
// content even after a test took its write permission away.
class TempFolder {
public:
    TempFolder() {
        if (auto made = TempDir::create("dolvere-save")) {
            _path = made.value().path().string();
            _dir.emplace(std::move(made).value());
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string file(std::string_view name) const { return (std::filesystem::path(_path) / name).string(); }

private:
    std::string _path;
    std::optional<TempDir> _dir;  // removes the folder once the permissions are back
};

inline void write_text(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// JSON text of `depth` arrays around `inner`.
inline std::string nested(int depth, std::string_view inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "[";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "]";
    return text;
}

// The real file system, with one operation made to fail on demand. `fault`
// sees each call (its name and path) and returns the errno to fail it with,
// or 0 to let it through. A failing write_all writes half the buffer first,
// as a disk that fills up midway would, and so does a failing write into a
// linked file. Reads can fail as a refused open
// ("open_read") or as an I/O error once open ("read").
class FaultyFileOps : public PosixFileOps {
public:
    std::function<int(std::string_view op, const std::string& path)> fault;
    std::vector<std::string> calls;  // "op path" of every change and sync, in order

    int create_fresh(const std::string& path, int* fd) override {
        if (int e = check("open", path)) return e;
        int result = PosixFileOps::create_fresh(path, fd);
        if (result == 0) _paths[*fd] = path;
        return result;
    }
    int write_all(int fd, const char* data, std::size_t size) override {
        if (int e = check("write", _paths[fd])) {
            PosixFileOps::write_all(fd, data, size / 2);
            return e;
        }
        return PosixFileOps::write_all(fd, data, size);
    }
    int sync(int fd) override {
        if (int e = check("sync", _paths[fd])) return e;
        return PosixFileOps::sync(fd);
    }
    int close(int fd) override {
        std::string path = _paths[fd];
        _paths.erase(fd);
        int real = PosixFileOps::close(fd);
        if (int e = check("close", path)) return e;
        return real;
    }
    int rename(const std::string& from, const std::string& to) override {
        if (int e = check("rename", from)) return e;
        return PosixFileOps::rename(from, to);
    }
    int sync_dir(const std::string& dir) override {
        if (int e = check("sync_dir", dir)) return e;
        return PosixFileOps::sync_dir(dir);
    }
    int remove(const std::string& path) override {
        calls.push_back("remove " + path);
        return PosixFileOps::remove(path);
    }
    int write_in_place(const std::string& path, const char* data, std::size_t size) override {
        if (int e = check("write_in_place", path)) {
            PosixFileOps::write_in_place(path, data, size / 2);
            return e;
        }
        return PosixFileOps::write_in_place(path, data, size);
    }

    ReadOutcome read_file(const std::string& path, std::size_t max_bytes, std::string* out) override {
        if (fault && exists(path)) {
            if (int e = fault("open_read", path)) return {ReadStatus::unopenable, e};
            if (int e = fault("read", path)) return {ReadStatus::unreadable, e};
        }
        return PosixFileOps::read_file(path, max_bytes, out);
    }

private:
    int check(std::string_view op, const std::string& path) {
        calls.push_back(std::string(op) + " " + path);
        return fault ? fault(op, path) : 0;
    }
    std::map<int, std::string> _paths;
};

// How a body run in a child process ended.
enum class ChildEnd { passed, failed, hung };

// Runs body in a forked child and waits at most `limit` for it; a child
// still running then is killed. A failed expectation in the child makes it
// fail (GoogleTest prints it from the child). Code that might block forever,
// such as an open of a FIFO, goes through here so that a regression fails
// the test instead of hanging it.
inline ChildEnd run_in_child(const std::function<void()>& body,
                             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return ChildEnd::failed;
    if (child == 0) {
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ChildEnd::hung;
        }
        ::usleep(2000);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::passed : ChildEnd::failed;
}

// The user "nobody", whom file permissions bind.
inline constexpr uid_t UNPRIVILEGED_ID = 65534;

// Runs body as a user whom permissions bind. As the superuser (as in CI),
// that is a child that gives the folder to "nobody" and drops to that user
// first; otherwise the body runs as is.
inline ChildEnd run_unprivileged(const std::string& folder, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return ::testing::Test::HasFailure() ? ChildEnd::failed : ChildEnd::passed;
    }
    return run_in_child([&] {
        if (::chown(folder.c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0 || ::setgroups(0, nullptr) != 0 ||
            ::setresgid(UNPRIVILEGED_ID, UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0 ||
            ::setresuid(UNPRIVILEGED_ID, UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0) {
            ADD_FAILURE() << "cannot become an unprivileged user";
            return;
        }
        body();
    });
}

}  // namespace dolvere::model::testing
