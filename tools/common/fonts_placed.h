#pragma once

#include <filesystem>

namespace dolvere::tools {

// Whether every font file of the game is under `resource_dir`. The fonts are
// not in the repository: set-up places them. Without them a picture tool
// would draw boxes, or nothing, and still look as if it worked; so when one
// is missing this prints one line, as `tool`, naming the file and the
// command that places it, and answers false.
bool fonts_placed(const char* tool, const std::filesystem::path& resource_dir);

}  // namespace dolvere::tools
