#include "audio/low_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dolvere::audio {

namespace {
// Long enough that the switch makes no click, short enough to feel "at once".
constexpr double CROSSFADE_SECONDS = 0.005;
}  // namespace

LowPass::LowPass(double cutoff_hz, double sample_rate) : _cutoff(cutoff_hz) {
    const double w0 = 2.0 * std::numbers::pi * cutoff_hz / sample_rate;
    const double alpha = std::sin(w0) / std::numbers::sqrt2;  // sin(w0) / (2 Q)
    const double cos_w0 = std::cos(w0);
    const double a0 = 1.0 + alpha;
    _b0 = (1.0 - cos_w0) / 2.0 / a0;
    _b1 = (1.0 - cos_w0) / a0;
    _b2 = _b0;
    _a1 = -2.0 * cos_w0 / a0;
    _a2 = (1.0 - alpha) / a0;
    _wet_step = 1.0 / (CROSSFADE_SECONDS * sample_rate);
}

void LowPass::process(float* stereo, int frames) {
    const double target = _enabled ? 1.0 : 0.0;
    for (int i = 0; i < frames; ++i) {
        if (_wet < target) {
            _wet = std::min(target, _wet + _wet_step);
        } else if (_wet > target) {
            _wet = std::max(target, _wet - _wet_step);
        }
        for (int c = 0; c < 2; ++c) {
            const double x = stereo[2 * i + c];
            double y = _b0 * x + _b1 * _x1[c] + _b2 * _x2[c] - _a1 * _y1[c] - _a2 * _y2[c];
            // Flush denormals, which would slow the audio thread in silence.
            if (std::fabs(y) < 1e-20) y = 0.0;
            _x2[c] = _x1[c];
            _x1[c] = x;
            _y2[c] = _y1[c];
            _y1[c] = y;
            stereo[2 * i + c] = static_cast<float>(x + (y - x) * _wet);
        }
    }
}

}  // namespace dolvere::audio
