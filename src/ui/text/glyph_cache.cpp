/*
 * Turns glyphs into coverage masks through FreeType and keeps them for reuse. mask() rounds the
 * sizes to whole steps, looks the key up, and calls rasterise() only on a miss; rasterise() sets
 * the file's size, then loads, transforms, strokes and renders the glyph in that order, and copies
 * the pixels out. Each lookup stamps its entry from a running counter, and trim() uses those
 * stamps to drop old masks. The byte total must follow every insertion and removal, since trim()
 * decides by it.
 */
#include "ui/text/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include "core/log.h"
#include "ui/text/font_file.h"
#include "ui/text/text_handles.h"

namespace dolvere::ui {

namespace {

struct GlyphDeleter {
    void operator()(FT_Glyph g) const { FT_Done_Glyph(g); }
};
using GlyphPtr = std::unique_ptr<FT_GlyphRec_, GlyphDeleter>;

// FreeType matrices hold 16.16 fixed point numbers: -0.22 becomes -14418.
FT_Fixed to_16_16(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

// A glyph FreeType cannot make comes out as an empty mask (a gap in the text);
// the first of a file is said, with what failed.
GlyphMask failed(const FontFile& file, std::uint32_t glyph, const std::string& why) {
    log_warning_once("glyph " + file.path(),
                     "font " + file.path() + ": glyph " + std::to_string(glyph) + " is left out of the text: " + why);
    return GlyphMask{};
}

std::string freetype_error(const char* call, FT_Error error) {
    return std::string(call) + " failed with FreeType error " + std::to_string(error);
}

}  // namespace

struct GlyphCache::Stroker {
    explicit Stroker(FT_Stroker s) : handle(s) {}
    ~Stroker() { FT_Stroker_Done(handle); }
    Stroker(const Stroker&) = delete;
    Stroker& operator=(const Stroker&) = delete;
    FT_Stroker handle;
};

GlyphCache::GlyphCache(TextEngine::Handles& handles) : _handles(handles) {}

// Defined here because destroying _stroker needs the complete Stroker type, which the header only
// declares.
GlyphCache::~GlyphCache() = default;

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.file);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(k.glyph);
    mix(static_cast<std::size_t>(k.size_steps));
    mix(static_cast<std::size_t>(k.outline_steps));
    // Equal keys take the same branch, because is_identity() reads the very fields that key
    // equality compares. A plain face just saves four hashes.
    if (!k.transform.is_identity()) {
        mix(std::hash<double>{}(k.transform.xx));
        mix(std::hash<double>{}(k.transform.xy));
        mix(std::hash<double>{}(k.transform.yx));
        mix(std::hash<double>{}(k.transform.yy));
    }
    return h;
}

const GlyphMask& GlyphCache::mask(const Font& font, std::uint32_t glyph, double pixel_size, double outline_width) {
    // The mask is made from the rounded steps, not from the size asked for, so it fits every
    // request that shares the key: 20.06 px is 160.48 steps, rounds to 160, and is drawn at 20 px.
    // The minimum of one step keeps a tiny size from becoming zero.
    const int size_steps = std::max(1, static_cast<int>(std::lround(pixel_size / size_step)));
    const int outline_steps = std::max(0, static_cast<int>(std::lround(outline_width / size_step)));
    const Key key{font.file().id(), font.transform(), glyph, size_steps, outline_steps};
    if (auto it = _masks.find(key); it != _masks.end()) {
        it->second.last_use = ++_uses;
        return it->second.mask;
    }
    // An empty mask, from a space or a failure, is stored too, so that glyph is not tried again
    // while its entry lives. Growing an unordered_map does not move its elements, so references
    // given out earlier stay valid.
    Entry& added = _masks.emplace(key, Entry{rasterise(font, glyph, size_steps, outline_steps), ++_uses}).first->second;
    _bytes += added.mask.coverage.size();
    return added.mask;
}

void GlyphCache::trim() {
    // Either limit alone starts a trim, as empty and tiny masks add to the count but hardly to the
    // bytes.
    if (_masks.size() <= capacity && _bytes <= byte_budget) return;
    // Down to two thirds of the budget at once, so that the masks to come
    // do not each cost a sort.
    std::vector<decltype(_masks)::iterator> by_age;
    by_age.reserve(_masks.size());
    for (auto it = _masks.begin(); it != _masks.end(); ++it) by_age.push_back(it);
    std::sort(by_age.begin(), by_age.end(),
              [](const auto& a, const auto& b) { return a->second.last_use < b->second.last_use; });
    // The large masks go first, oldest first: a close-up's few glyphs fill
    // the budget that the menus' many small ones, used at every change of
    // screen, would otherwise lose.
    std::size_t count = _masks.size();
    // Both must hold before the trim stops: at most 10922 masks and at most 2097152 bytes.
    auto under = [&] { return count <= capacity * 2 / 3 && _bytes <= byte_budget * 2 / 3; };
    // The second pass takes masks of any size, oldest first, and runs only as far as the first has
    // not freed enough.
    for (const bool large_only : {true, false}) {
        for (auto& it : by_age) {
            if (under()) return;
            if (it == _masks.end() || (large_only && it->second.mask.coverage.size() < LARGE_MASK_BYTES)) continue;
            _bytes -= it->second.mask.coverage.size();
            --count;
            _masks.erase(it);
            // Erasing invalidates only the erased iterator, so the others in by_age stay usable;
            // end() marks this one as gone for the second pass.
            it = _masks.end();
        }
    }
}

