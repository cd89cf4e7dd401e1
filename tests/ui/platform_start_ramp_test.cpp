#include <gtest/gtest.h>

#include <vector>

#include "platform/start_ramp.h"

namespace dolvere::platform {
namespace {

// A square wave at full scale, whose first sample is its loudest: started
// cold it would click.
class FullScale final : public AudioSource {
public:
    void render(float* out, int frames) override {
        for (int i = 0; i < frames * AUDIO_CHANNELS; ++i) out[i] += 1.0f;
    }
    void set_device_thread(bool running) override { device_thread = running; }
    bool device_thread = false;
};

std::vector<float> render(StartRamp& ramp, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * AUDIO_CHANNELS), 0.0f);
    ramp.render(out.data(), frames);
    return out;
}

TEST(StartRamp, RisesFromSilenceAcrossBuffersThenPassesThrough) {
    FullScale source;
    StartRamp ramp(100);
    ramp.set_source(&source);
    // The ramp spans two device buffers: it goes on where the first stopped.
    std::vector<float> first = render(ramp, 60);
    std::vector<float> second = render(ramp, 60);
    first.insert(first.end(), second.begin(), second.end());
    EXPECT_EQ(first[0], 0.0f);
    for (std::size_t i = AUDIO_CHANNELS; i < first.size(); i += AUDIO_CHANNELS) {
        EXPECT_GE(first[i], first[i - AUDIO_CHANNELS]) << "frame " << i / AUDIO_CHANNELS;
        EXPECT_EQ(first[i], first[i + 1]) << "both channels share the gain";
    }
    EXPECT_LT(first[99 * AUDIO_CHANNELS], 1.0f);
    EXPECT_EQ(first[100 * AUDIO_CHANNELS], 1.0f);
    // Once risen, it stays out of the way.
    for (float v : render(ramp, 50)) EXPECT_EQ(v, 1.0f);
}

TEST(StartRamp, SilentWithoutSourceAndTellsTheSourceOfTheDeviceThread) {
    StartRamp ramp(10);
    for (float v : render(ramp, 8)) EXPECT_EQ(v, 0.0f);
    ramp.set_device_thread(true);  // no source: nothing to tell

    FullScale source;
    ramp.set_source(&source);
    ramp.set_device_thread(true);
    EXPECT_TRUE(source.device_thread);
    // Frames rendered without a source do not count: the ramp starts with the sound.
    EXPECT_EQ(render(ramp, 1)[0], 0.0f);
    ramp.set_device_thread(false);
    EXPECT_FALSE(source.device_thread);
}

}  // namespace
}  // namespace dolvere::platform
