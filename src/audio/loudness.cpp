#include "audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/decibels.h"

namespace dolvere::audio {

namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting curve, from their analogue definitions,
// so any sample rate gets its own coefficients: a +4 dB shelf above about
// 1.7 kHz (the head), then a high-pass near 38 Hz.
Biquad shelf(double rate) {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gain_db / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad high_pass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double block_loudness(double mean_square) { return -0.691 + 10.0 * std::log10(mean_square); }

}  // namespace

double integrated_loudness(const std::vector<float>& interleaved, int channels, double sample_rate) {
    if (channels < 1) return -INFINITY;
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    const auto step = static_cast<std::size_t>(sample_rate * 0.1);
    if (frames < 4 * step) return -INFINITY;

    // Pass 1: K-weighted energy of every 100 ms step, summed over channels.
    std::vector<double> energy(frames / step, 0.0);
    for (int c = 0; c < channels; ++c) {
        Biquad first = shelf(sample_rate);
        Biquad second = high_pass(sample_rate);
        for (std::size_t i = 0; i < energy.size() * step; ++i) {
            const double y = second.run(first.run(interleaved[i * channels + c]));
            energy[i / step] += y * y;
        }
    }
    // Pass 2: 400 ms blocks overlapping by three quarters.
    std::vector<double> blocks;
    for (std::size_t b = 0; b + 4 <= energy.size(); ++b) {
        blocks.push_back((energy[b] + energy[b + 1] + energy[b + 2] + energy[b + 3]) / (4.0 * step));
    }
    // Pass 3: the absolute gate drops silence, the relative gate the quiet
    // passages, so a pause does not pull the figure down.
    auto gated_mean = [&blocks](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (double z : blocks) {
            if (z > 0.0 && block_loudness(z) > threshold) {
                sum += z;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double absolute = gated_mean(-70.0);
    if (absolute <= 0.0) return -INFINITY;
    const double relative = gated_mean(block_loudness(absolute) - 10.0);
    return relative > 0.0 ? block_loudness(relative) : -INFINITY;
}

double sample_peak_db(const std::vector<float>& interleaved) {
    double peak = 0.0;
    for (float s : interleaved) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return gain_to_db(peak);
}

}  // namespace dolvere::audio
