#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace dolvere::music {

// Writes 16-bit PCM as a plain RIFF WAVE file; false when it cannot.
bool write_wav(const std::filesystem::path& path, const std::vector<std::int16_t>& interleaved, int channels, int rate);

}  // namespace dolvere::music
