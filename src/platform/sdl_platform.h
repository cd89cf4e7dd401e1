#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "core/log.h"
#include "core/result.h"
#include "platform/application.h"
#include "platform/audio_device.h"
#include "platform/event_translator.h"
#include "platform/frame_buffer.h"
#include "platform/frame_presenter.h"
#include "platform/sdl_handles.h"
#include "platform/services.h"
#include "platform/window_fit.h"
#include "platform/window_platform.h"

namespace dolvere::platform {

// The desktop and handheld platform on SDL2: one resizable HiDPI window with
// a vsync renderer, the frame loop, input, clipboard, haptics, paths and the
// audio device. One per process.
class SdlPlatform final : public WindowPlatform {
public:
    // Opens SDL, the window and the renderer; the error names what failed.
    // With a presenter, it shows the frames instead of a renderer.
    static Result<std::unique_ptr<SdlPlatform>> create(const WindowOptions& options = {},
                                                       std::unique_ptr<FramePresenter> presenter = nullptr);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Runs the frame loop until the application or the window asks to stop.
    // Every frame: events are translated and delivered, the application
    // advances by the real time since the last frame (at most 0.25 s of it
    // awake, plus any time it slept), and it is painted when it needs a
    // redraw. With nothing to draw the loop sleeps until the next event or
    // the application's next wakeup. A close request from the window's close
    // button is delivered and the application decides (by quitting); one
    // from a termination signal is delivered and then ends the loop.
    void run(Application& app) override;
    // The same loop one frame at a time, for a host that owns the loop (the
    // browser calls the game once a display frame and must never be
    // blocked): `begin` once, then `frame` until it returns false. Only with
    // `may_sleep` does a frame wait for an event or pace itself.
    void begin(Application& app);
    bool frame(Application& app, bool may_sleep);
    // Whether the last frame painted the application.
    bool painted() const { return _painted; }

    // Services.
    bool set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() const override;
    void vibrate(int milliseconds) override;
    bool is_handheld() const override;
    SafeArea safe_area() const override;
    std::string version() const override;
    std::filesystem::path user_data_dir() const override;
    std::filesystem::path resource_dir() const override;
    void toggle_fullscreen() override;
    void quit() override;
    void set_audio_source(AudioSource* source) override;
    void lock_audio() override;
    void unlock_audio() override;

    SDL_Window* window() const { return _window.get(); }
    bool is_fullscreen() const;
    ViewMetrics metrics() const { return _frame.metrics(); }

private:
    SdlPlatform() = default;
    Result<void> open(const WindowOptions& options);
    // The first window's size and place on the first display, for a frame
    // of these extents.
    static WindowPlacement first_placement(const WindowOptions& options, FrameExtents frame);
    // The window opens hidden and shows when the game starts running.
    void show_first_window();
    // Once the window manager has told its frame, the first window is made
    // to fit with it (unless the player resized it first).
    void refit_first_window();
    void set_window_icon();
    // Re-reads the drawable size, resizes frame and texture; true on change.
    bool update_sizes();
    void handle_device_event(const SDL_Event& event);
    void deliver(Application& app, const SDL_Event& event);
    void present(Application& app, bool paint);
    // Without a renderer (in software): the frame is the window's own
    // surface, or a frame of ours stretched onto it when the window is
    // larger than a frame or its pixels are not 32-bit RGB.
    void present_on_surface(Application& app, bool paint);
    double wait_seconds(const Application& app) const;
    // The shortest time between two painted frames.
    double min_frame_seconds() const;
    // Waits out what is left of the frame that started at `frame_start`.
    void pace(Uint64 frame_start);

    // Warnings go to SDL's log (standard error on the desktop, the system log
    // on handhelds) for as long as the platform lives.
    LogRedirect _log{[](std::string_view message) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%.*s", static_cast<int>(message.size()), message.data());
    }};
    SdlShutdown _shutdown;  // SDL_Quit runs after every handle below is gone
    std::unique_ptr<SdlSubsystems> _sdl;
    std::unique_ptr<SdlSubsystems> _input_subsystems;
    WindowPtr _window;
    RendererPtr _renderer;
    std::unique_ptr<FramePresenter> _presenter;  // in place of the renderer
    TexturePtr _texture;
    PixelSize _texture_size;
    FrameBuffer _frame;
    EventTranslator _translator;
    std::map<SDL_JoystickID, GameControllerPtr> _controllers;
    HapticPtr _haptic;
    AudioDevice _audio;
    std::filesystem::path _user_data_dir;
    WindowOptions _first_options;
    WindowPlacement _first_size;
    bool _refit_pending = false;
    std::filesystem::path _resource_dir;
    bool _software_renderer = false;
    bool _texture_fresh = false;    // the texture (or the presenter) holds the last frame painted
    bool _presented_whole = false;  // the window holds the last frame presented
    Uint64 _pace_deadline = 0;  // performance counter ticks
    bool _quit = false;
    bool _view_changed = true;  // the application has not seen the current view yet
    // The frame loop's state between frames.
    double _ticks_per_second = 1.0;
    Uint64 _last = 0;
    bool _must_paint = true;
    bool _must_present = false;  // the window was exposed: show the last frame again
    bool _painted = false;
};

// <exe dir>/../share/dolvere, where the game's read-only resources live both
// in the build tree and in an installed prefix.
std::filesystem::path resource_dir_beside(const std::filesystem::path& exe_dir);

}  // namespace dolvere::platform
