/*
 * Shared painting helpers: point lists, pixel rounding, and the choice between drawing into a
 * retained picture and drawing straight onto the canvas.
 */
#include "game/stage/stage_paint.h"

#include <cmath>

namespace dolvere::stage {

std::vector<Vec2> arc_points(Vec2 c, double r, double a0, double a1, int n) {
    std::vector<Vec2> pts;
    // One point would divide by n - 1 = 0 below.
    if (n < 2) return pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Both ends are included: n = 5 from 0 to TURN steps by quarter turns, its last point back
        // on the first.
        const double a = a0 + (a1 - a0) * i / (n - 1);
        pts.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return pts;
}

// At k = 2, 1.3 becomes round(2.6) / 2 = 1.5; without a positive k, v passes unchanged.
double on_pixels(double v, double k) { return k > 0.0 ? std::round(v * k) / k : v; }

void fill_outlined(ui::Canvas& canvas, const std::vector<Vec2>& pts, Color fill, Color outline, double width) {
    canvas.fill_polygon(pts, fill);
    canvas.stroke_polyline(pts, outline, width, true);
}

void retained(const StagePaint& p, ui::RetainedLayer* layer, const Rect& bounds, const ui::LayerKey& key,
              const std::function<void(const StagePaint&)>& paint) {
    if (layer == nullptr) {
        paint(p);
        return;
    }
    // The inner StagePaint leaves `layers` null, so painting that consults it draws directly into
    // this picture.
    layer->draw(p.canvas, bounds, key, [&](ui::Canvas& inner) { paint(StagePaint{inner, p.st, p.size, p.art, p.text}); });
}

void retained_through(const StagePaint& p, ui::RetainedLayer* layer, const Rect& bounds, const Transform& shown,
                      const ui::LayerKey& key, const std::function<void(const StagePaint&)>& paint) {
    if (layer == nullptr) {
        ui::CanvasStateSaver saved(p.canvas);
        p.canvas.set_transform(p.canvas.transform() * shown);
        paint(p);
        return;
    }
    layer->draw_through(p.canvas, bounds, shown, key,
                        [&](ui::Canvas& inner) { paint(StagePaint{inner, p.st, p.size, p.art, p.text}); });
}

void push_transform(ui::Canvas& canvas, Vec2 translation, double rotation, Vec2 scale) {
    // The transform stays on the canvas, so callers hold a CanvasStateSaver around it.
    canvas.translate(translation);
    if (rotation != 0.0) canvas.rotate(rotation);
    if (scale.x != 1.0 || scale.y != 1.0) canvas.scale(scale);
}

}  // namespace dolvere::stage
