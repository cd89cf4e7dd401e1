#include "fonts_placed.h"

#include <cstdio>
#include <system_error>

#include "game/draw/fonts.h"

namespace dolvere::tools {

bool fonts_placed(const char* tool, const std::filesystem::path& resource_dir) {
    for (const char* file : draw::Fonts::FILES) {
        const std::filesystem::path path = resource_dir / file;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec) continue;
        // The build's resource folder links to the source tree's fonts: name
        // the file where set-up puts it.
        const std::filesystem::path shown = std::filesystem::weakly_canonical(path, ec);
        std::fprintf(stderr, "%s: the font %s is missing: run `bash scripts/setup.sh` to place it\n", tool,
                     (ec ? path : shown).c_str());
        return false;
    }
    return true;
}

}  // namespace dolvere::tools
