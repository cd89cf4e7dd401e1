#include "game/stage/stage_art.h"

#include <string>
#include <system_error>

#include "game/draw/fonts.h"

namespace dolvere::stage {

StageArt::StageArt(std::filesystem::path resource_dir) : _resource_dir(std::move(resource_dir)) {}

StageArt::StageArt() : StageArt(draw::Fonts::resource_dir()) {}

std::shared_ptr<ui::Font> StageArt::title_face() const { return draw::Fonts::title(); }
std::shared_ptr<ui::Font> StageArt::body_face() const { return draw::Fonts::body(); }

draw::Texture StageArt::backdrop(std::string_view key) const { return draw::ArtStyle::backdrop(key); }

draw::Texture StageArt::portrait(const model::Look& look, std::string_view expression) const {
    return draw::ArtStyle::portrait(look, expression);
}

draw::Texture StageArt::juror(int index, bool convinced) const {
    return draw::ArtStyle::juror(index, convinced);
}

draw::Texture StageArt::eyes(std::string_view id, std::string_view emotion) const {
    return draw::ArtStyle::eyes(id, emotion);
}

std::shared_ptr<ui::Image> StageArt::eye_sheet(std::string_view expression) const {
    const std::filesystem::path path =
        _resource_dir / "assets" / "eyes" / ("eyes_" + std::string(expression) + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto loaded = ui::Image::load_png(path.string());
    if (!loaded.ok()) return nullptr;
    return std::move(loaded).value();
}

}  // namespace dolvere::stage
