#pragma once

#include <cstdint>

namespace dolvere::audio {

class Sound;

// One change the game asks of the mixing core, handed from the main thread to
// the audio thread. Plain data: the core never owns or frees a sound, the
// mixer keeps it alive until the core has moved past the command.
struct MixCommand {
    enum class Type : std::uint8_t {
        bus_open,            // target bus; value = gain
        bus_gain,            // target bus; value = gain
        bus_add_low_pass,    // target bus; value = cutoff in Hz
        bus_effect_enabled,  // target bus; index = effect; value = 0 or 1
        voice_open,          // target voice; index = bus
        voice_close,         // target voice
        voice_play,          // target voice; sound; serial
        voice_stop,          // target voice
        voice_gain,          // target voice; value = gain
        voice_speed,         // target voice; value = speed factor
        voice_loop,          // target voice; begin, end in frames (end 0: no loop)
    };
    Type type = Type::bus_gain;
    int target = 0;
    int index = 0;
    double value = 0.0;
    std::int64_t begin = 0;
    std::int64_t end = 0;
    const Sound* sound = nullptr;
    std::uint64_t serial = 0;
    std::uint64_t seq = 0;  // order of the command, for the mixer's bookkeeping
};

}  // namespace dolvere::audio
