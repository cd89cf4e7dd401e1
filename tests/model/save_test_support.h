#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// The real file system, with one operation made to fail on demand. `fault`
// sees each call (its name and path) and returns the errno to fail it with,
// or 0 to let it through. A failing write_all writes half the buffer first,
// as a disk that fills up midway would.
class FaultyFileOps : public PosixFileOps {
public:
    std::function<int(std::string_view op, const std::string& path)> fault;
    std::vector<std::string> calls;  // "op path", in order

    int open_truncate(const std::string& path, int* fd) override {
        if (int e = check("open", path)) return e;
        int result = PosixFileOps::open_truncate(path, fd);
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

private:
    int check(std::string_view op, const std::string& path) {
        calls.push_back(std::string(op) + " " + path);
        return fault ? fault(op, path) : 0;
    }
    std::map<int, std::string> _paths;
};

}  // namespace dolvere::model::testing
