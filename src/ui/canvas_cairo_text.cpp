// Text on the cairo canvas. Text is drawn by blitting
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
    // Masks are held from one glyph to the next below: the caches make room
    // now, before the text, not in the middle of it.
    const Font* trimmed = nullptr;
    for (const TextLine& line : layout.lines) {
        for (const PositionedGlyph& g : line.glyphs) {
            if (g.font == trimmed) continue;
            trimmed = g.font;
            g.font->engine().glyphs().trim();
        }
    }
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

}  // namespace dolvere::ui
