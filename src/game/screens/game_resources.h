#pragma once

#include <filesystem>

#include "core/result.h"
#include "game/model/content.h"

namespace dolvere::screens {

// Everything the game reads from its resource folder before the first frame.
struct GameResources {
    model::Content content;
};

// Checks the fonts, points the font and illustration modules at the folder
// and loads the content files. The error names the file and what is wrong,
// so a broken installation is reported instead of crashing later.
Result<GameResources> load_game_resources(const std::filesystem::path& resource_dir);

}  // namespace dolvere::screens
