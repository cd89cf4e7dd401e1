/*
 * Makes test signals, runs a mixer and measures what comes out. A test plays a sound from tone or
 * constant, pulls interleaved stereo floats with render, picks one channel with left and hands the
 * doubles to peak, rms or frequency. The helpers keep no state of their own.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio/mixer.h"
#include "audio/sound.h"

namespace dolvere::audio::testing {

// A mono sine of `amplitude` (0..1 of full scale) as 16-bit PCM.
inline SoundPtr tone(double hz, double seconds, double amplitude = 0.5, int rate = 44100) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
    }
    return Sound::make_mono(std::move(samples), rate, "tone");
}

// The same value in every sample.
inline SoundPtr constant(double value, int frames, int rate = 44100) {
    // The cast cuts towards zero: 0.5 becomes 16383, not 16383.5, so a test should compare levels
    // with a small tolerance.
    return Sound::make_mono(std::vector<std::int16_t>(frames, static_cast<std::int16_t>(value * 32767.0)), rate,
                            "constant");
}

inline std::vector<float> render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    mixer.render(out.data(), frames);
    return out;
}

// The left channel of interleaved stereo, from frame `from` on.
inline std::vector<double> left(const std::vector<float>& stereo, std::size_t from = 0) {
    std::vector<double> out;
    // Two floats make a frame, so frame 441 starts at index 882. A start past the end gives an
    // empty result.
    for (std::size_t i = 2 * from; i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

inline double peak(const std::vector<double>& x) {
    double p = 0.0;
    for (double v : x) p = std::max(p, std::fabs(v));
    return p;
}

inline double rms(const std::vector<double>& x) {
    double sum = 0.0;
    for (double v : x) sum += v * v;
    return x.empty() ? 0.0 : std::sqrt(sum / x.size());
}

// Frequency from the rising zero crossings, interpolated between samples.
inline double frequency(const std::vector<double>& x, double rate = 44100.0) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < 0.0 && x[i] >= 0.0) {
            // With -0.1 before and 0.3 after, the crossing lies -0.1 / -0.4 = 0.25 of a sample
            // past i - 1. The divisor cannot be zero, as the first value is negative and the
            // second is not.
            const double at = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    // Eleven crossings enclose ten periods: spread over 441 samples at 44100 Hz they give 1000 Hz.
    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

}  // namespace dolvere::audio::testing
