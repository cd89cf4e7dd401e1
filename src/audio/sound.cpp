#include "audio/sound.h"

namespace dolvere::audio {

Sound::Sound(std::vector<std::int16_t> samples, int rate, int channels, std::string name)
    : _samples(std::move(samples)), _rate(rate), _channels(channels), _name(std::move(name)) {
    // A trailing half frame of a stereo buffer cannot be played.
    _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(_channels));
}

std::shared_ptr<const Sound> Sound::make(std::vector<std::int16_t> samples, int rate, int channels, std::string name) {
    if (rate <= 0 || (channels != 1 && channels != 2)) return nullptr;
    return std::shared_ptr<const Sound>(new Sound(std::move(samples), rate, channels, std::move(name)));
}

}  // namespace dolvere::audio
