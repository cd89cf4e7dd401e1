#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/draw/fonts.h"

namespace dolvere::bench {

// The benchmarks draw text with the game's fonts, which the set-up places.
// Without one of them a benchmark stops here with one line saying which,
// rather than crash halfway through.
inline void require_fonts(const char* program) {
    const std::filesystem::path dir(DOLVERE_RESOURCE_DIR);
    for (const char* file : {draw::Fonts::TITLE_FILE, draw::Fonts::BODY_FILE, draw::Fonts::MONO_FILE,
                             draw::Fonts::SYMBOLS_FILE}) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(dir / file, error)) {
            std::fprintf(stderr, "%s: missing font %s; run bash scripts/setup.sh\n", program,
                         (dir / file).string().c_str());
            std::exit(1);
        }
    }
}

}  // namespace dolvere::bench

// BENCHMARK_MAIN() after the fonts are found.
#define DOLVERE_BENCHMARK_MAIN_WITH_FONTS(program)                  \
    int main(int argc, char** argv) {                               \
        dolvere::bench::require_fonts(program);                     \
        benchmark::Initialize(&argc, argv);                         \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                        \
        benchmark::Shutdown();                                      \
        return 0;                                                   \
    }
