/*
 * Gives the stage its fonts and illustrations, held by reference so they must outlive this object,
 * and looks up an expression's eye sheet on disk at each call.
 */
#include "game/stage/stage_art.h"

#include "core/log.h"

#include <string>
#include <system_error>

namespace dolvere::stage {

StageArt::StageArt(draw::Resources& resources)
    : StageArt(resources.fonts(), resources.art(), resources.resource_dir()) {}

StageArt::StageArt(draw::Fonts& fonts, draw::ArtStyle& art, std::filesystem::path eyes_resource_dir)
    : _fonts(fonts), _art(art), _resource_dir(std::move(eyes_resource_dir)) {}

std::shared_ptr<ui::Image> StageArt::eye_sheet(model::Expression expression) const {
    const std::filesystem::path path =
        _resource_dir / "assets" / "eyes" / ("eyes_" + std::string(model::expression_name(expression)) + ".png");
    // The sheets ship with the game: one missing is said once, and the
    // close-up draws plain eyes instead.
    std::error_code ec;
    // With the error_code overload, a path that cannot be queried counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        log_warning_once(path.string(), "eye sheet missing: " + path.string());
        return nullptr;
    }
    auto loaded = ui::Image::load_png(path.string());
    if (!loaded.ok()) {
        // Keyed by path like the warning above; a broken file also yields null, so callers handle
        // one failure case.
        log_warning_once(path.string(), "eye sheet left out: " + loaded.error());
        return nullptr;
    }
    return std::move(loaded).value();
}

}  // namespace dolvere::stage
