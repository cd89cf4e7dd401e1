#pragma once

#include <filesystem>
#include <memory>

#include "game/draw/art_style.h"
#include "game/draw/fonts.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/model/expression.h"
#include "ui/image.h"
#include "ui/text/font.h"

namespace dolvere::stage {

// What the stage draws with from outside: its two faces, the optional
// illustrations and the eye sheets. The stage asks nothing of the fonts or
// the illustration cache except through here.
class StageArt {
public:
    // Faces, illustrations and eye sheets of one resource folder.
    explicit StageArt(draw::Resources& resources);
    // Eye sheets are read from assets/eyes/ under `eyes_resource_dir`.
    StageArt(draw::Fonts& fonts, draw::ArtStyle& art, std::filesystem::path eyes_resource_dir);

    std::shared_ptr<ui::Font> title_face() const { return _fonts.title(); }
    std::shared_ptr<ui::Font> body_face() const { return _fonts.body(); }

    draw::Texture backdrop(std::string_view key) const { return _art.backdrop(key); }
    draw::Texture portrait(const model::Look& look, model::Expression expression) const {
        return _art.portrait(look, expression);
    }
    draw::Texture juror(int index, bool convinced) const { return _art.juror(index, convinced); }
    draw::Texture eyes(std::string_view id, model::Expression expression) const { return _art.eyes(id, expression); }

    // The eye sheet of an expression, or null when it is missing or broken.
    std::shared_ptr<ui::Image> eye_sheet(model::Expression expression) const;

private:
    draw::Fonts& _fonts;
    draw::ArtStyle& _art;
    std::filesystem::path _resource_dir;
};

}  // namespace dolvere::stage
