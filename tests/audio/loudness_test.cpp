#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/loudness.h"

using namespace dolvere::audio;

namespace {

std::vector<float> stereo_sine(double hz, double amplitude, double seconds, double rate = 44100.0) {
    std::vector<float> out(static_cast<std::size_t>(seconds * rate) * 2);
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate));
        out[2 * i] = out[2 * i + 1] = v;
    }
    return out;
}

}  // namespace

// A full-scale 1 kHz sine in both channels reads 0 LUFS; quieter, its level.
TEST(LoudnessTest, SineInBothChannelsReadsItsLevel) {
    for (double db : {0.0, -16.0, -23.0}) {
        const double amplitude = std::pow(10.0, db / 20.0);
        EXPECT_NEAR(integrated_loudness(stereo_sine(997.0, amplitude, 5.0), 2, 44100.0), db, 0.1) << db;
        EXPECT_NEAR(integrated_loudness(stereo_sine(997.0, amplitude, 5.0, 48000.0), 2, 48000.0), db, 0.1) << db;
    }
}

TEST(LoudnessTest, SilenceAndQuietPassagesAreGatedOut) {
    std::vector<float> signal = stereo_sine(997.0, 0.1, 5.0);
    signal.resize(signal.size() * 2, 0.0f);  // five seconds of silence after
    // The blocks that straddle the end of the tone still count, partly
    // filled: a little under −20.
    EXPECT_NEAR(integrated_loudness(signal, 2, 44100.0), -20.13, 0.02);
    std::vector<float> whisper = stereo_sine(997.0, 0.001, 5.0);  // −60: 40 LU under
    signal.insert(signal.end(), whisper.begin(), whisper.end());
    EXPECT_NEAR(integrated_loudness(signal, 2, 44100.0), -20.13, 0.02);
    EXPECT_TRUE(std::isinf(integrated_loudness(std::vector<float>(88200, 0.0f), 2, 44100.0)));
    EXPECT_NEAR(sample_peak_db(stereo_sine(997.0, 0.5, 1.0)), -6.02, 0.01);
}
