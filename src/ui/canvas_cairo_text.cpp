// Text and offscreen layers of the cairo canvas. Text is drawn by blitting
// cached glyph masks; no path is ever stroked for a glyph at draw time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ui/canvas_cairo.h"
#include "ui/canvas_cairo_impl.h"
#include "ui/text/glyph_cache.h"
#include "ui/text/text_layout.h"

namespace dolvere::ui {

namespace {

cairo_surface_t* mask_surface(const GlyphMask& mask) {
    if (!mask.backend_handle) {
        cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<unsigned char*>(mask.coverage.data()),
                                                                 CAIRO_FORMAT_A8, mask.width, mask.height, mask.stride);
        mask.backend_handle =
            std::shared_ptr<void>(s, [](void* p) { cairo_surface_destroy(static_cast<cairo_surface_t*>(p)); });
    }
    return static_cast<cairo_surface_t*>(mask.backend_handle.get());
}

// The glyph masks of one pass of a text, gathered into one coverage mask so
// the text is composited once rather than once per glyph. Where two masks
// overlap (neighbouring outlines) their coverages combine as painting one
// over the other would: a + b - a b.
class CombinedMask {
public:
    struct Placed {
        const GlyphMask* mask;
        int x, y;
    };

    void add(const GlyphMask& mask, int x, int y) {
        _placed.push_back({&mask, x, y});
        _x0 = std::min(_x0, x);
        _y0 = std::min(_y0, y);
        _x1 = std::max(_x1, x + mask.width);
        _y1 = std::max(_y1, y + mask.height);
    }

    // Paints the current source through the gathered masks, cut to the
    // device-pixel box [cx0, cx1) x [cy0, cy1).
    void paint(cairo_t* cr, int cx0, int cy0, int cx1, int cy1) {
        const int x0 = std::max(_x0, cx0), y0 = std::max(_y0, cy0);
        const int x1 = std::min(_x1, cx1), y1 = std::min(_y1, cy1);
        if (_placed.empty() || x1 <= x0 || y1 <= y0) return;
        const int width = x1 - x0, height = y1 - y0;
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
        _coverage.assign(static_cast<std::size_t>(stride) * height, 0);
        for (const Placed& p : _placed) {
            const GlyphMask& m = *p.mask;
            const int gx0 = std::max(p.x, x0), gx1 = std::min(p.x + m.width, x1);
            const int gy0 = std::max(p.y, y0), gy1 = std::min(p.y + m.height, y1);
            for (int y = gy0; y < gy1; ++y) {
                const std::uint8_t* src =
                    m.coverage.data() + static_cast<std::size_t>(y - p.y) * m.stride + (gx0 - p.x);
                std::uint8_t* dst = _coverage.data() + static_cast<std::size_t>(y - y0) * stride + (gx0 - x0);
                for (int x = gx0; x < gx1; ++x, ++src, ++dst) {
                    const unsigned a = *dst, b = *src;
                    *dst = static_cast<std::uint8_t>(a + b - (a * b + 127) / 255);
                }
            }
        }
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(_coverage.data(), CAIRO_FORMAT_A8, width, height, stride);
        cairo_mask_surface(cr, surface, x0, y0);
        cairo_surface_destroy(surface);
    }

private:
    std::vector<Placed> _placed;
    std::vector<std::uint8_t> _coverage;
    int _x0 = std::numeric_limits<int>::max(), _y0 = std::numeric_limits<int>::max();
    int _x1 = std::numeric_limits<int>::min(), _y1 = std::numeric_limits<int>::min();
};

bool axis_aligned(const Transform& m) {
    return m.xy == 0.0 && m.yx == 0.0 && m.xx > 0.0 && m.yy > 0.0 && std::abs(m.xx - m.yy) <= 1e-9 * m.xx;
}

}  // namespace

