#pragma once

#include <cstddef>
#include <string>

namespace dolvere::model {

// The few file-system calls the save store needs, behind an interface so that
// tests can make any one of them fail (a full disk in the middle of a write,
// a rename refused) without touching the real disk's state. Every call returns
// 0 on success or an errno value.
class FileOps {
public:
    virtual ~FileOps() = default;

    // Opens for writing, creating or truncating; *fd receives the descriptor.
    virtual int open_truncate(const std::string& path, int* fd) = 0;
    // Writes the whole buffer, retrying short writes.
    virtual int write_all(int fd, const char* data, std::size_t size) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    // Replaces `to` atomically.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // Makes a rename inside the folder durable.
    virtual int sync_dir(const std::string& dir) = 0;
    virtual int remove(const std::string& path) = 0;

    enum class ReadStatus { ok, missing, unreadable, too_large };
    // Reads a whole file of at most max_bytes into *out.
    virtual ReadStatus read_file(const std::string& path, std::size_t max_bytes, std::string* out) = 0;
};

// The real POSIX calls.
class PosixFileOps : public FileOps {
public:
    int open_truncate(const std::string& path, int* fd) override;
    int write_all(int fd, const char* data, std::size_t size) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int sync_dir(const std::string& dir) override;
    int remove(const std::string& path) override;
    ReadStatus read_file(const std::string& path, std::size_t max_bytes, std::string* out) override;
};

// The process-wide real file system, used when no other is given.
FileOps& posix_file_ops();

}  // namespace dolvere::model
