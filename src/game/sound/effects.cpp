/*
 * Synthesises the game's beep and whoosh as 16-bit mono sounds, from sines and filtered noise. A
 * beep can be rendered in slices: each call of make continues where the last one stopped, and
 * finish renders what is left and hands over the buffer. The noise is seeded from fixed values or
 * the pitch, so equal arguments give equal samples.
 */
#include "game/sound/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/model/pcg32.h"

namespace dolvere::sound {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// One uniform draw in [−1, 1].
double noise(model::Pcg32& random) { return random.next() / 4294967295.0 * 2.0 - 1.0; }

// v × full scale, cut toward zero, as the game's buffers are written.
std::int16_t to_sample(double v, double full_scale) { return static_cast<std::int16_t>(std::trunc(v * full_scale)); }

}  // namespace

BeepChord beep_chord(double freq) {
    BeepChord chord;
    // The clamp comes before the halving, so the root lies between 55 and 330 Hz. A beep of 660
    // gives 330, 415.8, 495 and 660.
    chord.root = std::clamp(freq, 110.0, 660.0) * 0.5;
    chord.minor = freq < 260.0;
    const double third = chord.minor ? 1.189 : 1.26;
    chord.notes = {chord.root, chord.root * third, chord.root * 1.5, chord.root * 2.0};
    return chord;
}

// The frequency goes through a signed integer first, since converting a negative double straight
// to unsigned is undefined. A beep lasts at least 0.6 s, whatever dur asks for.
BeepSynth::BeepSynth(double freq, double dur)
    : _freq(freq),
      _dur(dur),
      _notes(beep_chord(freq).notes),
      _noise(static_cast<std::uint64_t>(static_cast<std::int64_t>(freq))),
      _samples(static_cast<std::size_t>(EFFECT_RATE * std::max(dur, 0.6))) {}

// The filter, the phase and the noise generator carry over between calls, so slicing does not
// alter the sound, and samples must be made in order.
bool BeepSynth::make(std::size_t count) {
    constexpr double ONSET = 0.08;  // the noise swells alone before the hit
    const std::size_t end = std::min(_samples.size(), _next + count);
    for (std::size_t i = _next; i < end; ++i) {
        const double t = static_cast<double>(i) / EFFECT_RATE;
        const double te = std::max(0.0, t - ONSET);
        _lp += 0.08 * (noise(_noise) - _lp);
        const double swell =
            _lp * std::clamp(t / ONSET, 0.0, 1.0) * (t < ONSET ? 1.0 : std::exp(-40.0 * (t - ONSET))) * 0.9;
        // The thump's phase runs from the first sample, so it enters mid-cycle.
        const double g = 140.0 + (45.0 - 140.0) * std::clamp(te / 0.15, 0.0, 1.0);
        // Summing the phase step by step keeps the wave continuous while its pitch glides from 140
        // to 45 Hz.
        _phase += TWO_PI * g / EFFECT_RATE;
        const double thump = t >= ONSET ? std::sin(_phase) * std::exp(-14.0 * te) : 0.0;
        double sum = 0.0;
        if (t >= ONSET) {
            for (int k = 0; k < 4; ++k) {
                const double f = _notes[k];
                // Higher notes fade faster, at rates of 3 to 6 per second.
                sum += (std::sin(TWO_PI * f * te) + 0.25 * std::sin(TWO_PI * 2.0 * f * te)) * std::exp(-(3.0 + k) * te);
            }
            // A ramp of 5 ms keeps the chord's entry from clicking.
            sum *= std::min(1.0, te / 0.005) * 0.22;
        }
        // The clamp keeps the product within 32000, inside the range of a 16-bit sample.
        const double v = std::clamp((0.5 * swell + 0.7 * thump + sum) * 0.55, -1.0, 1.0);
        _samples[i] = to_sample(v, 32000.0);
    }
    _next = end;
    return done();
}

// The buffer is moved out, so the synth is spent afterwards.
audio::SoundPtr BeepSynth::finish() {
    make(_samples.size());
    return audio::Sound::make_mono(std::move(_samples), EFFECT_RATE, "beep " + std::to_string(static_cast<long>(_freq)));
}

audio::SoundPtr synth_beep(double freq, double dur) { return BeepSynth(freq, dur).finish(); }

audio::SoundPtr synth_whoosh() {
    constexpr std::size_t n = 19845;  // 0.45 s
    model::Pcg32 random(7);
    std::vector<std::int16_t> samples(n);
    double lp = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        // The filter opens as the sound advances, letting more high frequencies through.
        const double cut = 0.02 + (0.35 - 0.02) * x;
        lp += cut * (noise(random) - lp);
        // The half sine starts at zero and closes near it, avoiding clicks, while the second
        // factor weakens the later part.
        const double env = std::sin(std::numbers::pi * x) * (1.0 - 0.5 * x);
        samples[i] = to_sample(std::clamp(lp * env * 1.6, -1.0, 1.0), 26000.0);
    }
    return audio::Sound::make_mono(std::move(samples), EFFECT_RATE, "whoosh");
}

}  // namespace dolvere::sound
