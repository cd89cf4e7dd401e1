/*
 * Checks WAV decoding on files assembled in memory, and loading from disk on a missing and a
 * malformed file. The helper writes a 44-byte header followed by the samples, so a test can vary
 * the channels and rate, or overwrite a header field at a fixed offset before decoding.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "audio/wav.h"
#include "core/temp_dir.h"

using namespace dolvere;

namespace {

// A minimal PCM WAV file's bytes.
std::string wav_bytes(const std::vector<std::int16_t>& samples, int channels, int rate) {
    std::string b;
    auto put32 = [&b](std::uint32_t v) {
        // WAV numbers are stored low byte first; shifting writes them that way whatever the host's
        // byte order.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<char>(v));
        b.push_back(static_cast<char>(v >> 8));
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the data.
    // Eight samples give 52 in a file of 60 bytes.
    put32(36 + data);
    b += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame below: mono at 22050 Hz has 44100 and 2.
    put32(static_cast<std::uint32_t>(rate * channels * 2));
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    b += "data";
    put32(data);
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    return b;
}

}  // namespace

TEST(WavTest, ConvertsToTheDeviceRateAndKeepsTheChannels) {
    const std::vector<std::int16_t> ramp{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000};
    struct Case {
        int channels, rate;
        long frames;  // after conversion to 44.1 kHz
    };
    // The same eight samples are 8 mono frames or 4 stereo ones; at 22050 Hz the 8 mono frames
    // double to 16.
    for (const Case c : {Case{1, 44100, 8}, Case{2, 44100, 4}, Case{1, 22050, 16}}) {
        const std::string bytes = wav_bytes(ramp, c.channels, c.rate);
        auto sound = audio::decode_wav(bytes.data(), bytes.size(), "ramp.wav");
        ASSERT_TRUE(sound.ok()) << sound.error();
        EXPECT_EQ((*sound)->rate(), 44100);
        EXPECT_EQ((*sound)->channels(), c.channels);
        EXPECT_NEAR((*sound)->frames(), c.frames, 1) << c.channels << " channels at " << c.rate;
        if (c.rate == 44100) {
            EXPECT_EQ((*sound)->samples(), ramp) << "at the device rate the samples stay as they are";
        }
    }
}

TEST(WavTest, AChunkLongerThanTheFilePlaysWhatIsThere) {
    const std::vector<std::int16_t> ramp{0, 1000, 2000, 3000};
    std::string bytes = wav_bytes(ramp, 1, 44100);
    // The data chunk's length, 40 bytes in, now claims about 4 GB.
    for (int i = 0; i < 4; ++i) bytes[40 + i] = static_cast<char>(0xf0);
    auto sound = audio::decode_wav(bytes.data(), bytes.size(), "cut.wav");
    ASSERT_TRUE(sound.ok()) << sound.error();
    // The decoder must stop at the real end of the buffer and still return all four samples.
    EXPECT_EQ((*sound)->samples(), ramp);
}

TEST(WavTest, MissingOrBrokenFilesAreErrorsThatNameTheFile) {
    const auto dir = TempDir::create("dolvere-wav");
    ASSERT_TRUE(dir.ok());
    const std::filesystem::path broken = dir->path() / "broken.wav";
    std::ofstream(broken, std::ios::binary) << "RIFF\x10\0\0\0WAVEnot a wav file";
    for (const std::filesystem::path& path : {dir->path() / "missing.wav", broken}) {
        auto sound = audio::load_wav(path);
        ASSERT_FALSE(sound.ok()) << path;
        // The message must contain the whole path as it was passed in, not just the file name.
        EXPECT_NE(sound.error().find(path.string()), std::string::npos) << sound.error();
    }
}
