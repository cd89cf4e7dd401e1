#include "audio/wav.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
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

std::uint32_t read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
void write32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// SDL's parser allocates what a chunk header declares before reading it, so
// a damaged file that claims a 4 GB data chunk asks for 4 GB. Every declared
// length past the end of the bytes is cut to what is there (a truncated file
// then plays what it holds). False when the bytes are no RIFF WAVE file at
// all (SDL would try to read some of those too).
bool clamp_chunk_lengths(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return false;
    }
    const std::size_t size = bytes.size();
    if (read32(&bytes[4]) > size - 8) write32(&bytes[4], static_cast<std::uint32_t>(size - 8));
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::size_t left = size - at - 8;
        std::size_t length = read32(&bytes[at + 4]);
        if (length > left) {
            length = left;
            write32(&bytes[at + 4], static_cast<std::uint32_t>(length));
        }
        at += 8 + length + (length & 1);
    }
    return true;
}

// Decodes an opened SDL stream, which this call closes.
Result<SoundPtr> decode(SDL_RWops* rw, const std::string& name) {
    if (!rw) return make_error("cannot open sound " + name + ": " + SDL_GetError());
    SDL_AudioSpec stored{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &stored, &raw, &length)) {
        return make_error("cannot read sound " + name + ": " + SDL_GetError());
    }
    std::unique_ptr<Uint8, WavBufferDeleter> wav(raw);
    if (stored.channels != 1 && stored.channels != 2) {
        return make_error("sound " + name + " has " + std::to_string(stored.channels) +
                          " channels; mono or stereo expected");
    }
    // Rates far outside what recorders use only come from damaged headers,
    // and SDL's resampler mishandles the extreme ratios they make.
    if (stored.freq < 4000 || stored.freq > 384000) {
        return make_error("sound " + name + " has an unusable sample rate of " + std::to_string(stored.freq) + " Hz");
    }
    const int rate = platform::AUDIO_SAMPLE_RATE;
    std::unique_ptr<SDL_AudioStream, AudioStreamDeleter> stream(
        SDL_NewAudioStream(stored.format, stored.channels, stored.freq, AUDIO_S16SYS, stored.channels, rate));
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
    return Sound::make(std::move(samples), rate, stored.channels, name);
}

}  // namespace

Result<SoundPtr> load_wav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return make_error("cannot open sound " + path.string());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return decode_wav(bytes.data(), bytes.size(), path.string());
}

Result<SoundPtr> decode_wav(const void* bytes, std::size_t size, const std::string& name) {
    if (size > static_cast<std::size_t>(INT32_MAX)) return make_error("sound " + name + " is too large");
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    std::vector<std::uint8_t> checked(first, first + size);
    if (!clamp_chunk_lengths(checked)) return make_error("sound " + name + " is not a WAV file");
    return decode(SDL_RWFromConstMem(checked.data(), static_cast<int>(checked.size())), name);
}

}  // namespace dolvere::audio
