/*
 * Steps a headless platform by hand and checks what it hands to a recording application and what
 * it records itself. The fixture attaches the application to a 640 x 360 platform before each
 * test, so a test starts with one resize recorded and nothing painted. Injected input waits in a
 * queue until step(), which delivers it, advances the application, then paints if a paint is due.
 * The tests of quitting inside a handler and of data folders create platforms of their own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless_platform.h"
#include "ui/platform_test_app.h"

using namespace dolvere;
using namespace dolvere::platform;
using dolvere::platform::testing::RecordingApp;

namespace {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto created = HeadlessPlatform::create(640, 360, DOLVERE_RESOURCE_DIR);
        // A fatal failure here makes GoogleTest skip the test body, so no test dereferences a null
        // platform.
        ASSERT_TRUE(created.ok()) << created.error();
        platform = std::move(created).value();
        platform->attach(app);
    }
    // Declared before the platform so that it is destroyed after it: the platform never outlives
    // the application attached to it.
    RecordingApp app;
    std::unique_ptr<HeadlessPlatform> platform;
};

// Adds every sample it is asked for, so a test sees it was called.
class ConstantSource : public AudioSource {
public:
    void render(float* out, int frames) override {
        // Adding instead of assigning makes the result depend on the buffer's start: exactly 0.25
        // means it was zeroed and rendered once.
        for (int i = 0; i < frames * AUDIO_CHANNELS; ++i) out[i] += 0.25f;
    }
};

}  // namespace

TEST_F(HeadlessTest, AttachTellsTheView) {
    ASSERT_EQ(app.resizes.size(), 1u);
    // No step has run: attach itself reports the view. 640 pixels for 1280 view units give 0.5,
    // and 360 / 0.5 gives the height of 720.
    EXPECT_DOUBLE_EQ(app.resizes[0].scale, 0.5);
    EXPECT_EQ(app.resizes[0].size, Vec2(1280, 720));
}

TEST_F(HeadlessTest, StepDeliversInjectedEventsThenAdvancesThenPaints) {
    std::vector<std::string> order;
    app.on_event = [&](const InputEvent&) { order.push_back("event"); };
    app.on_advance = [&] { order.push_back("advance"); };
    platform->press_key(key::digit_1);
    platform->step(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"event", "event", "advance"}));
    ASSERT_EQ(app.events.size(), 2u);
    EXPECT_EQ(app.events[0].type, InputEvent::Type::key_down);
    EXPECT_EQ(app.events[1].type, InputEvent::Type::key_up);
    EXPECT_EQ(app.events[0].keycode, '1');
    EXPECT_EQ(app.advances, std::vector<double>{0.02});
    EXPECT_DOUBLE_EQ(platform->elapsed(), 0.02);
}

TEST_F(HeadlessTest, EventsInjectedDuringAFrameWaitForTheNext) {
    app.on_event = [&](const InputEvent& e) {
        if (e.type == InputEvent::Type::key_down)
            platform->inject(InputEvent::pointer(InputEvent::Type::pointer_down, {1, 2}));
    };
    // A single key_down, unlike press_key, which queues a down and an up. One event after the
    // first step therefore shows that the pointer event injected by the handler was held back.
    platform->inject(InputEvent::key_press(key::escape, Action::cancel));
    platform->step();
    EXPECT_EQ(app.events.size(), 1u);
    platform->step();
    ASSERT_EQ(app.events.size(), 2u);
    EXPECT_EQ(app.events[1].type, InputEvent::Type::pointer_down);
}

TEST_F(HeadlessTest, PaintsTheFirstFrameThenOnlyOnRedrawOrResize) {
    platform->step();
    EXPECT_EQ(app.paints, 1);  // a fresh frame is always painted once
    platform->step();
    EXPECT_EQ(app.paints, 1);
    app.redraw = true;
    platform->step();
    EXPECT_EQ(app.paints, 2);
    app.redraw = false;
    platform->resize(1920, 1200);
    ASSERT_EQ(app.resizes.size(), 2u);
    // The smaller ratio sets the scale: 1920 / 1280 is 1.5, 1200 / 720 about 1.67. At 1.5 the
    // width stays 1280 and the height grows to 1200 / 1.5 = 800.
    EXPECT_EQ(app.resizes[1].size, Vec2(1280, 800));
    platform->step();
    EXPECT_EQ(app.paints, 3);
    EXPECT_EQ(platform->frames_painted(), 3);
    EXPECT_EQ(app.last_frame.width, 1920);
    EXPECT_DOUBLE_EQ(app.last_frame.scale, 1.5);
}

TEST_F(HeadlessTest, PixelsReadBackWhatWasPainted) {
    app.colour = 0xffff19d8u;
    platform->step();
    EXPECT_EQ(platform->pixel(0, 0), 0xffff19d8u);
    EXPECT_EQ(platform->pixel(639, 359), 0xffff19d8u);
    // Outside the 640 x 360 frame the read gives 0, which cannot be mistaken for the opaque colour
    // painted.
    EXPECT_EQ(platform->pixel(640, 0), 0u);
    EXPECT_EQ(platform->pixel(-1, 5), 0u);
}

TEST_F(HeadlessTest, ClickAndTapInjectThePointer) {
    platform->click({100, 50});
    platform->click({10, 20}, true);
    platform->step();
    ASSERT_EQ(app.events.size(), 5u);  // motion, down, up; then a tap: down, up
    EXPECT_EQ(app.events[0].type, InputEvent::Type::pointer_motion);
    EXPECT_EQ(app.events[1].type, InputEvent::Type::pointer_down);
    // Clicks are given in view units and arrive unscaled, although the scale here is 0.5.
    EXPECT_EQ(app.events[1].position, Vec2(100, 50));
    EXPECT_EQ(app.events[2].type, InputEvent::Type::pointer_up);
    EXPECT_TRUE(app.events[3].touch);
    EXPECT_EQ(app.events[3].type, InputEvent::Type::pointer_down);
    EXPECT_EQ(app.events[4].type, InputEvent::Type::pointer_up);
}

TEST_F(HeadlessTest, RunForCountsWholeFrames) {
    platform->run_for(1.0);
    EXPECT_EQ(app.advances.size(), 60u);
    // Sixty fractions of a second are summed, so rounding rules out an exact comparison.
    EXPECT_NEAR(platform->elapsed(), 1.0, 1e-9);
}

TEST_F(HeadlessTest, QuitStopsTheFrames) {
    platform->step();
    app.quit = true;
    EXPECT_TRUE(platform->stopped());
    platform->step();
    EXPECT_EQ(app.advances.size(), 1u);

    RecordingApp other;
    auto created = HeadlessPlatform::create();
    ASSERT_TRUE(created.ok());
    auto& p = *created.value();
    p.attach(other);
    // Quitting from inside the handler, with a second key still queued, must drop that key and
    // skip the frame's advance.
    other.on_event = [&](const InputEvent&) { p.quit(); };
    p.inject(InputEvent::key_press(key::escape));
    p.inject(InputEvent::key_press(key::escape));
    p.step();
    EXPECT_TRUE(p.quit_called());
    EXPECT_EQ(other.events.size(), 1u);  // nothing is delivered after the quit
    EXPECT_TRUE(other.advances.empty());
}

TEST_F(HeadlessTest, RecordsClipboardVibrationsWarningsAndFullscreen) {
    // Warnings from any layer reach the platform's record, each once-only
    // cause once.
    log_warning("Sauvegarde de Dolvere impossible : disque plein");
    log_warning_once("glyph", "a glyph is missing");
    log_warning_once("glyph", "a glyph is missing");
    EXPECT_EQ(platform->warnings(),
              (std::vector<std::string>{"Sauvegarde de Dolvere impossible : disque plein", "a glyph is missing"}));
    platform->set_clipboard_text("DOLVERE ! 1");
    platform->set_clipboard_text("Procès du jour ✔");
    EXPECT_EQ(platform->clipboard_text(), "Procès du jour ✔");
    EXPECT_EQ(platform->clipboard_history(), (std::vector<std::string>{"DOLVERE ! 1", "Procès du jour ✔"}));
    platform->vibrate(40);
    platform->vibrate(120);
    EXPECT_EQ(platform->vibrations(), (std::vector<int>{40, 120}));
    EXPECT_FALSE(platform->fullscreen());
    platform->toggle_fullscreen();
    EXPECT_TRUE(platform->fullscreen());
}

TEST_F(HeadlessTest, DescribesTheMachineAsConfigured) {
    EXPECT_EQ(platform->version(), DOLVERE_VERSION);
    EXPECT_EQ(platform->resource_dir(), std::filesystem::path(DOLVERE_RESOURCE_DIR));
    EXPECT_FALSE(platform->is_handheld());
    EXPECT_EQ(platform->safe_area().top, 0.0);
    platform->set_handheld(true);
    SafeArea area;
    area.left = 30;
    area.top = 12;
    platform->set_safe_area(area);
    EXPECT_TRUE(platform->is_handheld());
    EXPECT_EQ(platform->safe_area().left, 30.0);
}

TEST_F(HeadlessTest, AudioSinkPullsFromTheSourceUnderTheLock) {
    // Four frames of two channels make 8 samples. This call counts too, which is why the total
    // below is 2.
    EXPECT_EQ(platform->render_audio(4), std::vector<float>(8, 0.0f));  // silence without a source
    ConstantSource source;
    {
        AudioLock lock(*platform);
        EXPECT_EQ(platform->audio_lock_depth(), 1);
        platform->set_audio_source(&source);
    }
    EXPECT_EQ(platform->audio_lock_depth(), 0);
    EXPECT_EQ(platform->audio_source(), &source);
    EXPECT_EQ(platform->render_audio(3), std::vector<float>(6, 0.25f));
    EXPECT_EQ(platform->audio_render_calls(), 2);
}

TEST(HeadlessPlatform, UserDataFolderIsPrivateWritableAndRemoved) {
    std::filesystem::path dir;
    {
        // Both platforms live at once, so their folders must differ; leaving the block destroys
        // them, which is what removes the folders.
        auto a = HeadlessPlatform::create();
        auto b = HeadlessPlatform::create();
        ASSERT_TRUE(a.ok() && b.ok());
        dir = a.value()->user_data_dir();
        EXPECT_NE(dir, b.value()->user_data_dir());
        ASSERT_TRUE(std::filesystem::is_directory(dir));
        std::filesystem::create_directories(dir / "sub");
        // The temporary stream closes at the end of the statement, so the file is written before
        // the next check. A file in a subfolder also means the removal has to be recursive.
        std::ofstream(dir / "sub" / "save.json") << "{}";
        EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "save.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}
