#include "game/model/save_file.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "game/model/progress_store.h"
#include "game/model/json_reader.h"
#include "game/model/save_sanitize.h"
#include "game/model/save_schema.h"

namespace dolvere::model {

SaveFile::SaveFile(std::string user_data_dir, FileOps& ops, LogSink log)
    : _path((std::filesystem::path(std::move(user_data_dir)) / "save.json").string()),
      _ops(&ops),
      _log(std::move(log)) {}

void SaveFile::load() {
    ProgressStore::Loaded loaded = ProgressStore::load(_path, *_ops);
    save = std::move(loaded.data);
    _unread = std::move(loaded.unread);
    sanitize_save(save);
}

// A save at the reader's limit (a file loaded at 4 MiB, keys from elsewhere)
// would refuse every later change and stop saving for the whole run. Keys go
// until it fits: those the game does not know first, the largest first, then
// the game's own the same way. The file as it was goes aside whole at the
// next write, so nothing is lost that was on the disk.
void SaveFile::fit_within_bounds() {
    std::optional<std::string> text = write_compact_json(save);
    if (!text || within_json_bounds(*text) || !save.is_object()) return;
    struct Entry {
        std::string key;
        bool own;
        std::size_t size;
    };
    std::vector<Entry> entries;
    for (const auto& [key, value] : save.items()) {
        entries.push_back({key, is_game_key(key), key.size() + write_compact_json(value).value_or("").size() + 4});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.own != b.own ? !a.own : a.size > b.size;
    });
    std::size_t size = text->size();
    std::string dropped;
    for (const Entry& entry : entries) {
        save.erase(entry.key);
        if (!dropped.empty()) dropped += ", ";
        dropped += entry.key;
        size = entry.size < size ? size - entry.size : 0;
        if (size > MAX_JSON_BYTES) continue;
        text = write_compact_json(save);
        if (text && within_json_bounds(*text)) break;
    }
    _unread.save = true;
    if (_log) _log(std::string(SAVE_TRIMMED_PREFIX) + dropped);
}

bool SaveFile::write_save() {
    fit_within_bounds();
    save_error = ProgressStore::write(_path, save, *_ops, &_unread);
    if (_log) {
        for (const std::string& kept : _unread.kept_as) _log(std::string(SAVE_KEPT_PREFIX) + kept);
    }
    if (save_error.ok()) {
        _written = true;
        _warned_cause.clear();
        return true;
    }
    if (_log && save_error.error() != _warned_cause) {
        std::string line(SAVE_WARNING_PREFIX);
        line += save_error.error();
        _log(line);
    }
    _warned_cause = save_error.error();
    return false;
}

}  // namespace dolvere::model
