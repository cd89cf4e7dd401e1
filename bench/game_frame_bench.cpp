// The real screens' frame cost: the whole game on the headless platform, each
// screen brought up the way the game shows it and then played for a fixed
// number of frames (events, timers, updates, layout, paint). Each frame's CPU
// time on this thread is recorded; the benchmark reports its mean and its
// 99th percentile, beside the floor of touching every pixel once, measured in
// the same run at the same sizes. Overlays are started again whenever they
// end, so every frame has one playing.
//
// Run pinned to one core for steady figures: taskset -c 3 build-release/bin/game_frame_bench
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_fonts.h"
#include "frame_floor.h"
#include "game/draw/palette.h"
#include "game/model/honest_defence.h"
#include "game/screens/board/board_screens.h"
#include "game/screens/headless_game.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/trial/trial_director.h"
#include "game/screens/trial/transitions.h"
#include "game/screens/verdict/verdict_screens.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_panel.h"
#include "platform/input_event.h"
#include "platform/memory_policy.h"
#include "ui/canvas_cairo.h"

namespace {

using namespace dolvere;

constexpr double FRAME = 1.0 / 60.0;
// Every screen is measured over the same number of frames: 5 s of game time.
constexpr int MEASURED_FRAMES = 300;

double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct Game {
    std::unique_ptr<screens::HeadlessGame> headless;
    screens::GameController* game = nullptr;
    platform::HeadlessPlatform* host = nullptr;

    Game(int width, int height, bool reduced = false) {
        // As the game itself allocates.
        platform::return_large_blocks();
        platform::HeadlessOptions options;
        options.width = width;
        options.height = height;
        options.resource_dir = DOLVERE_RESOURCE_DIR;
        using namespace std::chrono;
        auto settings = [reduced](platform::HeadlessPlatform& host) {
            if (reduced) std::ofstream(host.user_data_dir() / "save.json") << R"({"reduce_motion": true})";
        };
        auto made = screens::HeadlessGame::create(options, settings, nullptr,
                                                  model::fixed_local_date(year(2026) / December / 30));
        if (!made) {
            std::fprintf(stderr, "game_frame_bench: %s\n", made.error().c_str());
            std::exit(1);
        }
        headless = std::move(made).value();
        game = &headless->game();
        host = &headless->host();
        host->run_for(1.0, FRAME);
    }

    stage::TribunalView& view() const { return game->view(); }
    double last_card = -10.0;

    // Steps until the panel shows a screen (the transitions before it ended).
    void until_screen(double settle = 1.5) {
        for (double waited = 0.0; !game->panel().is_visible() && waited < 15.0; waited += FRAME) host->step(FRAME);
        host->run_for(settle, FRAME);
    }

    // A practice trial of the first case, from its face-off to its first
    // evidence screen: practice writes no checkpoint, so no frame waits on
    // the disk.
    void to_round() {
        game->director().start(model::TrialSetup{model::TrialMode::practice, 0, 2, ""});
        until_screen(3.0);
    }
    // The same, with the panel hidden as a transition hides it.
    void to_round_without_panel() {
        to_round();
        game->panel().hide();
    }
};

// What keeps a screen's motion going frame after frame: it runs before each
// frame and may start an overlay again.
using Keep = std::function<void(Game&)>;

// How the measured frames follow each other: back to back (the frame's own
// cost, with its memory warm from the frame before), or one a display
// refresh as the game plays them, the thread asleep in between, so that each
// frame starts with what sleeping costs it (cold caches, a core woken up).
enum class Pace { back_to_back, display };

void play(benchmark::State& state, const char* what, const std::function<void(Game&)>& show, const Keep& keep = {},
          bool reduced = false, Pace pace = Pace::back_to_back) {
    Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), reduced);
    show(g);
    std::vector<double> ms;
    ms.reserve(MEASURED_FRAMES);
    const int painted_before = g.host->frames_painted();
    auto refresh = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (keep) keep(g);
        const double start = thread_cpu_ms();
        g.host->step(FRAME);
        const double spent = thread_cpu_ms() - start;
        ms.push_back(spent);
        state.SetIterationTime(spent * 1e-3);
        benchmark::DoNotOptimize(g.host->frame().pixels);
        if (pace == Pace::display) {
            refresh += std::chrono::microseconds(16'667);
            std::this_thread::sleep_until(refresh);
        }
    }
    // DOLVERE_BENCH_FRAMES=1 prints every frame's CPU ms, to find which
    // frames make the p99.
    if (std::getenv("DOLVERE_BENCH_FRAMES")) {
        std::fprintf(stderr, "%s %lld:", what, static_cast<long long>(state.range(0)));
        for (double v : ms) std::fprintf(stderr, " %.1f", v);
        std::fprintf(stderr, "\n");
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const auto p99 = static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1));
    state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    state.counters["p99_ms"] = sorted.empty() ? 0.0 : sorted[p99];
    state.counters["painted"] = g.host->frames_painted() - painted_before;
    // To see what was measured: DOLVERE_BENCH_PICTURES=<folder> keeps each
    // screen's last frame.
    if (const char* dir = std::getenv("DOLVERE_BENCH_PICTURES")) {
        const std::string file = std::string(dir) + "/" + what + "_" + std::to_string(state.range(0)) + "x" +
                                 std::to_string(state.range(1)) + ".png";
        (void)ui::CairoCanvas(g.host->frame()).write_png(file);
    }
}

