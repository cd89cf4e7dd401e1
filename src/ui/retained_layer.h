#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "core/color.h"
#include "core/geometry.h"
#include "ui/canvas.h"

namespace dolvere::ui {

// What a retained picture depends on, folded into one number: the picture
// is painted again when the number changes. Feed it every input the
// picture shows (colours, texts, states); the canvas itself takes care of
// the pixel scale and the rotation.
class LayerKey {
public:
    LayerKey& add(double v) {
        if (v == 0.0) v = 0.0;  // -0 and +0 draw the same
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return mix(bits);
    }
    LayerKey& add(int v) { return mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    LayerKey& add(bool v) { return mix(v ? 1u : 2u); }
    LayerKey& add(std::string_view s) { return mix(std::hash<std::string_view>{}(s)).mix(s.size()); }
    LayerKey& add(const void* p) { return mix(reinterpret_cast<std::uintptr_t>(p)); }
    LayerKey& add(Color c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
    LayerKey& add(Vec2 v) { return add(v.x).add(v.y); }
    std::uint64_t value() const { return _h; }

private:
    LayerKey& mix(std::uint64_t v) {
        // FNV-1a over the value's bytes.
        for (int i = 0; i < 8; ++i) {
            _h ^= (v >> (8 * i)) & 0xffu;
            _h *= 0x100000001b3ull;
        }
        return *this;
    }
    std::uint64_t _h = 0xcbf29ce484222325ull;
};

// A picture painted once into an offscreen layer and composited from then
// on, until its key changes: for drawing code that has no control of its
// own to invalidate a cache (the stage's figures and cards).
class RetainedLayer {
public:
    void draw(Canvas& canvas, const Rect& bounds, const LayerKey& key, const std::function<void(Canvas&)>& paint) {
        draw_through(canvas, bounds, Transform::identity(), key, paint);
    }
    // See Canvas::draw_layer_through.
    void draw_through(Canvas& canvas, const Rect& bounds, const Transform& shown, const LayerKey& key,
                      const std::function<void(Canvas&)>& paint) {
        keyed(key);
        canvas.draw_layer_through(_cache, bounds, shown, paint);
    }
    // See Canvas::paint_layer_ahead.
    bool paint_ahead(Canvas& canvas, const Rect& bounds, const LayerKey& key, int bands,
                     const std::function<void(Canvas&)>& paint) {
        keyed(key);
        return canvas.paint_layer_ahead(_cache, bounds, bands, paint);
    }
    // See Canvas::paint_layer_column_ahead.
    bool paint_column_ahead(Canvas& canvas, const Rect& bounds, const LayerKey& key, bool from_right,
                            const std::function<void(Canvas&)>& paint) {
        keyed(key);
        return canvas.paint_layer_column_ahead(_cache, bounds, from_right, paint);
    }
    void release() { _cache.release(); }
    bool holds_pixels() const { return _cache.holds_pixels(); }
    // See LayerCache::invalidate_parts: for a change the caller can bound.
    void invalidate_parts(std::span<const Rect> parts) { _cache.invalidate_parts(parts); }
    // See LayerCache::opaque.
    void set_opaque(bool opaque) { _cache.opaque = opaque; }
    // See LayerCache::whole_huge_page.
    void set_whole_huge_page(bool whole) { _cache.whole_huge_page = whole; }
    // See LayerCache::resampled.
    void set_resampled(Filter filter) { _cache.resampled = filter; }
    // See LayerCache::painted_as_shown and LayerCache::shown_columns.
    void set_painted_as_shown(bool lazy, int columns = 8, int rows = 4) {
        _cache.painted_as_shown = lazy;
        _cache.shown_columns = columns;
        _cache.shown_rows = rows;
    }

private:
    void keyed(const LayerKey& key) {
        if (key.value() != _key) {
            _cache.invalidate();
            _key = key.value();
        }
    }

    LayerCache _cache;
    std::uint64_t _key = 0;
};

}  // namespace dolvere::ui
