// Image drawing of the cairo canvas: regions, tints, filters and mipmap
// blending, and polygons filled through an affine texture map.
#include <algorithm>
#include <cmath>

#include "ui/alpha_mask.h"
#include "ui/canvas_cairo.h"
#include "ui/canvas_cairo_impl.h"
#include "ui/image.h"

namespace dolvere::ui {

namespace {

// Source pixels for cairo: the image's own memory when untinted, else a
// tinted copy. cairo only reads from it.
CairoSurfacePtr source_surface(const Image& image, Color modulate) {
    // The tint's alpha is left out here because paint_image applies it together with the canvas
    // opacity.
    const bool tinted = modulate.r != 1.0 || modulate.g != 1.0 || modulate.b != 1.0;
    if (!tinted) {
        // The surface borrows the image's pixels without copying them, so the image has to outlive
        // it.
        return CairoSurfacePtr(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.data())), CAIRO_FORMAT_ARGB32,
            image.width(), image.height(), image.stride()));
    }
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height()));
    // cairo requires a flush before its pixels are written directly, and the mark_dirty after the
    // loop so that it notices the change.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Factors run from 0 to 256 rather than 255, so the shift by 8 is exact at full strength: 255
    // * 256 >> 8 is 255, and a factor of 0.5 gives 255 * 128 >> 8 = 127. The clamp keeps a channel
    // from spilling into its neighbour and, as the pixels are premultiplied, from rising above its
    // alpha.
    auto factor = [](double c) { return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 256.0)); };
    const std::uint32_t kr = factor(modulate.r), kg = factor(modulate.g), kb = factor(modulate.b);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint32_t* in = image.data() + static_cast<std::ptrdiff_t>(y) * image.width();
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t p = in[x];
            out[x] = (p & 0xff000000u) | ((((p >> 16) & 0xffu) * kr >> 8) << 16) |
                     ((((p >> 8) & 0xffu) * kg >> 8) << 8) | ((p & 0xffu) * kb >> 8);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Mipmapped sampling is bilinear within a level; the mixing between levels is done by paint_image.
cairo_filter_t to_cairo_filter(Filter filter) {
    return filter == Filter::nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
}

struct Level {
    int index = 0;
    // Applied over the levels painted before it, so the first level of a blend has 1.0, not the
    // remainder.
    double weight = 1.0;  // of this level in the blend
};

// The one or two mipmap levels to sample for an image whose level-0 pixels
// land `pixels_per_texel` device pixels apart.
std::vector<Level> pick_levels(const Image& image, Filter filter, double pixels_per_texel) {
    // Writing the test as a negated comparison also sends NaN to level 0. At one device pixel per
    // texel or more the image is not being shrunk, so smaller levels have nothing to offer.
    if (filter != Filter::mipmapped || image.level_count() < 2 || !(pixels_per_texel > 0.0) ||
        pixels_per_texel >= 1.0) {
        return {Level{0, 1.0}};
    }
    // Each halving of the size is one level: 0.25 pixels per texel gives lod 2 and level 2 alone,
    // while 0.3 gives about 1.74, so level 1 is painted and level 2 goes over it with weight 0.74.
    // Beyond the last level the lod stays at that level.
    const double lod = std::min(std::log2(1.0 / pixels_per_texel), static_cast<double>(image.level_count() - 1));
    const int lower = static_cast<int>(std::floor(lod));
    const double t = lod - lower;
    // A share under 1/512 is less than half a step of an 8-bit channel, not worth a second pass.
    if (lower + 1 >= image.level_count() || t < 1.0 / 512.0) {
        return {Level{lower, 1.0}};
    }
    return {Level{lower, 1.0}, Level{lower + 1, t}};
}