void BM_FrameFloor(benchmark::State& state) { dolvere::bench::run_frame_floor(state); }

void BM_Title(benchmark::State& state) {
    play(state, "title", [](Game& g) { g.host->run_for(2.0, FRAME); });
}

void BM_Board(benchmark::State& state) {
    play(state, "board", [](Game& g) {
        g.game->navigator().go<screens::BoardScreen>();
        g.until_screen();
    });
}

void BM_RoundWaiting(benchmark::State& state) {
    play(state, "round_waiting", [](Game& g) { g.to_round(); });
}

// The same, reached by keys as a player at a keyboard (and the browser's
// test) reaches it: the focused piece shows its focus and its tooltip.
void show_round_by_keys(Game& g) {
    g.to_round();
    g.host->press_key(platform::key::unknown);
    g.host->run_for(1.5, FRAME);
}

void BM_RoundWaitingKeys(benchmark::State& state) { play(state, "round_waiting_keys", show_round_by_keys); }

// The same frames one a display refresh, as the browser's frames come: the
// browser's test sets its frame beside this one too.
void BM_RoundWaitingKeysPaced(benchmark::State& state) {
    play(state, "round_waiting_keys_paced", show_round_by_keys, {}, false, Pace::display);
}

void BM_Pause(benchmark::State& state) {
    play(state, "pause", [](Game& g) {
        g.to_round();
        g.game->navigator().pause();
        g.until_screen();
    });
}

void BM_Eyes(benchmark::State& state) {
    play(state, "eyes", [](Game& g) { g.to_round_without_panel(); },
         [](Game& g) {
             if (g.view().state().eyes_t < 0.0) {
                 g.view().set_eyes_id("procureur");
                 g.view().flash_eyes(draw::CYAN, "RÉFUTÉ !", model::Expression::determined);
             }
         });
}

void BM_FaceOff(benchmark::State& state) {
    auto versus = std::make_shared<stage::Versus>();
    play(
        state, "face_off",
        [versus](Game& g) {
            // The face-off of a trial's start, kept; the trial then goes on
            // to its first screen, and the card plays over the empty stage.
            g.game->director().start(model::TrialSetup{model::TrialMode::practice, 0, 2, ""});
            g.host->step(FRAME);
            if (g.view().state().vs) *versus = *g.view().state().vs;
            g.until_screen();
            g.game->panel().hide();
        },
        [versus](Game& g) {
            if (g.view().state().card_t < 0.0) {
                g.view().set_versus(*versus);
                g.view().title_card("", "", draw::YELLOW);
            }
        });
}

void BM_RoundCard(benchmark::State& state) {
    play(state, "round_card", [](Game& g) { g.to_round_without_panel(); },
         [](Game& g) {
             if (g.view().state().card_t < 0.0) g.view().title_card("MANCHE 2", "SUR 8", draw::YELLOW, 2);
         });
}

void BM_Shot(benchmark::State& state) {
    play(state, "shot", [](Game& g) { g.to_round(); },
         [](Game& g) {
             // The shot and its impact, as a refuting answer fires them.
             if (g.view().state().shot_t < 0.0)
                 g.game->transitions().shot(model::claim(g.game->trial().current_fact()), draw::CYAN, true, [] {});
         });
}

void BM_VerdictCelebration(benchmark::State& state) {
    play(state, "verdict_celebration",
         [](Game& g) {
             g.to_round();
             g.game->navigator().go<screens::VerdictScreen>(true, -1);
             g.host->run_for(0.5, FRAME);
         },
         [](Game& g) {
             // The celebration plays its first seconds again and again.
             if (g.view().state().verdict_t < 0.0 || g.view().state().verdict_t > 3.0) g.view().celebrate(true);
         });
}

