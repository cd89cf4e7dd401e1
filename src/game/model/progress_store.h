#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "game/model/file_ops.h"

namespace dolvere::model {

// Reads and writes the save file with a backup beside it (path + ".bak") and
// a temporary file (path + ".tmp") that replaces it only once complete, so a
// crash or a full disk leaves either the old or the new save, never a torn one.
// Holds no state; the file operations can be replaced for tests.
class ProgressStore {
public:
    // The object stored at the path, else the one at its backup, else an
    // empty object. A file that is missing, unreadable, not JSON, too large or
    // too deep, or whose top value is not an object is passed over.
    static nlohmann::json read(const std::string& path, FileOps& ops = posix_file_ops());

    // Writes the dictionary and returns success or the first failure met,
    // whose message is the platform's text for it (strerror).
    //  1. write the temporary file, flush it to the disk and close it;
    //  2. copy a readable save.json to the backup, also flushed to the disk
    //     (through path + ".bak.tmp", so the old backup stays whole until
    //     the copy is);
    //  3. rename the temporary file over save.json and sync the folder.
    // A failure in 1 or 2 leaves save.json and the backup as they were.
    static Result<void> write(const std::string& path, const nlohmann::json& data, FileOps& ops = posix_file_ops());

    static std::string backup_path(const std::string& path) { return path + ".bak"; }
    static std::string temporary_path(const std::string& path) { return path + ".tmp"; }
};

}  // namespace dolvere::model
