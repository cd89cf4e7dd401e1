/*
 * Turns drawing calls in view units into cairo calls on one ARGB32 image surface, which either
 * wraps a frame's memory or is the canvas's own. The local transform, opacity and default filter
 * live in a state value beside the cairo context, while the clip lives in cairo alone, so saving
 * and restoring must move both stacks together. Transform changes are turned into a device matrix
 * for cairo before later paths are built. A shape checks its input, builds a fresh path, sets its
 * source and paints. Unusable input makes a shape draw nothing, but makes a clip hide everything.
 */
#include "ui/canvas_cairo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/log.h"
#include "ui/canvas_cairo_impl.h"
#include "ui/image.h"

namespace dolvere::ui {

cairo_matrix_t to_cairo(const Transform& t) {
    cairo_matrix_t m;
    // cairo takes the matrix column by column: yx comes before xy. Swapping them would turn
    // rotations the other way.
    cairo_matrix_init(&m, t.xx, t.yx, t.xy, t.yy, t.x0, t.y0);
    return m;
}

void CairoCanvasImpl::apply_matrix() const {
    if (state.degenerate) {
        return;  // cairo keeps the last usable matrix; nothing is drawn meanwhile
    }
    const cairo_matrix_t m = to_cairo(device());
    cairo_set_matrix(cr.get(), &m);
}

void CairoCanvasImpl::set_source(Color color) const {
    // cairo expects straight colour here, so opacity scales alpha alone: alpha 0.5 at opacity 0.5
    // paints at 0.25.
    cairo_set_source_rgba(cr.get(), color.r, color.g, color.b, color.a * state.opacity);
}

namespace {

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(const Rect& r) { return finite(r.position) && finite(r.size); }

// Replaces the current path with the points, in user space. Returns false when no finite point was
// found, which callers take as nothing to paint or, for a clip, nothing left visible.
bool build_path(cairo_t* cr, std::span<const Vec2> points, bool closed) {
    cairo_new_path(cr);
    bool any = false;
    for (const Vec2& p : points) {
        // One non-finite coordinate would put the cairo context into a lasting error state. A
        // skipped point joins its neighbours directly: A, NaN, C gives the line A to C.
        if (!finite(p)) {
            continue;
        }
        if (any) {
            cairo_line_to(cr, p.x, p.y);
        } else {
            cairo_move_to(cr, p.x, p.y);
            any = true;
        }
    }
    if (any && closed) {
        cairo_close_path(cr);
    }
    return any;
}

cairo_line_cap_t to_cairo(LineCap cap) {
    switch (cap) {
        case LineCap::round: return CAIRO_LINE_CAP_ROUND;
        case LineCap::square: return CAIRO_LINE_CAP_SQUARE;
        case LineCap::butt: break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

}  // namespace

CairoCanvas::CairoCanvas(const platform::PixelFrame& frame) : _impl(std::make_unique<Impl>()) {
    // The stride is in bytes and ARGB32 takes four per pixel, so a frame 100 pixels wide needs a
    // stride of at least 400.
    const bool usable = frame.pixels != nullptr && frame.width > 0 && frame.height > 0 &&
                        frame.stride >= cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, frame.width);
    if (usable) {
        // cairo draws straight into the frame's memory without copying or owning it, hence the
        // frame has to outlive the canvas.
        _impl->surface.reset(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(frame.pixels),
                                                                 CAIRO_FORMAT_ARGB32, frame.width, frame.height,
                                                                 frame.stride));
    }
    if (!_impl->surface || cairo_surface_status(_impl->surface.get()) != CAIRO_STATUS_SUCCESS) {
        // A frame cairo cannot paint gets a scratch pixel: painting stays harmless.
        log_warning_once("canvas frame", "cannot paint a frame of " + std::to_string(frame.width) + " x " +
                                             std::to_string(frame.height) + " pixels (stride " +
                                             std::to_string(frame.stride) + "): it stays as it was");
        _impl->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    }
    // A zero, negative, infinite or NaN scale falls back to one pixel per view unit, which keeps
    // the matrix invertible.
    _impl->device_scale = frame.scale > 0.0 && std::isfinite(frame.scale) ? frame.scale : 1.0;
    _impl->cr.reset(cairo_create(_impl->surface.get()));
    // Gives cairo its matrix before the first drawing call, since otherwise only a transform
    // change or a restore would set it.
    _impl->apply_matrix();
}

CairoCanvas::CairoCanvas(int pixel_width, int pixel_height, double scale) : _impl(std::make_unique<Impl>()) {
    // Sizes of zero or less become one pixel without a warning, so pixel_width() can differ from
    // what was asked for.
    _impl->surface.reset(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, pixel_width), std::max(1, pixel_height)));
    if (const cairo_status_t status = cairo_surface_status(_impl->surface.get()); status != CAIRO_STATUS_SUCCESS) {
        // Too large for cairo: a scratch pixel keeps painting harmless.
        log_warning_once("canvas surface", "cannot make a " + std::to_string(pixel_width) + " x " +
                                               std::to_string(pixel_height) + " pixel canvas (" +
                                               cairo_status_to_string(status) + "): nothing is drawn");
        _impl->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    }
    _impl->device_scale = scale > 0.0 && std::isfinite(scale) ? scale : 1.0;
    _impl->cr.reset(cairo_create(_impl->surface.get()));
    _impl->apply_matrix();
}