// Paints `image` where `image_to_local` maps its level-0 pixels, inside the
// current path of the context (which is consumed).
void paint_image(CairoCanvasImpl& impl, const Image& image, const Transform& image_to_local, Color modulate,
                 Filter filter, std::optional<Rect> region) {
    cairo_t* cr = impl.cr.get();
    const double alpha = std::clamp(modulate.a, 0.0, 1.0) * impl.state.opacity;
    if (alpha <= 0.0 || !image_to_local.invertible()) {
        // The path is dropped on this exit too, so callers can rely on it being consumed.
        cairo_new_path(cr);
        return;
    }
    const double pixels_per_texel = (impl.device() * image_to_local).scale_factor();
    const std::vector<Level> levels = pick_levels(image, filter, pixels_per_texel);

    cairo_save(cr);
    // Clipping to the path lets the paints below cover everything; the restore at the end removes
    // the clip.
    cairo_clip(cr);
    const bool blend = levels.size() > 1;
    // The group gives the levels a transparent backdrop of their own. Without it, the SOURCE step
    // would fade the canvas's existing pixels wherever the image is transparent.
    if (blend || alpha < 1.0) {
        cairo_push_group(cr);
    }
    for (const Level& level : levels) {
        const Image& pixels = image.level(level.index);
        CairoSurfacePtr surface = source_surface(pixels, modulate);
        // Level-0 pixels per pixel of this level, taken from the real sizes because they need not
        // halve evenly: a level 2 wide of an image 5 wide gives 2.5.
        const double kx = static_cast<double>(image.width()) / pixels.width();
        const double ky = static_cast<double>(image.height()) / pixels.height();
        Transform level_to_local = image_to_local * Transform::scaling(Vec2(kx, ky));
        CairoSurfacePtr sampled;
        if (region) {
            // A region samples only its own pixels, even at its edges.
            const double x0 = std::floor(region->left() / kx), y0 = std::floor(region->top() / ky);
            const double x1 = std::ceil(region->right() / kx), y1 = std::ceil(region->bottom() / ky);
            // The box keeps at least one pixel inside the level, even for a region beyond it: in a
            // level 64 wide with kx 1, a region from 70 to 80 gives cx0 = 63 and cw = 1. Capping
            // cx0 at width - 1 also keeps the bounds of the next clamps in order.
            const double cx0 = std::clamp(x0, 0.0, double(pixels.width() - 1));
            const double cy0 = std::clamp(y0, 0.0, double(pixels.height() - 1));
            const double cw = std::clamp(x1, cx0 + 1, double(pixels.width())) - cx0;
            const double ch = std::clamp(y1, cy0 + 1, double(pixels.height())) - cy0;
            sampled.reset(cairo_surface_create_for_rectangle(surface.get(), cx0, cy0, cw, ch));
            // The sub-surface counts its pixels from its own corner, so the map has to start at
            // that corner as well.
            level_to_local = level_to_local * Transform::translation(Vec2(cx0, cy0));
        }
        CairoPatternPtr pattern(cairo_pattern_create_for_surface(sampled ? sampled.get() : surface.get()));
        // A cairo pattern matrix goes from user space to pattern space, hence the inverse.
        const cairo_matrix_t m = to_cairo(level_to_local.inverse());
        cairo_pattern_set_matrix(pattern.get(), &m);
        cairo_pattern_set_filter(pattern.get(), to_cairo_filter(filter));
        // Samples past the edge repeat the edge pixels instead of fading to transparent; the clip
        // alone decides where the image ends.
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern.get());
        if (level.weight < 1.0) {
            // SOURCE under a partial mask blends: dst * (1 - w) + level * w.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint_with_alpha(cr, level.weight);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        } else {
            cairo_paint(cr);
        }
    }
    // This must be the same condition as for the push. The alpha is applied once to the finished
    // mix, not to each level.
    if (blend || alpha < 1.0) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

}  // namespace

void CairoCanvas::draw_image(const Image& image, const Rect& destination, std::optional<Rect> source, Color modulate,
                             std::optional<Filter> filter) {
    if (!_impl->drawable() || !(destination.size.x > 0.0) || !(destination.size.y > 0.0) ||
        !std::isfinite(destination.right()) || !std::isfinite(destination.bottom()) ||
        !std::isfinite(destination.left()) || !std::isfinite(destination.top())) {
        return;
    }
    // Without a source the whole image is used, and paint_image then receives no region and needs
    // no sub-surface.
    Rect from = source.value_or(Rect(0, 0, image.width(), image.height()));
    if (!(from.size.x > 0.0) || !(from.size.y > 0.0) || !std::isfinite(from.right()) || !std::isfinite(from.bottom()) ||
        !std::isfinite(from.left()) || !std::isfinite(from.top())) {
        return;
    }
    // The call's filter wins, then the image's own, then the canvas default.
    const Filter chosen = filter.value_or(image.filter().value_or(_impl->state.default_filter));
    // Read from right to left: a 32 x 32 source at (16, 0) drawn into 64 x 64 at (100, 50) is
    // moved to the origin, doubled and moved out, so pixel (48, 32) lands at (164, 114).
    const Transform image_to_local =
        Transform::translation(destination.position) *
        Transform::scaling(Vec2(destination.size.x / from.size.x, destination.size.y / from.size.y)) *
        Transform::translation(-from.position);
    cairo_t* cr = _impl->cr.get();
    cairo_new_path(cr);
    cairo_rectangle(cr, destination.left(), destination.top(), destination.size.x, destination.size.y);
    paint_image(*_impl, image, image_to_local, modulate, chosen, source);
}

