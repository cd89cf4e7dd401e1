#pragma once

#ifdef __EMSCRIPTEN__

#include <memory>
#include <string>

#include "core/result.h"
#include "platform/sdl_platform.h"
#include "platform/start_ramp.h"
#include "platform/window_platform.h"

namespace dolvere::platform {

// The game in a browser tab. SDL's own browser backend gives the canvas, the
// input and the audio, so the SDL platform does the frame work (its frames
// shown through WebGL 2 by a presenter of ours where the browser has it,
// through SDL's renderer elsewhere); this one
// hands its frames to the browser's display loop, keeps the save in the
// tab's IndexedDB (mounted at `SAVE_DIR` by the page before the game
// starts), and asks the browser for the clipboard, vibration, the safe area
// and the back request. One per page.
class WebPlatform final : public WindowPlatform {
public:
    static constexpr const char* SAVE_DIR = "/save";

    static Result<std::unique_ptr<WebPlatform>> create(const WindowOptions& options = {});
    ~WebPlatform() override;

    // Returns at once: the browser calls one frame per display frame from
    // then on, and the page keeps what main() holds alive.
    void run(Application& app) override;

    bool set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() const override;
    void vibrate(int milliseconds) override;
    bool is_handheld() const override;
    SafeArea safe_area() const override;
    std::string version() const override { return _sdl->version(); }
    std::filesystem::path user_data_dir() const override { return SAVE_DIR; }
    std::filesystem::path resource_dir() const override { return _sdl->resource_dir(); }
    void toggle_fullscreen() override;
    void quit() override { _sdl->quit(); }
    void set_audio_source(AudioSource* source) override;
    void lock_audio() override { _sdl->lock_audio(); }
    void unlock_audio() override { _sdl->unlock_audio(); }

private:
    // The application as the SDL platform drives it, with the time its
    // frame work takes (advance and paint, what the native frame benchmark
    // measures) kept for the page's figures.
    class TimedApplication;

    explicit WebPlatform(std::unique_ptr<SdlPlatform> sdl);
    static void frame_callback(void* self);
    // Sees each event as SDL queues it, inside the browser's own handler of
    // it; false drops it.
    static int filter_event(void* self, SDL_Event* event);
    void frame();
    // Browsers keep a page silent until the player's first gesture: the
    // device opens then, and the sound rises from silence.
    void open_audio_after_gesture();

    std::unique_ptr<SdlPlatform> _sdl;
    std::unique_ptr<TimedApplication> _app;
    StartRamp _ramp{AUDIO_SAMPLE_RATE / 50};  // 20 ms
    bool _audio_open = false;
    std::string _copied;  // the browser's clipboard cannot be read back synchronously
};

}  // namespace dolvere::platform

#endif
