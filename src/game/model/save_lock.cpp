#include "game/model/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace dolvere::model {

SaveLock::SaveLock(std::string path, State state, int error, UniqueFd fd)
    : _path(std::move(path)), _state(state), _error(error), _fd(std::move(fd)) {}

SaveLock SaveLock::take(const std::string& user_data_dir) {
    std::string path = (std::filesystem::path(user_data_dir) / FILE_NAME).string();
    // Non-blocking, so that a FIFO in the lock's place cannot hang start-up;
    // a lock file the game may not write can still be locked when read-only.
    int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    UniqueFd fd(::open(path.c_str(), O_RDWR | flags, 0644));
    if (!fd.valid() && errno == EACCES) fd = UniqueFd(::open(path.c_str(), O_RDONLY | flags, 0644));
    if (!fd.valid()) return SaveLock(std::move(path), State::unavailable, errno, {});
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return SaveLock(std::move(path), State::unavailable, errno, {});
    if (!S_ISREG(info.st_mode)) return SaveLock(std::move(path), State::unavailable, EINVAL, {});
    int locked;
    do {
        locked = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        State state = errno == EWOULDBLOCK ? State::held_elsewhere : State::unavailable;
        return SaveLock(std::move(path), state, errno, {});
    }
    return SaveLock(std::move(path), State::held, 0, std::move(fd));
}

}  // namespace dolvere::model
