/*
 * Levels a stereo mix by alternating a gain that aims at the loudness with a bend that holds the
 * peaks, then converts it to 16-bit. Each pass measures what the previous bend left, and the bend
 * comes last, so the ceiling wins where the two disagree. The returned figures are measured on the
 * rounded samples, not on the float mix.
 */
#include "master.h"

#include <algorithm>
#include <cmath>

#include "audio/decibels.h"
#include "audio/loudness.h"
#include "instruments.h"

namespace dolvere::music {

namespace {

// Leaves everything under the knee alone and bends what is above it toward
// the ceiling, never past it: only the kick's and the claps' tips are touched.
void soft_ceiling(std::vector<float>& samples, double ceiling) {
    const double knee = ceiling * 0.8;
    for (float& s : samples) {
        const double magnitude = std::fabs(s);
        if (magnitude <= knee) continue;
        // The tanh starts with slope 1 at the knee, so the curve joins the untouched part without
        // a corner: with a ceiling of 1.0, a sample of 1.0 comes out near 0.95.
        const double bent = knee + (ceiling - knee) * std::tanh((magnitude - knee) / (ceiling - knee));
        s = static_cast<float>(std::copysign(bent, s));
    }
}

}  // namespace

Mastered master(std::vector<float> interleaved, double target_lufs, double ceiling_dbfs) {
    const double ceiling = audio::db_to_gain(ceiling_dbfs);
    for (int pass = 0; pass < 4; ++pass) {
        const double loudness = audio::integrated_loudness(interleaved, 2, RATE);
        const auto gain = static_cast<float>(audio::db_to_gain(target_lufs - loudness));
        for (float& s : interleaved) s *= gain;
        soft_ceiling(interleaved, ceiling);
    }
    Mastered out;
    out.samples.resize(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), out.samples.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s * 32767.0, -32768.0, 32767.0)));
    });
    std::vector<float> quantised(out.samples.size());
    std::transform(out.samples.begin(), out.samples.end(), quantised.begin(),
                   [](std::int16_t s) { return static_cast<float>(s / 32768.0); });
    out.loudness_lufs = audio::integrated_loudness(quantised, 2, RATE);
    out.peak_dbfs = audio::sample_peak_db(quantised);
    return out;
}

}  // namespace dolvere::music
