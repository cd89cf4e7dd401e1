#pragma once

#include <filesystem>
#include <string>

namespace dolvere::platform {

// Margins, in view units, that handheld displays keep clear (notches, rounded
// corners). All zero on desktop.
struct SafeArea {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

inline constexpr int AUDIO_SAMPLE_RATE = 44100;
inline constexpr int AUDIO_CHANNELS = 2;

// What the audio device plays: fills `frames` interleaved stereo float frames
// at AUDIO_SAMPLE_RATE. The buffer arrives zeroed: a source adds into it.
//
// Threads: on the SDL platform with an open device, `render` runs on SDL's
// audio thread while the game changes the source (starts a sound, moves a
// volume) on the main thread. The platform says so through
// `set_device_thread` before the first such call and after the last one, so a
// source may hand its changes over without a lock (our mixer does). A source
// that shares plain state instead must make every change while holding an
// AudioLock: `render` runs only while the platform holds the same lock.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void render(float* interleaved_stereo, int frames) = 0;
    // True while a device thread calls `render`; false (the start) while
    // `render` is called, if at all, only on the thread that changes the source.
    virtual void set_device_thread(bool /*running*/) {}
};

// A sound a player started, as the game reports it to the platform: the
// headless platform records these with its clock so tests can tell what was
// played, where, at which speed and when.
struct SoundStarted {
    std::string bus;
    std::string sound;  // the sound's own description, such as "beep 520"
    long frames = 0;
    int rate = 0;
    int channels = 0;
    double volume_db = 0.0;
    double speed = 1.0;
};

// What the game asks of the machine it runs on. The SDL platform and the
// headless platform both provide it. Warnings are not among them: they go
// through core/log.h, which each platform points at its own destination.
class Services {
public:
    virtual ~Services() = default;

    // False when the system refused the text: the game says the copy failed.
    virtual bool set_clipboard_text(const std::string& text) = 0;
    virtual std::string clipboard_text() const = 0;
    virtual void vibrate(int milliseconds) = 0;
    virtual bool is_handheld() const = 0;
    virtual SafeArea safe_area() const = 0;
    virtual std::string version() const = 0;
    // Writable folder of the save (exists once the platform is up).
    virtual std::filesystem::path user_data_dir() const = 0;
    // Read-only folder holding data/ and assets/.
    virtual std::filesystem::path resource_dir() const = 0;
    virtual void toggle_fullscreen() = 0;
    virtual void quit() = 0;
    // The mixer the audio device pulls from; nullptr for silence. The source
    // must outlive the platform or be unset before it dies.
    virtual void set_audio_source(AudioSource* source) = 0;
    // Excludes the audio thread's calls of AudioSource::render; use AudioLock.
    virtual void lock_audio() = 0;
    virtual void unlock_audio() = 0;
    // A player started a sound (see SoundStarted). Only recorded headless.
    virtual void sound_started(const SoundStarted& /*what*/) {}
};

// Holds the audio lock for a scope: the mixer's state may be changed inside.
class AudioLock {
public:
    explicit AudioLock(Services& services) : _services(services) { _services.lock_audio(); }
    ~AudioLock() { _services.unlock_audio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    Services& _services;
};

}  // namespace dolvere::platform
