#include "audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace dolvere::audio {

namespace {
// Longer than a cycle of the lowest bass note, so the gain does not ride up
// and down within a note and bend its shape; then a recovery slow enough
// not to pump.
constexpr double HOLD_SECONDS = 0.03;
constexpr double RELEASE_SECONDS = 0.08;
}  // namespace

Limiter::Limiter(double sample_rate)
    : _release(1.0 - std::exp(-1.0 / (RELEASE_SECONDS * sample_rate))),
      _hold_frames(static_cast<int>(HOLD_SECONDS * sample_rate)) {}

void Limiter::process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const double peak = std::max(std::fabs(left), std::fabs(right));
        const double needed = peak > CEILING ? CEILING / peak : 1.0;
        if (needed < _gain) {
            _gain = needed;
            ++_frames_limited;
        }
        // A peak that reaches the ceiling again at the present gain keeps the
        // gain where it is; only a pause in the peaks lets it recover.
        if (needed <= _gain * 1.001) {
            _held = _hold_frames;
        } else if (_held > 0) {
            --_held;
        } else {
            _gain += (1.0 - _gain) * _release;
        }
        left = static_cast<float>(left * _gain);
        right = static_cast<float>(right * _gain);
    }
}

}  // namespace dolvere::audio
