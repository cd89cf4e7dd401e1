#include "ui/canvas.h"

#include "ui/text/text_layout.h"

namespace dolvere::ui {

void Canvas::line(Vec2 from, Vec2 to, Color color, double width, LineCap cap) {
    const Vec2 points[2] = {from, to};
    stroke_polyline(points, color, width, false, cap);
}

void Canvas::draw_string(std::string_view utf8, const TextStyle& style, Vec2 baseline_left, const TextPaint& paint) {
    const TextLayout layout = layout_text(utf8, style);
    const double baseline = layout.lines.front().baseline;
    draw_text(layout, Vec2(baseline_left.x, baseline_left.y - baseline), paint);
}

}  // namespace dolvere::ui
