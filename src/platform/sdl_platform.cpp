#include "platform/sdl_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/frame_upload.h"

namespace dolvere::platform {

namespace {

// A frame that took longer than this (a debugger pause, a suspended laptop)
// advances the game by this much only, so nothing jumps.
constexpr double MAX_FRAME_SECONDS = 0.25;
// Without working vsync (some drivers, Xvfb) the loop would spin; it never
// runs more frames a second than this.
constexpr double MIN_FRAME_SECONDS = 1.0 / 240.0;

std::string sdl_error(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

std::filesystem::path resource_dir_beside(const std::filesystem::path& exe_dir) {
    return (exe_dir / ".." / "share" / "dolvere").lexically_normal();
}

Result<std::unique_ptr<WindowPlatform>> open_window_platform(const WindowOptions& options) {
    auto created = SdlPlatform::create(options);
    if (!created) return make_error(created.error());
    return std::unique_ptr<WindowPlatform>(std::move(created).value());
}

Result<std::unique_ptr<SdlPlatform>> SdlPlatform::create(const WindowOptions& options) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    Result<void> opened = platform->open(options);
    if (!opened) return make_error(opened.error());
    return platform;
}

Result<void> SdlPlatform::open(const WindowOptions& options) {
    // The desktop matches the window to the installed .desktop file and its
    // icon by this class (X11's WM_CLASS, Wayland's app id). SDL reads these
    // variables when the video system starts; a value the user set wins.
    setenv("SDL_VIDEO_X11_WMCLASS", DOLVERE_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", DOLVERE_APP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "DOLVERE !");
    // The game answers the system back request itself (it quits only from
    // the title screen), so Android must not close the activity on its own.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Closing the window is a request the game sees as a window event;
    // SDL_QUIT then only comes from signals.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The mouse must not come back as synthetic fingers (a click would press
    // twice); the mouse events SDL makes from real touches are dropped by the
    // translator, which takes the fingers themselves.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    _sdl = std::make_unique<SdlSubsystems>(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (!_sdl->ok()) return make_error(sdl_error("cannot start SDL's video"));
    // Controllers and haptics are a bonus: a machine without them plays on.
    _input_subsystems = std::make_unique<SdlSubsystems>(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    if (!_input_subsystems->ok()) log_warning(sdl_error("no game controller or haptic support"));

    _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!_window) return make_error(sdl_error("cannot open the window"));
    SDL_SetWindowMinimumSize(_window.get(), 320, 180);

    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!_renderer) {
        // No accelerated renderer with vsync: any renderer will do.
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, 0));
    }
    if (!_renderer) return make_error(sdl_error("cannot create the renderer"));

    if (char* base = SDL_GetBasePath()) {
        _resource_dir = resource_dir_beside(base);
        SDL_free(base);
    } else {
        _resource_dir = resource_dir_beside(std::filesystem::current_path() / "bin");
    }
    // No organisation: the folder is …/dolvere/, not …/dolvere/dolvere/.
    if (char* pref = SDL_GetPrefPath("", "dolvere")) {
        _user_data_dir = pref;
        SDL_free(pref);
    } else {
        return make_error(sdl_error("cannot find or create the user data folder"));
    }

    set_window_icon();
    // Text input would bring up on-screen keyboards and IME windows; the game
    // has no text field.
    SDL_StopTextInput();
    for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
        HapticPtr haptic(SDL_HapticOpen(i));
        if (haptic && SDL_HapticRumbleSupported(haptic.get()) == SDL_TRUE && SDL_HapticRumbleInit(haptic.get()) == 0) {
            _haptic = std::move(haptic);
        }
    }
    update_sizes();
    if (!_texture) return make_error(sdl_error("cannot create the frame texture"));
    SDL_ShowWindow(_window.get());
    return {};
}

void SdlPlatform::set_window_icon() {
    const std::filesystem::path icon = _resource_dir / "icons" / "window_icon.bmp";
    SurfacePtr surface(SDL_LoadBMP(icon.string().c_str()));
    // Without the generated icon the window keeps the desktop's default one.
    if (surface) SDL_SetWindowIcon(_window.get(), surface.get());
}

