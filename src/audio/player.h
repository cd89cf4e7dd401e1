#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "audio/sound.h"

namespace dolvere::audio {

class Mixer;

// Plays one sound at a time on a bus, at its own volume (dB) and speed factor
// (pitch and tempo together: 0.9 is 10 % lower and slower). A new sound
// replaces the old one at once, from its start. An optional loop region, in
// the sound's frames, repeats [begin, end) once playback reaches it.
// A player on a bus the mixer does not know plays on the master.
class Player {
public:
    Player(Mixer& mixer, std::string_view bus);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void play(SoundPtr sound);
    void stop();
    // True from play() until the sound ends or is stopped.
    bool is_playing() const;
    const SoundPtr& sound() const { return _sound; }

    void set_volume_db(double db);
    double volume_db() const { return _volume_db; }
    // Clamped to 0.01 .. 100; anything else is ignored.
    void set_speed(double speed);
    double speed() const { return _speed; }

    void set_loop(std::int64_t begin, std::int64_t end);
    void clear_loop() { set_loop(0, 0); }
    bool loops() const { return _loop_end > _loop_begin; }
    std::int64_t loop_begin() const { return _loop_begin; }
    std::int64_t loop_end() const { return _loop_end; }

    // Where playback is in the sound, in seconds of the sound, as of the
    // mixer's last render.
    double position_seconds() const;
    // The bus it plays on ("Master" when the asked one was unknown).
    const std::string& bus() const { return _bus; }

private:
    Mixer& _mixer;
    std::string _bus;
    int _voice = -1;
    SoundPtr _sound;
    std::uint64_t _serial = 0;
    bool _stopped = true;
    double _volume_db = 0.0;
    double _speed = 1.0;
    std::int64_t _loop_begin = 0;
    std::int64_t _loop_end = 0;
};

}  // namespace dolvere::audio
