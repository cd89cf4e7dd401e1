#include "platform/sdl_platform.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dialog_text.h"
#include "platform/frame_upload.h"
#include "platform/renderer_choice.h"

namespace dolvere::platform {

namespace {

// A frame that took longer than this (a debugger pause, a suspended laptop)
// advances the game by this much only, so nothing jumps.
constexpr double MAX_FRAME_SECONDS = 0.25;
// Without working vsync (some drivers, Xvfb) the loop would spin; it never
// runs more frames a second than this.
constexpr double MIN_FRAME_SECONDS = 1.0 / 240.0;
// Room left for a title bar before the window manager says how tall its is.
constexpr int GUESSED_TITLE_BAR = 32;

// What failed, in French, then SDL's own words for it, which only SDL knows.
std::string sdl_error(const char* what) { return std::string(what) + " (SDL : " + SDL_GetError() + ")"; }

}  // namespace

std::filesystem::path resource_dir_beside(const std::filesystem::path& exe_dir) {
    return (exe_dir / ".." / "share" / "dolvere").lexically_normal();
}

#ifndef __EMSCRIPTEN__
// In the browser the web platform opens this one itself.
Result<std::unique_ptr<WindowPlatform>> open_window_platform(const WindowOptions& options) {
    auto created = SdlPlatform::create(options);
    if (!created) return make_error(created.error());
    return std::unique_ptr<WindowPlatform>(std::move(created).value());
}
#endif

Result<std::unique_ptr<SdlPlatform>> SdlPlatform::create(const WindowOptions& options,
                                                         std::unique_ptr<FramePresenter> presenter) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->_presenter = std::move(presenter);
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
    if (!_sdl->ok()) return make_error(sdl_error("la vidéo ne démarre pas"));
    // Controllers and haptics are a bonus: a machine without them plays on.
    _input_subsystems = std::make_unique<SdlSubsystems>(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    if (!_input_subsystems->ok()) log_warning(sdl_error("ni manette ni vibrations"));

    // The first window fits the display's usable area with room for a
    // title bar; once shown, the window manager's real frame refines it.
    _first_options = options;
    const WindowPlacement first = first_placement(options, FrameExtents{GUESSED_TITLE_BAR, 0, 0, 0});
    _window.reset(SDL_CreateWindow(options.title.c_str(), first.x, first.y, first.width, first.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!_window) return make_error(sdl_error("la fenêtre ne s'ouvre pas"));
    SDL_SetWindowMinimumSize(_window.get(), 320, 180);

    if (!_presenter) {
        ChosenRenderer chosen = choose_renderer(_window.get());
        if (!chosen.renderer && !chosen.software) return make_error(sdl_error("le rendu de la fenêtre ne se crée pas"));
        _renderer = std::move(chosen.renderer);
        _software_renderer = chosen.software;
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "renderer: %s", chosen.description.c_str());
    }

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
        return make_error(sdl_error("le dossier des données du joueur est introuvable et ne peut pas être créé"));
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
    if (_presenter ? !_frame.frame().pixels : _renderer ? !_texture : !SDL_GetWindowSurface(_window.get()))
        return make_error(sdl_error("l'image de la fenêtre ne se crée pas"));
    // Shown only when the game starts running: a game that stops before,
    // because another one holds the save or a resource is missing, leaves
    // no empty window behind its message.
    _first_size = first;
    return {};
}

void SdlPlatform::show_first_window() {
    if ((SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_HIDDEN) == 0) return;
    SDL_ShowWindow(_window.get());
    _refit_pending = true;
    refit_first_window();
}

void SdlPlatform::refit_first_window() {
    if (!_refit_pending || is_fullscreen()) return;
    // The window manager tells its frame some time after the window shows;
    // until then SDL answers nothing, or zeros.
    FrameExtents frame;
    if (SDL_GetWindowBordersSize(_window.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    if (frame.top + frame.left + frame.bottom + frame.right == 0) return;
    _refit_pending = false;
    const WindowPlacement fitted = first_placement(_first_options, frame);
    if (fitted.width == _first_size.width && fitted.height == _first_size.height) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window.get(), &w, &h);
    // The player resized it already: theirs stays.
    if (w != _first_size.width || h != _first_size.height) return;
    SDL_SetWindowSize(_window.get(), fitted.width, fitted.height);
    SDL_SetWindowPosition(_window.get(), fitted.x, fitted.y);
    update_sizes();
}

WindowPlacement SdlPlatform::first_placement(const WindowOptions& options, FrameExtents frame) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        // No display to ask: the asked size, centred by SDL.
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), options.width,
                options.height};
    }
    return fit_window(options.width, options.height, usable.x, usable.y, usable.w, usable.h, frame);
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
    if (!_renderer) {
        SDL_GetWindowSizeInPixels(_window.get(), &pixels_w, &pixels_h);
    } else if (SDL_GetRendererOutputSize(_renderer.get(), &pixels_w, &pixels_h) != 0) {
        pixels_w = points_w;
        pixels_h = points_h;
    }
    const PixelSize size = frame_size_for_drawable(pixels_w, pixels_h);
    const bool changed = size != _frame.size() || (_renderer && !_texture);
    if (_presenter && changed) {
        _frame.resize(size);
        _texture_fresh = false;
        _view_changed = true;
    } else if (!_renderer && changed) {
        // Painted in the window's own surface when it fits (see
        // present_on_surface()), not in a frame of ours beside it.
        _frame.resize(size, FrameBuffer::Pixels::elsewhere);
        _presented_whole = false;
        _view_changed = true;
    } else if (changed) {
        _texture.reset();  // its pixels go before the new ones come
        _texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         size.width, size.height));
        if (_texture) {
            SDL_SetTextureBlendMode(_texture.get(), SDL_BLENDMODE_NONE);
        } else {
            log_warning(sdl_error("l'image de la fenêtre ne se crée pas"));
        }
        _frame.resize(size);
        _texture_size = size;
        _texture_fresh = false;
        _presented_whole = false;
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
            // Shown, exposed or resized, the window may have lost what it showed.
            _presented_whole = false;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // A new size is a new window surface, whose pixels hold
                    // nothing yet, even at the size of the last frame.
                    if (!_renderer && !_presenter) _view_changed = true;
                    update_sizes();
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another pixel density
                case SDL_WINDOWEVENT_SHOWN: update_sizes(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MOVED: refit_first_window(); break;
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
            // Without a renderer nothing was lost, but a whole frame is cheap
            // insurance.
            if (!_renderer) {
                _presented_whole = false;
                _view_changed = true;
                return;
            }
            _texture.reset();
            _texture_fresh = false;
            _presented_whole = false;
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
    if (!_renderer && !_presenter) {
        present_on_surface(app, paint);
        return;
    }
    std::optional<std::vector<PixelRect>> region;
    if (paint) {
        app.paint(_frame.frame());
        region = app.painted_region();
    }
    // Only what changed is uploaded, when the texture holds the rest already.
    const bool partial = region && _texture_fresh;
    if (_presenter) {
        _texture_fresh = _presenter->present(_frame.frame(), partial ? &*region : nullptr);
        return;
    }
    const bool uploaded = !_texture || (partial ? upload_frame_rects(_texture.get(), _frame.frame(), *region)
                                                : upload_frame(_texture.get(), _frame.frame()));
    if (!uploaded) log_warning(sdl_error("l'image de la fenêtre ne se verrouille pas"));
    _texture_fresh = _texture && uploaded;
    SDL_SetRenderDrawColor(_renderer.get(), 8, 8, 14, 255);
    SDL_RenderClear(_renderer.get());
    if (_texture) SDL_RenderCopy(_renderer.get(), _texture.get(), nullptr, nullptr);
    SDL_RenderPresent(_renderer.get());
}

