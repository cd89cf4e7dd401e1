#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dolvere::audio {

// An immutable buffer of signed 16-bit PCM, interleaved when stereo. Shared
// by std::shared_ptr<const Sound> between the game and the mixer, so a player
// can keep playing a sound whose maker has already moved on.
class Sound {
public:
    // Mono or stereo at any positive rate; anything else gives no sound.
    // `name` says what the sound is ("beep 520") for logs and test records.
    static std::shared_ptr<const Sound> make(std::vector<std::int16_t> samples, int rate, int channels,
                                             std::string name = {});
    static std::shared_ptr<const Sound> make_mono(std::vector<std::int16_t> samples, int rate, std::string name = {}) {
        return make(std::move(samples), rate, 1, std::move(name));
    }

    const std::vector<std::int16_t>& samples() const { return _samples; }
    int rate() const { return _rate; }
    int channels() const { return _channels; }
    std::int64_t frames() const { return static_cast<std::int64_t>(_samples.size()) / _channels; }
    double seconds() const { return static_cast<double>(frames()) / _rate; }
    const std::string& name() const { return _name; }

private:
    Sound(std::vector<std::int16_t> samples, int rate, int channels, std::string name);

    std::vector<std::int16_t> _samples;
    int _rate;
    int _channels;
    std::string _name;
};

using SoundPtr = std::shared_ptr<const Sound>;

}  // namespace dolvere::audio
