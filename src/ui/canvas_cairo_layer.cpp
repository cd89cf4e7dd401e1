// Offscreen layers of the cairo canvas: a picture painted once and
// composited every frame until its cache is invalidated.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ui/canvas_cairo.h"
#include "ui/canvas_cairo_impl.h"
#include "ui/layer_surface.h"

namespace dolvere::ui {

namespace {

// A layer's pixels and how they were painted. In a frame that only scales
// and moves, the layer holds the local frame at `scale` pixels per unit. In
// a rotated (or mirrored, or sheared) frame it holds device pixels: the
// picture was painted through the whole device map, rotation included, so
// compositing it is a copy at a whole-pixel offset rather than a resampling
// of every pixel through the rotation.
class CairoLayer final : public LayerBacking {
public:
    CairoSurfacePtr surface;
    int width = 0;
    int height = 0;
    double scale = 0.0;
    double frame_scale = 1.0;  // what a canvas over its pixels takes a unit for
    bool device_pixels = false;
    bool clear = true;  // nothing painted since it was made or cleared
    Transform painted;    // the device map it was painted through
    Vec2 painted_at;      // where that map took the bounds' corner, in device pixels
    Vec2 bounds_size;
    int origin_x = 0;     // the device pixel of the layer's pixel (0, 0) when painted
    int origin_y = 0;
    // The pixels painted so far, a box of the layer's own pixels; every
    // pixel outside it is clear.
    int painted_x0 = 0, painted_y0 = 0, painted_x1 = 0, painted_y1 = 0;
    // The box of its pixels that are not clear, once looked for (see
    // composite_moved); empty when all are clear.
    bool ink_known = false;
    int ink_x0 = 0, ink_y0 = 0, ink_x1 = 0, ink_y1 = 0;

