#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/draw/resources.h"
#include "game/widgets/sound_player.h"
#include "platform/application.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

namespace dolvere::widgets::testing {

// A mixer that only remembers what it was asked to play, and when.
class RecordingSounds : public SoundPlayers {
public:
    struct Play {
        std::string bus;
        double volume_db = 0.0;
        double speed = 1.0;
        SoundRef sound;
        double at = 0.0;  // scene time of the call
    };

    explicit RecordingSounds(const double& clock) : _clock(clock) {}

    std::unique_ptr<SoundPlayer> create_player(std::string_view bus) override {
        ++players;
        return std::make_unique<Player>(*this, std::string(bus));
    }

    std::vector<Play> plays;
    int players = 0;

private:
    class Player : public SoundPlayer {
    public:
        Player(RecordingSounds& owner, std::string bus) : _owner(owner), _bus(std::move(bus)) {}
        void set_volume_db(double db) override { _db = db; }
        void set_speed(double factor) override { _speed = factor; }
        void play(SoundRef sound) override {
            _owner.plays.push_back(Play{_bus, _db, _speed, std::move(sound), _owner._clock});
        }

    private:
        RecordingSounds& _owner;
        std::string _bus;
        double _db = 0.0;
        double _speed = 1.0;
    };

    const double& _clock;
};

// A scene tree of a given view size, with the game's fonts, a clock and a
// recording mixer. Widgets added through add() draw with the fonts.
class WidgetScene : public ::testing::Test {
protected:
    void SetUp() override {
        tree.theme().default_font = drawing.fonts().body();
        view(Vec2(1000, 400));
    }

    void view(Vec2 size) {
        platform::ViewMetrics metrics;
        metrics.size = size;
        tree.view_resized(metrics);
    }

    // Adds a widget configured by the caller before it enters the tree.
    template <typename T, typename Configure>
    T& add(const Rect& rect, Configure configure) {
        auto made = std::make_unique<T>();
        made->fonts = &drawing.fonts();
        configure(*made);
        made->set_rect(rect);
        T& ref = *made;
        tree.root().add_child(std::move(made));
        return ref;
    }

    void frame(double dt = 1.0 / 60.0) {
        now += dt;
        tree.advance(dt);
    }
    // Frames of 1/60 s until `seconds` have passed.
    void run(double seconds) {
        const double end = now + seconds;
        while (now < end - 1e-9) frame(std::min(1.0 / 60.0, end - now));
    }

    ui::CairoCanvas& paint() {
        const Vec2 size = tree.view_size();
        canvas = std::make_unique<ui::CairoCanvas>(static_cast<int>(size.x), static_cast<int>(size.y));
        canvas->clear(Color::from_hex(0x123456));
        tree.paint_on(*canvas);
        return *canvas;
    }

    draw::Resources drawing{DOLVERE_RESOURCE_DIR};
    ui::SceneTree tree;
    double now = 0.0;
    RecordingSounds sounds{now};
    std::unique_ptr<ui::CairoCanvas> canvas;
};

}  // namespace dolvere::widgets::testing
