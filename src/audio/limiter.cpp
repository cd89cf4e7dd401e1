#include "audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace dolvere::audio {

namespace {
// Slow enough that the recovery does not flutter on a bass note.
constexpr double RELEASE_SECONDS = 0.08;
}  // namespace

Limiter::Limiter(double sample_rate) : _release(1.0 - std::exp(-1.0 / (RELEASE_SECONDS * sample_rate))) {}

void Limiter::process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const double peak = std::max(std::fabs(left), std::fabs(right));
        _gain += (1.0 - _gain) * _release;
        if (peak * _gain > CEILING) {
            _gain = CEILING / peak;
            ++_frames_limited;
        }
        left = static_cast<float>(left * _gain);
        right = static_cast<float>(right * _gain);
    }
}

}  // namespace dolvere::audio