double SdlPlatform::min_frame_seconds() const {
    if (!_software_renderer) return MIN_FRAME_SECONDS;
    // The software renderer has no vsync: the loop keeps to the display's
    // rate by itself, so no frame is painted that would never be seen.
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window.get());
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    return 1.0 / hz;
}

void SdlPlatform::pace(Uint64 frame_start) {
    // Frames keep to a schedule of deadlines one frame apart, so the delay's
    // whole milliseconds do not add up to a slower rate; a frame that came
    // late starts the schedule again.
    const Uint64 ticks_per_second = SDL_GetPerformanceFrequency();
    const auto period = static_cast<Uint64>(min_frame_seconds() * static_cast<double>(ticks_per_second));
    _pace_deadline = _pace_deadline + period;
    if (_pace_deadline < frame_start || _pace_deadline > frame_start + 2 * period) _pace_deadline = frame_start + period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= _pace_deadline) return;
    const Uint64 ms = (_pace_deadline - now) * 1000 / ticks_per_second;
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

double SdlPlatform::wait_seconds(const Application& app) const {
    std::optional<double> wake = app.next_wakeup();
    if (!wake) return -1.0;  // only an event can wake us
    return std::max(0.0, *wake);
}

void SdlPlatform::run(Application& app) {
    begin(app);
    while (frame(app, true)) {
    }
}

