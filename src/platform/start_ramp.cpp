/*
 * Scales a source's first rendered frames by a rising gain, counted across render calls.
 */
#include "platform/start_ramp.h"

namespace dolvere::platform {

void StartRamp::render(float* interleaved_stereo, int frames) {
    // Without a source the count stands still, so the ramp waits for one.
    if (!_source) return;
    _source->render(interleaved_stereo, frames);
    for (int i = 0; i < frames && _rendered < _ramp_frames; ++i, ++_rendered) {
        const float gain = static_cast<float>(_rendered) / static_cast<float>(_ramp_frames);
        for (int c = 0; c < AUDIO_CHANNELS; ++c) interleaved_stereo[i * AUDIO_CHANNELS + c] *= gain;
    }
}

void StartRamp::set_device_thread(bool running) {
    if (_source) _source->set_device_thread(running);
}

}  // namespace dolvere::platform
