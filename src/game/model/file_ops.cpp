#include "game/model/file_ops.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dolvere::model {

namespace {

// Closes a descriptor on every path out of a function.
class FdGuard {
public:
    explicit FdGuard(int fd) : _fd(fd) {}
    ~FdGuard() {
        if (_fd >= 0) ::close(_fd);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

int PosixFileOps::open_truncate(const std::string& path, int* fd) {
    int opened;
    do {
        opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (opened < 0 && errno == EINTR);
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
    FdGuard fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    if (::fsync(fd.get()) != 0) {
        // Some file systems cannot sync a folder; the rename itself has happened.
        if (errno == EINVAL || errno == ENOTSUP) return 0;
        return errno;
    }
    return 0;
}

int PosixFileOps::remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

FileOps::ReadStatus PosixFileOps::read_file(const std::string& path, std::size_t max_bytes, std::string* out) {
    FdGuard fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return errno == ENOENT || errno == ENOTDIR ? ReadStatus::missing : ReadStatus::unreadable;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadStatus::unreadable;
    if (static_cast<unsigned long long>(info.st_size) > max_bytes) return ReadStatus::too_large;
    out->clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ReadStatus::unreadable;
        }
        if (n == 0) break;
        // The file may grow after fstat: the limit holds for what is read too.
        if (out->size() + static_cast<std::size_t>(n) > max_bytes) return ReadStatus::too_large;
        out->append(buffer, static_cast<std::size_t>(n));
    }
    return ReadStatus::ok;
}

FileOps& posix_file_ops() {
    static PosixFileOps ops;
    return ops;
}

}  // namespace dolvere::model
