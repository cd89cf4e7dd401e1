#pragma once

#include <cstddef>
#include <filesystem>

#include "audio/sound.h"
#include "core/result.h"

namespace dolvere::audio {

// Reads a WAV file of any rate, mono or stereo, through SDL's parser and
// converts it once to 16-bit PCM at the device's rate, keeping its channel
// count, so the mixer plays it at speed 1 without resampling. The sound is
// named after the file. The error says which file and why.
Result<SoundPtr> load_wav(const std::filesystem::path& path);
// The same for the bytes of a WAV file held in memory.
Result<SoundPtr> decode_wav(const void* bytes, std::size_t size, const std::string& name);

}  // namespace dolvere::audio
