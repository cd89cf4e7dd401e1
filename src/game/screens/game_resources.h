#pragma once

#include "core/result.h"
#include "game/model/content.h"
#include "game/model/save_lock.h"
#include "platform/services.h"

namespace dolvere::draw {
class Resources;
}

namespace dolvere::screens {

// Everything the game reads from its resource folder before the first frame.
struct GameResources {
    model::Content content;
};

// Checks the fonts of `drawing`, loads the content files from its resource
// folder and switches illustrations on when the folder has them. The error
// names the file and what is wrong, so a broken installation is reported
// instead of crashing later.
Result<GameResources> load_game_resources(draw::Resources& drawing);

// Takes the lock of the save folder; the returned value holds it for the
// whole run. Another running game makes this an error that says so, before
// anything reads or writes the save, and so does a folder where no lock can
// be taken: the game never runs unlocked. Once locked, a save left in the
// folder of earlier versions moves in (model::OldSaveFolder).
Result<model::SaveLock> lock_save_folder(platform::Services& services);

}  // namespace dolvere::screens