void CairoCanvas::fill_mask(const AlphaMask& mask, const Rect& destination, Color color, std::optional<Filter> filter) {
    const double alpha = std::clamp(color.a, 0.0, 1.0) * _impl->state.opacity;
    if (!_impl->drawable() || !(alpha > 0.0) || !(destination.size.x > 0.0) || !(destination.size.y > 0.0) ||
        !std::isfinite(destination.right()) || !std::isfinite(destination.bottom()) ||
        !std::isfinite(destination.left()) || !std::isfinite(destination.top())) {
        return;
    }
    // The surface reads the mask's memory in place, one byte of coverage per pixel.
    CairoSurfacePtr surface(cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(mask.data()), CAIRO_FORMAT_A8, mask.width(), mask.height(), mask.stride()));
    CairoPatternPtr pattern(cairo_pattern_create_for_surface(surface.get()));
    const Transform mask_to_local =
        Transform::translation(destination.position) *
        Transform::scaling(Vec2(destination.size.x / mask.width(), destination.size.y / mask.height()));
    const cairo_matrix_t m = to_cairo(mask_to_local.inverse());
    cairo_pattern_set_matrix(pattern.get(), &m);
    // A mask has a single level here, so a mipmapped filter acts as bilinear.
    cairo_pattern_set_filter(pattern.get(), to_cairo_filter(filter.value_or(_impl->state.default_filter)));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_t* cr = _impl->cr.get();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, destination.left(), destination.top(), destination.size.x, destination.size.y);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
    cairo_mask(cr, pattern.get());
    cairo_restore(cr);
}

void CairoCanvas::fill_polygon_textured(std::span<const Vec2> points, std::span<const Vec2> uvs, const Image& image,
                                        Color modulate, std::optional<Filter> filter) {
    // Points without a matching uv still shape the outline but take no part in finding the texture
    // map.
    const std::size_t n = std::min(points.size(), uvs.size());
    if (n < 3 || !_impl->drawable()) {
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool bad_uv = i < n && (!std::isfinite(uvs[i].x) || !std::isfinite(uvs[i].y));
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || bad_uv) {
            return;
        }
    }
    // The affine map from texture pixels to the local frame, fixed by the
    // first vertex and the first two others that span a triangle in both
    // spaces.
    const double w = image.width(), h = image.height();
    // uvs are fractions of the image size, so (1, 1) is its bottom right corner.
    auto texel = [&](std::size_t i) { return Vec2(uvs[i].x * w, uvs[i].y * h); };
    std::optional<Transform> texture_to_local;
    for (std::size_t i = 1; i + 1 < n && !texture_to_local; ++i) {
        for (std::size_t j = i + 1; j < n && !texture_to_local; ++j) {
            const Vec2 t0 = texel(0), t1 = texel(i) - t0, t2 = texel(j) - t0;
            const Vec2 p0 = points[0], p1 = points[i] - p0, p2 = points[j] - p0;
            // Each basis takes (1, 0) and (0, 1) to the triangle's second and third corners. Going
            // back through the texture's and out through the local one carries texels to points:
            // with 64 x 64 pixels, uvs (0, 0), (1, 0), (1, 1) and points (0, 0), (128, 0), (128,
            // 128), the map doubles. The uvs of further vertices are not consulted.
            const Transform texture_basis{t1.x, t1.y, t2.x, t2.y, t0.x, t0.y};
            const Transform local_basis{p1.x, p1.y, p2.x, p2.y, p0.x, p0.y};
            // A determinant near zero means repeated or collinear corners, which fix no map and,
            // on the texture side, could not be inverted.
            if (std::abs(texture_basis.determinant()) > 1e-9 && std::abs(local_basis.determinant()) > 1e-12) {
                texture_to_local = local_basis * texture_basis.inverse();
            }
        }
    }
    if (!texture_to_local) {
        return;
    }
    const Filter chosen = filter.value_or(image.filter().value_or(_impl->state.default_filter));
    cairo_t* cr = _impl->cr.get();
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
    cairo_close_path(cr);
    // The clip in paint_image follows this rule, so parts where the outline overlaps itself in the
    // same direction stay filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paint_image(*_impl, image, *texture_to_local, modulate, chosen, std::nullopt);
}

}  // namespace dolvere::ui
