#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "audio/mixer.h"
#include "core/result.h"
#include "game/draw/resources.h"
#include "game/screens/game_controller.h"
#include "game/screens/game_resources.h"
#include "platform/headless_platform.h"
#include "ui/scene_tree.h"

namespace dolvere::screens {

// The whole game on the headless platform, for the tests, the screen tour
// and the benchmarks: the shipped resources, the platform, the mixer, the
// tree and the controller, in the order the game makes (and unmakes) them.
class HeadlessGame {
public:
    // `before_start` runs once the platform exists and before the controller
    // starts up (a test writes a save there).
    // The save goes through `file_ops` when given (tests inject faults), and
    // the game sees the local date of `local_date` when given. With `seed`,
    // the trial's draws (the prosecutor) and the eyes' jitter follow from it,
    // so the same inputs give the same frames on every run.
    static Result<std::unique_ptr<HeadlessGame>> create(
        const platform::HeadlessOptions& options,
        const std::function<void(platform::HeadlessPlatform&)>& before_start = {}, model::FileOps* file_ops = nullptr,
        model::LocalDateSource local_date = {}, std::optional<std::uint64_t> seed = {});

    GameController& game() { return *_controller; }
    platform::HeadlessPlatform& host() { return *_host; }
    ui::SceneTree& tree() { return _tree; }
    const model::Content& content() const { return _resources.content; }

private:
    explicit HeadlessGame(const std::filesystem::path& resource_dir) : _drawing(resource_dir) {}

    draw::Resources _drawing;
    GameResources _resources;
    std::unique_ptr<platform::HeadlessPlatform> _host;
    // Declared before the tree: the players in the tree go before the mixer.
    audio::Mixer _mixer;
    ui::SceneTree _tree;
    GameController* _controller = nullptr;
};

}  // namespace dolvere::screens
