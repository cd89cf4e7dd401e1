#pragma once

#include "core/result.h"
#include "game/model/content.h"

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

}  // namespace dolvere::screens
