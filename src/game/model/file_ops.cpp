#include "game/model/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/model/unique_fd.h"

namespace dolvere::model {

namespace {

// Links longer than this chain are refused, as the kernel refuses them.
constexpr int MAX_LINK_HOPS = 40;

int open_retrying(const char* path, int flags, mode_t mode = 0) {
    int opened;
    do {
        opened = ::open(path, flags, mode);
    } while (opened < 0 && errno == EINTR);
    return opened;
}

}  // namespace

int PosixFileOps::create_fresh(const std::string& path, int* fd) {
    // Truncating in place would block on a FIFO and write through a link, so
    // whatever is there goes first and the new file is created exclusively.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
    int opened = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (opened < 0) return errno;
    *fd = opened;
    return 0;
}

int PosixFileOps::write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int PosixFileOps::sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int PosixFileOps::close(int fd) {
    // After a failed close the descriptor is gone on Linux: never retry it.
    return ::close(fd) == 0 ? 0 : errno;
}

int PosixFileOps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileOps::sync_dir(const std::string& dir) {
    UniqueFd fd(open_retrying(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return errno;
    if (::fsync(fd.get()) != 0) {
        // Some file systems cannot sync a folder; the rename itself has happened.
        if (errno == EINVAL || errno == ENOTSUP) return 0;
        return errno;
    }
    return 0;
}

int PosixFileOps::remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

bool PosixFileOps::exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

int PosixFileOps::resolve_link(const std::string& path, std::string* target) {
    std::filesystem::path current = path;
    for (int hop = 0; hop <= MAX_LINK_HOPS; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            // A dangling link still names the file to write: the save goes
            // where the link points, never in the link's place.
            if (errno == ENOENT) break;
            return errno;
        }
        if (!S_ISLNK(info.st_mode)) break;
        std::vector<char> buffer(PATH_MAX + 1);
        ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (n < 0) return errno;
        std::filesystem::path next(std::string(buffer.data(), static_cast<std::size_t>(n)));
        current = next.is_absolute() ? next : current.parent_path() / next;
        if (hop == MAX_LINK_HOPS) return ELOOP;
    }
    *target = current.string();
    return 0;
}

FileOps::ReadOutcome PosixFileOps::read_file(const std::string& path, std::size_t max_bytes, std::string* out) {
    auto failed = [](ReadStatus status) { return ReadOutcome{status, errno}; };
    // The type is checked before the open, and the open does not wait: a
    // FIFO in the save's place would otherwise hang the game until a writer
    // came.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::missing, 0};
        return failed(ReadStatus::unopenable);
    }
    if (!S_ISREG(info.st_mode)) return {ReadStatus::not_regular, 0};
    UniqueFd fd(open_retrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::missing, 0};
        return failed(ReadStatus::unopenable);
    }
    // The path may have been replaced between the two looks.
    if (::fstat(fd.get(), &info) != 0) return failed(ReadStatus::unreadable);
    if (!S_ISREG(info.st_mode)) return {ReadStatus::not_regular, 0};
    if (static_cast<unsigned long long>(info.st_size) > max_bytes) return {ReadStatus::too_large, 0};
    out->clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(ReadStatus::unreadable);
        }
        if (n == 0) break;
        // The file may grow after fstat: the limit holds for what is read too.
        if (out->size() + static_cast<std::size_t>(n) > max_bytes) return {ReadStatus::too_large, 0};
        out->append(buffer, static_cast<std::size_t>(n));
    }
    return {ReadStatus::ok, 0};
}

FileOps& posix_file_ops() {
    static PosixFileOps ops;
    return ops;
}

}  // namespace dolvere::model
