// Any bytes as the music file (a player may put any WAV there): the loader
// gives a sound or an error, never a crash, and the mixer plays what it gives.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/mixer.h"
#include "audio/player.h"
#include "audio/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dolvere::audio;
    auto sound = decode_wav(data, size, "fuzz.wav");
    if (!sound) return 0;
    Mixer mixer;
    Player player(mixer, "Master");
    player.set_loop(0, (*sound)->frames());
    player.play(*sound);
    std::vector<float> out(512 * 2);
    mixer.render(out.data(), 512);
    return 0;
}
