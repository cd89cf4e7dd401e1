#include "fonts_placed.h"

#include <cstdio>
#include <system_error>

#include "game/draw/fonts.h"

namespace dolvere::tools {

namespace {

// The build's resource folder links to the source tree's fonts folder, which
// set-up fills: the file is named there, even before the folder exists.
std::filesystem::path where_set_up_puts(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_symlink(folder, ec)) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(folder, ec);
    if (ec) return path;
    return (target.is_absolute() ? target : folder.parent_path() / target) / path.filename();
}

}  // namespace

bool fonts_placed(const char* tool, const std::filesystem::path& resource_dir) {
    for (const char* file : draw::Fonts::FILES) {
        const std::filesystem::path path = resource_dir / file;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec) continue;
        std::fprintf(stderr, "%s: the font %s is missing: run `bash scripts/setup.sh` to place it\n", tool,
                     where_set_up_puts(path).c_str());
        return false;
    }
    return true;
}

}  // namespace dolvere::tools
