#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl_handles.h"
#include "platform/services.h"

namespace dolvere::platform {

// SDL's audio output, 44100 Hz stereo float, pulling from an AudioSource on
// SDL's audio thread. Silence while no source is set. Opened on the first
// source, so a game without sound never touches the audio system; a machine
// without audio output, or a device lost while playing, plays nothing and
// the game goes on (one line in the log).
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void set_source(AudioSource* source);
    // SDL said an opened output device went away: the device is closed and
    // the source told that no device thread pulls from it any more. True when
    // `device` was ours.
    bool device_removed(SDL_AudioDeviceID device);
    // SDL's device lock: while held, the audio thread is outside render().
    void lock();
    void unlock();

    bool is_open() const { return _device != 0; }
    SDL_AudioDeviceID id() const { return _device; }
    // Why the device could not open, empty when it did or was never asked to.
    const std::string& open_error() const { return _open_error; }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    bool open();
    void close();

    std::unique_ptr<SdlSubsystems> _subsystem;
    SDL_AudioDeviceID _device = 0;
    bool _tried = false;
    std::string _open_error;
    int _idle_locks = 0;             // locks taken while no device was open
    AudioSource* _source = nullptr;  // read on the audio thread under the lock
};

}  // namespace dolvere::platform
