/*
 * Synthesises the instruments frame by frame: an oscillator or noise source is shaped by filters
 * and envelopes, and the result is added to a LoopBuffer, which wraps frames past its end.
 * Oscillator phases count turns, not radians, and advance by frequency over RATE per frame.
 * Filters and phases are local to a call, so notes do not disturb each other, but the noise
 * generator is shared: changing the order of noisy calls changes their samples.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dolvere::music {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// PolyBLEP: rounds the jump of a saw or pulse over one sample, so the high
// notes do not alias into a whistle.
double blep(double phase, double step) {
    // Just after the jump t runs from 0 to 1 and the correction from -1 to 0. At phase 0 the plain
    // saw is -1, and taking away -1 puts it at 0, the middle of the jump.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    // Just before the jump t runs from -1 to 0 and the correction, (t + 1) squared, from 0 to 1,
    // which brings the saw down to the same middle.
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double saw(double phase, double step) { return 2.0 * phase - 1.0 - blep(phase, step); }

double pulse(double phase, double step, double width) {
    // Moves the falling edge to phase 0 so that blep can round it too: with width 0.3, phase 0.3
    // becomes 1.0 and wraps to 0. The rising edge already sits at 0; the two jumps have opposite
    // signs, hence the opposite signs of the corrections.
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    return (phase < width ? 1.0 : -1.0) + blep(phase, step) - blep(shifted, step);
}

// A state-variable filter (trapezoidal), stable at any cutoff below Nyquist;
// low-pass or band-pass output.
class Filter {
public:
    // Both low() and band() advance the filter by one sample, so a filter takes one call per
    // frame, and each channel needs its own.
    double low(double x, double cutoff, double resonance) {
        run(x, cutoff, resonance);
        return _low;
    }
    double band(double x, double cutoff, double resonance) {
        run(x, cutoff, resonance);
        return _band;
    }

private:
    void run(double x, double cutoff, double resonance) {
        // The cap at 0.45 of the rate, 19845 Hz, keeps the tangent away from its pole at half the
        // rate.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, RATE * 0.45) / RATE);
        // k is the damping: resonance 0 gives 2, 0.35 gives 1.3, and 1 would leave none.
        const double k = 2.0 - 2.0 * resonance;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        _band = a1 * _ic1 + g * a1 * (x - _ic2);
        _low = _ic2 + g * _band;
        // The integrator states change last, since both outputs above are computed from their old
        // values.
        _ic1 = 2.0 * _band - _ic1;
        _ic2 = 2.0 * _low - _ic2;
    }

    double _ic1 = 0.0, _ic2 = 0.0;
    double _low = 0.0, _band = 0.0;
};

// Equal-power placement.
double left_gain(double pan) { return std::cos((pan + 1.0) * std::numbers::pi / 4.0); }
// At pan 0 both gains are about 0.707; their squares sum to 1 at every position.
double right_gain(double pan) { return std::sin((pan + 1.0) * std::numbers::pi / 4.0); }

// Attack, then hold, then an exponential release after the note's length.
double gate(std::int64_t i, std::int64_t length, double attack, double release) {
    const double t = i / RATE;
    const double up = std::min(1.0, t / attack);
    if (i < length) return up;
    // The attack ramp stays a factor, so a note shorter than its attack does not leap to full
    // level on release. `release` is a time constant in seconds: after that long, about 37 % is
    // left.
    return up * std::exp(-(i - length) / RATE / release);
}

// A chord of sawtooths, each note twice, a little flat on the left and as
// sharp on the right: the width of the stabs and the pad.
class DetunedSaws {
public:
    DetunedSaws(const std::vector<double>& pitches, double detune) : _phases(pitches.size() * 2, 0.0) {
        for (double pitch : pitches) {
            // Even slots hold the flat copies and odd slots the sharp ones, and next() picks the
            // channel by that parity. A detune of 0.0035 is about 6 cents each way.
            _steps.push_back(frequency(pitch) * (1.0 - detune) / RATE);
            _steps.push_back(frequency(pitch) * (1.0 + detune) / RATE);
        }
    }
    // The next frame's left and right sums.
    void next(double& left, double& right) {
        left = right = 0.0;
        for (std::size_t k = 0; k < _phases.size(); ++k) {
            (k % 2 == 0 ? left : right) += saw(_phases[k], _steps[k]);
            _phases[k] += _steps[k];
            _phases[k] -= std::floor(_phases[k]);
        }
    }

private:
    std::vector<double> _phases;
    std::vector<double> _steps;
};

}  // namespace

double frequency(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

void Instruments::bass(LoopBuffer& out, const Note& note) {
    const double f = frequency(note.pitch);
    const double step = f / RATE;
    // Room for the release: with its 12 ms time constant the note is down to about 1.5 % when the
    // 50 ms run out.
    const std::int64_t tail = static_cast<std::int64_t>(RATE * 0.05);
    Filter filter;
    double phase = 0.0, sub = 0.0;
    for (std::int64_t i = 0; i < note.length + tail; ++i) {
        const double t = i / RATE;
        // At full velocity the cutoff falls from 2620 Hz towards 220 Hz; softer notes start lower
        // and so sound duller.
        const double cutoff = 220.0 + 2400.0 * std::exp(-t * 22.0) * note.velocity;
        const double raw = saw(phase, step) * 0.7 + std::sin(TWO_PI * sub) * 0.6;
        double v = filter.low(raw, cutoff, 0.35) * gate(i, note.length, 0.002, 0.012);
        v = std::tanh(v * 1.6) * note.velocity * 0.55;
        out.add(note.start + i, v, v);
        phase += step;
        phase -= std::floor(phase);
        // The sub needs its own phase: half of the wrapped saw phase would never pass 0.5 and
        // would repeat half a sine.
        sub += step * 0.5;
        sub -= std::floor(sub);
    }
}

void Instruments::kick(LoopBuffer& out, std::int64_t at, double velocity) {
    const std::int64_t n = static_cast<std::int64_t>(RATE * 0.42);
    double phase = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = i / RATE;
        const double f = 46.0 + 130.0 * std::exp(-t * 38.0);
        // The pitch slides from 176 Hz towards 46 Hz, so the phase is summed frame by frame;
        // multiplying the current frequency by the time would give the wrong pitch.
        phase += f / RATE;
        const double body = std::sin(TWO_PI * phase) * std::exp(-t * 7.5);
        const double click = noise() * std::exp(-t * 900.0) * 0.15;
        // Velocity multiplies after the tanh, so a soft kick has the same distortion as a loud
        // one.
        const double v = std::tanh((body + click) * 1.8) * velocity * 0.8;
        out.add(at + i, v, v);
    }
}

void Instruments::clap(LoopBuffer& out, std::int64_t at, double velocity) {
    const std::int64_t n = static_cast<std::int64_t>(RATE * 0.3);
    Filter band;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = i / RATE;
        // Three hands a few milliseconds apart, then the room.
        const double burst = t < 0.033 ? std::exp(-std::fmod(t, 0.011) * 300.0) : 0.0;
        // The fmod above restarts the decay at 0, 11 and 22 ms, each burst falling to about 4 %.
        // The room enters with the third burst and overlaps it until 33 ms.
        const double room = t >= 0.022 ? std::exp(-(t - 0.022) * 18.0) * 0.6 : 0.0;
        const double v = band.band(noise(), 1500.0, 0.6) * (burst + room) * velocity * 1.1;
        out.add(at + i, v * 0.95, v);
    }
}

void Instruments::hat(LoopBuffer& out, std::int64_t at, double velocity, double pan, bool open) {
    const std::int64_t n = static_cast<std::int64_t>(RATE * (open ? 0.25 : 0.05));
    // Decay and length go together, so that little is cut off at the end: about 3 % is left of the
    // open hat and 1 % of the closed one.
    const double decay = open ? 14.0 : 90.0;
    double previous = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = i / RATE;
        const double white = noise();
        // A first difference keeps only the hiss.
        const double v = (white - previous) * 0.5 * std::exp(-t * decay) * velocity * 0.5;
        previous = white;
        out.add(at + i, v * left_gain(pan), v * right_gain(pan));
    }
}

void Instruments::stab(LoopBuffer& out, std::int64_t at, std::int64_t length, const std::vector<double>& pitches,
                       double velocity) {
    const std::int64_t tail = static_cast<std::int64_t>(RATE * 0.06);
    Filter filter_left, filter_right;
    DetunedSaws saws(pitches, 0.0035);
    for (std::int64_t i = 0; i < length + tail; ++i) {
        const double t = i / RATE;
        double left = 0.0, right = 0.0;
        saws.next(left, right);
        const double cutoff = 900.0 + 3500.0 * std::exp(-t * 30.0);
        // The saws are summed without dividing by their number, so a chord with more notes comes
        // out louder.
        const double env = gate(i, length, 0.003, 0.02) * velocity * 0.12;
        out.add(at + i, filter_left.low(left, cutoff, 0.2) * env, filter_right.low(right, cutoff, 0.2) * env);
    }
}

void Instruments::lead(LoopBuffer& out, const Note& note) {
    const double f = frequency(note.pitch);
    const std::int64_t tail = static_cast<std::int64_t>(RATE * 0.12);
    Filter filter;
    double phase = 0.0;
    for (std::int64_t i = 0; i < note.length + tail; ++i) {
        const double t = i / RATE;
        // The vibrato comes in after a held note's first 150 ms.
        const double depth = std::clamp((t - 0.15) / 0.2, 0.0, 1.0) * 0.006;
        // Full depth is 0.6 %, about 10 cents, reached 350 ms into the note. The step is
        // recomputed each frame and also passed to pulse(), so the rounding of its edges follows
        // the pitch.
        const double step = f * (1.0 + depth * std::sin(TWO_PI * 5.5 * t)) / RATE;
        const double raw = pulse(phase, step, 0.3);
        const double v = filter.low(raw, 3200.0 + 1800.0 * std::exp(-t * 12.0), 0.15) *
                         gate(i, note.length, 0.006, 0.05) * note.velocity * 0.2;
        out.add(note.start + i, v * left_gain(note.pan), v * right_gain(note.pan));
        phase += step;
        phase -= std::floor(phase);
    }
}

void Instruments::pulse_pad(LoopBuffer& out, std::int64_t at, std::int64_t length, std::int64_t chop,
                            const std::vector<double>& pitches, double velocity) {
    const std::int64_t tail = static_cast<std::int64_t>(RATE * 0.08);
    Filter filter_left, filter_right;
    DetunedSaws saws(pitches, 0.003);
    for (std::int64_t i = 0; i < length + tail; ++i) {
        double left = 0.0, right = 0.0;
        saws.next(left, right);
        // Each chop swells and falls, like a held breath.
        const double within = static_cast<double>(i % chop) / chop;
        // The level rises from 0 over the first sixtieth of a chop and decays to under 1 % by its
        // end, so the restart makes no click.
        const double chopped = std::exp(-within * 5.0) * std::min(1.0, within * 60.0);
        const double env = chopped * gate(i, length, 0.01, 0.03) * velocity * 0.07;
        out.add(at + i, filter_left.low(left, 700.0, 0.25) * env, filter_right.low(right, 700.0, 0.25) * env);
    }
}

void Instruments::riser(LoopBuffer& out, std::int64_t at, std::int64_t length, double velocity) {
    Filter filter;
    for (std::int64_t i = 0; i < length; ++i) {
        const double x = static_cast<double>(i) / length;
        // The square of x drives both cutoff and loudness, so most of the rise comes late: halfway
        // through, the cutoff is 2050 Hz and the gain a quarter. There is no release; the noise
        // stops at the end of its length.
        const double v = filter.band(noise(), 300.0 + 7000.0 * x * x, 0.5) * x * x * velocity * 0.5;
        const double pan = std::sin(TWO_PI * x * 3.0) * 0.5;
        out.add(at + i, v * left_gain(pan), v * right_gain(pan));
    }
}

}  // namespace dolvere::music
