#pragma once

#include <cstdint>
#include <vector>

#include "game/model/pcg32.h"
#include "loop_buffer.h"

namespace dolvere::music {

inline constexpr double RATE = 44100.0;

// A note of the score: where it starts and how long it is held, in frames;
// its pitch as a MIDI number (69 = A 440 Hz); its loudness 0..1; its place
// between left (−1) and right (+1).
struct Note {
    std::int64_t start = 0;
    std::int64_t length = 0;
    double pitch = 60.0;
    double velocity = 1.0;
    double pan = 0.0;
};

double frequency(double pitch);

// The band. Each draws one note into a loop buffer; all are synthesised from
// oscillators, filters and noise, so the music is ours to the last sample.
class Instruments {
public:
    explicit Instruments(std::uint64_t seed) : _noise(seed) {}

    // Sawtooth and a sine an octave under, through a resonant low-pass that
    // snaps shut: the driving bass.
    void bass(LoopBuffer& out, const Note& note);
    // A falling sine with a click on top.
    void kick(LoopBuffer& out, std::int64_t at, double velocity);
    // Three quick bursts of band-passed noise and a tail.
    void clap(LoopBuffer& out, std::int64_t at, double velocity);
    // High noise, short (closed) or long (open).
    void hat(LoopBuffer& out, std::int64_t at, double velocity, double pan, bool open);
    // A short bright chord of detuned saws, spread left and right.
    void stab(LoopBuffer& out, std::int64_t at, std::int64_t length, const std::vector<double>& pitches,
              double velocity);
    // A narrow pulse with a late vibrato: the motif's voice.
    void lead(LoopBuffer& out, const Note& note);
    // A dark sustained chord chopped into eighths: the tense pulse.
    void pulse_pad(LoopBuffer& out, std::int64_t at, std::int64_t length, std::int64_t chop,
                   const std::vector<double>& pitches, double velocity);
    // Noise whose filter opens over its length: the rise into a new section.
    void riser(LoopBuffer& out, std::int64_t at, std::int64_t length, double velocity);

private:
    double noise() { return _noise.next() / 4294967295.0 * 2.0 - 1.0; }

    model::Pcg32 _noise;
};

}  // namespace dolvere::music