SdlPlatform::~SdlPlatform() {
    // The audio thread may still be rendering from a source owned by the game;
    // it stops before anything else goes.
    _audio.set_source(nullptr);
}

bool SdlPlatform::update_sizes() {
    int points_w = 0, points_h = 0;
    SDL_GetWindowSize(_window.get(), &points_w, &points_h);
    int pixels_w = 0, pixels_h = 0;
    if (SDL_GetRendererOutputSize(_renderer.get(), &pixels_w, &pixels_h) != 0) {
        pixels_w = points_w;
        pixels_h = points_h;
    }
    const PixelSize size = frame_size_for_drawable(pixels_w, pixels_h);
    const bool changed = size != _frame.size() || !_texture;
    if (changed) {
        _frame.resize(size);
        _texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         size.width, size.height));
        if (_texture) {
            SDL_SetTextureBlendMode(_texture.get(), SDL_BLENDMODE_NONE);
        } else {
            log_warning(sdl_error("cannot create the frame texture"));
        }
        _texture_size = size;
        _view_changed = true;
    }
    _translator.set_window(Vec2(points_w, points_h), _frame.metrics());
    return changed;
}

void SdlPlatform::handle_device_event(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        GameControllerPtr controller(SDL_GameControllerOpen(event.cdevice.which));
        if (!controller) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
        _controllers[id] = std::move(controller);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        _controllers.erase(event.cdevice.which);
    }
}

void SdlPlatform::deliver(Application& app, const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: handle_device_event(event); return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another pixel density
                case SDL_WINDOWEVENT_SHOWN: update_sizes(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (is_fullscreen_shortcut(event.key) && !event.key.repeat) toggle_fullscreen();
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (!event.adevice.iscapture) _audio.device_removed(event.adevice.which);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The GPU lost its textures (a driver reset, a display change on some
            // systems): a new texture is made and the frame painted again.
            _texture.reset();
            update_sizes();
            return;
        default: break;
    }
    std::optional<InputEvent> input = _translator.translate(event);
    if (!input) return;
    app.handle_event(*input);
    // The window's close button is the game's to answer (the scene tree
    // quits unless a screen keeps it); a termination signal always ends the
    // run, once the game has seen it and saved what it must.
    if (event.type == SDL_QUIT) _quit = true;
}

void SdlPlatform::present(Application& app, bool paint) {
    if (paint) app.paint(_frame.frame());
    if (_texture && !upload_frame(_texture.get(), _frame.frame())) {
        log_warning(sdl_error("cannot lock the frame texture"));
    }
    SDL_SetRenderDrawColor(_renderer.get(), 8, 8, 14, 255);
    SDL_RenderClear(_renderer.get());
    if (_texture) SDL_RenderCopy(_renderer.get(), _texture.get(), nullptr, nullptr);
    SDL_RenderPresent(_renderer.get());
}

double SdlPlatform::wait_seconds(const Application& app) const {
    std::optional<double> wake = app.next_wakeup();
    if (!wake) return -1.0;  // only an event can wake us
    return std::max(0.0, *wake);
}

void SdlPlatform::run(Application& app) {
    app.view_resized(_frame.metrics());
    _view_changed = false;
    const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool must_paint = true;     // the new texture holds nothing yet
    bool must_present = false;  // the window was exposed: show the last frame again
    while (!_quit && !app.quit_requested()) {
        // 1. Events. With nothing to draw, sleep until an event or the
        // application's next wakeup; otherwise take what is queued.
        SDL_Event event;
        const bool idle = !must_paint && !must_present && !app.needs_redraw();
        bool have = false;
        Uint64 slept = 0;
        if (idle) {
            const double wait = wait_seconds(app);
            const Uint64 before = SDL_GetPerformanceCounter();
            if (wait < 0.0) {
                have = SDL_WaitEvent(&event) == 1;
            } else if (wait > 0.0) {
                const int ms = static_cast<int>(std::ceil(std::min(wait, 3600.0) * 1000.0));
                have = SDL_WaitEventTimeout(&event, ms) == 1;
            }
            slept = SDL_GetPerformanceCounter() - before;
        }
        if (!have) have = SDL_PollEvent(&event) == 1;
        while (have) {
            const bool was_fullscreen = is_fullscreen();
            deliver(app, event);
            if (event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN)) {
                must_present = true;
            }
            if (_view_changed || was_fullscreen != is_fullscreen()) update_sizes();
            if (_view_changed) {
                app.view_resized(_frame.metrics());
                _view_changed = false;
                must_paint = true;
            }
            if (_quit) break;
            have = SDL_PollEvent(&event) == 1;
        }
        if (_quit || app.quit_requested()) break;

        // 2. Time: real seconds since the last frame. The time spent working
        // is bounded (a stall must not jump the game forward); the time spent
        // asleep is not, because the application asked for it: a timer due
        // in 3 s, woken by a mouse move after 2.9 s, has 0.1 s left.
        const Uint64 now = SDL_GetPerformanceCounter();
        const double asleep = static_cast<double>(slept) / ticks_per_second;
        const double busy = static_cast<double>(now - last - std::min(slept, now - last)) / ticks_per_second;
        const double dt = std::min(busy, MAX_FRAME_SECONDS) + asleep;
        last = now;
        app.advance(dt);
        if (app.quit_requested()) break;

        // 3. Paint and present.
        const bool paint = must_paint || app.needs_redraw();
        if (paint || must_present) {
            present(app, paint);
            must_paint = false;
            must_present = false;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks_per_second;
            if (paint && spent < MIN_FRAME_SECONDS) {
                SDL_Delay(static_cast<Uint32>(std::ceil((MIN_FRAME_SECONDS - spent) * 1000.0)));
            }
        }
    }
}

