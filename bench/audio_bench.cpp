// The mixer's cost per 10 ms of sound (441 frames, what the audio thread asks
// for at a time, roughly) in the game's busiest steady case: the music loop
// through the switched-on low-pass, one effect and three voice blips at a
// playback speed that needs resampling; against a bare copy of a buffer of
// the same size. "percent_of_10ms" is the time spent, in percent of the 10 ms
// the buffer plays for (Google Benchmark prints it with a unit of seconds:
// read "0.4s" as 0.4 %).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/mixer.h"
#include "audio/player.h"
#include "audio/wav.h"
#include "game/sound/effects.h"
#include "game/sound/game_sound.h"

namespace {

using namespace dolvere;

constexpr int FRAMES = 441;

// A voice blip's shape at 22 050 Hz: square plus octave, fast decay.
audio::SoundPtr blip(double f) {
    std::vector<std::int16_t> samples(992);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / 22050.0;
        const double v = 0.5 * (std::sin(2.0 * std::numbers::pi * f * t) >= 0 ? 1.0 : -1.0) +
                         0.3 * std::sin(4.0 * std::numbers::pi * f * t);
        samples[i] = static_cast<std::int16_t>(v * std::exp(-55.0 * t) * 14000.0);
    }
    return audio::Sound::make_mono(std::move(samples), 22050, "blip");
}

benchmark::Counter percent_of_10ms(const benchmark::State& state) {
    // A rate inverted is seconds per unit: per 0.1 ms of sound, that is percent of 10 ms.
    return benchmark::Counter(0.0001 * static_cast<double>(state.iterations()),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void mix_music_effect_and_three_voices(benchmark::State& state) {
    audio::Mixer mixer;
    sound::GameSound::setup_buses(mixer);
    const int music_bus = *mixer.find_bus(sound::MUSIC_BUS);
    mixer.set_effect_enabled(music_bus, 0, true);
    auto loop = audio::load_wav(std::filesystem::path(DOLVERE_RESOURCE_DIR) / sound::MUSIC_FILE);
    if (!loop) {
        state.SkipWithError(loop.error().c_str());
        return;
    }
    audio::Player music(mixer, sound::MUSIC_BUS);
    music.set_speed(0.9);  // the cross-examination's pitch: resampled, filtered
    music.set_loop(0, (*loop)->frames());
    music.play(*loop);
    // Looped so that every part keeps sounding however long the run is.
    audio::Player effect(mixer, sound::SFX_BUS);
    effect.set_loop(0, 26460);
    effect.play(sound::synth_beep(520, 0.3));
    std::vector<std::unique_ptr<audio::Player>> voices;
    for (double f : {150.0, 274.0, 402.0}) {
        voices.push_back(std::make_unique<audio::Player>(mixer, sound::SFX_BUS));
        voices.back()->set_speed(1.06);
        voices.back()->set_loop(0, 992);
        voices.back()->play(blip(f));
    }
    std::vector<float> out(FRAMES * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        mixer.render(out.data(), FRAMES);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["percent_of_10ms"] = percent_of_10ms(state);
}
BENCHMARK(mix_music_effect_and_three_voices);

void copy_a_buffer_of_10ms(benchmark::State& state) {
    std::vector<float> from(FRAMES * 2, 0.25f), to(FRAMES * 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(float));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["percent_of_10ms"] = percent_of_10ms(state);
}
BENCHMARK(copy_a_buffer_of_10ms);

}  // namespace

BENCHMARK_MAIN();
