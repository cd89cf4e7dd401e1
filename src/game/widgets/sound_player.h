#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace dolvere::widgets {

// A short sound made in memory: 16-bit signed mono samples.
struct PcmSound {
    int sample_rate = 22050;
    std::vector<std::int16_t> samples;
};
using SoundRef = std::shared_ptr<const PcmSound>;

// One voice of the mixer, on a named bus. It holds one sound at a time:
// play() cuts off whatever it was playing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void set_volume_db(double db) = 0;
    // Playback speed, which moves pitch and tempo together (1 is as made).
    virtual void set_speed(double factor) = 0;
    virtual void play(SoundRef sound) = 0;
};

// Where the widgets that speak or tick get their players: the controller
// hands in the game's mixer; without one a widget stays silent.
class SoundPlayers {
public:
    virtual ~SoundPlayers() = default;
    virtual std::unique_ptr<SoundPlayer> create_player(std::string_view bus) = 0;
};

// The bus every sound effect plays on.
inline constexpr std::string_view SFX_BUS = "SFX";

}  // namespace dolvere::widgets
