/*
 * Applies mixing, echo and filtering to a stereo loop without breaking its seam. The echo and the
 * low-pass read from a dry copy and go round twice: the first turn only fills their memory with
 * the loop's end, and the second writes the output. remove_rumble reuses soften to find the low
 * part it subtracts.
 */
#include "loop_buffer.h"

#include <cmath>
#include <numbers>

namespace dolvere::music {

// `other` must have at least as many frames as this buffer.
void LoopBuffer::mix_in(const LoopBuffer& other, double gain) {
    for (std::int64_t i = 0; i < frames(); ++i) {
        _left[i] += static_cast<float>(other._left[i] * gain);
        _right[i] += static_cast<float>(other._right[i] * gain);
    }
}

void LoopBuffer::ping_pong_echo(std::int64_t delay, double feedback, double wet) {
    const std::int64_t n = frames();
    std::vector<double> line_left(delay, 0.0), line_right(delay, 0.0);
    const std::vector<float> dry_left = _left, dry_right = _right;
    for (int turn = 0; turn < 2; ++turn) {
        for (std::int64_t i = 0; i < n; ++i) {
            // The position runs on across turns, so delay, at least 1, need not divide the loop:
            // with 10 frames and delay 4, turn 1 starts at position 10, slot 2, last written at
            // position 6.
            const std::int64_t slot = (turn * n + i) % delay;
            const double echo_left = line_left[slot];
            const double echo_right = line_right[slot];
            // The mono sum enters on the left, and each echo crosses over.
            line_left[slot] = 0.5 * (dry_left[i] + dry_right[i]) + echo_right * feedback;
            // A sound is first echoed on the left after one delay, then on the right after two,
            // scaled by feedback. Feedback must stay below 1 for the echoes to die away.
            line_right[slot] = echo_left * feedback;
            if (turn == 1) {
                _left[i] = static_cast<float>(dry_left[i] + wet * echo_left);
                _right[i] = static_cast<float>(dry_right[i] + wet * echo_right);
            }
        }
    }
}

void LoopBuffer::soften(double cutoff_hz, double rate) {
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff_hz / rate);
    double state_left = 0.0, state_right = 0.0;
    const std::vector<float> dry_left = _left, dry_right = _right;
    for (int turn = 0; turn < 2; ++turn) {
        for (std::int64_t i = 0; i < frames(); ++i) {
            state_left += a * (dry_left[i] - state_left);
            state_right += a * (dry_right[i] - state_right);
            if (turn == 1) {
                _left[i] = static_cast<float>(state_left);
                _right[i] = static_cast<float>(state_right);
            }
        }
    }
}

void LoopBuffer::remove_rumble(double cutoff_hz, double rate) {
    const std::vector<float> dry_left = _left, dry_right = _right;
    // soften overwrites both channels with their low part, so the dry copies have to be taken
    // first.
    soften(cutoff_hz, rate);
    for (std::int64_t i = 0; i < frames(); ++i) {
        _left[i] = dry_left[i] - _left[i];
        _right[i] = dry_right[i] - _right[i];
    }
}

std::vector<float> LoopBuffer::interleaved() const {
    std::vector<float> out(static_cast<std::size_t>(frames()) * 2);
    for (std::int64_t i = 0; i < frames(); ++i) {
        out[2 * i] = _left[i];
        out[2 * i + 1] = _right[i];
    }
    return out;
}

}  // namespace dolvere::music
