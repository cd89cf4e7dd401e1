// A frame that repaints only what moved must show what a whole repaint
// shows: every moving part of a screen is inside the rectangles it asks for.
// Frames are stepped at 60 a second; a moving part left out of the damage
// leaves its old picture behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "game/screens/board/board_screens.h"
#include "game/screens/game_controller.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/verdict/verdict_screens.h"
#include "game_harness.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

namespace {

// "(x, y)", streamed: g++ 12 at -O3 sees a false overlap in short string assignments.
std::string where(int x, int y) {
    std::ostringstream out;
    out << '(' << x << ", " << y << ')';
    return out.str();
}

using namespace dolvere;

// A pixel the partial frames left behind. Where a shape crosses the edge of
// a repainted rectangle, cairo's antialiasing of the clipped shape may round
// a few levels apart from the unclipped one; a stale picture is further off.
bool stale(std::uint32_t kept, std::uint32_t whole) {
    for (int c = 0; c < 4; ++c) {
        const int a = static_cast<int>((kept >> (8 * c)) & 0xffu), b = static_cast<int>((whole >> (8 * c)) & 0xffu);
        if (std::abs(a - b) > 12) return true;
    }
    return false;
}

// The verdict of a trial's first round, as the game shows it.
void to_verdict(harness::Game& g, bool won) {
    g.game().navigator().go<screens::BoardScreen>();
    g.settle();
    g.start(0, 2);
    g.settle();
    g.game().navigator().go<screens::VerdictScreen>(won, -1);
}

struct Screen {
    const char* name;
    std::function<void(harness::Game&)> show;
};

TEST(Damage, PartialFramesAddUpToTheWholeFrame) {
    const Screen screens[] = {
        {"title", [](harness::Game&) {}},
        {"case board", [](harness::Game& g) { g.game().navigator().go<screens::BoardScreen>(); }},
        {"round",
         [](harness::Game& g) {
             g.game().navigator().go<screens::BoardScreen>();
             g.settle();
             g.start(0, 2);
         }},
        // The confetti, the jury's cards and the stamp slamming down; the
        // conviction's bars once they stand.
        {"verdict, acquitted", [](harness::Game& g) { to_verdict(g, true); }},
        {"verdict, convicted", [](harness::Game& g) { to_verdict(g, false); }},
    };
    for (const Screen& screen : screens) {
        harness::Game::Options options;
        options.width = 960;  // a scale that is not a whole number of pixels per unit
        options.height = 540;
        options.at_title = true;
        harness::Game g(options);
        screen.show(g);
        g.settle();
        g.run(1.0);
        // Two seconds of frames, each painting what it asked for.
        int partial = 0;
        for (int i = 0; i < 120; ++i) {
            g.host().step(1.0 / 60.0);
            if (g.tree().painted_region()) ++partial;
        }
        EXPECT_GT(partial, 60) << screen.name << ": most frames repaint only what moved";

        const platform::PixelFrame& kept = g.host().frame();
        ui::CairoCanvas whole(kept.width, kept.height, kept.scale);
        whole.clear(Color{0.0, 0.0, 0.0, 1.0});
        g.tree().paint_on(whole);
        int differ = 0;
        std::string first;
        for (int y = 0; y < kept.height; ++y) {
            for (int x = 0; x < kept.width; ++x) {
                if (!stale(g.host().pixel(x, y), whole.pixel(x, y))) continue;
                if (differ++ == 0) first = where(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << screen.name << ": stale pixels, the first at " << first;
    }
}

}  // namespace
