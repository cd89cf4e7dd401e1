#include "score.h"

#include <array>
#include <vector>

#include "instruments.h"

namespace dolvere::music {

namespace {

// One step of a pattern: where in the bar (sixteenths), how long, what pitch.
struct Step {
    int at;
    int length;
    double pitch;
};

struct Chord {
    double bass;               // root, in the bass's octave
    std::vector<double> stab;  // middle voicing, moving by the nearest notes
    std::vector<double> pad;   // low voicing
};

// i – VI – iv – V in D minor: the raised third of A major pulls back home.
const std::array<Chord, 4> PROGRESSION{{
    {38, {62, 65, 69}, {50, 57, 65}},  // D minor
    {34, {62, 65, 70}, {46, 53, 62}},  // B flat
    {31, {62, 67, 70}, {43, 50, 58}},  // G minor
    {33, {61, 64, 69}, {45, 52, 61}},  // A major
}};

// The bass gallop, in semitones over the root; a rest is marked by -1.
constexpr std::array<int, 16> GALLOP{0, -1, 0, 12, 0, -1, 0, 12, 0, -1, 0, 12, 0, 7, 12, 0};

// The motif over the four chords, and its answer that ends on the dominant.
const std::array<std::vector<Step>, 4> MOTIF{{
    {{0, 3, 74}, {3, 3, 77}, {6, 2, 81}, {8, 2, 79}, {10, 2, 77}, {12, 4, 76}},
    {{0, 6, 74}, {6, 2, 77}, {8, 4, 74}, {12, 4, 70}},
    {{0, 3, 67}, {3, 3, 70}, {6, 2, 74}, {8, 2, 72}, {10, 2, 70}, {12, 4, 69}},
    {{0, 6, 73}, {6, 2, 76}, {8, 8, 81}},
}};
const std::array<std::vector<Step>, 2> ANSWER{{
    {{0, 3, 79}, {3, 3, 77}, {6, 2, 76}, {8, 2, 74}, {10, 2, 73}, {12, 4, 76}},
    {{0, 4, 73}, {4, 4, 69}, {8, 4, 73}, {12, 4, 76}},
}};

std::int64_t at(int bar, double sixteenth) { return bar * BAR + static_cast<std::int64_t>(sixteenth * SIXTEENTH); }

// What plays in each bar (0-based): the sections of the loop.
struct Arrangement {
    bool kick, clap, stabs, lead, breakdown;
};
Arrangement section(int bar) {
    if (bar < 4) return {true, false, false, false, false};   // bass and drums
    if (bar < 8) return {true, true, true, false, false};     // the band
    if (bar < 16) return {true, true, true, true, false};     // the motif and its answer
    if (bar < 20) return {false, false, false, false, true};  // breakdown
    return {true, true, true, true, false};                   // the motif again
}

void bass_line(Instruments& band, LoopBuffer& out, int bar, const Chord& chord, bool breakdown) {
    if (breakdown) {
        // Two long notes a bar, so the pad's pulse carries the tension alone.
        for (int half = 0; half < 2; ++half) {
            band.bass(out, {at(bar, half * 8), 7 * SIXTEENTH, chord.bass + (half ? 12.0 : 0.0), 0.7, 0.0});
        }
        return;
    }
    for (int s = 0; s < 16; ++s) {
        int offset = GALLOP[s];
        // The last beat of the loop climbs by semitones from A to C sharp,
        // straight into the D that opens it.
        if (bar == BARS - 1 && s >= 12) offset = std::array<int, 4>{0, 1, 3, 4}[s - 12];
        if (offset < 0) continue;
        const double accent = s % 4 == 0 ? 1.0 : 0.8;
        band.bass(out, {at(bar, s), SIXTEENTH * 7 / 10, chord.bass + offset, accent, 0.0});
    }
}

void drums(Instruments& band, LoopBuffer& out, int bar, const Arrangement& part) {
    if (part.kick) {
        for (int beat = 0; beat < 4; ++beat) band.kick(out, at(bar, beat * 4), 1.0);
    }
    if (bar == 19) {
        // The end of the breakdown: the kick comes back, doubling up.
        for (int s = 0; s < 16; s += s < 8 ? 4 : 2) band.kick(out, at(bar, s), 0.6 + 0.025 * s);
    }
    if (part.clap) {
        band.clap(out, at(bar, 4), 0.9);
        band.clap(out, at(bar, 12), 0.9);
        if (bar == BARS - 1) {
            band.clap(out, at(bar, 14), 0.6);
            band.clap(out, at(bar, 15), 0.7);
        }
    }
    for (int s = 0; s < 16; ++s) {
        const bool offbeat = s % 4 == 2;
        if (part.breakdown && !offbeat) continue;
        if (!part.clap && !offbeat) continue;  // the opening keeps only the off-beats
        const double pan = s % 2 == 0 ? -0.35 : 0.35;
        const bool open = offbeat && part.lead;
        band.hat(out, at(bar, s), offbeat ? 0.9 : 0.45 + 0.1 * (s % 2), pan, open);
    }
}

void melody(Instruments& band, LoopBuffer& out, int bar) {
    const int phrase_bar = bar % 4;
    // The answer takes the last two bars of the second phrase.
    const bool answer = bar >= 12 && bar < 16 && phrase_bar >= 2;
    const std::vector<Step>& steps = answer ? ANSWER[phrase_bar - 2] : MOTIF[phrase_bar];
    for (const Step& step : steps) {
        band.lead(out, {at(bar, step.at), step.length * SIXTEENTH - SIXTEENTH / 4, step.pitch, 0.9, 0.1});
    }
}

}  // namespace

LoopBuffer compose() {
    LoopBuffer mix(LOOP_FRAMES);
    LoopBuffer lead(LOOP_FRAMES);
    LoopBuffer pads(LOOP_FRAMES);
    Instruments band(0x7269626eULL);
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = PROGRESSION[bar % 4];
        const Arrangement part = section(bar);
        bass_line(band, mix, bar, chord, part.breakdown);
        drums(band, mix, bar, part);
        if (part.stabs) {
            for (int s : {3, 6, 11, 14}) band.stab(mix, at(bar, s), SIXTEENTH * 6 / 5, chord.stab, 0.85);
        }
        band.pulse_pad(pads, at(bar, 0), BAR, 2 * SIXTEENTH, chord.pad, part.breakdown ? 1.0 : 0.6);
        if (part.lead) melody(band, lead, bar);
    }
    // Rises into the motif and out of the breakdown.
    band.riser(mix, at(7, 8), BAR / 2, 0.6);
    band.riser(mix, at(19, 0), BAR, 0.9);

    // A dotted-eighth echo bouncing between the sides, on the motif only.
    lead.ping_pong_echo(3 * SIXTEENTH, 0.35, 0.4);
    pads.soften(2500.0, RATE);
    mix.mix_in(lead, 1.0);
    mix.mix_in(pads, 1.0);
    mix.remove_rumble(20.0, RATE);
    return mix;
}

}  // namespace dolvere::music
