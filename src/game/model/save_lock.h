#pragma once

#include <string>

#include "game/model/unique_fd.h"

namespace dolvere::model {

// The advisory lock (flock) that makes one running game the only writer of
// a save folder. It is held from start-up to exit on the save folder itself,
// which no one can delete from under the game while keeping the save; the
// kernel drops it when the process ends, however it ends, so a game that was
// killed never blocks the next one.
class SaveLock {
public:
    enum class State {
        held,            // this game may write the save folder
        held_elsewhere,  // another running game holds it
        unavailable,     // the folder cannot be opened or locked
    };

    // Tries once, without waiting.
    static SaveLock take(const std::string& user_data_dir);

    State state() const { return _state; }
    // The errno behind `unavailable`.
    int error() const { return _error; }
    // The folder locked.
    const std::string& path() const { return _path; }

private:
    SaveLock(std::string path, State state, int error, UniqueFd fd);

    std::string _path;
    State _state;
    int _error;
    UniqueFd _fd;
};

}  // namespace dolvere::model
