#include "audio/wav.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/services.h"

namespace dolvere::audio {

namespace {

struct WavBufferDeleter {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
struct AudioStreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// Decodes an opened SDL stream, which this call closes.
Result<SoundPtr> decode(SDL_RWops* rw, const std::string& name) {
    if (!rw) return make_error("cannot open sound " + name + ": " + SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &raw, &length)) {
        return make_error("cannot read sound " + name + ": " + SDL_GetError());
    }
    std::unique_ptr<Uint8, WavBufferDeleter> wav(raw);
    if (spec.channels != 1 && spec.channels != 2) {
        return make_error("sound " + name + " has " + std::to_string(spec.channels) +
                          " channels; mono or stereo expected");
    }
    const int rate = platform::AUDIO_SAMPLE_RATE;
    std::unique_ptr<SDL_AudioStream, AudioStreamDeleter> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, rate));
    if (!stream) return make_error("cannot read sound " + name + ": " + SDL_GetError());
    if (SDL_AudioStreamPut(stream.get(), wav.get(), static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        return make_error("cannot read sound " + name + ": " + SDL_GetError());
    }
    const int available = SDL_AudioStreamAvailable(stream.get());
    std::vector<std::int16_t> samples(static_cast<std::size_t>(available) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), samples.data(), available);
    if (got < 0) return make_error("cannot read sound " + name + ": " + SDL_GetError());
    samples.resize(static_cast<std::size_t>(got) / sizeof(std::int16_t));
    if (samples.empty()) return make_error("sound " + name + " is empty");
    return Sound::make(std::move(samples), rate, spec.channels, name);
}

}  // namespace

Result<SoundPtr> load_wav(const std::filesystem::path& path) {
    return decode(SDL_RWFromFile(path.string().c_str(), "rb"), path.string());
}

Result<SoundPtr> decode_wav(const void* bytes, std::size_t size, const std::string& name) {
    return decode(SDL_RWFromConstMem(bytes, static_cast<int>(size)), name);
}

}  // namespace dolvere::audio
