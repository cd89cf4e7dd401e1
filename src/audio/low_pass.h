#pragma once

namespace dolvere::audio {

// A stereo two-pole low-pass (the audio EQ cookbook's biquad, Q = 1/√2, so
// no resonant bump) that can be switched on and off without a click: the
// filter always runs, and switching crossfades between its output and the
// dry signal over a few milliseconds.
class LowPass {
public:
    LowPass() = default;
    LowPass(double cutoff_hz, double sample_rate);

    void set_enabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }
    double cutoff() const { return _cutoff; }

    // Filters interleaved stereo frames in place.
    void process(float* stereo, int frames);

private:
    double _cutoff = 0.0;
    double _b0 = 1.0, _b1 = 0.0, _b2 = 0.0, _a1 = 0.0, _a2 = 0.0;
    // Direct form I history per channel: x[n-1], x[n-2], y[n-1], y[n-2].
    double _x1[2] = {}, _x2[2] = {}, _y1[2] = {}, _y2[2] = {};
    bool _enabled = false;
    double _wet = 0.0;       // 0 dry .. 1 filtered, moving toward _enabled
    double _wet_step = 1.0;  // per frame
};

}  // namespace dolvere::audio
