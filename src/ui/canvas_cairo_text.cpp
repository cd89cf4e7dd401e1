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

// The glyph masks of one pass of a turned text, resampled through the turn
// into one coverage mask of device pixels and composited once, unturned.
// Composited one by one through the turn, every pixel of each glyph's box
// goes through the backend's general resampling path, which costs several
// times this. The masks are sampled as that path samples them (bilinear,
// sample points in 1/65536 of a pixel, weights in 1/128, nothing outside a
// mask), and each glyph is laid over the ones before as compositing it
// would lay it, so the text looks the same.
class TurnedMask {
public:
    // `to_device` takes the frame the masks lie upright in, at whole pixels,
    // to device pixels: a turn (or a mirror), no scale. Pixels outside the
    // device box [cx0, cx1) x [cy0, cy1) are left out.
    TurnedMask(const Transform& to_device, int cx0, int cy0, int cx1, int cy1)
        : _to_device(to_device), _from_device(to_device.inverse()), _cx0(cx0), _cy0(cy0), _cx1(cx1), _cy1(cy1) {}

    // Whether a frame's map is one this mask can resample through.
    static bool turns_only(const Transform& m) {
        constexpr double tolerance = 1e-9;
        return std::abs(m.xx * m.xx + m.yx * m.yx - 1.0) <= tolerance &&
               std::abs(m.xy * m.xy + m.yy * m.yy - 1.0) <= tolerance &&
               std::abs(m.xx * m.xy + m.yx * m.yy) <= tolerance;
    }

    void add(const GlyphMask& mask, int x, int y) {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const Vec2 corner :
             {Vec2(x, y), Vec2(x + mask.width, y), Vec2(x, y + mask.height), Vec2(x + mask.width, y + mask.height)}) {
            const Vec2 q = _to_device.apply(corner);
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        // A pixel a little past the box still takes a share of its edge.
        Placed placed{&mask,
                      x,
                      y,
                      std::max(_cx0, static_cast<int>(std::floor(x0)) - 1),
                      std::max(_cy0, static_cast<int>(std::floor(y0)) - 1),
                      std::min(_cx1, static_cast<int>(std::ceil(x1)) + 1),
                      std::min(_cy1, static_cast<int>(std::ceil(y1)) + 1)};
        if (placed.x1 <= placed.x0 || placed.y1 <= placed.y0) return;
        _x0 = std::min(_x0, placed.x0), _y0 = std::min(_y0, placed.y0);
        _x1 = std::max(_x1, placed.x1), _y1 = std::max(_y1, placed.y1);
        _placed.push_back(placed);
    }

    // Paints `color` (straight, its alpha the pass's whole opacity) through
    // the gathered masks.
    void paint(cairo_t* cr, Color color) {
        if (_placed.empty()) return;
        const int width = _x1 - _x0, height = _y1 - _y0;
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
        _coverage.assign(static_cast<std::size_t>(stride) * height, 0);
        const unsigned alpha = static_cast<unsigned>(std::lround(std::clamp(color.a, 0.0, 1.0) * 255.0));
        for (const Placed& p : _placed) lay(p, stride, alpha);
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(_coverage.data(), CAIRO_FORMAT_A8, width, height, stride);
        cairo_set_source_rgba(cr, color.r, color.g, color.b, 1.0);
        cairo_mask_surface(cr, surface, _x0, _y0);
        cairo_surface_destroy(surface);
    }

private:
    struct Placed {
        const GlyphMask* mask;
        int x, y;            // the mask's corner in the upright frame
        int x0, y0, x1, y1;  // the device pixels it may touch
    };

    static unsigned times(unsigned a, unsigned b) {
        const unsigned t = a * b + 0x80u;
        return (t + (t >> 8)) >> 8;
    }

