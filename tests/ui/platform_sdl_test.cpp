#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "core/temp_dir.h"
#include "platform/sdl_platform.h"
#include "ui/platform_test_app.h"

using namespace dolvere;
using namespace dolvere::platform;
using dolvere::platform::testing::RecordingApp;

// These run on SDL's dummy video driver (CTest sets SDL_VIDEODRIVER=dummy):
// the real frame loop, without a screen.
namespace {

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto dir = TempDir::create("dolvere-xdg");
        ASSERT_TRUE(dir.ok());
        xdg = std::make_unique<TempDir>(std::move(dir).value());
        // SDL's preference path follows XDG_DATA_HOME: keep the test's saves
        // out of the user's home.
        setenv("XDG_DATA_HOME", xdg->path().c_str(), 1);
        auto created = SdlPlatform::create();
        ASSERT_TRUE(created.ok()) << created.error();
        platform = std::move(created).value();
    }
    void TearDown() override {
        platform.reset();
        unsetenv("XDG_DATA_HOME");
    }

    static void push_key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void push_quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<TempDir> xdg;
    std::unique_ptr<SdlPlatform> platform;
};

// Ends a loop that would otherwise wait for ever, so a broken wakeup fails
// the test instead of hanging it.
Uint32 watchdog(Uint32, void* fired) {
    *static_cast<bool*>(fired) = true;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    return 0;
}

}  // namespace

TEST_F(SdlPlatformTest, LoopDeliversEventsPaintsAndEndsOnCloseRequest) {
    RecordingApp app;
    app.on_advance = [&] {
        if (app.advances.size() != 1) return;
        push_key(SDLK_1);
        push_key(SDLK_F11);  // the platform's own: the game never sees it
        push_key(SDLK_ESCAPE);
        push_quit();
    };
    platform->run(app);

    ASSERT_FALSE(app.resizes.empty());
    EXPECT_EQ(app.resizes.front().size, Vec2(1280, 720));
    EXPECT_GE(app.paints, 1);
    // F11 went to the platform: fullscreen on the dummy's 1024 x 768 desktop,
    // and the game was told its new view.
    EXPECT_TRUE(platform->is_fullscreen());
    ASSERT_GE(app.resizes.size(), 2u);
    EXPECT_EQ(app.resizes.back().size, Vec2(1280, 960));
    std::vector<InputEvent> keys;
    for (const InputEvent& e : app.events) {
        if (e.type == InputEvent::Type::key_down) keys.push_back(e);
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].keycode, '1');
    EXPECT_EQ(keys[1].action, Action::cancel);
    EXPECT_EQ(app.events.back().type, InputEvent::Type::close_request);
    for (double dt : app.advances) {
        EXPECT_GE(dt, 0.0);
        EXPECT_LE(dt, 0.25);
    }
}

TEST_F(SdlPlatformTest, WindowCloseIsTheApplicationsCall) {
    RecordingApp app;
    int closes = 0;
    auto push_close = [&] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(platform->window());
        SDL_PushEvent(&e);
    };
    app.on_event = [&](const InputEvent& e) {
        if (e.type != InputEvent::Type::close_request) return;
        // The first request is kept (a screen could ask to confirm); the
        // second is granted.
        if (++closes == 1) {
            push_close();
        } else {
            app.quit = true;
        }
    };
    app.on_advance = [&] {
        if (app.advances.size() == 1) push_close();
    };
    bool fired = false;
    const SDL_TimerID timer = SDL_AddTimer(10000, &watchdog, &fired);
    platform->run(app);
    SDL_RemoveTimer(timer);
    EXPECT_FALSE(fired);
    EXPECT_EQ(closes, 2);
}

TEST_F(SdlPlatformTest, IdleLoopWakesForTheApplicationsTimer) {
    RecordingApp app;
    app.wakeup = 0.01;
    app.on_advance = [&] {
        if (app.advances.size() == 5) app.quit = true;
    };
    bool fired = false;
    const SDL_TimerID timer = SDL_AddTimer(10000, &watchdog, &fired);
    platform->run(app);
    SDL_RemoveTimer(timer);
    EXPECT_FALSE(fired) << "the loop slept through its wakeups";
    EXPECT_EQ(app.advances.size(), 5u);
    EXPECT_EQ(app.paints, 1);  // nothing asked for a redraw after the first frame
}

