// Checks the game's content files the way the game loads them, and more
// strictly: prints every problem, one a line, and exits 1 when there is any.

#include <cstdio>
#include <filesystem>

#include "game/model/content_loader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE_FOLDER   (the folder that holds data/)\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto problems = dolvere::model::check_content(folder);
    for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem%s in %s/data\n", problems.size(), problems.size() == 1 ? "" : "s",
                     folder.string().c_str());
        return 1;
    }
    std::printf("%s/data: every content file is sound\n", folder.string().c_str());
    return 0;
}
