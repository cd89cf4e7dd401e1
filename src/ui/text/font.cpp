/*
 * Ties one opened font file to an outline transform and a list of fallback faces, and forwards
 * questions about the file itself to the shared FontFile.
 */
#include "ui/text/font.h"

#include <algorithm>

#include "ui/text/font_file.h"

namespace dolvere::ui {

Font::Font(std::shared_ptr<FontFile> file, GlyphTransform transform) : _file(std::move(file)), _transform(transform) {}

std::shared_ptr<Font> Font::with_transform(const GlyphTransform& transform) const {
    // Both faces share the file, and so its id and current size; the fallback list is copied, so a
    // later set_fallbacks() on one leaves the other alone.
    auto font = std::make_shared<Font>(_file, transform);
    font->_fallbacks = _fallbacks;
    return font;
}

void Font::set_fallbacks(std::vector<std::shared_ptr<Font>> fallbacks) {
    // chain() dereferences each entry, so null ones must go here.
    std::erase_if(fallbacks, [this](const auto& f) { return f == nullptr || f.get() == this; });
    _fallbacks = std::move(fallbacks);
}

TextEngine& Font::engine() const { return _file->engine(); }

bool Font::has_glyph(char32_t code_point) const { return _file->has_glyph(code_point); }

const std::string& Font::path() const { return _file->path(); }

std::string Font::family_name() const { return _file->family_name(); }

std::vector<const Font*> Font::chain() const {
    std::vector<const Font*> out;
    // Depth first; a face met twice (or a cycle of fallbacks) is asked once.
    auto visit = [&out](const Font* font, auto& self) -> void {
        // The result doubles as the visited list: A with fallbacks B and C, where B falls back to
        // A and C, gives A, B, C.
        if (std::find(out.begin(), out.end(), font) != out.end()) {
            return;
        }
        out.push_back(font);
        for (const auto& fallback : font->_fallbacks) {
            self(fallback.get(), self);
        }
    };
    visit(this, visit);
    return out;
}

}  // namespace dolvere::ui