CairoCanvas::~CairoCanvas() {
    if (_impl && _impl->surface) {
        // Finishes pending drawing while the surface still exists, so that a wrapped frame holds
        // the complete picture once the canvas is gone.
        cairo_surface_flush(_impl->surface.get());
    }
}

int CairoCanvas::pixel_width() const { return cairo_image_surface_get_width(_impl->surface.get()); }
int CairoCanvas::pixel_height() const { return cairo_image_surface_get_height(_impl->surface.get()); }
double CairoCanvas::device_scale() const { return _impl->device_scale; }

void CairoCanvas::clip_pixel_rects(const std::vector<platform::PixelRect>& rects) {
    cairo_t* cr = _impl->cr.get();
    cairo_save(cr);
    // The rectangles are device pixels, so they are added under the identity matrix. Clipping must
    // wait until after cairo_restore, which would otherwise undo the clip. An empty list leaves an
    // empty path, which clips everything away.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (const platform::PixelRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_restore(cr);  // the path stays; the matrix comes back
    cairo_clip(cr);
}

void CairoCanvas::clear(Color color) {
    cairo_t* cr = _impl->cr.get();
    cairo_save(cr);
    cairo_reset_clip(cr);
    // SOURCE replaces pixels instead of blending over them, so a transparent colour really erases.
    // The surrounding save and restore bring back the clip, operator and source.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::uint32_t CairoCanvas::pixel(int x, int y) const {
    cairo_surface_t* s = _impl->surface.get();
    if (x < 0 || y < 0 || x >= pixel_width() || y >= pixel_height()) {
        return 0;
    }
    // cairo may hold back drawing, so it is flushed before the memory is read directly.
    cairo_surface_flush(s);
    const unsigned char* row =
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

Color CairoCanvas::color_at(int x, int y) const { return unpremultiplied(pixel(x, y)); }

// Writes the surface at its device pixel size. A failure comes back as an error holding the path
// and cairo's own status text.
Result<void> CairoCanvas::write_png(const std::string& path) const {
    cairo_surface_flush(_impl->surface.get());
    const cairo_status_t status = cairo_surface_write_to_png(_impl->surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        return make_error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
    return {};
}

// ---- State ----

void CairoCanvas::save() {
    // Each push here is paired with one cairo_save; restore() relies on both stacks having the
    // same depth.
    _impl->stack.push_back(_impl->state);
    cairo_save(_impl->cr.get());
}

void CairoCanvas::restore() {
    if (_impl->stack.empty()) {
        return;  // unbalanced restore: keep the state rather than corrupt cairo's
    }
    cairo_restore(_impl->cr.get());
    _impl->state = _impl->stack.back();
    _impl->stack.pop_back();
    _impl->apply_matrix();
}

void CairoCanvas::translate(Vec2 offset) { concat(Transform::translation(offset)); }
void CairoCanvas::rotate(double radians) { concat(Transform::rotation(radians)); }
void CairoCanvas::scale(Vec2 factors) { concat(Transform::scaling(factors)); }

// The new map goes on the right, so points pass through it first: after translate (10, 0) and
// scale 2, the point (1, 0) goes to (2, 0) and then to (12, 0).
void CairoCanvas::concat(const Transform& t) { set_transform(_impl->state.local * t); }

Transform CairoCanvas::transform() const { return _impl->state.local; }

void CairoCanvas::set_transform(const Transform& t) {
    // A map that flattens the plane would make cairo's context unusable.
    if (!t.invertible() || !std::isfinite(t.determinant()) || !std::isfinite(t.x0) || !std::isfinite(t.y0)) {
        // The flat map is still recorded, so transform() reports it and later concat calls build
        // on it: scale 0 followed by scale 2 stays flat. Drawing resumes after a restore or after
        // set_transform with a usable map.
        _impl->state.local = t;
        _impl->state.degenerate = true;
        return;
    }
    _impl->state.local = t;
    _impl->state.degenerate = false;
    _impl->apply_matrix();
}

double CairoCanvas::pixels_per_unit() const { return _impl->device().scale_factor(); }

void CairoCanvas::multiply_opacity(double factor) {
    // Opacity can only fall within a saved state: 0.5 twice gives 0.25, 1.5 counts as 1, and a
    // negative or non-finite factor gives 0.
    _impl->state.opacity *= std::clamp(std::isfinite(factor) ? factor : 0.0, 0.0, 1.0);
}

double CairoCanvas::opacity() const { return _impl->state.opacity; }

void CairoCanvas::clip_rect(const Rect& rect) {
    cairo_t* cr = _impl->cr.get();
    cairo_new_path(cr);
    // cairo still holds the last usable matrix while the map is flat, so using the rectangle would
    // clip to the wrong place. The empty clip lasts until the matching restore, even if a usable
    // transform is set before it.
    if (_impl->state.degenerate || !finite(rect)) {
        cairo_rectangle(cr, 0, 0, 0, 0);  // a flattened rectangle covers nothing
    } else {
        // A negative size becomes zero, which clips everything away rather than extending the
        // rectangle to the other side.
        cairo_rectangle(cr, rect.left(), rect.top(), std::max(0.0, rect.size.x), std::max(0.0, rect.size.y));
    }
    cairo_clip(cr);
}

void CairoCanvas::clip_rects(std::span<const Rect> rects) {
    cairo_t* cr = _impl->cr.get();
    cairo_new_path(cr);
    // Seeds the path with an empty rectangle, so that a list with no usable entry still clips
    // everything away. Unusable entries add nothing to the union.
    cairo_rectangle(cr, 0, 0, 0, 0);
    if (!_impl->state.degenerate) {
        for (const Rect& r : rects) {
            if (finite(r) && r.size.x > 0.0 && r.size.y > 0.0)
                cairo_rectangle(cr, r.left(), r.top(), r.size.x, r.size.y);
        }
    }
    cairo_clip(cr);
}

void CairoCanvas::clip_polygon(std::span<const Vec2> points) {
    cairo_t* cr = _impl->cr.get();
    if (_impl->state.degenerate || points.size() < 3 || !build_path(cr, points, true)) {
        // Drops whatever path was there before, so that only the empty rectangle reaches the clip.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 0, 0);
    } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_clip(cr);
}

void CairoCanvas::set_default_filter(Filter filter) { _impl->state.default_filter = filter; }
Filter CairoCanvas::default_filter() const { return _impl->state.default_filter; }

// ---- Shapes ----

void CairoCanvas::fill_polygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3 || !_impl->drawable()) {
        return;
    }
    cairo_t* cr = _impl->cr.get();
    if (build_path(cr, points, true)) {
        // The fill rule stays set in the context between calls, so it is stated here rather than
        // assumed.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        _impl->set_source(color);
        cairo_fill(cr);
    }
}

