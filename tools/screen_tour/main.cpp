// Plays the screen tour at the desktop size and at a narrow portrait size.
#include <cstdio>

#include "fonts_placed.h"
#include "tour.h"

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "tour";
    if (!dolvere::tools::fonts_placed("screen_tour", DOLVERE_RESOURCE_DIR)) return 1;
    std::filesystem::create_directories(out);
    const std::pair<int, int> sizes[] = {{1280, 720}, {800, 1000}};
    for (const auto& [w, h] : sizes) {
        auto made = tour::Tour::create(w, h, out);
        if (!made) {
            std::fprintf(stderr, "screen_tour: %s\n", made.error().c_str());
            return 1;
        }
        auto played = made.value()->play();
        if (!played) {
            std::fprintf(stderr, "screen_tour at %dx%d: %s\n", w, h, played.error().c_str());
            return 1;
        }
        std::printf("screen_tour: %d pictures at %dx%d in %s\n", made.value()->pictures(), w, h, out.c_str());
    }
    return 0;
}
