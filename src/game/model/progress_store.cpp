#include "game/model/progress_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/system_error.h"
#include "game/model/json_reader.h"

namespace dolvere::model {

namespace {

using ReadStatus = FileOps::ReadStatus;

Error failure(int code) { return make_error(system_error_text(code)); }

bool holds_object(const std::string& text) {
    std::optional<nlohmann::json> value = parse_bounded_json(text);
    return value && value->is_object();
}

// Writes text to a file and makes it durable before closing it. Returns the
// first failure; the descriptor is closed on every path.
int write_durably(const std::string& path, const std::string& text, FileOps& ops) {
    int fd = -1;
    if (int error = ops.create_fresh(path, &fd)) return error;
    int error = ops.write_all(fd, text.data(), text.size());
    if (error == 0) error = ops.sync(fd);
    int close_error = ops.close(fd);
    return error != 0 ? error : close_error;
}

std::string folder_of(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Moves a file out of the way as the newest of the kept damaged files named
// after `base`, within the file's own folder. Nothing there is nothing to keep.
int set_aside(const std::string& file, const std::string& base, FileOps& ops, UnreadFiles& unread) {
    if (!ops.exists(file)) return 0;
    for (int age = ProgressStore::DAMAGED_KEPT - 1; age > 0; --age) {
        int error = ops.rename(ProgressStore::damaged_path(base, age - 1), ProgressStore::damaged_path(base, age));
        if (error != 0 && error != ENOENT) return error;
    }
    const std::string kept = ProgressStore::damaged_path(base);
    if (int error = ops.rename(file, kept)) return error;
    unread.kept_as.push_back(kept);
    return 0;
}

// Copies the previous save over the backup, through the backup's own
// temporary file so that a disk filling up mid-copy cannot tear the old one.
int copy_to_backup(const std::string& backup_target, const std::string& text, FileOps& ops) {
    const std::string temporary = ProgressStore::temporary_path(backup_target);
    int error = write_durably(temporary, text, ops);
    if (error == 0) error = ops.rename(temporary, backup_target);
    if (error != 0) ops.remove(temporary);
    return error;
}

}  // namespace

ProgressStore::Loaded ProgressStore::load(const std::string& path, FileOps& ops) {
    Loaded loaded;
    bool* passed_over[] = {&loaded.unread.save, &loaded.unread.backup};
    int index = 0;
    for (const std::string& candidate : {path, backup_path(path)}) {
        std::string text;
        FileOps::ReadOutcome outcome = ops.read_file(candidate, MAX_JSON_BYTES, &text);
        if (outcome.status == ReadStatus::ok) {
            std::optional<nlohmann::json> value = parse_bounded_json(text);
            if (value && value->is_object()) {
                loaded.data = std::move(*value);
                return loaded;
            }
        }
        *passed_over[index++] = outcome.status != ReadStatus::missing;
    }
    return loaded;
}

Result<void> ProgressStore::write(const std::string& path, const nlohmann::json& data, FileOps& ops,
                                  UnreadFiles* unread) {
    UnreadFiles none;
    UnreadFiles& pending = unread != nullptr ? *unread : none;
    pending.kept_as.clear();

    // What the reader would refuse is never stored: it would be passed over
    // at the next start and the change silently lost.
    std::optional<std::string> text = write_compact_json(data);
    if (!text) return failure(EINVAL);
    if (!within_json_bounds(*text)) return failure(EFBIG);

    std::string target;
    if (int error = ops.resolve_link(path, &target)) return failure(error);
    std::string previous;
    const FileOps::ReadOutcome current = ops.read_file(target, MAX_JSON_BYTES, &previous);
    // A save the game may not even open is the player's to sort out: nothing
    // is written over it or beside it.
    if (current.status == ReadStatus::unopenable) return failure(current.error);

    const std::string temporary = temporary_path(target);
    if (int error = write_durably(temporary, *text, ops)) {
        // A temporary file left by a failed write is never read: give the space back.
        ops.remove(temporary);
        return failure(error);
    }

    // The unread files go aside, the backup first, so the save's own is the
    // newest. Otherwise only a readable save becomes the backup, so a damaged
    // save.json never replaces a good backup.
    const std::string backup = backup_path(path);
    std::string backup_target;
    int error = ops.resolve_link(backup, &backup_target);
    if (error == 0 && pending.backup) {
        error = set_aside(backup, path, ops, pending);
        if (error == 0) pending.backup = false;
    }
    if (error == 0 && pending.save) {
        error = set_aside(target, target, ops, pending);
        if (error == 0) pending.save = false;
    } else if (error == 0 && current.status == ReadStatus::ok && holds_object(previous)) {
        error = copy_to_backup(backup_target, previous, ops);
    }
    if (error == 0) error = ops.rename(temporary, target);
    if (error != 0) {
        ops.remove(temporary);
        return failure(error);
    }
    // Every folder where a name changed: they differ only when links point elsewhere.
    std::vector<std::string> folders;
    for (const std::string& file : {target, backup_target, path}) {
        std::string folder = folder_of(file);
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        if (int sync_error = ops.sync_dir(folder)) return failure(sync_error);
        folders.push_back(std::move(folder));
    }
    return {};
}

}  // namespace dolvere::model
