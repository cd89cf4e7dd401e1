#pragma once

#include "platform/services.h"

namespace dolvere::platform {

// Passes a source through, rising from silence over its first frames. A
// device that starts late (a browser lets sound out only after the player's
// first gesture) would otherwise begin in the middle of a waveform, with a
// click. The ramp starts at the first frame rendered.
class StartRamp final : public AudioSource {
public:
    explicit StartRamp(int ramp_frames) : _ramp_frames(ramp_frames > 0 ? ramp_frames : 1) {}

    // The source played through the ramp; nullptr for silence.
    void set_source(AudioSource* source) { _source = source; }
    AudioSource* source() const { return _source; }

    void render(float* interleaved_stereo, int frames) override;
    void set_device_thread(bool running) override;

private:
    AudioSource* _source = nullptr;
    int _ramp_frames;
    int _rendered = 0;  // frames rendered so far, up to the ramp's length
};

}  // namespace dolvere::platform
