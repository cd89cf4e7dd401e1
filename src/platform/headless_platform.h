#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/result.h"
#include "core/temp_dir.h"
#include "platform/application.h"
#include "platform/frame_buffer.h"
#include "platform/services.h"

namespace dolvere::platform {

struct HeadlessOptions {
    int width = 1280;  // frame size in pixels
    int height = 720;
    std::filesystem::path resource_dir;  // tests pass DOLVERE_RESOURCE_DIR
    bool handheld = false;
    SafeArea safe_area;
    // Pull the audio source as time passes, as a device would, and keep what
    // it played (see captured_audio).
    bool capture_audio = false;
};

// A sound a player started, with the platform's clock at that moment.
struct PlayedSound {
    double at = 0.0;
    SoundStarted what;
};

// The same services as the SDL platform with no window: an offscreen frame,
// a clock the caller advances, injected input, and records of everything the
// game asked of the machine. Tests and the screenshot tool drive the game
// through it.
class HeadlessPlatform : public Services {
public:
    // Creates the temporary user data folder, removed when the platform dies.
    static Result<std::unique_ptr<HeadlessPlatform>> create(const HeadlessOptions& options = {});
    static Result<std::unique_ptr<HeadlessPlatform>> create(int width, int height, std::filesystem::path resource_dir);

    // The application the frames drive; it is told the view at once.
    void attach(Application& app);
    // One frame: the injected events are delivered in order, the application
    // advances by `real_seconds`, and it paints when it needs a redraw (or the
    // frame changed size). Does nothing once a quit was asked for.
    void step(double real_seconds = 1.0 / 60.0);
    // Steps `seconds` of real time in frames of `frame_seconds`.
    void run_for(double seconds, double frame_seconds = 1.0 / 60.0);
    void inject(const InputEvent& event);
    // Conveniences: press and release of a key; a pointer press and release
    // at one place (a click, or a tap when `touch`).
    void press_key(std::int32_t keycode, Action action = Action::none, Modifiers modifiers = {});
    void click(Vec2 at, bool touch = false);
    // A new frame size, as a window resize would give.
    void resize(int width, int height);

    const PixelFrame& frame() const { return _frame.frame(); }
    ViewMetrics metrics() const { return _frame.metrics(); }
    // The premultiplied ARGB pixel at a frame position; 0 outside the frame.
    std::uint32_t pixel(int x, int y) const;
    int frames_painted() const { return _frames_painted; }
    double elapsed() const { return _elapsed; }

    const std::vector<std::string>& clipboard_history() const { return _clipboard_history; }
    const std::vector<int>& vibrations() const { return _vibrations; }
    // Every warning logged while the platform lived, in order.
    const std::vector<std::string>& warnings() const { return _warnings; }
    bool fullscreen() const { return _fullscreen; }
    bool quit_called() const { return _quit; }
    // True when the game quit through the services or its application.
    bool stopped() const;

    // The null audio sink: what the game set as its source, and a pull of
    // `frames` stereo frames from it as the audio thread would do.
    AudioSource* audio_source() const { return _audio_source; }
    std::vector<float> render_audio(int frames);
    int audio_render_calls() const { return _audio_render_calls; }
    int audio_lock_depth() const { return _audio_lock_depth; }
    // Every sound started so far, in order.
    const std::vector<PlayedSound>& played_sounds() const { return _played; }
    // With capture_audio: the interleaved stereo output from the first frame
    // on, AUDIO_SAMPLE_RATE frames per second of the platform's clock.
    const std::vector<float>& captured_audio() const { return _captured; }

    void set_handheld(bool handheld) { _handheld = handheld; }
    void set_safe_area(SafeArea area) { _safe_area = area; }
    // A clipboard that refuses every text, as a system without one does.
    void set_clipboard_refuses(bool refuses) { _clipboard_refuses = refuses; }

    // Services.
    bool set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() const override { return _clipboard; }
    void vibrate(int milliseconds) override { _vibrations.push_back(milliseconds); }
    bool is_handheld() const override { return _handheld; }
    SafeArea safe_area() const override { return _safe_area; }
    std::string version() const override;
    std::filesystem::path user_data_dir() const override { return _user_data.path(); }
    std::filesystem::path resource_dir() const override { return _resource_dir; }
    void toggle_fullscreen() override { _fullscreen = !_fullscreen; }
    void quit() override { _quit = true; }
    void set_audio_source(AudioSource* source) override { _audio_source = source; }
    void lock_audio() override { ++_audio_lock_depth; }
    void unlock_audio() override { --_audio_lock_depth; }
    void sound_started(const SoundStarted& what) override { _played.push_back(PlayedSound{_elapsed, what}); }

private:
    HeadlessPlatform(TempDir user_data, const HeadlessOptions& options);

    TempDir _user_data;
    std::filesystem::path _resource_dir;
    FrameBuffer _frame;
    Application* _app = nullptr;
    std::vector<InputEvent> _pending;
    bool _frame_fresh = true;  // resized and never painted since
    int _frames_painted = 0;
    double _elapsed = 0.0;
    std::string _clipboard;
    std::vector<std::string> _clipboard_history;
    bool _clipboard_refuses = false;
    std::vector<int> _vibrations;
    std::vector<std::string> _warnings;
    bool _handheld = false;
    SafeArea _safe_area;
    bool _fullscreen = false;
    bool _quit = false;
    AudioSource* _audio_source = nullptr;
    int _audio_render_calls = 0;
    int _audio_lock_depth = 0;
    std::vector<PlayedSound> _played;
    bool _capture_audio = false;
    std::vector<float> _captured;
    long _captured_frames = 0;
    LogRedirect _log{[this](std::string_view message) { _warnings.emplace_back(message); }};
};

}  // namespace dolvere::platform
