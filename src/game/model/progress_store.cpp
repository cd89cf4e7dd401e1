#include "game/model/progress_store.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "game/model/json_reader.h"

namespace dolvere::model {

namespace {

using ReadStatus = FileOps::ReadStatus;
using Kind = FileOps::Kind;

// The platform's text for the failure, after the file it is about, so that
// the one warning line says where to look.
Error failure(const std::string& file, int code) { return make_error(file + ": " + std::strerror(code)); }

bool holds_object(const std::string& text) {
    std::optional<nlohmann::json> value = parse_bounded_json(text);
    return value && value->is_object();
}

std::string folder_of(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// One write's work on the files of one save folder. Every name it touches
// is in that folder: a save.json link is followed only to a regular file
// that holds a save, and only to write into it; anything else that stands
// in the way is the link or the node itself, moved aside within the folder.
class FolderWrite {
public:
    FolderWrite(const std::string& path, FileOps& ops, UnreadFiles& unread) : _path(path), _ops(ops), _unread(unread) {}

    Result<void> run(const std::string& text) {
        Kind save_kind = Kind::missing;
        if (int error = _ops.kind_of(_path, &save_kind)) return failure(_path, error);
        std::string previous;
        FileOps::ReadOutcome current;
        if (save_kind == Kind::regular || save_kind == Kind::link_to_regular) {
            current = _ops.read_file(_path, MAX_JSON_BYTES, &previous);
            // A save the game may not even open is the player's to sort out:
            // nothing is written over it or beside it.
            if (current.status == ReadStatus::unopenable) return failure(_path, current.error);
        }
        const bool previous_is_save = current.status == ReadStatus::ok && holds_object(previous);
        // A link to a save elsewhere (a synced folder) is written through:
        // the file it points at takes the new text where it lies. A link to
        // a file that holds no save is not: it may be anyone's file.
        const bool linked_save = save_kind == Kind::link_to_regular && previous_is_save;
        // A folder, a FIFO, a device, a dangling link or a loop in the save's
        // place is never followed: it goes aside like a save that was not read.
        const bool save_aside =
            _unread.save || (save_kind != Kind::missing && save_kind != Kind::regular && !linked_save);
        const bool in_place = linked_save && !save_aside;
        const bool copy = !save_aside && previous_is_save;

        const std::string temporary = ProgressStore::temporary_path(_path);
        if (!in_place) {
            if (Result<void> written = write_durably(temporary, text); !written) return written;
        }
        // The unread files go aside, the backup first, so the save's own is
        // the newest. Otherwise only a readable save becomes the backup, so
        // a damaged save.json never replaces a good backup.
        const std::string backup = ProgressStore::backup_path(_path);
        if (Result<void> kept = keep_backup(backup, copy, previous); !kept) return abandon(temporary, kept);
        if (save_aside) {
            if (Result<void> kept = set_aside(_path); !kept) return abandon(temporary, kept);
            _unread.save = false;
        }
        if (in_place) {
            if (int error = _ops.write_in_place(_path, text.data(), text.size())) return failure(_path, error);
        } else if (int error = _ops.rename(temporary, _path)) {
            return abandon(temporary, failure(temporary, error));
        }
        const std::string folder = folder_of(_path);
        if (int error = _ops.sync_dir(folder)) return failure(folder, error);
        return {};
    }

private:
    // A temporary file left by a failed write is never read: give the space back.
    Result<void> abandon(const std::string& temporary, Result<void> result) {
        _ops.remove(temporary);
        return result;
    }

    // Clears the way for a file the store creates: what is left there by an
    // interrupted write is removed (a link, never what it points at), and a
    // folder, which cannot be, is moved aside.
    Result<void> make_room(const std::string& file) {
        Kind kind = Kind::missing;
        if (int error = _ops.kind_of(file, &kind)) return failure(file, error);
        return kind == Kind::directory ? set_aside(file) : Result<void>{};
    }

    // Writes text to a fresh file and makes it durable before closing it.
    // Returns the first failure; the descriptor is closed on every path.
    Result<void> write_durably(const std::string& file, const std::string& text) {
        if (Result<void> room = make_room(file); !room) return room;
        int fd = -1;
        int error = _ops.create_fresh(file, &fd);
        if (error == 0) {
            error = _ops.write_all(fd, text.data(), text.size());
            if (error == 0) error = _ops.sync(fd);
            int close_error = _ops.close(fd);
            if (error == 0) error = close_error;
        }
        if (error == 0) return {};
        _ops.remove(file);
        return failure(file, error);
    }

    // Sets aside an unread backup, or copies the previous save over the
    // backup through its own temporary file, so that a disk filling up
    // mid-copy cannot tear the old one. The backup is the game's own file:
    // anything but a regular file in its place goes aside before a copy.
    Result<void> keep_backup(const std::string& backup, bool copy, const std::string& previous) {
        Kind kind = Kind::missing;
        if (int error = _ops.kind_of(backup, &kind)) return failure(backup, error);
        if (_unread.backup || (copy && kind != Kind::missing && kind != Kind::regular)) {
            if (Result<void> kept = set_aside(backup); !kept) return kept;
            _unread.backup = false;
        }
        if (!copy) return {};
        const std::string temporary = ProgressStore::temporary_path(backup);
        if (Result<void> written = write_durably(temporary, previous); !written) return written;
        if (int error = _ops.rename(temporary, backup)) return abandon(temporary, failure(temporary, error));
        return {};
    }

    // Moves what is at `file` out of the way as the newest of the kept
    // damaged files, dropping the oldest. Only names in the folder change.
    Result<void> set_aside(const std::string& file) {
        if (!_ops.exists(file)) return {};
        for (int age = ProgressStore::DAMAGED_KEPT - 1; age > 0; --age) {
            const std::string older = ProgressStore::damaged_path(_path, age);
            const std::string newer = ProgressStore::damaged_path(_path, age - 1);
            if (!_ops.exists(newer)) continue;
            // Removed first, so that a folder and a file can take each other's place.
            if (_ops.exists(older)) {
                if (int error = _ops.remove(older)) return failure(older, error);
            }
            if (int error = _ops.rename(newer, older)) return failure(newer, error);
        }
        const std::string kept = ProgressStore::damaged_path(_path);
        if (int error = _ops.rename(file, kept)) return failure(file, error);
        _unread.kept_as.push_back(kept);
        return {};
    }

    const std::string& _path;
    FileOps& _ops;
    UnreadFiles& _unread;
};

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
    if (!text) return failure(path, EINVAL);
    if (!within_json_bounds(*text)) return failure(path, EFBIG);
    return FolderWrite(path, ops, pending).run(*text);
}

}  // namespace dolvere::model
