// Plays the screen tour at the desktop size and at a narrow portrait size,
// then the start of a trial with large text and on a full-HD window.
#include <cstdio>

#include "fonts_placed.h"
#include "tour.h"

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "tour";
    if (!dolvere::tools::fonts_placed("screen_tour", DOLVERE_RESOURCE_DIR)) return 1;
    std::filesystem::create_directories(out);
    struct Run {
        int w, h;
        tour::Tour::Variant variant;
    };
    const Run runs[] = {
        {1280, 720, {}},
        {800, 1000, {}},
        {1280, 720, {.large_text = true, .trial_only = true}},
        {1920, 1080, {.large_text = false, .trial_only = true}},
    };
    for (const auto& [w, h, variant] : runs) {
        auto made = tour::Tour::create(w, h, out, variant);
        if (!made) {
            std::fprintf(stderr, "screen_tour: %s\n", made.error().c_str());
            return 1;
        }
        auto played = made.value()->play();
        if (!played) {
            std::fprintf(stderr, "screen_tour at %dx%d: %s\n", w, h, played.error().c_str());
            return 1;
        }
        std::printf("screen_tour: %d pictures at %dx%d%s in %s\n", made.value()->pictures(), w, h,
                    variant.large_text ? " with large text" : "", out.c_str());
    }
    return 0;
}
