#pragma once

#include <cstdint>

namespace dolvere::audio {

// The master's safety stage. A sum of players past full scale is turned down
// as a whole rather than clipped: the gain drops at once to what keeps the
// loudest channel at the ceiling, holds while the peaks keep coming, then
// recovers smoothly, so the waveform keeps its shape and no sample ever
// passes the ceiling. The number of frames
// it had to turn down is counted, so a mix that leans on it shows up.
class Limiter {
public:
    static constexpr float CEILING = 0.98f;  // about −0.2 dBFS

    explicit Limiter(double sample_rate);

    void process(float* stereo, int frames);

    double gain() const { return _gain; }
    std::uint64_t frames_limited() const { return _frames_limited; }

private:
    double _gain = 1.0;
    double _release = 0.0;  // per-frame step of the recovery toward 1
    int _hold_frames = 0;
    int _held = 0;  // frames left before the recovery starts
    std::uint64_t _frames_limited = 0;
};

}  // namespace dolvere::audio