void CairoCanvas::draw_text(const TextLayout& layout, Vec2 origin, const TextPaint& paint) {
    if (!_impl->drawable() || !(layout.font_size > 0.0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        return;
    }
    cairo_t* cr = _impl->cr.get();
    const Transform device = _impl->device();
    const double k = device.scale_factor();
    const double pixel_size = layout.font_size * k;
    if (!(pixel_size >= 0.5) || pixel_size > 2048.0) {
        return;
    }
    // Masks are drawn in a frame of whole device pixels: the device map with
    // its scale taken out (only a rotation or shear remains, or nothing).
    const bool aligned = axis_aligned(device);
    const Transform pixel_frame = device * Transform::scaling(Vec2(1.0 / k, 1.0 / k));
    const Transform to_frame = aligned ? device : Transform::scaling(Vec2(k, k));

    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Glyphs wholly outside the clip are skipped (long scrolled lists).
    double clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0;
    cairo_clip_extents(cr, &clip_x0, &clip_y0, &clip_x1, &clip_y1);
    if (!aligned) {
        const cairo_matrix_t m = to_cairo(pixel_frame);
        cairo_set_matrix(cr, &m);
    }
    const int visible = paint.visible_characters;
    const Font* cache_font = nullptr;
    GlyphCache* cache = nullptr;
    auto draw_pass = [&](Color color, double outline_width) {
        if (color.a <= 0.0) {
            return;
        }
        _impl->set_source(color);
        // On a plain pixel grid the pass is composited once; turned or
        // sheared, glyph by glyph through the frame's transform.
        CombinedMask combined;
        for (const TextLine& line : layout.lines) {
            if (visible >= 0 && line.first_character >= visible) {
                break;
            }
            for (const PositionedGlyph& g : line.glyphs) {
                if (visible >= 0 && g.character >= visible) {
                    break;
                }
                if (g.font != cache_font) {  // each face is rasterised by its own engine
                    cache_font = g.font;
                    cache = &g.font->engine().glyphs();
                }
                const GlyphMask& mask = cache->mask(*g.font, g.glyph, pixel_size, outline_width);
                if (mask.empty()) {
                    continue;
                }
                const Vec2 pen = to_frame.apply(origin + g.position);
                const double x = std::round(pen.x) + mask.left, y = std::round(pen.y) + mask.top;
                if (aligned &&
                    (x >= clip_x1 || y >= clip_y1 || x + mask.width <= clip_x0 || y + mask.height <= clip_y0)) {
                    continue;
                }
                if (aligned) {
                    combined.add(mask, static_cast<int>(x), static_cast<int>(y));
                } else {
                    cairo_mask_surface(cr, mask_surface(mask), x, y);
                }
            }
        }
        if (aligned) {
            combined.paint(cr, static_cast<int>(std::floor(clip_x0)), static_cast<int>(std::floor(clip_y0)),
                           static_cast<int>(std::ceil(clip_x1)), static_cast<int>(std::ceil(clip_y1)));
        }
    };
    if (paint.outline_size > 0.0) {
        draw_pass(paint.outline, paint.outline_size * k);
    }
    draw_pass(paint.fill, 0.0);
    cairo_restore(cr);
}

namespace {

// A layer's pixels and the resolution they were painted at.
class CairoLayer final : public LayerBacking {
public:
    CairoSurfacePtr surface;
    int width = 0;
    int height = 0;
    double scale = 0.0;
};

}  // namespace

void CairoCanvas::draw_layer(LayerCache& cache, const Rect& bounds, const std::function<void(Canvas&)>& paint) {
    if (!_impl->drawable() || !(bounds.size.x > 0.0) || !(bounds.size.y > 0.0) || !std::isfinite(bounds.left()) ||
        !std::isfinite(bounds.top()) || !std::isfinite(bounds.right()) || !std::isfinite(bounds.bottom())) {
        return;
    }
    const Transform device = _impl->device();
    const double k = device.scale_factor();
    constexpr int max_side = 4096;  // a runaway scale must not allocate without bound
    const int width = std::clamp(static_cast<int>(std::ceil(bounds.size.x * k - 1e-6)), 1, max_side);
    const int height = std::clamp(static_cast<int>(std::ceil(bounds.size.y * k - 1e-6)), 1, max_side);

    {
        // A layer wholly outside the clip is neither painted nor composited.
        cairo_t* cr = _impl->cr.get();
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);  // in the local frame
        const Rect clip(x0, y0, x1 - x0, y1 - y0);
        if (bounds.right() <= clip.left() || bounds.left() >= clip.right() || bounds.bottom() <= clip.top() ||
            bounds.top() >= clip.bottom()) {
            return;
        }
    }
    auto* layer = dynamic_cast<CairoLayer*>(cache.backing());
    const bool same_pixels =
        layer != nullptr && layer->width == width && layer->height == height && std::abs(layer->scale - k) <= 1e-9 * k;
    if (!cache.is_valid() || !same_pixels) {
        if (layer == nullptr || layer->width != width || layer->height != height) {
            auto fresh = std::make_unique<CairoLayer>();
            fresh->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
            fresh->width = width;
            fresh->height = height;
            layer = fresh.get();
            cache.set_backing(std::move(fresh));
        } else {
            CairoContextPtr wipe(cairo_create(layer->surface.get()));
            cairo_set_operator(wipe.get(), CAIRO_OPERATOR_CLEAR);
            cairo_paint(wipe.get());
        }
        layer->scale = k;
        cairo_surface_flush(layer->surface.get());
        platform::PixelFrame frame;
        frame.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer->surface.get()));
        frame.width = width;
        frame.height = height;
        frame.stride = cairo_image_surface_get_stride(layer->surface.get());
        frame.scale = k;
        {
            CairoCanvas inner(frame);
            inner.set_default_filter(_impl->state.default_filter);
            inner.translate(-bounds.position);
            paint(inner);
        }
        cairo_surface_mark_dirty(layer->surface.get());
        cache.mark_valid();
    }

    cairo_t* cr = _impl->cr.get();
    cairo_save(cr);
    CairoPatternPtr pattern(cairo_pattern_create_for_surface(layer->surface.get()));
    if (axis_aligned(device) && std::abs(device.xx - k) <= 1e-9 * k) {
        // Pixel for pixel: composite at a whole pixel so text stays crisp.
        const Vec2 at = device.apply(bounds.position);
        cairo_identity_matrix(cr);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -std::round(at.x), -std::round(at.y));
        cairo_pattern_set_matrix(pattern.get(), &m);
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
    } else {
        const Transform layer_to_local =
            Transform::translation(bounds.position) * Transform::scaling(Vec2(1.0 / k, 1.0 / k));
        const cairo_matrix_t m = to_cairo(layer_to_local.inverse());
        cairo_pattern_set_matrix(pattern.get(), &m);
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    }
    cairo_set_source(cr, pattern.get());
    cairo_paint_with_alpha(cr, _impl->state.opacity);
    cairo_restore(cr);
}

}  // namespace dolvere::ui
