#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "game/draw/game_theme.h"
#include "game/draw/resources.h"
#include "game/sound/game_sound.h"
#include "game/widgets/widget_context.h"
#include "platform/headless_platform.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

namespace dolvere::widgets::testing {

// A scene tree driven by the headless platform, with the game's fonts and a
// mixer with an "SFX" bus whose started sounds the platform records.
// Widgets added through add() draw with the fonts and play on the mixer.
class WidgetScene : public ::testing::Test {
protected:
    void SetUp() override {
        platform::HeadlessOptions options;
        options.width = 1000;
        options.height = 400;
        options.resource_dir = DOLVERE_RESOURCE_DIR;
        auto made = platform::HeadlessPlatform::create(options);
        ASSERT_TRUE(made.ok()) << made.error();
        machine = std::move(made.value());
        mixer.add_bus(sound::SFX_BUS);
        mixer.attach(*machine);
        draw::apply_game_theme(tree.theme(), drawing.fonts());
        machine->attach(tree);
    }
    void view(Vec2 size) { machine->resize(static_cast<int>(size.x), static_cast<int>(size.y)); }

    // What the widgets here draw and play with.
    WidgetContext context(bool reduced = false) {
        WidgetContext c;
        c.reduce_motion = reduced;
        c.fonts = &drawing.fonts();
        c.mixer = &mixer;
        return c;
    }

    // Adds a widget configured by the caller before it enters the tree.
    template <typename T, typename Configure>
    T& add(const Rect& rect, Configure configure) {
        auto made = std::make_unique<T>();
        if constexpr (requires { made->set_context(WidgetContext{}); }) {
            made->set_context(context());
        } else {
            made->fonts = &drawing.fonts();
        }
        configure(*made);
        made->set_rect(rect);
        T& ref = *made;
        tree.root().add_child(std::move(made));
        return ref;
    }

    void frame(double dt = 1.0 / 60.0) {
        machine->step(dt);
        now = machine->elapsed();
    }
    // Frames of 1/60 s until `seconds` have passed.
    void run(double seconds) {
        const double end = now + seconds;
        while (now < end - 1e-9) frame(std::min(1.0 / 60.0, end - now));
    }
    // The sounds started so far, with the platform's clock at each start.
    const std::vector<platform::PlayedSound>& played() const { return machine->played_sounds(); }

    ui::CairoCanvas& paint() {
        const Vec2 size = tree.view_size();
        canvas = std::make_unique<ui::CairoCanvas>(static_cast<int>(size.x), static_cast<int>(size.y));
        canvas->clear(Color::from_hex(0x123456));
        tree.paint_on(*canvas);
        return *canvas;
    }

    // Declared so that the widgets (and their players) go first, then the
    // mixer, then the platform it is attached to.
    draw::Resources drawing{DOLVERE_RESOURCE_DIR};
    std::unique_ptr<platform::HeadlessPlatform> machine;
    audio::Mixer mixer;
    ui::SceneTree tree;
    double now = 0.0;
    std::unique_ptr<ui::CairoCanvas> canvas;
};

}  // namespace dolvere::widgets::testing
