#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/sound.h"
#include "game/model/pcg32.h"

namespace dolvere::sound {

// The game's synthesised effects: 16-bit mono PCM made on demand, one buffer
// per call, never cached. Pure functions, so widgets, screens and tools can
// all make them.
inline constexpr int EFFECT_RATE = 44100;
// The level the effects player takes for each.
inline constexpr double BEEP_DB = -2.0;
inline constexpr double WHOOSH_DB = -4.0;

// The decaying chord of a beep: root, third, fifth and octave, minor below
// 260 Hz (the grave events), major from there on.
struct BeepChord {
    double root = 0.0;
    bool minor = false;
    std::array<double, 4> notes{};
};
BeepChord beep_chord(double freq);

// A pitched impact: 80 ms of swelling filtered noise, then a thump falling
// from 140 Hz to 45 Hz and the chord. Lasts max(dur, 0.6) s. The noise is
// seeded by the integer part of `freq`, so each pitch always sounds the same.
audio::SoundPtr synth_beep(double freq, double dur);
// The same beep made a share at a time, for a caller that spreads its cost
// over frames: whatever the shares, the samples are synth_beep's.
class BeepSynth {
public:
    BeepSynth(double freq, double dur);
    double freq() const { return _freq; }
    double dur() const { return _dur; }
    // Makes up to `count` more samples; true once every one is made.
    bool make(std::size_t count);
    bool done() const { return _next == _samples.size(); }
    // Makes what is missing and hands the sound over; the synth is spent.
    audio::SoundPtr finish();

private:
    double _freq, _dur;
    std::array<double, 4> _notes{};
    model::Pcg32 _noise;
    std::vector<std::int16_t> _samples;
    std::size_t _next = 0;
    double _lp = 0.0;
    double _phase = 0.0;
};

// A 0.45 s noise burst whose filter opens as it goes; always the same.
audio::SoundPtr synth_whoosh();

}  // namespace dolvere::sound
