/*
 * Starts FreeType, owns it together with the glyph cache, and opens fonts whose files hold a
 * shared reference back to the engine.
 */
#include "ui/text/text_engine.h"

#include "ui/text/font.h"
#include "ui/text/font_file.h"
#include "ui/text/glyph_cache.h"
#include "ui/text/text_handles.h"

namespace dolvere::ui {

TextEngine::Handles::Handles() {
    // A failed start is kept as null, which FontFile::open() turns into an error.
    if (FT_Init_FreeType(&freetype) != 0) freetype = nullptr;
}

TextEngine::Handles::~Handles() {
    if (freetype != nullptr) FT_Done_FreeType(freetype);
}

TextEngine::TextEngine() : _handles(std::make_unique<Handles>()), _glyphs(std::make_unique<GlyphCache>(*_handles)) {}

TextEngine::~TextEngine() = default;

std::shared_ptr<TextEngine> TextEngine::create() {
    std::shared_ptr<TextEngine> engine(new TextEngine());
    // Weak, since a shared pointer to itself would keep the engine alive for ever; load_font()
    // locks it to give each file its share.
    engine->_self = engine;
    return engine;
}

Result<std::shared_ptr<Font>> TextEngine::load_font(const std::string& path) {
    auto file = FontFile::open(path, _self.lock());
    if (!file) return make_error(file.error());
    return std::make_shared<Font>(std::move(file.value()), GlyphTransform{});
}

}  // namespace dolvere::ui