TEST_F(SdlPlatformTest, TimeAsleepIsNotCutByTheFrameBound) {
    // A timer 0.3 s away: the loop sleeps that long, and the frame after it
    // must advance the game by all of it, not by the 0.25 s a stalled frame
    // is cut to, or the timer would fire late.
    RecordingApp app;
    app.wakeup = 0.3;
    // Each sleep is lived on its own, then the frame after it: two sleeps
    // are four advances after the first frame.
    app.on_advance = [&] {
        if (app.advances.size() == 5) app.quit = true;
    };
    bool fired = false;
    const SDL_TimerID timer = SDL_AddTimer(10000, &watchdog, &fired);
    platform->run(app);
    SDL_RemoveTimer(timer);
    ASSERT_FALSE(fired);
    ASSERT_EQ(app.advances.size(), 5u);
    EXPECT_GE(app.advances[1] + app.advances[2] + app.advances[3] + app.advances[4], 0.55);
}

Uint32 push_key_later(Uint32, void*) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_1;
    SDL_PushEvent(&e);
    return 0;
}

TEST_F(SdlPlatformTest, TheSleepIsLivedBeforeTheEventThatEndsIt) {
    // A key after a long sleep starts what it starts from zero: the time
    // spent waiting for it is the game's past, not the first frame of what
    // the key began.
    RecordingApp app;
    double lived_before_key = -1.0;
    std::size_t advances_before_key = 0;
    app.on_event = [&](const InputEvent& e) {
        if (e.type != InputEvent::Type::key_down) return;
        lived_before_key = 0.0;
        for (double dt : app.advances) lived_before_key += dt;
        advances_before_key = app.advances.size();
    };
    app.on_advance = [&] {
        if (advances_before_key > 0 && app.advances.size() > advances_before_key) app.quit = true;
    };
    bool fired = false;
    const SDL_TimerID timer = SDL_AddTimer(10000, &watchdog, &fired);
    const SDL_TimerID key = SDL_AddTimer(300, &push_key_later, nullptr);
    platform->run(app);
    SDL_RemoveTimer(key);
    SDL_RemoveTimer(timer);
    ASSERT_FALSE(fired);
    EXPECT_GE(lived_before_key, 0.25);
    ASSERT_GT(app.advances.size(), advances_before_key);
    EXPECT_LT(app.advances[advances_before_key], 0.25) << "the key's own frame is short";
}

TEST_F(SdlPlatformTest, LostTexturesArePaintedAgain) {
    RecordingApp app;
    app.wakeup = 0.01;  // keeps the loop turning after the repaint
    app.on_advance = [&] {
        if (app.advances.size() == 1) {
            SDL_Event reset{};
            reset.type = SDL_RENDER_DEVICE_RESET;
            SDL_PushEvent(&reset);
        } else if (app.paints == 2) {
            app.quit = true;
        }
    };
    bool fired = false;
    const SDL_TimerID timer = SDL_AddTimer(10000, &watchdog, &fired);
    platform->run(app);
    SDL_RemoveTimer(timer);
    EXPECT_FALSE(fired);
    EXPECT_EQ(app.paints, 2);  // the first frame, and again on a new texture
    EXPECT_EQ(app.resizes.size(), 2u);
}

TEST_F(SdlPlatformTest, QuitFromTheGameEndsTheLoop) {
    RecordingApp app;
    app.redraw = true;
    app.on_advance = [&] {
        if (app.advances.size() == 3) platform->quit();
    };
    platform->run(app);
    EXPECT_EQ(app.advances.size(), 3u);
}

namespace {

// Paints the whole frame first, then only a square in another colour.
class PartialApp : public RecordingApp {
public:
    static constexpr PixelRect SQUARE{10, 20, 30, 30};
    void paint(PixelFrame& frame) override {
        if (paints == 0) {
            RecordingApp::paint(frame);
            return;
        }
        ++paints;
        last_frame = frame;
        for (int y = SQUARE.y; y < SQUARE.y + SQUARE.height; ++y)
            for (int x = SQUARE.x; x < SQUARE.x + SQUARE.width; ++x) frame.pixels[y * (frame.stride / 4) + x] = colour;
    }
    std::optional<std::vector<PixelRect>> painted_region() const override {
        if (paints < 2) return std::nullopt;
        return std::vector<PixelRect>{SQUARE};
    }
};

}  // namespace

