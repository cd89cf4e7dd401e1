#include "platform/audio_device.h"

#include <cstring>

#include "core/log.h"

namespace dolvere::platform {

AudioDevice::~AudioDevice() { close(); }

void AudioDevice::close() {
    if (_device == 0) return;
    // Closing joins the audio thread: after it the source is the main thread's.
    SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_source) _source->set_device_thread(false);
    _source = nullptr;
    _subsystem.reset();
}

bool AudioDevice::device_removed(SDL_AudioDeviceID device) {
    if (device == 0 || device != _device) return false;
    log_warning("audio: the output device is gone, the game goes on silently");
    close();
    return true;
}

bool AudioDevice::open() {
    if (_tried) return _device != 0;
    _tried = true;
    _subsystem = std::make_unique<SdlSubsystems>(SDL_INIT_AUDIO);
    if (!_subsystem->ok()) {
        _open_error = SDL_GetError();
        _subsystem.reset();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AUDIO_SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AUDIO_CHANNELS;
    want.samples = 1024;  // about 23 ms: short enough for a click to feel immediate
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No "allowed changes": SDL converts to the device's own format, so the
    // source always renders exactly the format above.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        _open_error = SDL_GetError();
        log_warning("audio: no output device, the game stays silent: " + _open_error);
        _subsystem.reset();
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioDevice::set_source(AudioSource* source) {
    if (source && !open()) return;
    if (_device == 0 || source == _source) return;
    // The new source learns of the audio thread before it first renders on
    // it; the old one after its last render there.
    if (source) source->set_device_thread(true);
    AudioSource* old = _source;
    SDL_LockAudioDevice(_device);
    _source = source;
    SDL_UnlockAudioDevice(_device);
    if (old) old->set_device_thread(false);
}

void AudioDevice::lock() {
    if (_device != 0) {
        SDL_LockAudioDevice(_device);
    } else {
        ++_idle_locks;
    }
}

void AudioDevice::unlock() {
    // A lock taken while no device was open has nothing to release, even if
    // the device opened inside the locked scope (SDL's lock is recursive, so
    // which of the nested unlocks releases it does not matter).
    if (_idle_locks > 0) {
        --_idle_locks;
    } else if (_device != 0) {
        SDL_UnlockAudioDevice(_device);
    }
}

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
    // SDL holds the device lock around this call.
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * AUDIO_CHANNELS);
    // Sources add into silence, so a source that renders nothing is quiet.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (device->_source) device->_source->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace dolvere::platform
