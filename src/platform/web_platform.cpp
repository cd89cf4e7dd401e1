#ifdef __EMSCRIPTEN__

#include "platform/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "core/log.h"
#include "platform/event_translator.h"
#include "platform/web_presenter.h"

// What the page's scripts give the game (web/dolvere_pre.js sets up the
// save folder, the gesture flag and the history entry the back request uses).
// clang-format off
EM_JS(int, dolvere_web_copy, (const char* text), {
    // Synchronous, so the game can say at once whether the copy was taken;
    // the browser allows it during or just after the player's gesture.
    var area = document.createElement("textarea");
    area.value = UTF8ToString(text);
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.left = "-1000px";
    document.body.appendChild(area);
    var copied = false;
    try {
        area.select();
        copied = document.execCommand("copy");
    } catch (e) {
        copied = false;
    }
    document.body.removeChild(area);
    return copied ? 1 : 0;
});
EM_JS(void, dolvere_web_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(int, dolvere_web_coarse_pointer, (), {
    return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
});
EM_JS(int, dolvere_web_fullscreen, (), {
    return document.fullscreenElement ? 1 : 0;
});
EM_JS(int, dolvere_web_gestured, (), {
    return Module.dolvereGestured ? 1 : 0;
});
EM_JS(double, dolvere_web_inset, (int side), {
    // The safe area in CSS pixels, from the page's own probe element.
    var probe = document.getElementById("safe-area");
    if (!probe) return 0;
    var style = getComputedStyle(probe);
    var value = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][side];
    return parseFloat(value) || 0;
});
EM_JS(void, dolvere_web_frame_done, (double started, double ended, double step_ms), {
    // Read by the browser test and the page's own figures: each painted
    // frame's whole time, and the part of it the game's advance and paint took.
    var frames = Module.dolvereFrames || (Module.dolvereFrames = []);
    var steps = Module.dolvereSteps || (Module.dolvereSteps = []);
    if (frames.length >= 1000) frames.shift();
    if (steps.length >= 1000) steps.shift();
    frames.push(ended - started);
    steps.push(step_ms);
    if (Module.dolvereFirstFrame === undefined) Module.dolvereFirstFrame = ended;
});
EM_JS(void, dolvere_web_stopped, (), {
    if (Module.dolvereStopped) Module.dolvereStopped();
});
// clang-format on

// The page raises the browser's back request (its history's back button).
extern "C" EMSCRIPTEN_KEEPALIVE void dolvere_web_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

namespace dolvere::platform {

class WebPlatform::TimedApplication final : public Application {
public:
    explicit TimedApplication(Application& app) : _app(app) {}

    // The advance and paint time since the last call.
    double take_step_ms() { return std::exchange(_step_ms, 0.0); }

    void view_resized(const ViewMetrics& metrics) override { _app.view_resized(metrics); }
    void handle_event(const InputEvent& event) override { _app.handle_event(event); }
    void advance(double real_seconds) override {
        const double started = emscripten_get_now();
        _app.advance(real_seconds);
        _step_ms += emscripten_get_now() - started;
    }
    bool needs_redraw() const override { return _app.needs_redraw(); }
    void paint(PixelFrame& frame) override {
        const double started = emscripten_get_now();
        _app.paint(frame);
        _step_ms += emscripten_get_now() - started;
    }
    std::optional<std::vector<PixelRect>> painted_region() const override { return _app.painted_region(); }
    std::optional<double> next_wakeup() const override { return _app.next_wakeup(); }
    bool quit_requested() const override { return _app.quit_requested(); }

private:
    Application& _app;
    double _step_ms = 0.0;
};

WebPlatform::WebPlatform(std::unique_ptr<SdlPlatform> sdl) : _sdl(std::move(sdl)) {}

WebPlatform::~WebPlatform() = default;

Result<std::unique_ptr<WindowPlatform>> open_window_platform(const WindowOptions& options) {
    auto created = WebPlatform::create(options);
    if (!created) return make_error(created.error());
    return std::unique_ptr<WindowPlatform>(std::move(created).value());
}

Result<std::unique_ptr<WebPlatform>> WebPlatform::create(const WindowOptions& options) {
    // The canvas fills the page (its style sheet says so): the window takes
    // the page's size, so a phone held upright gets the tall view.
    WindowOptions sized = options;
    double css_w = 0.0, css_h = 0.0;
    if (emscripten_get_element_css_size("#canvas", &css_w, &css_h) == EMSCRIPTEN_RESULT_SUCCESS && css_w >= 1.0 &&
        css_h >= 1.0) {
        sized.width = static_cast<int>(css_w);
        sized.height = static_cast<int>(css_h);
    }
    // WebGL 2 shows the frames where the browser has it; SDL's renderer
    // (WebGL 1) where it has not.
    auto sdl = SdlPlatform::create(sized, WebGlPresenter::open());
    if (!sdl) return make_error(sdl.error());
    return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(sdl).value()));
}

