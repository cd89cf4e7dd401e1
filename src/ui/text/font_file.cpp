/*
 * Opens one font file in both FreeType, for rasterising, and HarfBuzz, for shaping, and reduces
 * its vertical metrics to fractions of the em. open() hands out a file only after its checks have
 * passed; a failure on the way returns an error, and the half-built object frees what it holds.
 * Afterwards the face's pixel size is the state that changes, and set_char_size_26_6() remembers
 * it to skip repeated calls.
 */
#include "ui/text/font_file.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "core/log.h"
#include "ui/text/text_handles.h"

namespace dolvere::ui {

namespace {

std::atomic<std::uint64_t> next_file_id{1};

struct HbBlobDeleter {
    void operator()(hb_blob_t* b) const { hb_blob_destroy(b); }
};
struct HbFaceDeleter {
    void operator()(hb_face_t* f) const { hb_face_destroy(f); }
};

}  // namespace

Result<std::shared_ptr<FontFile>> FontFile::open(const std::string& path, std::shared_ptr<TextEngine> engine) {
    const FT_Library library = engine ? engine->handles().freetype : nullptr;
    if (library == nullptr) {
        return make_error("FreeType could not start");
    }
    std::shared_ptr<FontFile> file(new FontFile());
    file->_engine = std::move(engine);
    file->_path = path;
    if (FT_New_Face(library, path.c_str(), 0, &file->_face) != 0) {
        // Null tells the destructor that there is no face to free.
        file->_face = nullptr;
        return make_error("cannot open font file " + path);
    }
    if (FT_Select_Charmap(file->_face, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(file->_face)) {
        return make_error("font file " + path + " has no scalable Unicode glyphs");
    }

    std::unique_ptr<hb_blob_t, HbBlobDeleter> blob(hb_blob_create_from_file_or_fail(path.c_str()));
    if (!blob) {
        return make_error("cannot read font file " + path);
    }
    // Index 0, as in FT_New_Face above: the glyph indices shaping yields must name the same glyphs
    // in FreeType.
    std::unique_ptr<hb_face_t, HbFaceDeleter> face(hb_face_create(blob.get(), 0));
    // The font keeps its own reference to the face, and the face to the blob, so both locals can
    // go on return.
    file->_hb_font.reset(hb_font_create(face.get()));
    const int upem = static_cast<int>(std::max<unsigned>(1, hb_face_get_upem(face.get())));
    hb_font_set_scale(file->_hb_font.get(), upem, upem);

    const FT_Face f = file->_face;
    // Ids start at 1, so the default 0 belongs to no opened file.
    file->_id = next_file_id++;
    file->_units_per_em = f->units_per_EM > 0 ? f->units_per_EM : upem;
    const double em = file->_units_per_em;
    file->_ascent = f->ascender / em;
    file->_descent = -f->descender / em;
    // With 1000 units per em, ascender 800, descender -200 and height 900, this gives max(0.9, 0.8
    // + 0.2) = 1.0.
    file->_line_height = std::max(f->height / em, file->_ascent + file->_descent);
    if (file->_line_height <= 0.0) {
        file->_ascent = 0.8;
        file->_descent = 0.2;
        file->_line_height = 1.2;
    }
    return file;
}

FontFile::~FontFile() {
    // Runs before the members are destroyed, while _engine still keeps the library alive.
    if (_face != nullptr) {
        FT_Done_Face(_face);
    }
}

std::string FontFile::family_name() const {
    return _face != nullptr && _face->family_name != nullptr ? _face->family_name : "";
}

std::uint32_t FontFile::glyph_index(char32_t code_point) const {
    return FT_Get_Char_Index(_face, static_cast<FT_ULong>(code_point));
}

bool FontFile::set_char_size_26_6(long size) {
    if (size == _char_size) return true;
    // At 72 dpi a point is one pixel, so a size of 1280 asks for 20 px.
    if (const FT_Error error = FT_Set_Char_Size(_face, 0, size, 72, 72); error != 0) {
        _char_size = -1;  // unknown now: the next size is set again
        char pixels[32];
        std::snprintf(pixels, sizeof pixels, "%g", static_cast<double>(size) / 64.0);
        log_warning_once("font size " + _path, "font " + _path + ": FreeType refuses the size " + pixels +
                                                   " px (error " + std::to_string(error) +
                                                   "); its glyphs are left out");
        return false;
    }
    _char_size = size;
    return true;
}

}  // namespace dolvere::ui
