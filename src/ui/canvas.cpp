/*
 * Canvas helpers that go through the virtual calls, so a backend need not implement them.
 */
#include "ui/canvas.h"

#include <cmath>

#include "ui/text/text_layout.h"

namespace dolvere::ui {

bool on_whole_pixels(const Canvas& canvas, Vec2 corner) {
    const Transform m = canvas.transform();
    if (m.xx != 1.0 || m.yy != 1.0 || m.xy != 0.0 || m.yx != 0.0) return false;
    const double k = canvas.pixels_per_unit();
    // At 1.25 pixels per unit, corner (4, 8) lands on (5, 10) and passes; (3, 8) lands on (3.75,
    // 10) and fails.
    const Vec2 at = m.apply(corner) * k;
    return k > 0.0 && std::abs(at.x - std::round(at.x)) < 1e-6 && std::abs(at.y - std::round(at.y)) < 1e-6;
}

void Canvas::line(Vec2 from, Vec2 to, Color color, double width, LineCap cap) {
    const Vec2 points[2] = {from, to};
    stroke_polyline(points, color, width, false, cap);
}

void Canvas::draw_string(std::string_view utf8, const TextStyle& style, Vec2 baseline_left, const TextPaint& paint) {
    const TextLayout layout = layout_text(utf8, style);
    const double baseline = layout.lines.front().baseline;
    // Goes from baseline to box top: a baseline at 12 and a y of 100 give 88.
    draw_text(layout, Vec2(baseline_left.x, baseline_left.y - baseline), paint);
}

}  // namespace dolvere::ui
