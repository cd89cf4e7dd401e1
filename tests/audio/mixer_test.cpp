#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/decibels.h"
#include "audio/limiter.h"
#include "audio/mixer.h"
#include "audio/player.h"
#include "signal_support.h"

using namespace dolvere::audio;
using namespace dolvere::audio::testing;

namespace {

class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        sfx = *mixer.add_bus("SFX");
        music = *mixer.add_bus("Music");
    }
    Mixer mixer;
    int sfx = 0;
    int music = 0;
};

}  // namespace

TEST_F(MixerTest, BusAndPlayerLevelsAddUpInDecibels) {
    struct Case {
        double bus_db, player_db;
    };
    for (const Case c : {Case{0, 0}, Case{-6, 0}, Case{0, -10}, Case{-15, -2}, Case{-80, 0}}) {
        Mixer m;
        const int bus = *m.add_bus("SFX");
        m.set_bus_volume_db(bus, c.bus_db);
        Player player(m, "SFX");
        player.set_volume_db(c.player_db);
        player.play(tone(1000.0, 0.5, 0.5));
        const std::vector<double> out = left(render(m, 8820), 441);
        const double expected = 0.5 * db_to_gain(c.bus_db + c.player_db);
        EXPECT_NEAR(gain_to_db(peak(out) / 0.5), c.bus_db + c.player_db, 0.05)
            << "bus " << c.bus_db << " dB, player " << c.player_db << " dB";
        // −80 dB is quiet, not stopped: the sound is still there to raise.
        EXPECT_GT(peak(out), expected * 0.9);
    }
}

TEST_F(MixerTest, LowPassMuffles3600HzAgainst200HzOnlyWhenOn) {
    ASSERT_TRUE(mixer.add_low_pass(music, 900.0));
    auto level_db = [this](double hz, bool on) {
        mixer.set_effect_enabled(music, 0, on);
        Player player(mixer, "Music");
        player.play(tone(hz, 0.5, 0.5));
        // Past the filter's and the crossfade's settling time.
        return gain_to_db(peak(left(render(mixer, 11025), 4410)) / 0.5);
    };
    const double low_on = level_db(200.0, true), high_on = level_db(3600.0, true);
    const double low_off = level_db(200.0, false), high_off = level_db(3600.0, false);
    EXPECT_NEAR(low_on, 0.0, 0.3);
    EXPECT_LT(high_on - low_on, -20.0) << "two octaves over 900 Hz, a two-pole filter takes 24 dB";
    EXPECT_NEAR(low_off, 0.0, 0.05);
    EXPECT_NEAR(high_off, 0.0, 0.05);
}

TEST_F(MixerTest, SwitchingTheLowPassMakesNoClick) {
    mixer.add_low_pass(music, 900.0);
    Player player(mixer, "Music");
    player.play(tone(2000.0, 1.0, 0.5));
    auto largest_step = [](const std::vector<double>& x) {
        double step = 0.0;
        for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::fabs(x[i] - x[i - 1]));
        return step;
    };
    const double steady_step = largest_step(left(render(mixer, 4410)));
    // Switch on and off again in the middle of the tone: no sample may jump
    // further than the tone itself moves between two samples.
    for (bool on : {true, false}) {
        mixer.set_effect_enabled(music, 0, on);
        EXPECT_LE(largest_step(left(render(mixer, 2205))), steady_step * 1.05)
            << (on ? "switching on" : "switching off");
    }
}

TEST_F(MixerTest, SpeedAndSampleRateSetThePitch) {
    struct Case {
        int rate;
        double speed, expected_hz;
    };
    // 22 050 Hz is the rate of the voice blips and vote ticks.
    for (const Case c :
         {Case{44100, 0.9, 900.0}, Case{44100, 1.0, 1000.0}, Case{22050, 1.0, 1000.0}, Case{22050, 1.06, 1060.0}}) {
        Player player(mixer, "SFX");
        player.set_speed(c.speed);
        player.play(tone(1000.0, 2.0, 0.5, c.rate));
        EXPECT_NEAR(frequency(left(render(mixer, 44100))), c.expected_hz, 0.5) << c.rate << " Hz at speed " << c.speed;
    }
}

TEST_F(MixerTest, LoopedRegionPlaysOnWithoutASeam) {
    // 100 whole periods of 441 Hz: looped, the output is one endless sine.
    const SoundPtr cycle = tone(441.0, 10000.0 / 44100.0, 0.5);
    for (double speed : {1.0, 0.9}) {
        Player player(mixer, "Music");
        player.set_speed(speed);
        player.set_loop(0, cycle->frames());
        player.play(cycle);
        const std::vector<double> out = left(render(mixer, 30000));
        double worst = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double expected = 0.5 * std::sin(2.0 * std::numbers::pi * 441.0 * speed * i / 44100.0);
            worst = std::max(worst, std::fabs(out[i] - expected));
        }
        EXPECT_LT(worst, 0.002) << "speed " << speed;
        EXPECT_TRUE(player.is_playing());
    }
    // Without a loop the sound ends, and the player says so.
    Player once(mixer, "SFX");
    once.play(cycle);
    render(mixer, 10001);
    EXPECT_FALSE(once.is_playing());
}

