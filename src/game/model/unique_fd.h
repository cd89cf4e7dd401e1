#pragma once

#include <unistd.h>

#include <utility>

namespace dolvere::model {

// Owns a file descriptor and closes it when it goes; -1 owns nothing.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : _fd(fd) {}
    ~UniqueFd() {
        if (_fd >= 0) ::close(_fd);
    }
    UniqueFd(UniqueFd&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            if (_fd >= 0) ::close(_fd);
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Gives the descriptor up to the caller, for a close whose result counts.
    int release() { return std::exchange(_fd, -1); }

private:
    int _fd = -1;
};

}  // namespace dolvere::model
