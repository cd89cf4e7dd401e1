#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/log.h"
#include "core/result.h"
#include "game/model/file_ops.h"
#include "game/model/progress_store.h"

namespace dolvere::model {

inline constexpr std::string_view SAVE_WARNING_PREFIX = "Sauvegarde de Dolvere impossible : ";
// Logged once for each file that was not loaded and was moved aside, followed by where it is now.
inline constexpr std::string_view SAVE_KEPT_PREFIX = "Sauvegarde de Dolvere illisible, gardée sous : ";
// Logged when the save grew past what the reader takes, followed by the keys dropped to make it fit.
inline constexpr std::string_view SAVE_TRIMMED_PREFIX = "Sauvegarde de Dolvere trop grande, clés retirées : ";

// The controller's save: the dictionary in memory, the result of its last
// write, and the write itself. Every change to `save` is followed by
// write_save(); a failed write keeps the change in memory, logs the warning
// once and is retried whole by the next change.
class SaveFile {
public:
    // user_data_dir is the writable folder that holds save.json (the
    // platform's preference folder in the game, a temporary one in tests).
    // The failure warning goes to `log`, by default the game's warning log.
    explicit SaveFile(std::string user_data_dir, FileOps& ops = posix_file_ops(), LogSink log = &log_warning);

    // Start-up load: `save` becomes what the store reads, then is cleaned.
    // Writes nothing; remembers which files it could not load, so that the
    // first write keeps them instead of replacing them.
    void load();

    // Writes `save` whole; stores the result in save_error and logs the
    // warning on failure, and once a line for each unread file moved aside.
    // A failure for the same cause as the previous failed write is not
    // logged again: a full disk warns once, not once per decision. A save
    // grown past what the reader takes loses keys first (see
    // fit_within_bounds). Returns whether it succeeded.
    bool write_save();
    // Whether a write has succeeded since start-up.
    bool written() const { return _written; }

    const std::string& path() const { return _path; }

    nlohmann::json save = nlohmann::json::object();
    // Success until a write fails; success again after a later write succeeds.
    Result<void> save_error;

private:
    void fit_within_bounds();

    std::string _path;
    FileOps* _ops;
    LogSink _log;
    UnreadFiles _unread;
    bool _written = false;
    // The cause of the last failed write, "" after a success.
    std::string _warned_cause;
};

}  // namespace dolvere::model
