#pragma once

#include <array>

#include "audio/sound.h"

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
// A 0.45 s noise burst whose filter opens as it goes; always the same.
audio::SoundPtr synth_whoosh();

}  // namespace dolvere::sound
