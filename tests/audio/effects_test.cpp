/*
 * Checks the synthesised beeps and the whoosh by looking at their samples, 44100 to the second.
 * Windows are given as sample indexes: the hit at 80 ms is sample 0.08 × 44100 = 3528. The
 * synthesis has to be repeatable, so several tests make a sound twice, or whole and in shares, and
 * compare the samples exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/sound/effects.h"

using namespace dolvere;
using sound::beep_chord;
using sound::synth_beep;
using sound::synth_whoosh;

namespace {

// Largest magnitude in [from, to), 0 for an empty range; `to` must not pass the end. Widening to
// int first gives −32768 a magnitude too.
int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

}  // namespace

TEST(BeepTest, ChordRootAndModeFollowThePitch) {
    struct Case {
        double freq, root;
        bool minor;
    };
    // The root is half the pitch within limits: 98 gives 55, not 49, and 700 gives 330, not 350.
    // The pair 259 and 260 straddles the change from minor to major.
    for (const Case c : {Case{98, 55, true}, Case{120, 60, true}, Case{259, 129.5, true}, Case{260, 130, false},
                         Case{520, 260, false}, Case{700, 330, false}, Case{760, 330, false}}) {
        const sound::BeepChord chord = beep_chord(c.freq);
        EXPECT_DOUBLE_EQ(chord.root, c.root) << c.freq;
        EXPECT_EQ(chord.minor, c.minor) << c.freq;
        EXPECT_DOUBLE_EQ(chord.notes[1], c.root * (c.minor ? 1.189 : 1.26)) << c.freq;
        EXPECT_DOUBLE_EQ(chord.notes[2], c.root * 1.5);
        EXPECT_DOUBLE_EQ(chord.notes[3], c.root * 2.0);
    }
}

TEST(BeepTest, LengthIsAtLeastSixTenthsOfASecond) {
    struct Case {
        double freq, dur;
        std::size_t samples;
    };
    // 0.6 s is 26460 samples, so the three shorter requests are raised to it, while 1.0 s keeps
    // its 44100.
    for (const Case c : {Case{98, 0.4, 26460}, Case{520, 0.25, 26460}, Case{760, 0.3, 26460}, Case{300, 1.0, 44100}}) {
        const audio::SoundPtr s = synth_beep(c.freq, c.dur);
        EXPECT_EQ(s->samples().size(), c.samples) << c.freq << " Hz, " << c.dur << " s";
        EXPECT_EQ(s->rate(), 44100);
        EXPECT_EQ(s->channels(), 1);
    }
}

TEST(BeepTest, OnlyTheNoiseSoundsBeforeTheHitAt80Ms) {
    for (double freq : {98.0, 260.0, 760.0}) {
        const audio::SoundPtr beep = synth_beep(freq, 0.3);
        const std::vector<std::int16_t>& s = beep->samples();
        EXPECT_EQ(s[0], 0) << "the swell starts from nothing";
        // The swell alone tops out at 0.5 × 0.9 × 0.55 of full scale; the
        // thump (0.7 × 0.55) would go past that.
        const int swell_limit = static_cast<int>(0.5 * 0.9 * 0.55 * 32000);
        // The limit is about 7920. The windows are the 80 ms before the hit, the first and last 20
        // ms of those, and the 50 ms after it.
        EXPECT_LE(peak(s, 0, 3528), swell_limit) << freq;
        EXPECT_LT(peak(s, 0, 882), peak(s, 2646, 3528)) << "the noise fades in";
        EXPECT_GT(peak(s, 3528, 3528 + 2205), swell_limit) << "the thump and chord come in at 80 ms";
    }
}

TEST(BeepTest, EachPitchHasItsOwnAlwaysIdenticalNoise) {
    // Both lengths are under the 0.6 s minimum, so even the sample counts agree.
    EXPECT_EQ(synth_beep(520, 0.3)->samples(), synth_beep(520, 0.4)->samples());
    // Same root, different seeds: they part in the noise before the hit.
    const audio::SoundPtr a = synth_beep(700, 0.3);
    const audio::SoundPtr b = synth_beep(760, 0.3);
    EXPECT_FALSE(std::equal(a->samples().begin(), a->samples().begin() + 3528, b->samples().begin()));
    EXPECT_EQ(synth_beep(520, 0.3)->name(), "beep 520");
}

TEST(BeepTest, MadeAShareAtATimeItIsTheSameBeep) {
    // Shares that split the noise's onset, the hit and the tail unevenly,
    // one longer than the beep, and one sample at a time across the hit.
    struct Case {
        double freq, dur;
        std::size_t share;
    };
    // A share of 3527 stops one sample short of the hit, 2205 divides 26460 evenly into 12, and
    // 50000 exceeds the 44100 samples of the 1.0 s beep.
    for (const Case c : {Case{760, 0.3, 2205}, Case{200, 0.3, 1000}, Case{98, 0.4, 3527}, Case{520, 1.0, 50000},
                         Case{660, 0.3, 1}}) {
        sound::BeepSynth synth(c.freq, c.dur);
        int shares = 0;
        while (!synth.make(c.share)) ++shares;
        EXPECT_TRUE(synth.done());
        const audio::SoundPtr whole = synth_beep(c.freq, c.dur);
        // The loop does not count the call that completes the beep, hence the 1. The right side
        // rounds up: 26460 samples in shares of 1000 take 27 calls.
        EXPECT_EQ(shares + 1, static_cast<int>((whole->samples().size() + c.share - 1) / c.share)) << c.freq;
        const audio::SoundPtr made = synth.finish();
        EXPECT_EQ(made->samples(), whole->samples()) << c.freq << " Hz in shares of " << c.share;
        EXPECT_EQ(made->name(), whole->name());
    }
    // Finished half way, the rest is made then.
    sound::BeepSynth half(760, 0.3);
    half.make(13000);
    EXPECT_FALSE(half.done());
    EXPECT_EQ(half.finish()->samples(), synth_beep(760, 0.3)->samples());
}

TEST(WhooshTest, IsAFixedSweptBurst) {
    const audio::SoundPtr w = synth_whoosh();
    const std::vector<std::int16_t>& s = w->samples();
    // 0.45 s of sound. The windows below read up to index 19844, so a wrong length must stop the
    // test here.
    ASSERT_EQ(s.size(), 19845u);
    EXPECT_EQ(s[0], 0) << "the envelope starts at zero";
    EXPECT_EQ(s, synth_whoosh()->samples());
    EXPECT_LE(peak(s, 0, s.size()), 26000);
    // Rises and falls: the middle is the loud part, the end dies away.
    EXPECT_GT(peak(s, 8000, 12000), 2 * peak(s, 18845, 19845));
    EXPECT_EQ(w->name(), "whoosh");
}
