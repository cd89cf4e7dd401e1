#pragma once

#include <filesystem>
#include <string>

#include "core/result.h"

namespace dolvere {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object dies. Movable, not copyable.
class TempDir {
public:
    static Result<TempDir> create(const std::string& prefix = "dolvere");

    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return _path; }

private:
    explicit TempDir(std::filesystem::path path) : _path(std::move(path)) {}
    void remove();

    std::filesystem::path _path;
};

}  // namespace dolvere