TEST_F(MixerTest, ANewSoundReplacesTheOldAtOnce) {
    Player player(mixer, "SFX");
    player.play(constant(0.5, 44100));
    EXPECT_NEAR(left(render(mixer, 100)).back(), 0.5, 1e-3);
    std::weak_ptr<const Sound> first = player.sound();
    player.play(constant(-0.25, 44100));
    // The very first frame after the switch is the new sound's.
    EXPECT_NEAR(left(render(mixer, 100)).front(), -0.25, 1e-3);
    EXPECT_TRUE(first.expired()) << "the mixer let the replaced sound go";
    player.stop();
    EXPECT_EQ(peak(left(render(mixer, 100))), 0.0);
    EXPECT_FALSE(player.is_playing());
}

TEST_F(MixerTest, ReplacedSoundLivesUntilTheAudioThreadMovedOn) {
    mixer.set_device_thread(true);
    Player player(mixer, "SFX");
    player.play(constant(0.5, 44100));
    render(mixer, 64);
    std::weak_ptr<const Sound> first = player.sound();
    player.play(constant(-0.25, 44100));
    EXPECT_FALSE(first.expired()) << "the core may still be reading it";
    render(mixer, 64);
    player.set_volume_db(0.0);  // any later change collects what the core let go
    EXPECT_TRUE(first.expired());
    mixer.set_device_thread(false);
}

TEST_F(MixerTest, ASumPastFullScaleIsTurnedDownNotClipped) {
    // Three in-phase sines at 0.9 would sum to 2.7.
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(std::make_unique<Player>(mixer, "SFX"));
        players.back()->play(tone(200.0, 1.0, 0.9));
    }
    const std::vector<double> out = left(render(mixer, 22050));
    EXPECT_LE(peak(out), Limiter::CEILING + 1e-6);
    EXPECT_GT(mixer.frames_limited(), 0u) << "the limiter reports that it worked";
    // Once the gain has settled, the output is the same sine scaled down,
    // with round tops: no sample sits flat at the ceiling.
    const std::vector<double> settled(out.begin() + 11025, out.end());
    const double scale = peak(settled) / 2.7;
    double worst = 0.0;
    for (std::size_t i = 0; i < settled.size(); ++i) {
        const double expected = 2.7 * scale * std::sin(2.0 * std::numbers::pi * 200.0 * (i + 11025) / 44100.0);
        worst = std::max(worst, std::fabs(settled[i] - expected));
    }
    EXPECT_LT(worst, 0.01);
    EXPECT_NEAR(scale * 2.7, Limiter::CEILING, 0.01);
}

TEST_F(MixerTest, BusesAreFoundByNameAndUnknownOnesPlayOnTheMaster) {
    EXPECT_EQ(mixer.find_bus("Master"), 0);
    EXPECT_EQ(mixer.find_bus("Music"), music);
    EXPECT_FALSE(mixer.find_bus("Voix"));
    Player lost(mixer, "Voix");
    EXPECT_EQ(lost.bus(), "Master");
    lost.play(constant(0.5, 1000));
    EXPECT_NEAR(left(render(mixer, 10)).back(), 0.5, 1e-3);
    while (mixer.bus_count() < MAX_BUSES) mixer.add_bus("spare");
    EXPECT_FALSE(mixer.add_bus("one too many"));
    EXPECT_FALSE(mixer.add_low_pass(music, 30000.0)) << "past Nyquist";
}

TEST_F(MixerTest, PlayersComeAndGoWhileAnotherThreadMixes) {
    // The game's side of the hand-over under load: sounds made, played and
    // dropped on one thread while the mixing runs on another. Run under the
    // address sanitizer, a sound freed too early is caught here.
    mixer.set_device_thread(true);
    std::atomic<bool> running{true};
    std::thread audio([&] {
        std::vector<float> buffer(512 * 2);
        while (running.load()) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            mixer.render(buffer.data(), 512);
        }
    });
    for (int round = 0; round < 200; ++round) {
        Player player(mixer, "SFX");
        player.play(tone(300.0 + round, 0.01));
        player.set_speed(1.0 + round * 0.001);
        player.play(constant(0.1, 500));
    }
    running = false;
    audio.join();
    mixer.set_device_thread(false);
    Player after(mixer, "SFX");
    after.play(constant(0.5, 1000));
    EXPECT_NEAR(left(render(mixer, 10)).back(), 0.5, 1e-3) << "every voice was handed back";
}
