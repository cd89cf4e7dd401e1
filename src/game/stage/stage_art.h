#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "game/draw/art_style.h"
#include "game/model/cast.h"
#include "ui/image.h"
#include "ui/text/font.h"

namespace dolvere::stage {

// What the stage draws with from outside: its two faces, the optional
// illustrations and the eye sheets. The stage asks nothing of the fonts or
// the illustration cache except through here.
class StageArt {
public:
    // Eye sheets are read from assets/eyes/ under the resource folder.
    explicit StageArt(std::filesystem::path resource_dir);
    // The resource folder the fonts were given.
    StageArt();

    std::shared_ptr<ui::Font> title_face() const;
    std::shared_ptr<ui::Font> body_face() const;

    draw::Texture backdrop(std::string_view key) const;
    draw::Texture portrait(const model::Look& look, std::string_view expression) const;
    draw::Texture juror(int index, bool convinced) const;
    draw::Texture eyes(std::string_view id, std::string_view emotion) const;

    // The eye sheet of an expression, or null when it is missing or broken.
    std::shared_ptr<ui::Image> eye_sheet(std::string_view expression) const;

private:
    std::filesystem::path _resource_dir;
};

}  // namespace dolvere::stage
