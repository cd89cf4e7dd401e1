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
    // Removes a file, a link (never what it points at) or an empty folder.
    virtual int remove(const std::string& path) = 0;
    // Whether anything, even a dangling link, is at the path.
    virtual bool exists(const std::string& path) = 0;

    // What is at a path, looked at without following a link first.
    enum class Kind {
        missing,
        regular,
        directory,
        link_to_regular,  // a chain of links that ends at a regular file
        other,            // a FIFO, a device, a socket, or a link to anything
                          // else: a folder, a FIFO, nothing, or a loop
    };
    // 0 with the kind in *kind, or the errno of a look that failed.
    virtual int kind_of(const std::string& path, Kind* kind) = 0;
    // Replaces the content of the regular file at the path (through a link)
    // where it lies, and flushes it to the disk: nothing is created, renamed
    // or removed. Anything but a regular file is refused unopened or unwritten.
    virtual int write_in_place(const std::string& path, const char* data, std::size_t size) = 0;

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
    int kind_of(const std::string& path, Kind* kind) override;
    int write_in_place(const std::string& path, const char* data, std::size_t size) override;
    ReadOutcome read_file(const std::string& path, std::size_t max_bytes, std::string* out) override;
};

// The process-wide real file system, used when no other is given.
FileOps& posix_file_ops();

}  // namespace dolvere::model
