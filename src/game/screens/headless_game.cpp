#include "game/screens/headless_game.h"

namespace dolvere::screens {

Result<std::unique_ptr<HeadlessGame>> HeadlessGame::create(
    const platform::HeadlessOptions& options, const std::function<void(platform::HeadlessPlatform&)>& before_start) {
    std::unique_ptr<HeadlessGame> g(new HeadlessGame(options.resource_dir));
    auto loaded = load_game_resources(g->_drawing);
    if (!loaded) return make_error(loaded.error());
    g->_resources = std::move(loaded).value();
    auto host = platform::HeadlessPlatform::create(options);
    if (!host) return make_error(host.error());
    g->_host = std::move(host).value();
    if (before_start) before_start(*g->_host);
    g->_mixer.attach(*g->_host);
    g->_host->attach(g->_tree);
    g->_controller = &g->_tree.root().add<GameController>(g->_resources.content, g->_drawing, *g->_host, g->_mixer);
    return g;
}

}  // namespace dolvere::screens
