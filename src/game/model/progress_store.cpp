#include "game/model/progress_store.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "game/model/json_reader.h"

namespace dolvere::model {

namespace {

Error failure(int code) { return make_error(std::strerror(code)); }

// The object a file holds, when it is readable, bounded JSON and an object.
std::optional<nlohmann::json> read_object(const std::string& path, FileOps& ops, std::string* text) {
    if (ops.read_file(path, MAX_JSON_BYTES, text) != FileOps::ReadStatus::ok) return std::nullopt;
    std::optional<nlohmann::json> value = parse_bounded_json(*text);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

// Writes text to a file and makes it durable before closing it. Returns the
// first failure; the descriptor is closed on every path.
int write_durably(const std::string& path, const std::string& text, FileOps& ops) {
    int fd = -1;
    if (int error = ops.open_truncate(path, &fd)) return error;
    int error = ops.write_all(fd, text.data(), text.size());
    if (error == 0) error = ops.sync(fd);
    int close_error = ops.close(fd);
    return error != 0 ? error : close_error;
}

std::string folder_of(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

nlohmann::json ProgressStore::read(const std::string& path, FileOps& ops) {
    for (const std::string& candidate : {path, backup_path(path)}) {
        std::string text;
        if (std::optional<nlohmann::json> value = read_object(candidate, ops, &text)) return std::move(*value);
    }
    return nlohmann::json::object();
}

Result<void> ProgressStore::write(const std::string& path, const nlohmann::json& data, FileOps& ops) {
    std::optional<std::string> text = write_compact_json(data);
    if (!text) return failure(EINVAL);

    const std::string temporary = temporary_path(path);
    if (int error = write_durably(temporary, *text, ops)) {
        // A temporary file left by a failed write is never read: give the space back.
        ops.remove(temporary);
        return failure(error);
    }

    // Only a readable save becomes the backup, so a damaged save.json never
    // replaces a good backup. The copy is itself written aside and renamed,
    // so a disk that fills up during the copy cannot tear the old backup.
    std::string previous;
    if (read_object(path, ops, &previous)) {
        const std::string backup = backup_path(path);
        const std::string backup_temporary = backup + ".tmp";
        int error = write_durably(backup_temporary, previous, ops);
        if (error == 0) error = ops.rename(backup_temporary, backup);
        if (error != 0) {
            ops.remove(backup_temporary);
            ops.remove(temporary);
            return failure(error);
        }
    }

    if (int error = ops.rename(temporary, path)) {
        ops.remove(temporary);
        return failure(error);
    }
    if (int error = ops.sync_dir(folder_of(path))) return failure(error);
    return {};
}

}  // namespace dolvere::model
