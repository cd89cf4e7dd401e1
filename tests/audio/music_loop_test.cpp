#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "audio/loudness.h"
#include "audio/wav.h"
#include "core/temp_dir.h"

using namespace dolvere;

// The composed loop as the game finds it in its resources.
TEST(MusicLoopTest, IsALoudEnoughSeamlessLoopUnderTheCeiling) {
    auto loaded = audio::load_wav(std::filesystem::path(DOLVERE_RESOURCE_DIR) / "assets/music/tribunal_loop.wav");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const audio::Sound& loop = **loaded;
    EXPECT_EQ(loop.rate(), 44100);
    EXPECT_EQ(loop.channels(), 2);
    EXPECT_GE(loop.seconds(), 30.0);
    EXPECT_LE(loop.seconds(), 60.0);

    std::vector<float> samples(loop.samples().size());
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(loop.samples()[i] / 32768.0);
    EXPECT_LE(audio::sample_peak_db(samples), -1.0);
    EXPECT_NEAR(audio::integrated_loudness(samples, 2, 44100.0), -16.0, 0.5);

    // The step from the last frame to the first is an ordinary step of the
    // music: no larger than what one frame to the next does 99 % of the time.
    std::vector<double> steps;
    for (std::size_t i = 2; i < samples.size(); i += 2) steps.push_back(std::fabs(samples[i] - samples[i - 2]));
    std::sort(steps.begin(), steps.end());
    const double ordinary = steps[steps.size() * 99 / 100];
    for (int channel = 0; channel < 2; ++channel) {
        const double seam = std::fabs(samples[channel] - samples[samples.size() - 2 + channel]);
        EXPECT_LE(seam, ordinary) << "channel " << channel;
    }
    // And no gap: the music is playing on both sides of the seam.
    auto level = [&samples](std::size_t from, std::size_t frames) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + frames * 2; ++i) sum += samples[i] * samples[i];
        return std::sqrt(sum / (frames * 2));
    };
    EXPECT_GT(level(samples.size() - 2 * 2205, 2205), 0.02);
    EXPECT_GT(level(0, 2205), 0.02);
}

TEST(MusicLoopTest, EveryBuildWritesTheSameBytes) {
    const auto dir = TempDir::create("dolvere-music");
    ASSERT_TRUE(dir.ok());
    const std::string command =
        std::string(DOLVERE_BINARY_DIR) + "/bin/make_music " + dir->path().string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto read = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string again = read(dir->path() / "tribunal_loop.wav");
    EXPECT_FALSE(again.empty());
    EXPECT_TRUE(again == read(std::filesystem::path(DOLVERE_RESOURCE_DIR) / "assets/music/tribunal_loop.wav"));
}
