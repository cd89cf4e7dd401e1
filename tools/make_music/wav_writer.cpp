/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * go.
 */
#include "wav_writer.h"

#include <fstream>
#include <string>

namespace dolvere::music {

namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool write_wav(const std::filesystem::path& path, const std::vector<std::int16_t>& interleaved, int channels,
               int rate) {
    const auto data_bytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36: 100 samples take 200
    // bytes and give 236.
    put32(bytes, 36 + data_bytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // integer PCM
    put16(bytes, static_cast<std::uint16_t>(channels));
    put32(bytes, static_cast<std::uint32_t>(rate));
    put32(bytes, static_cast<std::uint32_t>(rate * channels * 2));
    put16(bytes, static_cast<std::uint16_t>(channels * 2));
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, data_bytes);
    // Little-endian whatever the machine, so every build writes the same bytes.
    for (std::int16_t s : interleaved) put16(bytes, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state that flush does not clear, so
    // this one test covers all three.
    return static_cast<bool>(file.flush());
}

}  // namespace dolvere::music