void CairoCanvas::stroke_polyline(std::span<const Vec2> points, Color color, double width, bool closed, LineCap cap) {
    // Written as a negated comparison so that a NaN width is refused too, which a test for width
    // <= 0 would let through.
    if (points.size() < 2 || !(width > 0.0) || !_impl->drawable()) {
        return;
    }
    cairo_t* cr = _impl->cr.get();
    if (build_path(cr, points, closed)) {
        // Width is in local units and cairo scales it with the matrix: width 2 at three pixels per
        // unit is 6 pixels wide.
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, 4.0);
        cairo_set_line_cap(cr, to_cairo(cap));
        _impl->set_source(color);
        cairo_stroke(cr);
    }
}

void CairoCanvas::stroke_arc(Vec2 center, double radius, double start, double end, Color color, double width) {
    if (!(radius > 0.0) || !(width > 0.0) || !_impl->drawable() || !finite(center) || !std::isfinite(radius) ||
        !std::isfinite(start) || !std::isfinite(end)) {
        return;
    }
    cairo_t* cr = _impl->cr.get();
    cairo_new_path(cr);
    // cairo_arc adds full turns to an end angle below the start. From 0 to -pi/2 it would sweep
    // three quarters of a circle clockwise, where cairo_arc_negative draws the intended quarter.
    if (end >= start) {
        cairo_arc(cr, center.x, center.y, radius, start, end);
    } else {
        cairo_arc_negative(cr, center.x, center.y, radius, start, end);
    }
    cairo_set_line_width(cr, width);
    // Resets a round or square cap that an earlier polyline may have left in the context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    _impl->set_source(color);
    cairo_stroke(cr);
}