    // Resamples one mask into the coverage, over what is there: painting
    // a colour at `alpha` through it over the colour painted through the
    // rest is what painting it through the combined coverage at full alpha
    // does.
    void lay(const Placed& p, int stride, unsigned alpha) {
        const GlyphMask& m = *p.mask;
        // The mask with a clear border wide enough that every tap of the
        // samples a row visits (a step either side of those that touch the
        // mask, each step less than a pixel) reads inside.
        constexpr int border = 3;
        const int pw = m.width + 2 * border, ph = m.height + 2 * border;
        _padded.assign(static_cast<std::size_t>(pw) * ph, 0);
        for (int y = 0; y < m.height; ++y) {
            std::copy_n(m.coverage.data() + static_cast<std::size_t>(y) * m.stride, m.width,
                        _padded.data() + static_cast<std::size_t>(y + border) * pw + border);
        }
        auto fixed = [](double v) { return static_cast<std::int32_t>(std::lround(v * 65536.0)); };
        const std::int32_t ux = fixed(_from_device.xx), uy = fixed(_from_device.yx);
        // A sample reads the mask while its top-left tap lies in [-1, size).
        const double x_lo = -65536.0, x_hi = m.width * 65536.0, y_lo = -65536.0, y_hi = m.height * 65536.0;
        // Narrows [first, last) to the steps along a row where a coordinate
        // starting at f and moving by u stays in [lo, hi), give or take one.
        auto steps_within = [](double f, double u, double lo, double hi, int& first, int& last) {
            if (u == 0.0) {
                if (f < lo || f >= hi) last = first;
                return;
            }
            double a = (lo - f) / u, b = (hi - f) / u;
            if (a > b) std::swap(a, b);
            first = std::max(first, static_cast<int>(std::clamp(std::floor(a) - 1.0, 0.0, 1e9)));
            last = std::min(last, static_cast<int>(std::clamp(std::ceil(b) + 1.0, 0.0, 1e9)));
        };
        const int n = p.x1 - p.x0;
        const std::uint8_t* const origin = _padded.data() + static_cast<std::size_t>(border) * pw + border;
        for (int dy = p.y0; dy < p.y1; ++dy) {
            const Vec2 start = _from_device.apply(Vec2(p.x0 + 0.5, dy + 0.5)) - Vec2(p.x, p.y);
            const std::int32_t fx0 = fixed(start.x) - 0x8000, fy0 = fixed(start.y) - 0x8000;
            int first = 0, last = n;
            steps_within(fx0, ux, x_lo, x_hi, first, last);
            steps_within(fy0, uy, y_lo, y_hi, first, last);
            std::uint8_t* row = _coverage.data() + static_cast<std::size_t>(dy - _y0) * stride + (p.x0 - _x0);
            std::int32_t fx = fx0 + first * ux, fy = fy0 + first * uy;
            for (int i = first; i < last; ++i, fx += ux, fy += uy) {
                const std::uint8_t* t = origin + (fy >> 16) * pw + (fx >> 16);
                const unsigned tl = t[0], tr = t[1], bl = t[pw], br = t[pw + 1];
                if ((tl | tr | bl | br) == 0) continue;
                const unsigned wx = static_cast<unsigned>((fx >> 9) & 0x7f) << 1;
                const unsigned wy = static_cast<unsigned>((fy >> 9) & 0x7f) << 1;
                const unsigned top = tl * (256 - wx) + tr * wx, bottom = bl * (256 - wx) + br * wx;
                unsigned r = (top * (256 - wy) + bottom * wy) >> 16;
                if (r == 0) continue;
                if (alpha < 255) r = times(r, alpha);
                std::uint8_t& c = row[i];
                c = static_cast<std::uint8_t>(c + r - times(c, r));
            }
        }
    }

    Transform _to_device, _from_device;
    int _cx0, _cy0, _cx1, _cy1;
    std::vector<Placed> _placed;
    std::vector<std::uint8_t> _coverage;
    std::vector<std::uint8_t> _padded;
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
    const bool turned = !aligned && TurnedMask::turns_only(pixel_frame);
    if (!aligned && !turned) {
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
        // On a plain pixel grid, or turned, the pass is composited once;
        // sheared or stretched, glyph by glyph through the frame's transform.
        if (!turned) _impl->set_source(color);
        CombinedMask combined;
        TurnedMask turned_mask(pixel_frame, static_cast<int>(std::floor(clip_x0)),
                               static_cast<int>(std::floor(clip_y0)), static_cast<int>(std::ceil(clip_x1)),
                               static_cast<int>(std::ceil(clip_y1)));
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
                } else if (turned) {
                    turned_mask.add(mask, static_cast<int>(x), static_cast<int>(y));
                } else {
                    cairo_mask_surface(cr, mask_surface(mask), x, y);
                }
            }
        }
        if (aligned) {
            combined.paint(cr, static_cast<int>(std::floor(clip_x0)), static_cast<int>(std::floor(clip_y0)),
                           static_cast<int>(std::ceil(clip_x1)), static_cast<int>(std::ceil(clip_y1)));
        } else if (turned) {
            turned_mask.paint(cr, color.at_alpha(color.a * _impl->state.opacity));
        }
    };
    if (paint.outline_size > 0.0) {
        draw_pass(paint.outline, paint.outline_size * k);
    }
    draw_pass(paint.fill, 0.0);
    cairo_restore(cr);
}

}  // namespace dolvere::ui
