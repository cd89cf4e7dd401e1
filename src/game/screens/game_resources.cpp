#include "game/screens/game_resources.h"

#include "core/system_error.h"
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
            return make_error("Les fichiers du jeu dans " + resource_dir.string() + " sont incomplets : la police " +
                              path.string() + " ne peut pas être chargée.");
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
            return make_error("DOLVERE ! est déjà ouvert, avec sa sauvegarde dans " + lock.path() +
                              " : fermez d'abord cette partie.");
        case model::SaveLock::State::unavailable:
            // Unlocked, another running game could overwrite this one's save.
            return make_error("Le dossier de sauvegarde ne peut pas être verrouillé (" + lock.path() + " : " +
                              system_error_text(lock.error()) +
                              ") : le jeu ne peut pas y garder sa sauvegarde en sécurité.");
    }
    // Locked, so no other game of this version moves it at the same time.
    model::OldSaveFolder::move_into(lock.path());
    return lock;
}

}  // namespace dolvere::screens
