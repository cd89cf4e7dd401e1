// The controller's figures: how long the busiest trial screens take to
// change (the clearing, the build and the layout, with a warm glyph cache), and
// a whole frame of the game (stage, panel and an overlay) at the two frame
// sizes the window uses, next to the floor of touching every pixel once.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/model/honest_defence.h"
#include "game/screens/cross/cross_screens.h"
#include "game/screens/headless_game.h"
#include "game/screens/round/round_screens.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/verdict/verdict_screens.h"
#include "game/stage/tribunal_view.h"

namespace {

using namespace dolvere;

// The game on a headless window, its first trial played to the verdict by
// the rules: two bluffs and every other kind of decision, so the history and
// the cross-examination are as full as a trial makes them.
struct PlayedGame {
    std::unique_ptr<screens::HeadlessGame> headless;
    screens::GameController* game = nullptr;
    platform::HeadlessPlatform* host = nullptr;

    PlayedGame(int width, int height) {
        platform::HeadlessOptions options;
        options.width = width;
        options.height = height;
        options.resource_dir = DOLVERE_RESOURCE_DIR;
        auto made = screens::HeadlessGame::create(options);
        if (!made) std::abort();
        headless = std::move(made).value();
        game = &headless->game();
        host = &headless->host();
        host->run_for(0.2);

        model::Trial& t = game->trial();
        t.state.case_index = 0;
        t.start_trial(2, 0);
        while (!t.rounds_over()) {
            t.round_start();
            const model::Fact& f = t.current_fact();
            if (f.incriminating) {
                t.judge_true();
                if (t.state.confidence >= model::LIE_COST) {
                    t.play_lie();
                } else {
                    t.play_confess();
                }
            } else {
                const int piece = model::refuting_piece(headless->content(), f);
                t.play_truth(f.derived[static_cast<std::size_t>(piece < 0 ? 0 : piece)]);
            }
        }
        t.cross_start();
        // The screens' checkpoints are synced save writes, whose time is the
        // disk's: a practice trial stores none, so only the screen is timed.
        t.state.practice = true;
    }
};

void change_screen(benchmark::State& state, const std::function<void(screens::GameController&)>& show) {
    PlayedGame g(1280, 720);
    // Warm: every glyph the screen needs is in the cache before timing.
    show(*g.game);
    g.headless->tree().flush_layout();
    g.host->step(0.0);
    for (auto _ : state) {
        show(*g.game);
        g.headless->tree().flush_layout();
        state.PauseTiming();
        g.host->step(0.0);  // the old screen's nodes are deleted at the frame's end
        state.ResumeTiming();
    }
}

void BM_ScreenChange_Evidence(benchmark::State& state) {
    change_screen(state, [](screens::GameController& c) {
        c.trial().state.round_index = 0;
        c.navigator().go<screens::EvidenceScreen>();
    });
}
void BM_ScreenChange_Result(benchmark::State& state) {
    change_screen(state, [](screens::GameController& c) {
        c.trial().state.round_index = 2;
        c.navigator().go<screens::ResultScreen>(c.trial().state.trial_history[1].reason, c.trial().finished_fact());
    });
}
void BM_ScreenChange_CrossItem(benchmark::State& state) {
    change_screen(state, [](screens::GameController& c) { c.navigator().go<screens::CrossItemScreen>(); });
}
void BM_ScreenChange_Verdict(benchmark::State& state) {
    change_screen(state, [](screens::GameController& c) { c.navigator().go<screens::VerdictScreen>(false, -1); });
}
void BM_ScreenChange_History(benchmark::State& state) {
    change_screen(state,
                  [](screens::GameController& c) { c.navigator().go<screens::HistoryScreen>(c.trial().won(), -1); });
}

// A whole frame: events, timers, updates, layout and the paint of the stage,
// the panel with the evidence screen, and an eyes close-up over them.
void BM_Frame(benchmark::State& state) {
    PlayedGame g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    g.game->trial().state.round_index = 0;
    g.game->navigator().go<screens::EvidenceScreen>();
    g.host->run_for(1.0);
    stage::TribunalView& view = g.game->view();
    for (auto _ : state) {
        // The close-up kept near its fullest, where it draws the most.
        if (view.state().eyes_t < 0.0 || view.state().eyes_t > 0.6) {
            view.flash_eyes(Color::from_hex(0x5ab0ff), "RÉFUTÉ !", model::Expression::determined);
        }
        g.host->step(1.0 / 60.0);
        benchmark::DoNotOptimize(g.host->frame().pixels);
    }
    state.counters["painted"] = static_cast<double>(g.host->frames_painted());
}

// Touching every pixel once: clearing the frame and copying it out.
void BM_FrameFloor(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(state.range(0) * state.range(1)));
    std::vector<std::uint32_t> target(pixels.size());
    for (auto _ : state) {
        std::memset(pixels.data(), 0, pixels.size() * 4);
        std::memcpy(target.data(), pixels.data(), pixels.size() * 4);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_ScreenChange_Evidence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenChange_Result)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenChange_CrossItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenChange_Verdict)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenChange_History)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
