// DOLVERE ! — opens the platform, loads the game's resources and runs the
// frame loop until the window closes.
#include "audio/mixer.h"
#include "game/draw/resources.h"
#include "game/screens/game_resources.h"
#include "game/screens/start_screen.h"
#include "platform/sdl_platform.h"
#include "ui/scene_tree.h"

int main() {
    using namespace dolvere;
    auto created = platform::SdlPlatform::create();
    if (!created) {
        platform::report_startup_error(created.error());
        return 1;
    }
    platform::SdlPlatform& sdl = *created.value();
    // Before anything reads the save: a second game must leave it untouched.
    auto save_lock = screens::lock_save_folder(sdl);
    if (!save_lock) {
        platform::report_startup_error(save_lock.error());
        return 1;
    }
    // Fonts, glyphs and illustrations for the whole run, handed to what draws.
    draw::Resources drawing(sdl.resource_dir());
    auto resources = screens::load_game_resources(drawing);
    if (!resources) {
        platform::report_startup_error(resources.error());
        return 1;
    }
    // Declared before the tree: the players in the tree go before the mixer,
    // and the mixer unsets itself from the platform before the platform goes.
    audio::Mixer mixer;
    mixer.attach(sdl);
    ui::SceneTree tree;
    screens::StartScreen screen(tree, resources->content, drawing, sdl, mixer);
    sdl.run(tree);
    return 0;
}
