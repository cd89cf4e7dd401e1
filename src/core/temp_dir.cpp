/*
 * Makes a uniquely named folder and ties its lifetime to one TempDir. An empty _path means that
 * the object owns nothing, a rule that both the moves and remove() depend on.
 */
#include "core/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace dolvere {

Result<TempDir> TempDir::create(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        return make_error("cannot create a temporary folder in " + base.string() + ": " + std::strerror(errno));
    }
    return TempDir(std::filesystem::path(buffer.data()));
}

// A moved-from path has unspecified contents; clearing it keeps two objects from deleting the same
// folder.
TempDir::TempDir(TempDir&& other) noexcept : _path(std::move(other._path)) { other._path.clear(); }

TempDir& TempDir::operator=(TempDir&& other) noexcept {
    if (this != &other) {
        remove();
        _path = std::move(other._path);
        other._path.clear();
    }
    return *this;
}

TempDir::~TempDir() { remove(); }

void TempDir::remove() {
    if (_path.empty()) return;
    std::error_code ec;  // a folder that cannot be removed is left behind, never fatal
    std::filesystem::remove_all(_path, ec);
    _path.clear();
}

}  // namespace dolvere
