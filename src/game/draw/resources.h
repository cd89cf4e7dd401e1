#pragma once

#include <filesystem>
#include <memory>

#include "game/draw/art_style.h"
#include "game/draw/fonts.h"

namespace dolvere::ui {
class TextEngine;
}

namespace dolvere::draw {

// Everything the game draws with that is loaded once and then shared: the
// text engine (FreeType, the glyph cache, the shaper), the game's faces and
// the illustration cache, all read from one resource folder. The game makes
// one at start-up and hands it to what draws; a test makes its own, as many
// as it likes, and they share nothing. Faces handed out stay valid after it
// dies (they hold the text engine), textures too (they are shared).
class Resources {
public:
    explicit Resources(const std::filesystem::path& resource_dir);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& resource_dir() const { return _fonts.resource_dir(); }
    ui::TextEngine& text() { return *_text; }
    Fonts& fonts() { return _fonts; }
    ArtStyle& art() { return _art; }

private:
    std::shared_ptr<ui::TextEngine> _text;
    Fonts _fonts;
    ArtStyle _art;
};

}  // namespace dolvere::draw