// Under reduced motion a still screen draws nothing, and a transition one
// still frame: `painted` counts the frames drawn.
void BM_ReducedRoundWaiting(benchmark::State& state) {
    play(state, "reduced_round_waiting", [](Game& g) { g.to_round(); }, {}, true);
}

void BM_ReducedRoundCards(benchmark::State& state) {
    // A round card every second, each a whole transition: the card and the
    // screen it leads to.
    play(
        state, "reduced_round_cards", [](Game& g) { g.to_round(); },
        [](Game& g) {
            if (g.view().state().card_t < 0.0 && g.host->elapsed() - g.last_card > 1.0) {
                g.last_card = g.host->elapsed();
                g.game->transitions().card("MANCHE 2", "SUR 8", draw::YELLOW, 2, [] {});
            }
        },
        true);
}

// The player's path through the screen changes, key by key as a player
// plays it from a fresh save: the title, the tutorial's pages, the board, the
// accused, the face-off and the round card into the evidence, an answer into
// the eyes and the result, the next round, and the pause. Each change's
// frames run from its key to the next one; the benchmark reports per change
// the worst frame's CPU ms and how many frames miss a 60 Hz frame.
struct Change {
    const char* name;
    std::int32_t key;
    platform::Action action;
    double seconds;  // frames measured after the key, the player's pace
};

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

void BM_ScreenChanges(benchmark::State& state) {
    using platform::Action;
    namespace key = platform::key;
    static const Change path[] = {
        {"tutorial1", key::enter, Action::accept, 1.2},   {"tutorial2", key::enter, Action::accept, 1.2},
        {"tutorial3", key::enter, Action::accept, 1.2},   {"board", key::enter, Action::accept, 2.5},
        {"accused", key::enter, Action::accept, 2.5},     {"faceoff_card", key::enter, Action::accept, 6.0},
        {"eyes_result", key::digit_4, Action::choose_4, 4.0}, {"next_round", key::enter, Action::accept, 4.0},
        {"pause", key::escape, Action::cancel, 2.0},      {"resume", key::escape, Action::cancel, 2.0},
    };
    for (auto _ : state) {
        Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        g.host->run_for(3.0, FRAME);
        double total = 0.0;
        for (const Change& change : path) {
            g.host->press_key(change.key, change.action);
            std::vector<double> ms;
            for (double t = 0.0; t < change.seconds; t += FRAME) {
                const double start = thread_cpu_ms();
                g.host->step(FRAME);
                ms.push_back(thread_cpu_ms() - start);
            }
            total += std::accumulate(ms.begin(), ms.end(), 0.0);
            const std::string name = change.name;
            state.counters[name + "_worst"] = *std::max_element(ms.begin(), ms.end());
            state.counters[name + "_over"] =
                static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > FRAME_BUDGET_MS; }));
            if (std::getenv("DOLVERE_BENCH_FRAMES")) {
                std::fprintf(stderr, "%s %lld:", change.name, static_cast<long long>(state.range(0)));
                for (double v : ms) std::fprintf(stderr, " %.1f", v);
                std::fprintf(stderr, "\n");
            }
            if (const char* dir = std::getenv("DOLVERE_BENCH_PICTURES")) {
                const std::string file = std::string(dir) + "/change_" + name + "_" +
                                         std::to_string(state.range(0)) + ".png";
                (void)ui::CairoCanvas(g.host->frame()).write_png(file);
            }
        }
        state.SetIterationTime(total * 1e-3);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080})->Iterations(MEASURED_FRAMES)->UseManualTime();
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_FrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Title)->Apply(sizes);
BENCHMARK(BM_Board)->Apply(sizes);
BENCHMARK(BM_RoundWaiting)->Apply(sizes);
BENCHMARK(BM_RoundWaitingKeys)->Apply(sizes);
BENCHMARK(BM_RoundWaitingKeysPaced)->Apply(sizes);
BENCHMARK(BM_Pause)->Apply(sizes);
BENCHMARK(BM_Eyes)->Apply(sizes);
BENCHMARK(BM_FaceOff)->Apply(sizes);
BENCHMARK(BM_RoundCard)->Apply(sizes);
BENCHMARK(BM_Shot)->Apply(sizes);
BENCHMARK(BM_VerdictCelebration)->Apply(sizes);
BENCHMARK(BM_ReducedRoundWaiting)->Apply(sizes);
BENCHMARK(BM_ReducedRoundCards)->Apply(sizes);
BENCHMARK(BM_ScreenChanges)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

DOLVERE_BENCHMARK_MAIN_WITH_FONTS("game_frame_bench")
