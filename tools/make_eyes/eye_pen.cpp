/*
 * Draws polygons, strokes and discs with cairo on one transparent image and saves it as a PNG.
 * Each drawing call starts a fresh path, picks its ink, then fills or strokes through the one
 * shared cairo context. begin_frame and push_clip save that context's state while end_frame and
 * pop_clip restore it, so these calls must come in matched, properly nested pairs.
 */
#include "eye_pen.h"

namespace make_eyes {

EyePen::EyePen(int width, int height)
    : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), _cr(cairo_create(_surface.get())) {
    cairo_set_antialias(_cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_line_join(_cr.get(), CAIRO_LINE_JOIN_ROUND);
}

void EyePen::begin_frame(int index, int frame_width, int frame_height) {
    cairo_save(_cr.get());
    // The shift comes before the clip, so the rectangle at 0, 0 lands on the wanted frame: index 2
    // with width 96 covers x 192 to 288 of the sheet.
    cairo_translate(_cr.get(), index * frame_width, 0);
    cairo_rectangle(_cr.get(), 0, 0, frame_width, frame_height);
    cairo_clip(_cr.get());
}

void EyePen::end_frame() { cairo_restore(_cr.get()); }

void EyePen::set_ink(Ink ink) {
    switch (ink) {
        case Ink::black: cairo_set_source_rgb(_cr.get(), 0, 0, 0); return;
        case Ink::white: cairo_set_source_rgb(_cr.get(), 1, 1, 1); return;
        default: break;
    }
    // Marker: red 255, green 0, blue 1..5 in 8-bit values.
    const int blue = static_cast<int>(ink) + 1;
    // This relies on the shades being the first enumerators: shade1 has the value 0 and gets blue
    // 1, shade5 gets blue 5.
    cairo_set_source_rgb(_cr.get(), 1.0, 0.0, blue / 255.0);
}

void EyePen::path(const std::vector<Pt>& poly, bool close) {
    cairo_new_path(_cr.get());
    // After cairo_new_path there is no current point, so the first line_to acts as a move_to.
    for (const Pt& p : poly) cairo_line_to(_cr.get(), p.x, p.y);
    if (close) cairo_close_path(_cr.get());
}

void EyePen::fill(const std::vector<Pt>& poly, Ink ink) {
    path(poly, true);
    set_ink(ink);
    cairo_fill(_cr.get());
}

void EyePen::fill_rimmed(const std::vector<Pt>& poly, Ink ink, double rim) {
    path(poly, true);
    set_ink(Ink::black);
    // A stroke is centred on its path, so twice the rim leaves `rim` pixels outside; the fill
    // afterwards covers the inner half. A rim of 2 strokes 4 wide.
    cairo_set_line_width(_cr.get(), 2.0 * rim);
    cairo_stroke_preserve(_cr.get());
    set_ink(ink);
    cairo_fill(_cr.get());
}

void EyePen::stroke(const std::vector<Pt>& line, Ink ink, double width, bool round) {
    path(line, false);
    set_ink(ink);
    cairo_set_line_width(_cr.get(), width);
    cairo_set_line_cap(_cr.get(), round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_stroke(_cr.get());
}

void EyePen::disc(Pt c, double r, Ink ink) {
    cairo_new_path(_cr.get());
    cairo_arc(_cr.get(), c.x, c.y, r, 0, 6.283185307179586);
    set_ink(ink);
    cairo_fill(_cr.get());
}

void EyePen::rect(double x, double y, double w, double h, Ink ink) {
    cairo_new_path(_cr.get());
    cairo_rectangle(_cr.get(), x, y, w, h);
    set_ink(ink);
    cairo_fill(_cr.get());
}

void EyePen::push_clip(const std::vector<Pt>& poly) {
    cairo_save(_cr.get());
    path(poly, true);
    // cairo intersects this with the clip already in force, so drawing also stays inside the
    // current frame.
    cairo_clip(_cr.get());
}

void EyePen::pop_clip() { cairo_restore(_cr.get()); }

bool EyePen::write_png(const std::string& path) const {
    cairo_surface_flush(_surface.get());
    return cairo_surface_write_to_png(_surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::vector<Pt> bezier(Pt a, Pt b, Pt c, Pt d, int steps) {
    std::vector<Pt> out;
    out.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        // steps must be at least 1. The ends are exact: t = 0 gives a and t = 1 gives d, so 16
        // steps give 17 points.
        const double t = static_cast<double>(i) / steps, u = 1.0 - t;
        const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
        out.push_back({wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y});
    }
    return out;
}

std::vector<Pt> join(std::initializer_list<std::vector<Pt>> runs) {
    std::vector<Pt> out;
    // A point shared by two neighbouring runs is kept twice.
    for (const auto& run : runs) out.insert(out.end(), run.begin(), run.end());
    return out;
}

}  // namespace make_eyes
