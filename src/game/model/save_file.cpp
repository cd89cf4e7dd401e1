#include "game/model/save_file.h"

#include <filesystem>
#include <utility>

#include "game/model/progress_store.h"
#include "game/model/save_sanitize.h"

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

bool SaveFile::write_save() {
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