bool SdlPlatform::set_clipboard_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    log_warning(sdl_error("clipboard"));
    return false;
}

std::string SdlPlatform::clipboard_text() const {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string out(text);
    SDL_free(text);
    return out;
}

void SdlPlatform::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    const Uint32 ms = static_cast<Uint32>(milliseconds);
    if (_haptic) {
        SDL_HapticRumblePlay(_haptic.get(), 0.6f, ms);
        return;
    }
    // Without a device haptic (a phone's motor), a controller's rumble.
    for (auto& [id, controller] : _controllers) SDL_GameControllerRumble(controller.get(), 0x9000, 0x9000, ms);
}

bool SdlPlatform::is_handheld() const {
    const std::string name = SDL_GetPlatform();
    return name == "Android" || name == "iOS";
}

SafeArea SdlPlatform::safe_area() const {
    // SDL 2.26 reports no safe area; a handheld port fills it from its system
    // (in view units). Desktop windows have none.
    return {};
}

std::string SdlPlatform::version() const { return DOLVERE_VERSION; }

std::filesystem::path SdlPlatform::user_data_dir() const { return _user_data_dir; }

std::filesystem::path SdlPlatform::resource_dir() const { return _resource_dir; }

bool SdlPlatform::is_fullscreen() const {
    return (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlPlatform::toggle_fullscreen() {
    const Uint32 flag = is_fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(_window.get(), flag) != 0) log_warning(sdl_error("fullscreen"));
    update_sizes();
}

void SdlPlatform::quit() { _quit = true; }

void SdlPlatform::set_audio_source(AudioSource* source) { _audio.set_source(source); }

void SdlPlatform::lock_audio() { _audio.lock(); }

void SdlPlatform::unlock_audio() { _audio.unlock(); }

void report_startup_error(const std::string& message) {
    std::fprintf(stderr, "DOLVERE ! cannot start: %s\n", message.c_str());
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "DOLVERE !", message.c_str(), nullptr);
    }
}

}  // namespace dolvere::platform
