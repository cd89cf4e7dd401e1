#pragma once

#include <string>

#include "core/log.h"

namespace dolvere::model {

// Earlier versions kept the save one folder deeper, in a folder of the same
// name inside the user data folder (…/dolvere/dolvere/). The first start
// that finds a save there moves it, with its backup, into the user data
// folder, each by a rename that never replaces a file. When the user data
// folder already holds a save, nothing moves: both are kept, and the game
// loads its own. Call it with the user data folder locked, before the save
// is read. Each thing done or refused is logged in one line.
class OldSaveFolder {
public:
    enum class Outcome {
        nothing,     // no old save
        moved,       // the old save and its backup are now in the user data folder
        both_kept,   // the user data folder has its own save: nothing moved
        left,        // an older game runs on it, or a rename failed: nothing more moved
    };

    static constexpr const char* NAME = "dolvere";

    static Outcome move_into(const std::string& user_data_dir, const LogSink& log = &log_warning);
};

}  // namespace dolvere::model
