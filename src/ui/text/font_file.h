#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "core/result.h"

namespace dolvere::ui {

class TextEngine;

// One opened font file: the FreeType face that rasterises its glyphs and the
// HarfBuzz font that shapes with it, both owned here, and the engine whose
// library opened the face (kept alive for it). Shaping works in font units
// so layouts do not depend on any pixel size.
class FontFile {
public:
    static Result<std::shared_ptr<FontFile>> open(const std::string& path, std::shared_ptr<TextEngine> engine);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // A number no other file opened in this run shares (caches key on it, so
    // a freed file's address being reused cannot alias).
    std::uint64_t id() const { return _id; }
    const std::string& path() const { return _path; }
    std::string family_name() const;

    std::uint32_t glyph_index(char32_t code_point) const;
    bool has_glyph(char32_t code_point) const { return glyph_index(code_point) != 0; }

    FT_Face face() const { return _face; }
    hb_font_t* shaper() const { return _hb_font.get(); }
    TextEngine& engine() const { return *_engine; }

    // Metrics as fractions of the em (multiply by the font size).
    double units_per_em() const { return _units_per_em; }
    double ascent() const { return _ascent; }
    double descent() const { return _descent; }  // positive, below the baseline
    double line_height() const { return _line_height; }

    // Sets the face's size for rasterising, in 1/64 pixel; false (said once
    // per file) when FreeType refuses it.
    bool set_char_size_26_6(long size);

private:
    struct HbFontDeleter {
        void operator()(hb_font_t* f) const { hb_font_destroy(f); }
    };

    FontFile() = default;

    std::shared_ptr<TextEngine> _engine;
    FT_Face _face = nullptr;
    std::unique_ptr<hb_font_t, HbFontDeleter> _hb_font;
    std::string _path;
    std::uint64_t _id = 0;
    double _units_per_em = 1000.0;
    double _ascent = 0.8;
    double _descent = 0.2;
    double _line_height = 1.2;
    long _char_size = -1;
};

}  // namespace dolvere::ui
