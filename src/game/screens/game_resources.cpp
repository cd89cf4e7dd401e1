#include "game/screens/game_resources.h"

#include <cstring>

#include "game/draw/resources.h"
#include "game/model/content_loader.h"
#include "game/model/old_save_folder.h"

namespace dolvere::screens {

namespace {

// The fonts fall back to another face when one is missing, which suits a
// glyph gap but not a broken installation: every file must load. The check
// goes through the fonts' cache, so each face is read once.
Result<void> check_fonts(draw::Fonts& fonts) {
    const std::filesystem::path& resource_dir = fonts.resource_dir();
    for (const char* file :
         {draw::Fonts::TITLE_FILE, draw::Fonts::BODY_FILE, draw::Fonts::MONO_FILE, draw::Fonts::SYMBOLS_FILE}) {
        const auto path = resource_dir / file;
        if (!fonts.face(path.string())) {
            return make_error("the game's resources in " + resource_dir.string() + " are incomplete: the font " +
                              path.string() + " cannot be loaded");
        }
    }
    return {};
}

}  // namespace

Result<GameResources> load_game_resources(draw::Resources& drawing) {
    if (auto fonts = check_fonts(drawing.fonts()); !fonts) return make_error(fonts.error());
    auto content = model::load_content(drawing.resource_dir());
    if (!content) return make_error(content.error());

    drawing.art().set_illustrated(drawing.art().available());
    return GameResources{std::move(content).value()};
}

Result<model::SaveLock> lock_save_folder(platform::Services& services) {
    model::SaveLock lock = model::SaveLock::take(services.user_data_dir().string());
    switch (lock.state()) {
        case model::SaveLock::State::held: break;
        case model::SaveLock::State::held_elsewhere:
            return make_error("DOLVERE ! is already running, with its save in " + lock.path() +
                              ": close that game first");
        case model::SaveLock::State::unavailable:
            // Unlocked, another running game could overwrite this one's save.
            return make_error("the save folder cannot be locked (" + lock.path() + ": " +
                              std::strerror(lock.error()) + "): the game cannot keep its save safe there");
    }
    // Locked, so no other game of this version moves it at the same time.
    model::OldSaveFolder::move_into(lock.path());
    return lock;
}

}  // namespace dolvere::screens
