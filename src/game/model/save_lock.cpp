#include "game/model/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <cerrno>
#include <utility>

namespace dolvere::model {

SaveLock::SaveLock(std::string path, State state, int error, UniqueFd fd)
    : _path(std::move(path)), _state(state), _error(error), _fd(std::move(fd)) {}

SaveLock SaveLock::take(const std::string& user_data_dir) {
    // The folder itself, not a file in it: a lock file can be deleted or
    // replaced while a game holds it, and the next game would then lock a
    // new one beside the first game's save.
    UniqueFd fd(::open(user_data_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return SaveLock(user_data_dir, State::unavailable, errno, {});
    int locked;
    do {
        locked = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        State state = errno == EWOULDBLOCK ? State::held_elsewhere : State::unavailable;
        return SaveLock(user_data_dir, state, errno, {});
    }
    return SaveLock(user_data_dir, State::held, 0, std::move(fd));
}

}  // namespace dolvere::model
