#pragma once

#include <cstdint>
#include <vector>

namespace dolvere::music {

// A stereo float buffer that is one turn of the loop: whatever is written
// past its end continues at its start, so a note ringing over the seam is
// heard at the loop's beginning exactly as it would be on the next turn.
class LoopBuffer {
public:
    explicit LoopBuffer(std::int64_t frames) : _left(frames, 0.0f), _right(frames, 0.0f) {}

    std::int64_t frames() const { return static_cast<std::int64_t>(_left.size()); }
    // Adds one frame at `at` (any integer, wrapped into the loop).
    void add(std::int64_t at, double left, double right) {
        const std::int64_t i = wrap(at);
        _left[i] += static_cast<float>(left);
        _right[i] += static_cast<float>(right);
    }
    float left(std::int64_t at) const { return _left[wrap(at)]; }
    float right(std::int64_t at) const { return _right[wrap(at)]; }
    std::vector<float>& left_channel() { return _left; }
    std::vector<float>& right_channel() { return _right; }

    // Adds `other` scaled by `gain` (same length).
    void mix_in(const LoopBuffer& other, double gain);
    // A feedback echo, left and right alternating, `delay` frames apart;
    // run over two turns so the echoes of the loop's end reach its start.
    void ping_pong_echo(std::int64_t delay, double feedback, double wet);
    // A one-pole low-pass on both channels, run over two turns for the same reason.
    void soften(double cutoff_hz, double rate);
    // The signal minus its one-pole low-pass: takes out the offset that the
    // decaying kicks leave, over two turns as well.
    void remove_rumble(double cutoff_hz, double rate);
    // Interleaved copy.
    std::vector<float> interleaved() const;

private:
    std::int64_t wrap(std::int64_t at) const {
        const std::int64_t n = frames();
        const std::int64_t i = at % n;
        return i < 0 ? i + n : i;
    }

    std::vector<float> _left;
    std::vector<float> _right;
};

}  // namespace dolvere::music