void GlyphCache::clear() {
    _masks.clear();
    _bytes = 0;
}

GlyphMask GlyphCache::rasterise(const Font& font, std::uint32_t glyph, int size_steps, int outline_steps) {
    ++_rasterised;
    FontFile& file = font.file();
    // size_step is 1/8 pixel: 8 FreeType 26.6 units.
    if (!file.set_char_size_26_6(static_cast<long>(size_steps) * 8)) return GlyphMask{};
    FT_Face face = file.face();
    // Bitmaps embedded in the font are passed over, since the transform and the stroke below need
    // an outline.
    if (const FT_Error e = FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) {
        return failed(file, glyph, freetype_error("FT_Load_Glyph", e));
    }
    FT_Glyph raw = nullptr;
    // Takes a copy out of the face's glyph slot, which the next load overwrites, so the changes
    // below touch only this copy.
    if (const FT_Error e = FT_Get_Glyph(face->glyph, &raw))
        return failed(file, glyph, freetype_error("FT_Get_Glyph", e));
    GlyphPtr g(raw);
    const bool is_outline = g->format == FT_GLYPH_FORMAT_OUTLINE;
    // Done before stroking, so a sheared glyph still gets an outline of even width.
    if (is_outline && !font.transform().is_identity()) {
        const GlyphTransform& t = font.transform();
        FT_Matrix m{to_16_16(t.xx), to_16_16(t.xy), to_16_16(t.yx), to_16_16(t.yy)};
        FT_Outline_Transform(&reinterpret_cast<FT_OutlineGlyph>(g.get())->outline, &m);
    }
    // A 2 px outline is 16 steps and gives a radius of 16 * 8 / 2 = 64 units, 1 px to each side of
    // the contour.
    if (outline_steps > 0) {
        if (!is_outline) {
            return failed(file, glyph, "it has no outline to stroke");
        }
        if (!_stroker) {
            FT_Stroker made = nullptr;
            if (const FT_Error e = FT_Stroker_New(_handles.freetype, &made)) {
                return failed(file, glyph, freetype_error("FT_Stroker_New", e));
            }
            _stroker = std::make_unique<Stroker>(made);
        }
        // Radius in 26.6: half the width (width steps are 1/8 px = 8 units).
        FT_Stroker_Set(_stroker->handle, static_cast<FT_Fixed>(outline_steps) * 8 / 2, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Ownership leaves g because the call replaces the pointer: on success it frees the old
        // glyph, on failure the old one is still there and is freed by hand.
        FT_Glyph stroked = g.release();
        if (const FT_Error e = FT_Glyph_Stroke(&stroked, _stroker->handle, 1)) {
            FT_Done_Glyph(stroked);
            return failed(file, glyph, freetype_error("FT_Glyph_Stroke", e));
        }
        g.reset(stroked);
    }
    // The same handover as for the stroke: the outline glyph is freed once its bitmap exists.
    FT_Glyph bitmap_glyph = g.release();
    if (const FT_Error e = FT_Glyph_To_Bitmap(&bitmap_glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
        FT_Done_Glyph(bitmap_glyph);
        return failed(file, glyph, freetype_error("FT_Glyph_To_Bitmap", e));
    }
    g.reset(bitmap_glyph);
    const auto* bg = reinterpret_cast<FT_BitmapGlyph>(g.get());
    const FT_Bitmap& bm = bg->bitmap;
    GlyphMask out;
    if (bm.width == 0 || bm.rows == 0) {
        return out;  // nothing to see: a space
    }
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return failed(file, glyph, "FreeType gave no grey mask");
    }
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    // Rounds up to a multiple of 4: a width of 13 gives 16, and the padding bytes stay 0.
    out.stride = (out.width + 3) & ~3;
    out.left = bg->left;
    // FreeType measures top upwards from the baseline, the mask downwards, hence the sign.
    out.top = -bg->top;
    out.coverage.assign(static_cast<std::size_t>(out.stride) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        // A negative pitch means the bottom row comes first in memory: with 10 rows and a pitch of
        // -16, row 0 is read from offset 144. Only the width is copied, as the two strides may
        // differ.
        const unsigned char* row =
            bm.pitch >= 0 ? bm.buffer + y * bm.pitch : bm.buffer + (out.height - 1 - y) * -bm.pitch;
        std::memcpy(out.coverage.data() + static_cast<std::size_t>(y) * out.stride, row,
                    static_cast<std::size_t>(out.width));
    }
    return out;
}

}  // namespace dolvere::ui