void CairoCanvas::fill_pie(Vec2 center, double radius, double start, double end, Color color) {
    if (!(radius > 0.0) || !_impl->drawable() || !finite(center) || !std::isfinite(radius) || !std::isfinite(start) ||
        !std::isfinite(end)) {
        return;
    }
    cairo_t* cr = _impl->cr.get();
    cairo_new_path(cr);
    // With the centre as current point, cairo_arc first adds a line to the start of the arc;
    // closing the path adds the other straight side.
    cairo_move_to(cr, center.x, center.y);
    if (end >= start) {
        cairo_arc(cr, center.x, center.y, radius, start, end);
    } else {
        cairo_arc_negative(cr, center.x, center.y, radius, start, end);
    }
    cairo_close_path(cr);
    _impl->set_source(color);
    cairo_fill(cr);
}

void CairoCanvas::fill_disc(Vec2 center, double radius, Color color) {
    if (!(radius > 0.0) || !_impl->drawable() || !finite(center) || !std::isfinite(radius)) {
        return;
    }
    cairo_t* cr = _impl->cr.get();
    // Without a fresh path, cairo_arc would join any leftover current point to the circle with a
    // line.
    cairo_new_path(cr);
    cairo_arc(cr, center.x, center.y, radius, 0.0, 2.0 * M_PI);
    _impl->set_source(color);
    cairo_fill(cr);
}

void CairoCanvas::fill_rect(const Rect& rect, Color color) {
    if (!(rect.size.x > 0.0) || !(rect.size.y > 0.0) || !_impl->drawable() || !finite(rect)) {
        return;
    }
    cairo_t* cr = _impl->cr.get();
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.left(), rect.top(), rect.size.x, rect.size.y);
    _impl->set_source(color);
    cairo_fill(cr);
}

void CairoCanvas::stroke_rect(const Rect& rect, Color color, double width) {
    // Corners go round in order and the path is closed, so all four get mitre joins. Width 2 on a
    // rectangle 10 wide spans 12 outside and leaves 8 inside. Input checks are left to
    // stroke_polyline.
    const Vec2 corners[4] = {rect.position, Vec2(rect.right(), rect.top()), rect.end(),
                             Vec2(rect.left(), rect.bottom())};
    stroke_polyline(corners, color, width, true);
}

}  // namespace dolvere::ui
