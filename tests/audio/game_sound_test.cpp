/*
 * Drives the game's sound through a mixer on the headless platform, then reads back what was
 * played, the bus settings and the state of the music. Time passes when a test asks for it:
 * host->step() runs one frame, run_for() a stretch of seconds and render_audio() a number of audio
 * frames. The music begins at start-up, so where its file is found it is entry 0 of
 * played_sounds() and the effects come after it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/mixer.h"
#include "audio/player.h"
#include "core/temp_dir.h"
#include "game/sound/effects.h"
#include "game/sound/game_sound.h"
#include "platform/headless_platform.h"
#include "signal_support.h"
#include "ui/scene_tree.h"

using namespace dolvere;
using sound::GameSound;

namespace {

// The game's sound on the headless platform, with the built resources (and
// so the composed music) unless a test points it elsewhere.
class GameSoundTest : public ::testing::Test {
protected:
    // The order counts: the mixer is attached to the host before GameSound is given it, and the
    // tree is attached last, so the sound node is already in the scene when the host takes it
    // over.
    void start(const std::filesystem::path& resources = DOLVERE_RESOURCE_DIR) {
        platform::HeadlessOptions options;
        options.resource_dir = resources;
        host = std::move(platform::HeadlessPlatform::create(options)).value();
        mixer = std::make_unique<audio::Mixer>();
        mixer->attach(*host);
        sound = &tree.root().add<GameSound>(*mixer, host->resource_dir());
        host->attach(tree);
    }
    // Dereferenced without a check, so the bus must exist: call start() first.
    int bus(const char* name) const { return *mixer->find_bus(name); }

    // Members are destroyed in reverse order, so the tree goes before the mixer handed to its
    // GameSound, and the mixer before the host it is attached to. `sound` is a plain pointer to
    // the node added under the root.
    std::unique_ptr<platform::HeadlessPlatform> host;
    std::unique_ptr<audio::Mixer> mixer;
    ui::SceneTree tree;
    GameSound* sound = nullptr;
};

}  // namespace

TEST_F(GameSoundTest, StartUpMakesTheBusesAndLoopsTheWholeMusic) {
    start();
    ASSERT_TRUE(mixer->find_bus("SFX"));
    ASSERT_TRUE(mixer->find_bus("Music"));
    EXPECT_LT(bus("SFX"), bus("Music"));
    ASSERT_EQ(mixer->effect_count(bus("Music")), 1);
    EXPECT_EQ(mixer->effect_cutoff(bus("Music"), 0), 900.0);
    EXPECT_FALSE(mixer->is_effect_enabled(bus("Music"), 0));
    EXPECT_EQ(mixer->effect_count(bus("SFX")), 0);

    ASSERT_TRUE(sound->music().is_playing());
    EXPECT_EQ(sound->music().loop_begin(), 0);
    EXPECT_EQ(sound->music().loop_end(), sound->music().sound()->frames());
    ASSERT_EQ(host->played_sounds().size(), 1u);
    const platform::SoundStarted& music = host->played_sounds()[0].what;
    EXPECT_EQ(music.bus, "Music");
    EXPECT_EQ(music.rate, 44100);
    EXPECT_EQ(music.channels, 2);
    EXPECT_NE(music.sound.find("tribunal_loop.wav"), std::string::npos);
    EXPECT_EQ(sound->mood(), sound::MusicMood::normal);
}

TEST_F(GameSoundTest, ExistingBusesAreKeptAsTheyAre) {
    start();
    mixer->set_bus_volume_db(bus("SFX"), -5.0);
    mixer->set_effect_enabled(bus("Music"), 0, true);
    // The buses are already there with changed settings. A second call that added or reset
    // something would show as a fourth bus, another filter, a volume other than −5 dB or a filter
    // switched off.
    GameSound::setup_buses(*mixer);
    EXPECT_EQ(mixer->bus_count(), 3);
    EXPECT_EQ(mixer->bus_volume_db(bus("SFX")), -5.0);
    EXPECT_EQ(mixer->effect_count(bus("Music")), 1) << "the filter goes only on a Music bus without effects";
    EXPECT_TRUE(mixer->is_effect_enabled(bus("Music"), 0));
}

TEST_F(GameSoundTest, WithoutMusicTheEffectsStillPlay) {
    const auto empty = TempDir::create("dolvere-no-music");
    ASSERT_TRUE(empty.ok()) << empty.error();
    start(empty->path());
    EXPECT_FALSE(sound->music().is_playing());
    EXPECT_TRUE(host->played_sounds().empty());
    ASSERT_EQ(host->warnings().size(), 1u) << "one line in the log";
    EXPECT_NE(host->warnings()[0].find("tribunal_loop.wav"), std::string::npos) << host->warnings()[0];
    sound->beep(520, 0.3);
    ASSERT_EQ(host->played_sounds().size(), 1u);
    EXPECT_EQ(host->played_sounds()[0].what.bus, "SFX");
    sound->music_mood(sound::MusicMood::cross);  // a mood without music changes only the filter and speed
    EXPECT_EQ(sound->mood(), sound::MusicMood::cross);
}

TEST_F(GameSoundTest, EachEffectSetsItsLevelAndCutsTheLastOne) {
    start();
    host->run_for(0.1);
    sound->whoosh();
    host->run_for(0.1);
    sound->beep(760, 0.3);
    const std::vector<platform::PlayedSound>& played = host->played_sounds();
    // Music, whoosh and beep, in that order; the indexes below rely on it.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[1].what.sound, "whoosh");
    EXPECT_EQ(played[1].what.volume_db, -4.0);
    EXPECT_EQ(played[1].what.frames, 19845);
    EXPECT_EQ(played[2].what.sound, "beep 760");
    EXPECT_EQ(played[2].what.volume_db, -2.0);
    EXPECT_EQ(played[2].what.frames, 26460);
    // Just the 0.1 s run lies between the two calls, so the start times must differ by the same
    // amount.
    EXPECT_NEAR(played[2].at - played[1].at, 0.1, 1e-9);
    // One player: the beep took the whoosh's place.
    EXPECT_EQ(sound->sfx().sound()->name(), "beep 760");
    EXPECT_EQ(sound->sfx().volume_db(), -2.0);
}

TEST_F(GameSoundTest, AnEffectPlayedAgainIsTheOneMadeBeforeAndNeverAnotherPitchs) {
    start();
    // More pitches than are kept, with repeats before and after the first
    // ones had to go, and a longer beep at a pitch already made.
    struct Case {
        double freq, dur;
        long frames;
    };
    // Ten different beeps in thirteen calls. Entry 2 repeats entry 0, entry 3 differs from it in
    // length alone (0.9 s × 44100 = 39690 frames), and eight other beeps come between entry 2 and
    // its next repeat, entry 11.
    const Case cases[] = {{760, 0.3, 26460}, {200, 0.3, 26460}, {760, 0.3, 26460}, {760, 0.9, 39690},
                          {98, 0.4, 26460},  {520, 0.3, 26460}, {660, 0.3, 26460}, {300, 0.25, 26460},
                          {400, 0.25, 26460}, {500, 0.25, 26460}, {600, 0.25, 26460}, {760, 0.3, 26460},
                          {200, 0.3, 26460}};
    std::vector<audio::SoundPtr> made;
    for (const Case& c : cases) {
        sound->beep(c.freq, c.dur);
        const audio::SoundPtr& playing = sound->sfx().sound();
        ASSERT_TRUE(playing);
        EXPECT_EQ(playing->name(), "beep " + std::to_string(static_cast<long>(c.freq)));
        EXPECT_EQ(playing->frames(), c.frames) << c.freq << " Hz for " << c.dur << " s";
        made.push_back(playing);
    }
    EXPECT_EQ(made[2], made[0]) << "the same beep again is not made again";
    EXPECT_NE(made[3], made[0]) << "a longer beep is a sound of its own";
    // Entry 11 may have been dropped and made afresh, so its samples are compared and not its
    // pointer.
    EXPECT_EQ(made[2]->samples(), made[11]->samples());
    sound->whoosh();
    const audio::SoundPtr whoosh = sound->sfx().sound();
    sound->whoosh();
    EXPECT_EQ(sound->sfx().sound(), whoosh);
    EXPECT_EQ(whoosh->name(), "whoosh");
}

TEST_F(GameSoundTest, APreparedBeepIsMadeOverTheNextFramesAndPlaysAsMade) {
    start();
    sound->prepare_beep(760, 0.3);
    sound->prepare_beep(200, 0.3);
    sound->prepare_beep(760, 0.3);  // already under way: not made twice
    EXPECT_FALSE(sound->beep_ready(760, 0.3));
    EXPECT_EQ(host->played_sounds().size(), 1u) << "preparing plays nothing";
    // A share a frame: twelve frames for the first, then the second.
    const int frames = static_cast<int>((26460 + GameSound::BEEP_SHARE - 1) / GameSound::BEEP_SHARE);
    for (int i = 0; i < frames - 1; ++i) host->step();
    EXPECT_FALSE(sound->beep_ready(760, 0.3));
    host->step();
    EXPECT_TRUE(sound->beep_ready(760, 0.3));
    EXPECT_FALSE(sound->beep_ready(200, 0.3));
    // Played before it is whole, the second is finished then, the same.
    host->step();
    sound->beep(200, 0.3);
    EXPECT_TRUE(sound->beep_ready(200, 0.3));
    EXPECT_EQ(sound->sfx().sound()->samples(), sound::synth_beep(200, 0.3)->samples());
    sound->beep(760, 0.3);
    const audio::SoundPtr prepared = sound->sfx().sound();
    EXPECT_EQ(prepared->samples(), sound::synth_beep(760, 0.3)->samples());
    // Preparing a beep that is already made must queue nothing: after half a second of frames the
    // same sound object is still the one that plays.
    sound->prepare_beep(760, 0.3);
    host->run_for(0.5);
    sound->beep(760, 0.3);
    EXPECT_EQ(sound->sfx().sound(), prepared) << "a beep already made is not made again";
    EXPECT_FALSE(sound->is_processing()) << "nothing left to make: no frame is spent on it";
}

TEST_F(GameSoundTest, CrossMoodMufflesAndSlowsTheMusicOnce) {
    start();
    const int music = bus("Music");
    sound->music_mood(sound::MusicMood::cross);
    EXPECT_TRUE(mixer->is_effect_enabled(music, 0)) << "the filter switches at once";
    host->run_for(0.3);
    // Halfway through the 0.6 s slow-down from 1.0 to 0.9.
    EXPECT_NEAR(sound->music().speed(), 0.95, 0.01);
    // The same mood again leaves the running animation alone: it still ends
    // 0.6 s after the first call, not 0.6 s after this one.
    sound->music_mood(sound::MusicMood::cross);
    host->run_for(0.3);
    // Had the second call restarted the animation from about 0.95, the speed would be near 0.925
    // by now.
    EXPECT_DOUBLE_EQ(sound->music().speed(), 0.9);
    EXPECT_FALSE(sound->mood_animating());

    // Back to normal halfway through the slow-down: filter off at once,
    // then 1.0 reached 0.6 s later from wherever the speed was.
    sound->music_mood(sound::MusicMood::normal);
    sound->music_mood(sound::MusicMood::cross);
    host->run_for(0.3);
    sound->music_mood(sound::MusicMood::normal);
    EXPECT_FALSE(mixer->is_effect_enabled(music, 0));
    // Read from the player because the climb starts at the current speed, whatever that is. From
    // 0.9, for instance, half of the 0.6 s gives (0.9 + 1.0) / 2 = 0.95.
    const double from = sound->music().speed();
    EXPECT_LT(from, 1.0);
    host->run_for(0.3);
    EXPECT_NEAR(sound->music().speed(), (from + 1.0) / 2.0, 0.01);
    host->run_for(0.3);
    EXPECT_DOUBLE_EQ(sound->music().speed(), 1.0);
}

TEST_F(GameSoundTest, LevelsFollowTheTablesAndSilenceKeepsTheLoopGoing) {
    start();
    const int sfx = bus("SFX"), music = bus("Music");
    for (int level = 0; level < 3; ++level) {
        sound->set_sfx_level(level);
        sound->set_music_level(level);
        EXPECT_EQ(mixer->bus_volume_db(sfx), sound::SFX_DB[level]);
        EXPECT_EQ(mixer->bus_volume_db(music), sound::MUSIC_DB[level]);
    }
    // A level past the end of the table is accepted: 7 gives the music −15 dB.
    sound->set_music_level(7);
    EXPECT_EQ(mixer->bus_volume_db(music), -15.0);

    sound->set_music_level(0);
    // 44100 frames are one second. The position must move on by that much even at level 0, so
    // silence may not pause or stop the player.
    host->render_audio(44100);
    const double reached = sound->music().position_seconds();
    EXPECT_NEAR(reached, 1.0, 0.01);
    sound->set_music_level(2);
    // 10 ms more of audio. A restart would put the position near 0.01, far below the second
    // already reached.
    host->render_audio(441);
    EXPECT_GT(sound->music().position_seconds(), reached) << "raising the level resumes, not restarts";
}

TEST_F(GameSoundTest, HeadlessCaptureHearsTheMusicThroughTheMixer) {
    // Set up by hand because start() does not turn on capture. The music level is chosen before
    // the tree is attached, so it is in force before the one second that is measured.
    platform::HeadlessOptions options;
    options.resource_dir = DOLVERE_RESOURCE_DIR;
    options.capture_audio = true;
    host = std::move(platform::HeadlessPlatform::create(options)).value();
    mixer = std::make_unique<audio::Mixer>();
    mixer->attach(*host);
    sound = &tree.root().add<GameSound>(*mixer, host->resource_dir());
    sound->set_music_level(2);
    host->attach(tree);
    host->run_for(1.0);
    const std::vector<float>& out = host->captured_audio();
    // Left and right samples alternate, so one second is 88200 floats.
    EXPECT_EQ(out.size(), 44100u * 2);
    // The music at −15 dB: clearly there, far from full scale.
    const double level = audio::testing::rms(audio::testing::left(out));
    // The lower bound shows that the music reached the output, and the peak limit below that the
    // bus volume was applied on the way.
    EXPECT_GT(level, 0.01);
    EXPECT_LT(audio::testing::peak(audio::testing::left(out)), 0.4);
}
