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

// What the audio device plays: fills `frames` interleaved stereo float frames
// at 44100 Hz. The platform says on which thread it is called and how the
// game's changes to the source are kept safe from it.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void render(float* interleaved_stereo, int frames) = 0;
};

// What the game asks of the machine it runs on. The SDL platform and the
// headless platform both provide it.
class Services {
public:
    virtual ~Services() = default;

    virtual void set_clipboard_text(const std::string& text) = 0;
    virtual std::string clipboard_text() const = 0;
    virtual void vibrate(int milliseconds) = 0;
    virtual bool is_handheld() const = 0;
    virtual SafeArea safe_area() const = 0;
    virtual std::string version() const = 0;
    virtual std::filesystem::path user_data_dir() const = 0;
    virtual std::filesystem::path resource_dir() const = 0;
    virtual void toggle_fullscreen() = 0;
    virtual void quit() = 0;
    // The mixer the audio device pulls from; nullptr for silence.
    virtual void set_audio_source(AudioSource* source) = 0;
};

}  // namespace dolvere::platform