// Without a GPU (as on SDL's dummy driver) the frame is painted in the
// window's own surface: a partial paint changes its rectangle and leaves the
// last frame everywhere else.
TEST_F(SdlPlatformTest, InSoftwareTheWindowSurfaceKeepsWhatAPartialPaintLeaves) {
    PartialApp app;
    app.wakeup = 0.01;
    app.on_advance = [&] {
        if (app.paints == 1) {
            app.colour = 0xff20c0f0u;
            app.redraw = true;
        } else if (app.paints == 2) {
            app.redraw = false;
            app.quit = true;
        }
    };
    platform->run(app);
    ASSERT_EQ(app.paints, 2);
    SDL_Surface* surface = SDL_GetWindowSurface(platform->window());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(app.last_frame.pixels, static_cast<std::uint32_t*>(surface->pixels)) << "painted in place";
    const auto pixel = [&](int x, int y) {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffffu;
    };
    EXPECT_EQ(pixel(20, 30), 0x20c0f0u) << "the square";
    EXPECT_EQ(pixel(5, 5), 0x08080eu) << "the first frame, left as it was";
    EXPECT_EQ(pixel(surface->w - 1, surface->h - 1), 0x08080eu);
}

TEST_F(SdlPlatformTest, ServicesOnADesktop) {
    EXPECT_FALSE(platform->is_handheld());
    EXPECT_EQ(platform->safe_area().top, 0.0);
    EXPECT_EQ(platform->version(), DOLVERE_VERSION);
    const std::filesystem::path data = platform->user_data_dir();
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_EQ(data.lexically_normal(), (xdg->path() / "dolvere" / "").lexically_normal());
    const std::filesystem::path resources = platform->resource_dir();
    EXPECT_EQ(resources.filename(), "dolvere");
    EXPECT_EQ(resources.parent_path().filename(), "share");
    platform->vibrate(50);  // no haptic device here: nothing happens, nothing breaks
    platform->set_clipboard_text("Procès ✔");
    EXPECT_EQ(platform->clipboard_text(), "Procès ✔");
}

namespace {

// Counts the audio thread's calls and checks every buffer arrives silent.
class CountingSource : public AudioSource {
public:
    void render(float* out, int frames) override {
        for (int i = 0; i < frames * AUDIO_CHANNELS; ++i) {
            if (out[i] != 0.0f) dirty = true;
            out[i] = 0.5f;
        }
        if (!device_thread.load()) rendered_unannounced = true;
        calls.fetch_add(1);
    }
    void set_device_thread(bool running) override {
        device_thread = running;
        announcements.fetch_add(1);
    }
    std::atomic<int> calls{0};
    std::atomic<bool> dirty{false};
    std::atomic<bool> device_thread{false};
    std::atomic<bool> rendered_unannounced{false};
    std::atomic<int> announcements{0};
};

}  // namespace

TEST_F(SdlPlatformTest, AudioThreadPullsFromTheSourceUntilItIsUnset) {
    CountingSource source;
    platform->set_audio_source(&source);
    for (int i = 0; i < 500 && source.calls.load() < 3; ++i) SDL_Delay(10);
    ASSERT_GE(source.calls.load(), 3) << "the audio device never asked for sound";
    EXPECT_FALSE(source.dirty.load());  // each buffer starts as silence
    {
        // Inside the lock the audio thread is outside render().
        AudioLock lock(*platform);
        const int before = source.calls.load();
        SDL_Delay(60);
        EXPECT_EQ(source.calls.load(), before);
    }
    platform->set_audio_source(nullptr);
    const int after_unset = source.calls.load();
    SDL_Delay(60);
    EXPECT_EQ(source.calls.load(), after_unset);  // the source may now die safely
    // The source knew of the audio thread before its first call there, and
    // knows it is gone.
    EXPECT_FALSE(source.rendered_unannounced.load());
    EXPECT_FALSE(source.device_thread.load());
    EXPECT_EQ(source.announcements.load(), 2);
}

TEST(AudioDeviceTest, ALostDeviceClosesAndHandsTheSourceBack) {
    CountingSource source;
    AudioDevice device;
    device.set_source(&source);
    if (!device.is_open()) GTEST_SKIP() << "no audio driver: " << device.open_error();
    for (int i = 0; i < 500 && source.calls.load() < 1; ++i) SDL_Delay(10);
    EXPECT_FALSE(device.device_removed(device.id() + 1)) << "another device's loss is not ours";
    EXPECT_TRUE(device.device_removed(device.id()));
    EXPECT_FALSE(device.is_open());
    EXPECT_FALSE(source.device_thread.load());
    const int after = source.calls.load();
    SDL_Delay(60);
    EXPECT_EQ(source.calls.load(), after);
    device.set_source(&source);  // the game goes on silently: no reopening
    EXPECT_FALSE(device.is_open());
}

TEST(ResourceDir, SitsBesideTheExecutablesFolder) {
    EXPECT_EQ(resource_dir_beside("/usr/local/bin/"), std::filesystem::path("/usr/local/share/dolvere"));
    EXPECT_EQ(resource_dir_beside("/home/a/dolvere/build/bin"),
              std::filesystem::path("/home/a/dolvere/build/share/dolvere"));
}
