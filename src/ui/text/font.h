#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"

namespace dolvere::ui {

class FontFile;
class TextEngine;

// A 2x2 map applied to a glyph's outline before it is rasterised, in the
// glyph's own frame: origin on the baseline, x right, y UP. A point (x, y)
// goes to (xx*x + xy*y, yx*x + yy*y). The display face's shear is
// {1, 0, -0.22, 1}: the outline drops 0.22 for each unit to the right.
struct GlyphTransform {
    double xx = 1.0, xy = 0.0, yx = 0.0, yy = 1.0;

    bool is_identity() const { return xx == 1.0 && xy == 0.0 && yx == 0.0 && yy == 1.0; }
    bool operator==(const GlyphTransform&) const = default;
};

// A face: a font file, an optional outline transform, and the faces asked in
// turn for a character it lacks. Shared as std::shared_ptr<Font>; opened by
// TextEngine::load_font.
class Font {
public:
    // A face over the same file whose glyph outlines go through `transform`;
    // advances, and so layout and measurement, stay those of the plain face.
    // The fallbacks are kept as they are.
    std::shared_ptr<Font> with_transform(const GlyphTransform& transform) const;

    void set_fallbacks(std::vector<std::shared_ptr<Font>> fallbacks);
    const std::vector<std::shared_ptr<Font>>& fallbacks() const { return _fallbacks; }

    // True when this face itself (not its fallbacks) has a glyph for it.
    bool has_glyph(char32_t code_point) const;

    const GlyphTransform& transform() const { return _transform; }
    const std::string& path() const;
    std::string family_name() const;

    // The faces asked in order for a character: this one, then its
    // fallbacks depth first, each once.
    std::vector<const Font*> chain() const;

    // The engine that opened the face: its glyph cache rasterises it.
    TextEngine& engine() const;

    // For the text engine.
    FontFile& file() const { return *_file; }

    Font(std::shared_ptr<FontFile> file, GlyphTransform transform);

private:
    std::shared_ptr<FontFile> _file;
    GlyphTransform _transform;
    std::vector<std::shared_ptr<Font>> _fallbacks;
};

}  // namespace dolvere::ui
