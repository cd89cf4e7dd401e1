// The evidence screen's frame in wasm, under node: the same screen, reached
// the same way, as game_frame_bench's BM_RoundWaitingKeys on the desktop,
// and timed the same way (advance and paint of 300 frames of 1/60 s), with
// no browser around it. Beside the browser test's figure it tells the wasm
// code's own cost from what the page adds (the browser's other work between
// frames, the upload); it compares builds of the libraries without the
// browser's noise.
//
//   node build-web/web_frame_bench.js SHARE_DIR [ROUNDS]
//
// SHARE_DIR is a desktop build's share/dolvere (the data, fonts, music and
// eyes). Prints each round's mean frame in ms, then their median and least.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/screens/headless_game.h"
#include "game/screens/trial/trial_director.h"
#include "game/widgets/zig_panel.h"
#include "platform/input_event.h"

namespace {

using namespace dolvere;

constexpr double FRAME = 1.0 / 60.0;
constexpr int MEASURED_FRAMES = 300;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: web_frame_bench SHARE_DIR [ROUNDS]\n");
        return 2;
    }
    platform::HeadlessOptions options;
    options.width = 1280;
    options.height = 720;
    options.resource_dir = argv[1];
    using namespace std::chrono;
    auto made =
        screens::HeadlessGame::create(options, {}, nullptr, model::fixed_local_date(year(2026) / December / 30));
    if (!made) {
        std::fprintf(stderr, "web_frame_bench: %s\n", made.error().c_str());
        return 1;
    }
    auto headless = std::move(made).value();
    screens::GameController& game = headless->game();
    platform::HeadlessPlatform& host = headless->host();
    // A practice trial's first evidence screen, its panel in, then a key
    // press: the focused piece shows its focus and its tooltip.
    host.run_for(1.0, FRAME);
    game.director().start(model::TrialSetup{model::TrialMode::practice, 0, 2, ""});
    for (double waited = 0.0; !game.panel().is_visible() && waited < 15.0; waited += FRAME) host.step(FRAME);
    host.run_for(3.0, FRAME);
    host.press_key(platform::key::unknown);
    host.run_for(1.5, FRAME);

    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;
    std::vector<double> means;
    for (int r = 0; r < rounds; ++r) {
        double spent = 0.0;
        for (int i = 0; i < MEASURED_FRAMES; ++i) {
            const double start = emscripten_get_now();
            host.step(FRAME);
            spent += emscripten_get_now() - start;
        }
        means.push_back(spent / MEASURED_FRAMES);
        std::printf("round %d: %.3f ms\n", r, means.back());
    }
    std::sort(means.begin(), means.end());
    std::printf("frame_ms_median %.3f\nframe_ms_least %.3f\n", means[means.size() / 2], means.front());
    return 0;
}