    bool painted_whole() const {
        return painted_x0 <= 0 && painted_y0 <= 0 && painted_x1 >= width && painted_y1 >= height;
    }
};

// A box of layer pixels, x0 <= x1 and y0 <= y1 (empty when either is equal).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

bool same_linear_part(const Transform& a, const Transform& b) {
    const double tolerance = 1e-9 * std::max(1.0, a.scale_factor());
    return std::abs(a.xx - b.xx) <= tolerance && std::abs(a.yx - b.yx) <= tolerance &&
           std::abs(a.xy - b.xy) <= tolerance && std::abs(a.yy - b.yy) <= tolerance;
}

// A cleared layer of the given size: the cache's own when it has that size.
CairoLayer& cleared_layer(LayerCache& cache, int width, int height) {
    auto* layer = dynamic_cast<CairoLayer*>(cache.backing());
    if (layer == nullptr || layer->width != width || layer->height != height) {
        auto fresh = std::make_unique<CairoLayer>();
        fresh->surface = make_layer_surface(width, height, cache.whole_huge_page);
        fresh->width = width;
        fresh->height = height;
        layer = fresh.get();
        cache.set_backing(std::move(fresh));
    } else {
        CairoContextPtr wipe(cairo_create(layer->surface.get()));
        cairo_set_operator(wipe.get(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(wipe.get());
    }
    layer->clear = true;
    layer->painted_x0 = layer->painted_y0 = layer->painted_x1 = layer->painted_y1 = 0;
    return *layer;
}

// Runs `paint` on a canvas over the layer's pixels; `setup` places its frame.
void paint_layer(CairoLayer& layer, double frame_scale, Filter filter, const std::function<void(CairoCanvas&)>& setup,
                 const std::function<void(Canvas&)>& paint) {
    cairo_surface_flush(layer.surface.get());
    platform::PixelFrame frame;
    frame.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer.surface.get()));
    frame.width = layer.width;
    frame.height = layer.height;
    frame.stride = cairo_image_surface_get_stride(layer.surface.get());
    frame.scale = frame_scale;
    {
        CairoCanvas inner(frame);
        inner.set_default_filter(filter);
        setup(inner);
        paint(inner);
    }
    cairo_surface_mark_dirty(layer.surface.get());
    layer.clear = false;
    layer.ink_known = false;
}

// Finds the box of the layer's pixels that are not clear.
void find_ink(CairoLayer& layer) {
    cairo_surface_flush(layer.surface.get());
    const unsigned char* data = cairo_image_surface_get_data(layer.surface.get());
    const int stride = cairo_image_surface_get_stride(layer.surface.get());
    int x0 = layer.width, y0 = layer.height, x1 = 0, y1 = 0;
    for (int y = 0; y < layer.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        int first = 0;
        while (first < layer.width && (row[first] >> 24) == 0) ++first;
        if (first == layer.width) continue;
        int last = layer.width - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    layer.ink_x0 = x0, layer.ink_y0 = y0, layer.ink_x1 = std::max(x0, x1), layer.ink_y1 = std::max(y0, y1);
    layer.ink_known = true;
}

// Paints what `need` adds to the layer's painted box: the box grows to hold
// both, and the pixels that joined it are painted through a clip to them,
// which leaves each of them as a whole paint makes it. `setup` places the
// painting's frame.
bool paint_more(CairoLayer& layer, PixelBox need, Filter filter, const std::function<void(CairoCanvas&)>& setup,
                const std::function<void(Canvas&)>& paint) {
    need.x0 = std::max(need.x0, 0), need.y0 = std::max(need.y0, 0);
    need.x1 = std::min(need.x1, layer.width), need.y1 = std::min(need.y1, layer.height);
    if (need.empty()) return false;
    const PixelBox had{layer.painted_x0, layer.painted_y0, layer.painted_x1, layer.painted_y1};
    PixelBox grown = need;
    if (!had.empty()) {
        grown = {std::min(had.x0, need.x0), std::min(had.y0, need.y0), std::max(had.x1, need.x1),
                 std::max(had.y1, need.y1)};
        if (grown.x0 == had.x0 && grown.y0 == had.y0 && grown.x1 == had.x1 && grown.y1 == had.y1) return false;
    }
    layer.painted_x0 = grown.x0, layer.painted_y0 = grown.y0;
    layer.painted_x1 = grown.x1, layer.painted_y1 = grown.y1;
    if (layer.clear && layer.painted_whole()) {
        paint_layer(layer, layer.frame_scale, filter, setup, paint);
        return true;
    }
    // The grown box less the one it had: the bands above and below it, and
    // beside it between them.
    std::vector<platform::PixelRect> parts;
    auto add = [&parts](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) parts.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    if (had.empty()) {
        add(grown.x0, grown.y0, grown.x1, grown.y1);
    } else {
        add(grown.x0, grown.y0, grown.x1, had.y0);
        add(grown.x0, had.y1, grown.x1, grown.y1);
        add(grown.x0, had.y0, had.x0, had.y1);
        add(had.x1, had.y0, grown.x1, had.y1);
    }
    if (!layer.clear) {
        // What a part of the picture painted there before left (see
        // repaint_parts) goes first.
        CairoContextPtr wipe(cairo_create(layer.surface.get()));
        for (const platform::PixelRect& r : parts) cairo_rectangle(wipe.get(), r.x, r.y, r.width, r.height);
        cairo_set_operator(wipe.get(), CAIRO_OPERATOR_CLEAR);
        cairo_fill(wipe.get());
    }
    paint_layer(
        layer, layer.frame_scale, filter,
        [&](CairoCanvas& inner) {
            inner.clip_pixel_rects(parts);
            setup(inner);
        },
        paint);
    return true;
}

// Paints again only `parts` (rectangles of the local frame) of a layer laid
// out as draw_layer lays out an unrotated one: each grown to whole pixels
// and a pixel more for antialiased edges, cleared, then painted through a
// clip to them, so every pixel inside comes out as a whole repaint makes it.
void repaint_parts(CairoLayer& layer, const Rect& bounds, const std::vector<Rect>& parts, Filter filter,
                   const std::function<void(Canvas&)>& paint) {
    const double k = layer.scale;
    std::vector<platform::PixelRect> pixels;
    pixels.reserve(parts.size());
    for (const Rect& r : parts) {
        const int x0 = std::max(0, static_cast<int>(std::floor((r.left() - bounds.left()) * k)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor((r.top() - bounds.top()) * k)) - 1);
        const int x1 = std::min(layer.width, static_cast<int>(std::ceil((r.right() - bounds.left()) * k)) + 1);
        const int y1 = std::min(layer.height, static_cast<int>(std::ceil((r.bottom() - bounds.top()) * k)) + 1);
        if (x1 > x0 && y1 > y0) pixels.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (pixels.empty()) return;
    {
        CairoContextPtr wipe(cairo_create(layer.surface.get()));
        for (const platform::PixelRect& r : pixels) cairo_rectangle(wipe.get(), r.x, r.y, r.width, r.height);
        cairo_set_operator(wipe.get(), CAIRO_OPERATOR_CLEAR);
        cairo_fill(wipe.get());
    }
    paint_layer(
        layer, k, filter,
        [&](CairoCanvas& inner) {
            inner.clip_pixel_rects(pixels);
            inner.translate(-bounds.position);
        },
        paint);
}

// Composites the layer with its pixel (0, 0) on a whole device pixel; an
// opaque one at full opacity is copied, which costs a fraction of blending.
void composite_at_pixel(cairo_t* cr, const CairoLayer& layer, double x, double y, double opacity, bool opaque) {
    cairo_save(cr);
    CairoPatternPtr pattern(cairo_pattern_create_for_surface(layer.surface.get()));
    cairo_identity_matrix(cr);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -x, -y);
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern.get());
    if (opaque && opacity >= 1.0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(cr, x, y, layer.width, layer.height);
        cairo_fill(cr);
    } else {
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
}

// Composites the layer placed as composite_at_pixel places it, then moved
// by `moved` (a map of device pixels), resampled through `filter`. Each
// pixel of the frame it covers is resampled, clear or not: the composite is
// cut to the box of its pixels that are not, grown by the two pixels a
// bilinear sample reaches, outside which every sample is clear.
void composite_moved(cairo_t* cr, CairoLayer& layer, double x, double y, double opacity, const Transform& moved,
                     Filter filter) {
    if (!moved.invertible()) return;
    if (!layer.ink_known) find_ink(layer);
    if (layer.ink_x1 <= layer.ink_x0 || layer.ink_y1 <= layer.ink_y0) return;
    cairo_save(cr);
    CairoPatternPtr pattern(cairo_pattern_create_for_surface(layer.surface.get()));
    cairo_identity_matrix(cr);
    // A device pixel d shows the layer's pixel moved^-1(d) - (x, y).
    const Transform back = Transform::translation(Vec2(-x, -y)) * moved.inverse();
    cairo_matrix_t m;
    cairo_matrix_init(&m, back.xx, back.yx, back.xy, back.yy, back.x0, back.y0);
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_pattern_set_filter(pattern.get(), filter == Filter::nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_set_source(cr, pattern.get());
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    const double ix0 = x + layer.ink_x0 - 2.0, iy0 = y + layer.ink_y0 - 2.0;
    const double ix1 = x + layer.ink_x1 + 2.0, iy1 = y + layer.ink_y1 + 2.0;
    for (const Vec2 corner : {Vec2(ix0, iy0), Vec2(ix1, iy0), Vec2(ix0, iy1), Vec2(ix1, iy1)}) {
        const Vec2 q = moved.apply(corner);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    cairo_rectangle(cr, std::floor(x0) - 1.0, std::floor(y0) - 1.0, std::ceil(x1 - x0) + 3.0, std::ceil(y1 - y0) + 3.0);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

// Composites the layer with its pixel (0, 0) at (x, y), moved by `moved`.
void composite(cairo_t* cr, CairoLayer& layer, double x, double y, double opacity, bool opaque,
               const Transform& moved, Filter filter) {
    if (moved == Transform::identity()) {
        composite_at_pixel(cr, layer, x, y, opacity, opaque);
    } else {
        composite_moved(cr, layer, x, y, opacity, moved, filter);
    }
}

// `shown`, a map of the local frame, as a map of device pixels.
Transform moved_on_device(const Transform& device, const Transform& shown) {
    if (shown == Transform::identity()) return shown;
    return device * shown * device.inverse();
}

int pixels_for(double extent) { return std::clamp(static_cast<int>(std::ceil(extent - 1e-6)), 1, LAYER_MAX_SIDE); }

}  // namespace

void CairoCanvas::draw_layer(LayerCache& cache, const Rect& bounds, const std::function<void(Canvas&)>& paint) {
    composite_layer(cache, bounds, Transform::identity(), Ahead{}, paint);
}

void CairoCanvas::draw_layer_through(LayerCache& cache, const Rect& bounds, const Transform& shown,
                                     const std::function<void(Canvas&)>& paint) {
    if (!shown.invertible() || !std::isfinite(shown.determinant()) || !std::isfinite(shown.x0) ||
        !std::isfinite(shown.y0)) {
        return;
    }
    composite_layer(cache, bounds, shown, Ahead{}, paint);
}

bool CairoCanvas::paint_layer_ahead(LayerCache& cache, const Rect& bounds, int bands,
                                    const std::function<void(Canvas&)>& paint) {
    return composite_layer(cache, bounds, Transform::identity(), Ahead{std::max(1, bands)}, paint);
}

bool CairoCanvas::paint_layer_column_ahead(LayerCache& cache, const Rect& bounds, bool from_right,
                                           const std::function<void(Canvas&)>& paint) {
    const Ahead ahead{0, from_right ? Ahead::Column::from_right : Ahead::Column::from_left};
    return composite_layer(cache, bounds, Transform::identity(), ahead, paint);
}

bool CairoCanvas::composite_layer(LayerCache& cache, const Rect& bounds, const Transform& shown, Ahead ahead,
                                  const std::function<void(Canvas&)>& paint) {
    if (!_impl->drawable() || !(bounds.size.x > 0.0) || !(bounds.size.y > 0.0) || !std::isfinite(bounds.left()) ||
        !std::isfinite(bounds.top()) || !std::isfinite(bounds.right()) || !std::isfinite(bounds.bottom())) {
        return false;
    }
    cairo_t* cr = _impl->cr.get();
    const bool showing = ahead.bands == 0 && ahead.column == Ahead::Column::none;
    if (showing) {
        // A layer wholly outside the clip is neither painted nor composited.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);  // in the local frame
        const Rect clip(x0, y0, x1 - x0, y1 - y0);
        double sx0 = 1e300, sy0 = 1e300, sx1 = -1e300, sy1 = -1e300;
        for (const Vec2 corner : {bounds.position, bounds.position + Vec2(bounds.size.x, 0.0),
                                  bounds.position + bounds.size, bounds.position + Vec2(0.0, bounds.size.y)}) {
            const Vec2 q = shown.apply(corner);
            sx0 = std::min(sx0, q.x), sy0 = std::min(sy0, q.y), sx1 = std::max(sx1, q.x), sy1 = std::max(sy1, q.y);
        }
        if (sx1 <= clip.left() || sx0 >= clip.right() || sy1 <= clip.top() || sy0 >= clip.bottom()) return false;
    }
    const Transform device = _impl->device();
    const double k = device.scale_factor();
    const Filter filter = _impl->state.default_filter;
    auto* layer = dynamic_cast<CairoLayer*>(cache.backing());
    const bool rotated = !axis_aligned(device);
    // Where the layer's pixel (0, 0) goes on the device now, and how a
    // canvas over its pixels is placed.
    double x = 0.0, y = 0.0;
    std::function<void(CairoCanvas&)> setup;

    if (rotated) {
        // Device pixels: valid while the rotation and scale stay; a move is a
        // whole-pixel offset.
        const Vec2 at = device.apply(bounds.position);
        const bool same = layer != nullptr && layer->device_pixels && same_linear_part(layer->painted, device) &&
                          layer->bounds_size == bounds.size;
        if (!cache.is_valid() || !same || !cache.stale_parts().empty()) {
            double x0 = at.x, y0 = at.y, x1 = at.x, y1 = at.y;
            for (const Vec2 corner : {bounds.position + Vec2(bounds.size.x, 0.0), bounds.position + bounds.size,
                                      bounds.position + Vec2(0.0, bounds.size.y)}) {
                const Vec2 q = device.apply(corner);
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
            const int ox = static_cast<int>(std::floor(x0)), oy = static_cast<int>(std::floor(y0));
            CairoLayer& fresh = cleared_layer(cache, pixels_for(x1 - ox), pixels_for(y1 - oy));
            fresh.device_pixels = true;
            fresh.painted = device;
            fresh.painted_at = at;
            fresh.bounds_size = bounds.size;
            fresh.origin_x = ox;
            fresh.origin_y = oy;
            fresh.scale = k;
            fresh.frame_scale = 1.0;
            cache.mark_valid();
            layer = &fresh;
        }
        const Vec2 moved = at - layer->painted_at;
        x = layer->origin_x + std::round(moved.x), y = layer->origin_y + std::round(moved.y);
        const CairoLayer& placed = *layer;
        setup = [&placed](CairoCanvas& inner) {
            inner.set_transform(Transform::translation(Vec2(-placed.origin_x, -placed.origin_y)) * placed.painted);
        };
    } else {
        const int width = pixels_for(bounds.size.x * k);
        const int height = pixels_for(bounds.size.y * k);
        const bool same_pixels = layer != nullptr && !layer->device_pixels && layer->width == width &&
                                 layer->height == height && std::abs(layer->scale - k) <= 1e-9 * k;
        setup = [&bounds](CairoCanvas& inner) { inner.translate(-bounds.position); };
        if (!cache.is_valid() || !same_pixels) {
            CairoLayer& fresh = cleared_layer(cache, width, height);
            fresh.device_pixels = false;
            fresh.scale = k;
            fresh.frame_scale = k;
            cache.mark_valid();
            layer = &fresh;
        } else if (!cache.stale_parts().empty()) {
            repaint_parts(*layer, bounds, cache.stale_parts(), filter, paint);
            cache.mark_valid();
        }
        // Pixel for pixel: composite at a whole pixel so text stays crisp.
        const Vec2 at = device.apply(bounds.position);
        x = std::round(at.x), y = std::round(at.y);
    }

    bool painted = false;
    if (!layer->painted_whole()) {
        PixelBox need{0, 0, layer->width, layer->height};
        const bool none = layer->painted_x1 <= layer->painted_x0 || layer->painted_y1 <= layer->painted_y0;
        if (ahead.column != Ahead::Column::none) {
            // Cut as what shows is (see below), so that the column is one
            // that showing it would have painted.
            const int columns = std::max(1, cache.shown_columns);
            const int tile = (layer->width + columns - 1) / columns;
            const int y0 = none ? 0 : layer->painted_y0, y1 = none ? layer->height : layer->painted_y1;
            if (ahead.column == Ahead::Column::from_right) {
                const int right = none ? layer->width : layer->painted_x0;
                need = {right > 0 ? (right - 1) / tile * tile : 0, y0, right, y1};
            } else {
                const int left = none ? 0 : layer->painted_x1;
                need = {left, y0, left + tile, y1};
            }
        } else if (!showing) {
            // The next band, below what is painted (from the top when nothing is).
            const int band = (layer->height + ahead.bands - 1) / ahead.bands;
            const int top = none ? 0 : layer->painted_y1;
            need = {0, top, layer->width, top + band};
        } else if (cache.painted_as_shown && shown == Transform::identity()) {
            // What shows: the clip, in the layer's pixels.
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
            cairo_restore(cr);
            need = {static_cast<int>(std::floor(x0 - x)), static_cast<int>(std::floor(y0 - y)),
                    static_cast<int>(std::ceil(x1 - x)), static_cast<int>(std::ceil(y1 - y))};
            // Each painting of a part costs the whole picture's drawing
            // calls, most of them cut away: what shows is rounded out to
            // columns and rows (by default eighths of the width and
            // quarters of the height), so that a picture coming into view a
            // few pixels a frame is painted in a few parts rather than in
            // one a frame.
            const int columns = std::max(1, cache.shown_columns), rows = std::max(1, cache.shown_rows);
            const int tile_x = (layer->width + columns - 1) / columns, tile_y = (layer->height + rows - 1) / rows;
            auto down = [](int v, int tile) { return v >= 0 ? v / tile * tile : -((-v + tile - 1) / tile) * tile; };
            need = {down(need.x0, tile_x), down(need.y0, tile_y), -down(-need.x1, tile_x), -down(-need.y1, tile_y)};
        }
        painted = paint_more(*layer, need, filter, setup, paint);
    }
    if (showing) {
        // Rotated, its corners are transparent: it is always blended.
        composite(cr, *layer, x, y, _impl->state.opacity, cache.opaque && !rotated, moved_on_device(device, shown),
                  cache.resampled);
    }
    return painted;
}

}  // namespace dolvere::ui