void SdlPlatform::begin(Application& app) {
    show_first_window();
    app.view_resized(_frame.metrics());
    _view_changed = false;
    _ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    _last = SDL_GetPerformanceCounter();
    _must_paint = true;  // the new texture holds nothing yet
    _must_present = false;
}

bool SdlPlatform::frame(Application& app, bool may_sleep) {
    if (_quit || app.quit_requested()) return false;
    // 1. Events. With nothing to draw, sleep until an event or the
    // application's next wakeup; otherwise take what is queued.
    SDL_Event event;
    if (_presenter && _presenter->needs_present()) _must_present = true;
    const bool idle = may_sleep && !_must_paint && !_must_present && !app.needs_redraw();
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
    // The time asleep passed before the event that ended the sleep: the
    // game lives it first, so what the event starts (a transition's timer,
    // a close-up on the stage) begins at zero instead of counting the wait
    // for the player's key as its own and ending at once.
    if (slept > 0) {
        app.advance(static_cast<double>(slept) / _ticks_per_second);
        _last += slept;
    }
    if (!have) have = SDL_PollEvent(&event) == 1;
    while (have) {
        const bool was_fullscreen = is_fullscreen();
        deliver(app, event);
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN)) {
            _must_present = true;
        }
        if (_view_changed || was_fullscreen != is_fullscreen()) update_sizes();
        if (_view_changed) {
            app.view_resized(_frame.metrics());
            _view_changed = false;
            _must_paint = true;
        }
        if (_quit) break;
        have = SDL_PollEvent(&event) == 1;
    }
    if (_quit || app.quit_requested()) return false;

    // 2. Time: real seconds since the last frame, less the sleep already
    // lived above. The time spent working is bounded (a stall must not
    // jump the game forward); the time spent asleep was not, because the
    // application asked for it: a timer due in 3 s, woken by a mouse move
    // after 2.9 s, has 0.1 s left.
    const Uint64 now = SDL_GetPerformanceCounter();
    const double busy = static_cast<double>(now - _last) / _ticks_per_second;
    const double dt = std::min(busy, MAX_FRAME_SECONDS);
    _last = now;
    app.advance(dt);
    if (app.quit_requested()) return false;

    // 3. Paint and present. The browser paces itself (`may_sleep` false):
    // its main loop runs once per display frame.
    const bool paint = _must_paint || app.needs_redraw();
    if (paint || _must_present) {
        present(app, paint);
        _must_paint = false;
        _must_present = false;
        if (may_sleep && paint) pace(now);
    } else if (may_sleep) {
        // Awake with nothing to draw (a still overlay timing out under
        // reduced motion): one step a frame, not a spin.
        pace(now);
    }
    _painted = paint;
    return true;
}

bool SdlPlatform::set_clipboard_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    log_warning(sdl_error("presse-papiers inaccessible"));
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
    if (SDL_SetWindowFullscreen(_window.get(), flag) != 0) log_warning(sdl_error("plein écran impossible"));
    update_sizes();
}

void SdlPlatform::quit() { _quit = true; }

void SdlPlatform::set_audio_source(AudioSource* source) { _audio.set_source(source); }

void SdlPlatform::lock_audio() { _audio.lock(); }

void SdlPlatform::unlock_audio() { _audio.unlock(); }

void report_startup_error(const std::string& message) {
    std::fprintf(stderr, "DOLVERE ! ne peut pas démarrer : %s\n", message.c_str());
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // SDL turns a request to stop into an event that the box's own loop
        // never reads: a refused game told to quit would wait on its box for
        // ever. The system's default ends it.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        const std::string text = wrap_for_dialog("DOLVERE ! ne peut pas démarrer.\n\n" + message);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "DOLVERE !", text.c_str(), nullptr);
    }
}

}  // namespace dolvere::platform