void WebPlatform::run(Application& app) {
    _app = std::make_unique<TimedApplication>(app);
    _sdl->begin(*_app);
    SDL_SetEventFilter(&WebPlatform::filter_event, this);
    // 0: at the display's own rate; true: main() never returns, so what it
    // holds lives on between the browser's calls.
    emscripten_set_main_loop_arg(&WebPlatform::frame_callback, this, 0, true);
}

void WebPlatform::frame_callback(void* self) { static_cast<WebPlatform*>(self)->frame(); }

int WebPlatform::filter_event(void* self, SDL_Event* event) {
    // A browser grants fullscreen only while it handles the player's key
    // press. The game's next frame is too late: a quick tap's key release
    // would come first and leave the request waiting for some later input.
    // So the shortcut acts here, inside the key's own handler, and the
    // frame never sees it.
    if (event->type != SDL_KEYDOWN || !is_fullscreen_shortcut(event->key)) return 1;
    if (!event->key.repeat) static_cast<WebPlatform*>(self)->toggle_fullscreen();
    return 0;
}

void WebPlatform::toggle_fullscreen() {
    // SDL marks the window fullscreen when it asks, and hears only of a
    // granted request: after a refusal it would take the next shortcut for
    // leaving. The browser's own state says which way the shortcut goes.
    if (_sdl->is_fullscreen() && dolvere_web_fullscreen() == 0) _sdl->toggle_fullscreen();
    _sdl->toggle_fullscreen();
}

void WebPlatform::frame() {
    open_audio_after_gesture();
    const double started = emscripten_get_now();
    const bool going = _sdl->frame(*_app, false);
    const double step_ms = _app->take_step_ms();
    if (_sdl->painted()) dolvere_web_frame_done(started, emscripten_get_now(), step_ms);
    if (!going) {
        // A page cannot close its tab: the game stops and says so to the page.
        emscripten_cancel_main_loop();
        dolvere_web_stopped();
    }
}

void WebPlatform::set_audio_source(AudioSource* source) {
    _ramp.set_source(source);
    if (!source) {
        _sdl->set_audio_source(nullptr);
        _audio_open = false;
        return;
    }
    open_audio_after_gesture();
}

void WebPlatform::open_audio_after_gesture() {
    if (_audio_open || !_ramp.source() || !dolvere_web_gestured()) return;
    _audio_open = true;
    _sdl->set_audio_source(&_ramp);
}

bool WebPlatform::set_clipboard_text(const std::string& text) {
    if (dolvere_web_copy(text.c_str()) == 0) {
        log_warning("clipboard: the browser refused the copy");
        return false;
    }
    _copied = text;
    return true;
}

std::string WebPlatform::clipboard_text() const { return _copied; }

void WebPlatform::vibrate(int milliseconds) {
    if (milliseconds > 0) dolvere_web_vibrate(milliseconds);
}

bool WebPlatform::is_handheld() const { return dolvere_web_coarse_pointer() != 0; }

SafeArea WebPlatform::safe_area() const {
    // CSS pixels to view units: the view spans the window's width.
    int points_w = 0, points_h = 0;
    SDL_GetWindowSize(_sdl->window(), &points_w, &points_h);
    if (points_w <= 0) return {};
    const double units = _sdl->metrics().size.x / points_w;
    return {dolvere_web_inset(0) * units, dolvere_web_inset(1) * units, dolvere_web_inset(2) * units,
            dolvere_web_inset(3) * units};
}

}  // namespace dolvere::platform

#endif
