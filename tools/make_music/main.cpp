// make_music: composes the game's music loop and writes it as
// tribunal_loop.wav into the folder given, with its measured figures.
#include <cstdio>
#include <filesystem>

#include "master.h"
#include "score.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
    using namespace dolvere::music;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "tribunal_loop.wav";
    const Mastered loop = master(compose().interleaved(), -16.0, -1.1);
    if (!write_wav(out, loop.samples, 2, 44100)) {
        std::fprintf(stderr, "make_music: cannot write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("make_music: %s, %.2f s, %.1f LUFS, peak %.2f dBFS\n", out.string().c_str(),
                static_cast<double>(LOOP_FRAMES) / 44100.0, loop.loudness_lufs, loop.peak_dbfs);
    return 0;
}
