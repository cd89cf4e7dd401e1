#include "game/model/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "game/model/unique_fd.h"

namespace dolvere::model {

namespace {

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

int PosixFileOps::remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return 0;
    // Linux says EISDIR for a folder, POSIX allows EPERM.
    if (errno != EISDIR && errno != EPERM) return errno;
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

bool PosixFileOps::exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

int PosixFileOps::kind_of(const std::string& path, Kind* kind) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return errno;
        *kind = Kind::missing;
        return 0;
    }
    if (S_ISLNK(info.st_mode)) {
        // Where the link leads, if anywhere: a dangling link, a loop and a
        // link the game may not follow are all links to something else.
        struct stat target {};
        *kind = ::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode) ? Kind::link_to_regular : Kind::other;
    } else if (S_ISREG(info.st_mode)) {
        *kind = Kind::regular;
    } else if (S_ISDIR(info.st_mode)) {
        *kind = Kind::directory;
    } else {
        *kind = Kind::other;
    }
    return 0;
}

int PosixFileOps::write_in_place(const std::string& path, const char* data, std::size_t size) {
    // Not blocking, so that a FIFO put there since the last look cannot hang
    // the game; and nothing is written before the type is known.
    UniqueFd fd(open_retrying(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return errno;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return EINVAL;
    if (::ftruncate(fd.get(), 0) != 0) return errno;
    if (int error = write_all(fd.get(), data, size)) return error;
    if (::fsync(fd.get()) != 0) return errno;
    return ::close(fd.release()) == 0 ? 0 : errno;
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
