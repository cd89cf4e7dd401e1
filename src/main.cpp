// DOLVERE ! — opens the platform, loads the game's resources and runs the
// frame loop until the window closes.
#include "audio/mixer.h"
#include "game/draw/resources.h"
#include "game/screens/game_controller.h"
#include "game/screens/game_resources.h"
#include "platform/memory_policy.h"
#include "platform/window_platform.h"
#include "ui/scene_tree.h"

int main() {
    using namespace dolvere;
    platform::return_large_blocks();
    auto created = platform::open_window_platform();
    if (!created) {
        platform::report_startup_error(created.error());
        return 1;
    }
    platform::WindowPlatform& window = *created.value();
    // Before anything reads the save: a second game must leave it untouched.
    auto save_lock = screens::lock_save_folder(window);
    if (!save_lock) {
        platform::report_startup_error(save_lock.error());
        return 1;
    }
    // Fonts, glyphs and illustrations for the whole run, handed to what draws.
    draw::Resources drawing(window.resource_dir());
    auto resources = screens::load_game_resources(drawing);
    if (!resources) {
        platform::report_startup_error(resources.error());
        return 1;
    }
    // Declared before the tree: the players in the tree go before the mixer,
    // and the mixer unsets itself from the platform before the platform goes.
    audio::Mixer mixer;
    mixer.attach(window);
    ui::SceneTree tree;
    tree.root().add<screens::GameController>(resources->content, drawing, window, mixer);
    window.run(tree);
    return 0;
}
