#pragma once

#include <cstddef>
#include <string>

namespace dolvere::model {

// The few file-system calls the save store needs, behind an interface so that
// tests can make any one of them fail (a full disk in the middle of a write,
// a rename refused) without touching the real disk's state. Every call that
// returns an int returns 0 on success or an errno value.
class FileOps {
public:
    virtual ~FileOps() = default;

    // Creates an empty file for writing in place of whatever the path held (a
    // leftover temporary file, a FIFO, a link), so that the open can neither
    // block nor write through a link; *fd receives the descriptor.
    virtual int create_fresh(const std::string& path, int* fd) = 0;
    // Writes the whole buffer, retrying short writes.
    virtual int write_all(int fd, const char* data, std::size_t size) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    // Replaces `to` atomically.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // Makes a rename inside the folder durable.
    virtual int sync_dir(const std::string& dir) = 0;
    virtual int remove(const std::string& path) = 0;
    // Whether anything, even a dangling link, is at the path.
    virtual bool exists(const std::string& path) = 0;
    // The file a chain of symbolic links ends at (the path itself when it is
    // no link), whether that file exists or not.
    virtual int resolve_link(const std::string& path, std::string* target) = 0;

    enum class ReadStatus {
        ok,
        missing,
        unopenable,   // it exists but the open was refused (permissions, I/O error)
        not_regular,  // a FIFO, a folder, a device: never opened, so never waited on
        unreadable,   // opened, but reading it failed
        too_large,
    };
    struct ReadOutcome {
        ReadStatus status = ReadStatus::missing;
        int error = 0;  // the errno behind unopenable and unreadable
    };
    // Reads a whole regular file of at most max_bytes into *out.
    virtual ReadOutcome read_file(const std::string& path, std::size_t max_bytes, std::string* out) = 0;
};

// The real POSIX calls.
class PosixFileOps : public FileOps {
public:
    int create_fresh(const std::string& path, int* fd) override;
    int write_all(int fd, const char* data, std::size_t size) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int sync_dir(const std::string& dir) override;
    int remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    int resolve_link(const std::string& path, std::string* target) override;
    ReadOutcome read_file(const std::string& path, std::size_t max_bytes, std::string* out) override;
};

// The process-wide real file system, used when no other is given.
FileOps& posix_file_ops();

}  // namespace dolvere::model
