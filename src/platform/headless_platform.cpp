/*
 * Runs an application without a window, on a clock that moves only when step() is called. inject()
 * and its helpers fill a queue; step() empties it into the application, advances it, pulls audio
 * if capturing, and paints when needed. The service calls the game makes meanwhile change plain
 * fields or lists that the caller reads afterwards. attach() must come before step() for anything
 * to happen.
 */
#include "platform/headless_platform.h"

#include <algorithm>
#include <cmath>

namespace dolvere::platform {

Result<std::unique_ptr<HeadlessPlatform>> HeadlessPlatform::create(const HeadlessOptions& options) {
    Result<TempDir> dir = TempDir::create("dolvere-user");
    if (!dir) return make_error(dir.error());
    return std::unique_ptr<HeadlessPlatform>(new HeadlessPlatform(std::move(dir).value(), options));
}

Result<std::unique_ptr<HeadlessPlatform>> HeadlessPlatform::create(int width, int height,
                                                                   std::filesystem::path resource_dir) {
    HeadlessOptions options;
    options.width = width;
    options.height = height;
    options.resource_dir = std::move(resource_dir);
    return create(options);
}

HeadlessPlatform::HeadlessPlatform(TempDir user_data, const HeadlessOptions& options)
    : _user_data(std::move(user_data)),
      _resource_dir(options.resource_dir),
      _handheld(options.handheld),
      _safe_area(options.safe_area),
      _capture_audio(options.capture_audio) {
    // _frame_fresh starts true, so the first step that gets as far as painting does so even if the
    // application asks for no redraw.
    _frame.resize({options.width, options.height});
}

void HeadlessPlatform::attach(Application& app) {
    _app = &app;
    _app->view_resized(_frame.metrics());
}

bool HeadlessPlatform::stopped() const { return _quit || (_app && _app->quit_requested()); }

void HeadlessPlatform::step(double real_seconds) {
    if (!_app || stopped()) return;
    // Events injected while delivering wait for the next frame, as real input
    // arriving during a frame would.
    std::vector<InputEvent> events;
    events.swap(_pending);
    for (const InputEvent& e : events) {
        _app->handle_event(e);
        // Events left in this batch after a quit are discarded, as they are no longer in _pending.
        if (stopped()) return;
    }
    _app->advance(real_seconds);
    // Moves after advance(), so a sound started during this frame is stamped with the time the
    // frame began.
    _elapsed += real_seconds;
    if (_capture_audio && _audio_source) {
        // Whole frames up to the clock, so no rounding drifts over a long run.
        const long due = std::lround(_elapsed * AUDIO_SAMPLE_RATE);
        if (due > _captured_frames) {
            const std::size_t from = _captured.size();
            _captured.resize(from + static_cast<std::size_t>(due - _captured_frames) * AUDIO_CHANNELS, 0.0f);
            // The pointer is taken after the resize, which may have moved the samples.
            _audio_source->render(_captured.data() + from, static_cast<int>(due - _captured_frames));
            _captured_frames = due;
        }
    }
    if (stopped()) return;
    if (_frame_fresh || _app->needs_redraw()) {
        _app->paint(_frame.frame());
        _frame_fresh = false;
        ++_frames_painted;
    }
}

void HeadlessPlatform::run_for(double seconds, double frame_seconds) {
    if (frame_seconds <= 0.0) return;
    // Counted in whole frames so rounding never adds or drops one.
    const long frames = std::lround(seconds / frame_seconds);
    for (long i = 0; i < frames && !stopped(); ++i) step(frame_seconds);
}

void HeadlessPlatform::inject(const InputEvent& event) { _pending.push_back(event); }

// Both events are queued together, so the next step delivers the press and the release in the same
// frame.
void HeadlessPlatform::press_key(std::int32_t keycode, Action action, Modifiers modifiers) {
    InputEvent down = InputEvent::key_press(keycode, action, modifiers);
    InputEvent up = down;
    up.type = InputEvent::Type::key_up;
    inject(down);
    inject(up);
}

void HeadlessPlatform::click(Vec2 at, bool touch) {
    for (InputEvent::Type type :
         {InputEvent::Type::pointer_motion, InputEvent::Type::pointer_down, InputEvent::Type::pointer_up}) {
        InputEvent e = InputEvent::pointer(type, at);
        e.touch = touch;
        if (type == InputEvent::Type::pointer_motion) e.button = PointerButton::none;
        // A finger does not hover: a tap is only its press and release.
        if (touch && type == InputEvent::Type::pointer_motion) continue;
        inject(e);
    }
}

void HeadlessPlatform::resize(int width, int height) {
    _frame.resize({width, height});
    // The resized buffer was cleared, so it must be painted again whatever needs_redraw() says.
    _frame_fresh = true;
    if (_app) _app->view_resized(_frame.metrics());
}

std::uint32_t HeadlessPlatform::pixel(int x, int y) const {
    const PixelFrame& f = _frame.frame();
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return 0;
    // The stride is in bytes and the pixels are 32-bit, hence the division by 4.
    return f.pixels[static_cast<std::size_t>(y) * (f.stride / 4) + x];
}

std::vector<float> HeadlessPlatform::render_audio(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * AUDIO_CHANNELS, 0.0f);
    // Counts every call, including those with no source or no frames, which return silence or
    // nothing.
    ++_audio_render_calls;
    if (_audio_source && frames > 0) _audio_source->render(out.data(), frames);
    return out;
}

bool HeadlessPlatform::set_clipboard_text(const std::string& text) {
    // A refused text leaves both the clipboard and its history as they were.
    if (_clipboard_refuses) return false;
    _clipboard = text;
    _clipboard_history.push_back(text);
    return true;
}

std::string HeadlessPlatform::version() const { return DOLVERE_VERSION; }

}  // namespace dolvere::platform
