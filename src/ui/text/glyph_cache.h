#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/text/font.h"
#include "ui/text/text_engine.h"

namespace dolvere::ui {

// One rasterised glyph: an 8-bit coverage mask placed relative to the pen
// position on the baseline, in device pixels, y down.
struct GlyphMask {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per row, a multiple of 4 (what cairo's A8 surfaces need)
    int left = 0;    // x of the mask's first column from the pen
    int top = 0;     // y of the mask's first row from the pen (negative above the baseline)
    std::vector<std::uint8_t> coverage;
    // A backend's own handle on these pixels (for cairo, an A8 surface over
    // `coverage`), made on first use and dropped with the mask.
    mutable std::shared_ptr<void> backend_handle;

    bool empty() const { return width == 0 || height == 0; }
};

// Every glyph the game draws is rasterised by FreeType once and kept here,
// keyed by face file, outline transform, pixel size and outline width. The
// fill and the outline (a stroke of the given width centred on the contour)
// are separate masks. Each text engine has one, for the faces it opened
// (canvases reach it through the face). Used from the drawing thread only.
class GlyphCache {
public:
    explicit GlyphCache(TextEngine::Handles& handles);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // `pixel_size` and `outline_width` in device pixels; outline_width 0 is
    // the fill. The reference stays valid until clear() or trim().
    const GlyphMask& mask(const Font& font, std::uint32_t glyph, double pixel_size, double outline_width = 0.0);

    // Keeps the cache within its budget: once it holds more masks or more
    // bytes than that, the least recently used masks go until it is well
    // under. A title's glyphs at a close-up's size are megabytes, used for
    // a few seconds; the menus' glyphs are used again and again. Called
    // where no mask is held, between two texts.
    void trim();
    void clear();
    std::size_t size() const { return _masks.size(); }
    // The masks' pixels, in bytes.
    std::size_t bytes() const { return _bytes; }
    // Masks rasterised since the cache was made (tests watch it to see reuse).
    std::size_t rasterised_count() const { return _rasterised; }

    // Sizes are rounded to this step of a pixel, so a text animated in scale
    // does not fill the cache with near-identical masks.
    static constexpr double size_step = 1.0 / 8.0;
    static constexpr std::size_t capacity = 16384;
    static constexpr std::size_t byte_budget = 3u << 20;
    // A mask this large (a glyph of a hundred pixels and more) is let go
    // before any smaller one.
    static constexpr std::size_t LARGE_MASK_BYTES = 16u << 10;

private:
    struct Key {
        std::uint64_t file = 0;
        GlyphTransform transform;
        std::uint32_t glyph = 0;
        int size_steps = 0;
        int outline_steps = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    struct Stroker;

    GlyphMask rasterise(const Font& font, std::uint32_t glyph, int size_steps, int outline_steps);

    struct Entry {
        GlyphMask mask;
        std::uint64_t last_use = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> _masks;
    std::size_t _bytes = 0;
    std::uint64_t _uses = 0;
    TextEngine::Handles& _handles;
    std::unique_ptr<Stroker> _stroker;  // made by the engine's library on the first outline
    std::size_t _rasterised = 0;
};

}  // namespace dolvere::ui
