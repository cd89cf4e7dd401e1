/*
 * Assembles a complete game without a window, for automated runs. The steps of create() build on
 * each other: resources first, then the platform, the mixer and tree attached to it, and last the
 * controller, which starts up on entering the tree. A failing step returns its error, and the
 * half-built game goes with its unique_ptr.
 */
#include "game/screens/headless_game.h"

#include "game/stage/tribunal_view.h"

namespace dolvere::screens {

Result<std::unique_ptr<HeadlessGame>> HeadlessGame::create(
    const platform::HeadlessOptions& options, const std::function<void(platform::HeadlessPlatform&)>& before_start,
    model::FileOps* file_ops, model::LocalDateSource local_date, std::optional<std::uint64_t> seed) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<HeadlessGame> g(new HeadlessGame(options.resource_dir));
    auto loaded = load_game_resources(g->_drawing);
    if (!loaded) return make_error(loaded.error());
    // Stored before the controller is made, because the controller keeps a reference to this
    // content.
    g->_resources = std::move(loaded).value();
    auto host = platform::HeadlessPlatform::create(options);
    if (!host) return make_error(host.error());
    g->_host = std::move(host).value();
    if (before_start) before_start(*g->_host);
    g->_mixer.attach(*g->_host);
    g->_host->attach(g->_tree);
    auto controller =
        std::make_unique<GameController>(g->_resources.content, g->_drawing, *g->_host, g->_mixer,
                                         file_ops != nullptr ? *file_ops : model::posix_file_ops(),
                                         seed ? model::seeded_random_source(*seed) : model::RandomSource());
    // Before it enters the tree: the title screen reads the date at start-up.
    if (local_date) controller->local_date = std::move(local_date);
    // Kept as a plain pointer before the move: the tree owns the controller from the next line on.
    g->_controller = controller.get();
    g->_tree.root().add_child(std::move(controller));
    // The stage exists once the controller has started up in the tree.
    if (seed) g->_controller->view().set_jitter_source(stage::seeded_uniform_source(*seed));
    return g;
}

}  // namespace dolvere::screens
