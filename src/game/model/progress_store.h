#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "game/model/file_ops.h"

namespace dolvere::model {

// The files a read found but did not load: a save.json passed over for its
// backup or for nothing, and a backup passed over too. Each may be the only
// copy of someone's progress (a newer version's larger save, a file with one
// bad byte), so a write moves it aside before anything can replace it.
struct UnreadFiles {
    bool save = false;
    bool backup = false;
    // Filled by a write: where the files it moved aside are now.
    std::vector<std::string> kept_as;
};

// Reads and writes the save file with a backup beside it (path + ".bak") and
// a temporary file (path + ".tmp") that replaces it only once complete, so a
// crash or a full disk leaves either the old or the new save, never a torn one.
// Holds no state; the file operations can be replaced for tests.
class ProgressStore {
public:
    // What a read returns and which files it passed over.
    struct Loaded {
        nlohmann::json data = nlohmann::json::object();
        UnreadFiles unread;
    };

    // The object stored at the path, else the one at its backup, else an
    // empty object. A file that is missing, unreadable, not a regular file,
    // not JSON, too large or too deep, or whose top value is not an object is
    // passed over.
    static Loaded load(const std::string& path, FileOps& ops = posix_file_ops());
    static nlohmann::json read(const std::string& path, FileOps& ops = posix_file_ops()) {
        return load(path, ops).data;
    }

    // Writes the dictionary and returns success or the first failure met,
    // whose message is the file it is about and the platform's text for it
    // ("…/save.json.tmp: No space left on device").
    //  0. refuse a dictionary the reader would refuse (too large, too deep),
    //     and a save.json that exists but cannot be opened: both touch nothing;
    //  1. write the temporary file, flush it to the disk and close it;
    //  2. move the unread files aside (their flags are then cleared), or copy
    //     a readable save.json to the backup, also flushed to the disk
    //     (through the backup's own temporary file, so the old backup stays
    //     whole until the copy is);
    //  3. rename the temporary file over save.json and sync the folder.
    // A failure in 0 to 2 leaves save.json and the backup as they were, or
    // moved aside whole. Only names in the save folder ever change. A
    // save.json that is a link to a regular file holding a save keeps its
    // link: steps 1 and 3 become one write into that file where it lies
    // (a cut-short write there leaves the backup, written first, to read).
    // Any other link, and whatever else stands in the way of the store's
    // files (a folder, a FIFO, a device), is itself moved aside as a damaged
    // file; a link or a leftover under a temporary name is removed.
    static Result<void> write(const std::string& path, const nlohmann::json& data, FileOps& ops = posix_file_ops(),
                              UnreadFiles* unread = nullptr);

    // Up to this many files moved aside are kept; the oldest goes first.
    static constexpr int DAMAGED_KEPT = 3;

    static std::string backup_path(const std::string& path) { return path + ".bak"; }
    static std::string temporary_path(const std::string& path) { return path + ".tmp"; }
    // The newest file moved aside is path + ".damaged", older ones end in .1, .2.
    // (Appended piece by piece: g++ 12 warns falsely on "." + a temporary
    // string when optimising.)
    static std::string damaged_path(const std::string& path, int age = 0) {
        std::string out = path + ".damaged";
        if (age != 0) {
            out += '.';
            out += std::to_string(age);
        }
        return out;
    }
};

}  // namespace dolvere::model
